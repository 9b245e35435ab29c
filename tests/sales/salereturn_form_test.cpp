// The sale return screen driven as an operator does it, in both engines: the opening state, the
// line by code, by lot and by batch list, the take-back, the close guard, the save and the next
// number, the recall of the saved return, Save & Print with nothing left to save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "picker/frmViewer.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "printing/viewer/frmRpt.h"
#include "sales/frmSaleReturn.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/textbills.h"

namespace {

class SaleReturnForm : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, ChangeSaleRate, FocusQty, SaleRate) VALUES ('0', '1', '0', 'SRate')");
        for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "CASH IN HAND"}})
            company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES (?, ?, 0, 0)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I1', 'Soap', '', 50), ('I2', 'Oil', '', 90)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate) VALUES "
                "('I1', 'B1', 'Soap', 10, 10, 'LOT11', 50), ('I1', 'B2', 'Soap', 5, 5, 'LOT12', 55), "
                "('I2', 'B1', 'Oil', 0, 0, 'LOT21', 90)");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    frmSaleReturn* open() {
        auto* f = platform::showForm<frmSaleReturn>();
        vt::waitActive(f);
        return f;
    }
    int parked(const char* slot) {
        return vt::count("SLDPARK", "COUNTERID = ? AND SLOT = ?", {AccLib::counterName(), QString::fromLatin1(slot)});
    }
};

TEST_P(SaleReturnForm, ReturnIsEnteredSavedAndRecalled) {
    frmSaleReturn* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sale Return Entry "));
    EXPECT_EQ(f->txtSr->text(), QStringLiteral("L"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000001"));
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("CASH"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("CASH IN HAND"));
    EXPECT_TRUE(f->OpCash->isChecked());
    EXPECT_EQ(f->aVdate->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // By code: the name comes at once; without a batch the Add offers the batches in stock.
    vt::type(f->txtICode, QStringLiteral("I1"));
    vt::leave(f->txtICode, f->txtQty);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("Soap"));
    f->txtQty->setText(QStringLiteral("2"));
    f->txtRate->setText(QStringLiteral("50"));
    vt::click(f->cmdAdd);
    ASSERT_FALSE(f->lVBatch->isHidden());
    EXPECT_EQ(f->lVBatch->count(), 2);
    EXPECT_EQ(f->lVBatch->columnHeader(2), QStringLiteral("Net Rate"));
    f->lVBatch->setSelectedRow(1);
    vt::enter(f->lVBatch);
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("B2"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("B2"));
    EXPECT_EQ(f->lv1->itemText(0, 7), QStringLiteral("100.00"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("100"));
    EXPECT_TRUE(f->txtICode->text().isEmpty());

    // By lot: any stock, quantity 1, added at once.
    vt::type(f->txtICode, QStringLiteral("LOT21"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(1, 0), QStringLiteral("I2"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("190"));
    EXPECT_EQ(parked("LN"), 2);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 0.0);  // nothing in stock before the save

    // Taken back and changed: the same line.
    f->lv1->setSelectedRow(0);
    f->lv1_DblClick();
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtSAmt->Text(), QStringLiteral("190"));
    f->txtQty->setText(QStringLiteral("3"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("3"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("240"));

    // The close guard while the lines wait.
    dialogs.answer(platform::vbOK);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Save Data !!")});
    dialogs.clear();

    f->OpCredit->setChecked(true);
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT BillNo FROM SALR"), QStringLiteral("L0000001"));
    EXPECT_EQ(vt::one("SELECT Pamt_Type FROM SALR"), QStringLiteral("Credit"));
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 1.0);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000002"));
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("CASH IN HAND"));
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("L0000001"));
    EXPECT_EQ(parked("LN"), 0);

    // Recalled by its number: the working copy, the header's boxes, the counter mark.
    f->txtbillno->setText(QStringLiteral("L0000001"));
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(parked("LB"), 2);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("B"));
    EXPECT_TRUE(f->OpCredit->isChecked());
    EXPECT_EQ(AccLib::ReadNumber(f->txtBamt->Text()), 240.0);
    // Unchanged, it closes the form's way clear; Refresh drops the copy.
    vt::click(f->cmdRefresh);
    EXPECT_EQ(parked("LB"), 0);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000002"));

    // Recalled through the picker: the chosen return of its own series.
    f->txtSr->setText(QStringLiteral("M"));
    vt::click(f->cmdEdit);
    auto* picker = platform::findForm<picker::frmViewer>();
    ASSERT_NE(picker, nullptr);
    picker->lv1->finishFilling();
    ASSERT_EQ(picker->lv1->count(), 1);
    picker->lv1->setSelectedRow(0);
    picker->Choose();
    EXPECT_EQ(f->txtSr->text(), QStringLiteral("L"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000001"));
    EXPECT_EQ(f->lv1->count(), 2);
    vt::click(f->cmdRefresh);

    // Save & Print with nothing to save prints nothing of the return saved before.
    dialogs.answer(platform::vbOK);
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("No Records For Save !! "), QStringLiteral("Invalid Bill No !!")}));
}

// A scale label in the code box: the item's first batch whatever its stock, the weight as the
// quantity, the Add at once. The name box: Enter on an empty box and F4 show the item list, the
// type-ahead selects, Enter takes the name and moves to the quantity.
TEST_P(SaleReturnForm, ScaleLabelAndTheNameBoxKeys) {
    master("UPDATE PMETER SET sPrefix = '2', ICodeLenth = '2', WeightLenth = '5'");
    company("UPDATE PRODUCT SET Packing = 'KGS' WHERE Icode = 'I2'");
    frmSaleReturn* f = open();
    vt::type(f->txtICode, QStringLiteral("2I201250"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 0), QStringLiteral("I2"));
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("B1"));  // no stock, taken all the same
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("1.25"));
    EXPECT_EQ(f->lv1->itemText(0, 7), QStringLiteral("112.50"));
    EXPECT_EQ(parked("LN"), 1);

    f->txtIName->setFocus();
    vt::enter(f->txtIName);
    EXPECT_TRUE(platform::isShown(f->ListofItem));
    vt::key(f->txtIName, Qt::Key_Escape);
    EXPECT_FALSE(platform::isShown(f->ListofItem));
    vt::key(f->txtIName, Qt::Key_F4);
    ASSERT_TRUE(platform::isShown(f->ListofItem));
    EXPECT_EQ(f->ListofItem->count(), 2);
    vt::type(f->txtIName, QStringLiteral("Oi"));
    vt::enter(f->txtIName);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("Oil"));
    EXPECT_FALSE(platform::isShown(f->ListofItem));
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
}

QWidget* shownWindowTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

// Save & Print by the print key: every key stages the return just saved; "SRFormat1" shows the
// text note, "RPTFormat" the report named by RPTSalR (without one it says so), "WFormat1" the
// credit-note report in a window, "WFormat2" the same on the page printer, another key nothing.
TEST_P(SaleReturnForm, SaveAndPrintByKey) {
    vt::writeFile(AccLib::programFile(QStringLiteral("DEV.txt")), QByteArray());
    master("INSERT INTO MCOMP (Company) VALUES ('Shop')");  // the staged header names the company
    struct Case {
        const char* key;
        const char* report;  // RPTSalR
        QStringList prompts;
        bool viewer;
        const char* window;  // the title of the report window shown, or nullptr
        bool printed;        // a job on the page printer
    };
    const Case cases[] = {
        {"SRFormat1", "", {}, true, nullptr, false},
        {"RPTFormat", "", {printing::invalidReportNameMessage()}, false, nullptr, false},
        {"RPTFormat", "SALR.RPT", {}, false, "Sale Invoice", false},
        {"WFormat1", "", {}, false, "Sale Return", false},
        {"WFormat2", "", {}, false, nullptr, true},
        {"SRFormat2", "", {}, false, nullptr, false},
        {"srformat1", "", {}, false, nullptr, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        if (k.printed && !vt::cupsAvailable()) continue;
        master("UPDATE PMETER SET SaleReturnFormat = ?, RPTSalR = ?", {QString::fromLatin1(k.key), QString::fromLatin1(k.report)});
        frmSaleReturn* f = open();
        f->ReadParameters();
        f->txtICode->setText(QStringLiteral("I1"));
        f->txtBHNo->setText(QStringLiteral("B1"));
        f->txtQty->setText(QStringLiteral("1"));
        f->txtRate->setText(QStringLiteral("50"));
        vt::click(f->cmdAdd);
        for (int i = 0; i < k.prompts.size(); ++i) dialogs.answer(platform::vbOK);
        if (k.printed) vt::clearCupsDevice();
        vt::click(f->cmdSavePrint);
        const QString no = QStringLiteral("L%1").arg(++n, 7, 10, QLatin1Char('0'));
        EXPECT_EQ(dialogs.prompts(), k.prompts);
        dialogs.clear();
        AccLib::gTempConn.ensureOpen();
        EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT Billno FROM LOCALSALE")).toString(), no);
        auto* viewer = platform::findForm<frmRpt>();
        EXPECT_EQ(viewer != nullptr, k.viewer);
        if (k.viewer) {
            EXPECT_TRUE(vt::readFile(AccLib::programFile(QStringLiteral("DEV.txt"))).contains(no.toLatin1()));
        }
        for (const char* title : {"Sale Invoice", "Sale Return"}) {
            EXPECT_EQ(shownWindowTitled(QLatin1String(title)) != nullptr, k.window && qstrcmp(k.window, title) == 0) << title;
        }
        if (k.printed) {
            EXPECT_TRUE(vt::waitForCupsJob().startsWith("%PDF"));
        }
        vt::deleteWindows();
    }
}

// The text note of a return saved through the screen, byte for byte: the company block, the
// return's number, date, user and time of the save, its lines in the order entered, the totals
// and their words, the saving against the batches' MRP, the tax numbers, terms and the message.
TEST_P(SaleReturnForm, TheTextNoteOfTheSavedReturn) {
    master("INSERT INTO MCOMP (Company, Add1, Add2, Phone1, Phone2, VatNo, CstNo) VALUES "
           "('Shop Two', 'Main Road', 'Aluva', '0484 1', '', 'V-9', 'C-9')");
    master("UPDATE PMETER SET SaleReturnFormat = 'SRFormat1', BillMessage = 'Thank You'");
    // The note heads with the open company's name.
    struct KeepName {
        QString was = AccLib::gCompanyName;
        ~KeepName() { AccLib::gCompanyName = was; }
    } keepName;
    AccLib::gCompanyName = QStringLiteral("Shop Two");
    company("UPDATE BATCH SET Mrp = 80 WHERE ICode = 'I1' AND Bhno = 'B1'");
    company("UPDATE BATCH SET Mrp = 40 WHERE ICode = 'I2' AND Bhno = 'B1'");
    vt::writeFile(AccLib::programFile(QStringLiteral("DEV.txt")), QByteArray());
    frmSaleReturn* f = open();
    f->ReadParameters();
    for (auto [code, qty, rate] : {std::tuple{"I1", "2", "50"}, std::tuple{"I2", "1", "96"}}) {
        vt::type(f->txtICode, QLatin1String(code));
        vt::leave(f->txtICode, f->txtQty);
        f->txtBHNo->setText(QStringLiteral("B1"));
        f->txtQty->setText(QLatin1String(qty));
        f->txtRate->setText(QLatin1String(rate));
        vt::click(f->cmdAdd);
    }
    ASSERT_EQ(f->lv1->count(), 2);
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_NE(platform::findForm<frmRpt>(), nullptr);

    const QString SI = QStringLiteral("\x0F"), DC2 = QStringLiteral("\x12"), SO = QStringLiteral("\x0E");
    const QString rule = SI + QString(40, QLatin1Char('-')) + DC2;
    const QString b = QStringLiteral(" ");
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The time of day the save wrote (a time on the server engine, text on the embedded one).
    const QVariant at = platform::scalar(AccLib::gConn, QStringLiteral("SELECT InvTime FROM SALR WHERE BillNo = 'L0000001'"));
    const QString time = at.typeId() == QMetaType::QTime ? at.toTime().toString(QStringLiteral("HH:mm:ss")) : at.toString();
    ASSERT_EQ(time.size(), 8);
    QStringList want = {
        "",
        b.repeated(6) + SI + "!!Zirod Uvavizu Zididize!!" + DC2 + b.repeated(6),
        rule,
        b.repeated(14) + SO + SI + "Shop Two" + DC2 + b.repeated(14),
        b.repeated(14) + SO + SI + "Main Road" + DC2 + b.repeated(14),
        b.repeated(16) + SO + SI + "Aluva" + DC2 + b.repeated(16),
        b.repeated(12) + SO + SI + "Phone: 0484 1," + b.repeated(12),
        rule,
        b.repeated(7) + SI + "SALE RETURN/REPLACEMENT" + DC2 + b.repeated(7),
        rule,
        "",
        SI + "Bill No.  L0000001   Date: " + today + "  " + DC2,
        SI + "Sale Man" + b.repeated(18) + DC2,
        SI + "USER:    ADMIN       Time:  " + time + "    " + DC2,
        rule,
        SI + "Item               Qnty    Rate   Amount" + DC2,
        rule,
        SI + "Soap                  2   50.00   100.00" + DC2,
        SI + "Oil                   1   96.00    96.00" + DC2,
        rule,
        SI + "Items 2         Total    :       196.00" + DC2,
        SI + b.repeated(16) + "Return Amt:       196.00" + DC2,
        SI + "One  Hundred Ninty Six Only" + DC2,
        rule,
        // MRP 2 x 80 + 1 x 40 = 200 against 196.
        b.repeated(15) + SI + "* * * * *" + b.repeated(15) + DC2,
        b.repeated(5) + SI + "** Saved Rs 4 /- On M.R.P. **" + b.repeated(5) + DC2,
        b.repeated(15) + SI + "* * * * *" + b.repeated(15) + DC2,
        rule,
        SI + " VAT No :V-9" + b.repeated(26),
        SI + " CST No :C-9" + b.repeated(26),
        rule,
        SI + "TERMS & CONDITIONS" + DC2,
        SI + QString(19, QLatin1Char('-')) + DC2,
        SI + "1:- Cash will not be return" + DC2,
        SI + "2:- Warrany by Company" + DC2,
        SI + "3:- No guarantee on Chiens items" + DC2,
        b.repeated(15) + SI + "* * * * *" + b.repeated(15) + DC2,
        b.repeated(15) + "Thank You" + b.repeated(15) + SI + DC2,
        b.repeated(15) + SI + "* * * * *" + b.repeated(15) + DC2,
    };
    for (int i = 0; i < 8; ++i) want << QString();
    want << QStringLiteral("\x0C");
    vt::expectDevFile(want);
}

VT_BOTH_ENGINES(SaleReturnForm);

}  // namespace
