// The sale return screen driven as an operator does it, in both engines: the opening state, the
// line by code, by lot and by batch list, the take-back, the close guard, the save and the next
// number, the recall of the saved return, Save & Print with nothing left to save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "admin/frmRpt.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "masters/frmAccount.h"
#include "picker/frmViewer.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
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

// A shop's walk through the screen by keyboard and by mouse: F2 opens the series box, the account
// keys (Enter on an empty box, Esc, F4, the type-ahead, Down and Enter on the list), the line by
// code and name with the batch list taken by Enter, the take-back by a double click, Remove of the
// line taken back ending its change, the save; then the recalled return changed holds the window,
// Delete answered No writes nothing, Yes removes it whole, and Delete of a number never saved drops
// this counter's lines without an audit row.
TEST_P(SaleReturnForm, AReturnWalkedByKeyboardAndMouse) {
    company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES ('C001', 'Ravi', 0, 0)");
    frmSaleReturn* f = open();
    auto viewlog = [](const char* kind) {
        return platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = ?"),
                                {QString::fromLatin1(kind)})
            .toInt();
    };

    // The series box by F2, its number as the series says.
    f->txtbillno->setFocus();
    vt::key(f->txtbillno, Qt::Key_F2);
    EXPECT_TRUE(vt::focusIsOn(f->txtSr));
    vt::retype(f->txtSr, QStringLiteral("k"));
    vt::leave(f->txtSr, f->txtbillno);
    EXPECT_EQ(f->txtSr->text(), QStringLiteral("K"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("K0000001"));
    f->txtSr->setFocus();
    vt::retype(f->txtSr, QStringLiteral("L"));
    vt::leave(f->txtSr, f->txtbillno);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000001"));
    vt::enter(f->txtbillno);
    EXPECT_TRUE(vt::focusIsOn(f->aVdate));
    vt::enter(f->aVdate);
    EXPECT_TRUE(vt::focusIsOn(f->txtAcName));

    // The account by its keys.
    f->txtAcName->clear();
    vt::enter(f->txtAcName);
    EXPECT_TRUE(platform::isShown(f->ListofCustomer));
    vt::key(f->txtAcName, Qt::Key_Escape);
    EXPECT_FALSE(platform::isShown(f->ListofCustomer));
    vt::key(f->txtAcName, Qt::Key_F4);
    ASSERT_TRUE(platform::isShown(f->ListofCustomer));
    vt::type(f->txtAcName, QStringLiteral("Ra"));
    vt::key(f->txtAcName, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f->ListofCustomer));
    vt::enter(f->ListofCustomer);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("Ravi"));
    EXPECT_FALSE(platform::isShown(f->ListofCustomer));
    vt::enter(f->txtAcName);
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("C001"));

    // A line by code and name: the item's two batches offered, the first taken by Enter; the
    // row walked by Enter to the Add, pressed by the keyboard.
    vt::type(f->txtICode, QStringLiteral("I1"));
    vt::enter(f->txtICode);
    EXPECT_TRUE(vt::focusIsOn(f->txtIName));
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("Soap"));
    vt::enter(f->txtIName);
    ASSERT_TRUE(f->lVBatch->isVisible());
    EXPECT_EQ(f->lVBatch->count(), 2);
    vt::enter(f->lVBatch);
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("B1"));
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    vt::retype(f->txtQty, QStringLiteral("2"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->txtQty, f->txtFree, f->txtRate, f->txtDisc}) vt::enter(w);
    EXPECT_TRUE(vt::focusIsOn(f->cmdAdd));
    vt::key(f->cmdAdd, Qt::Key_Space);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 7), QStringLiteral("100.00"));
    // A second line by lot, added at once.
    vt::retype(f->txtICode, QStringLiteral("LOT12"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_EQ(f->lv1->count(), 2);

    // Taken back by a double click, changed, added: the same line.
    vt::doubleClickRow(f->lv1, 0);
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("2"));
    f->txtQty->setFocus();
    vt::retype(f->txtQty, QStringLiteral("4"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("4"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("255"));

    // The line taken back, then removed: its change ends, and the next Add is a new line.
    vt::doubleClickRow(f->lv1, 1);
    EXPECT_EQ(f->lv1->selectedRow(), 1);
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdremove);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Do you want to delete this entry ?")});
    dialogs.clear();
    ASSERT_EQ(f->lv1->count(), 1);
    vt::retype(f->txtICode, QStringLiteral("LOT21"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(1, 0), QStringLiteral("I2"));

    // Saved as a credit note by the mouse.
    QTest::mouseClick(f->OpCredit, Qt::LeftButton, {}, QPoint(6, f->OpCredit->height() / 2));
    EXPECT_TRUE(f->OpCredit->isChecked());
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::one("SELECT AcNo FROM SALR WHERE BillNo = 'L0000001'"), QStringLiteral("C001"));
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I1' AND Bhno = 'B1'").toDouble(), 14.0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 1.0);
    const int ledger = vt::count("LEDTBL");
    EXPECT_GT(ledger, 0);
    EXPECT_EQ(viewlog("Create"), 1);

    // Recalled and changed: the window stays until it is saved.
    f->txtbillno->setText(QStringLiteral("L0000001"));
    ASSERT_EQ(f->lv1->count(), 2);
    vt::doubleClickRow(f->lv1, 1);
    f->txtQty->setFocus();
    vt::retype(f->txtQty, QStringLiteral("3"));
    vt::click(f->cmdAdd);
    EXPECT_EQ(f->lv1->itemText(1, 3), QStringLiteral("3"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdLogOff);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Save Data !!")});
    EXPECT_TRUE(f->isVisible());
    dialogs.clear();

    // Delete answered No: nothing written, the changed copy dropped, the next number, blank account.
    dialogs.answer(platform::vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Are you sure to delete    \rThis Entry  &L0000001")});
    dialogs.clear();
    EXPECT_EQ(vt::count("SALR"), 1);
    EXPECT_EQ(vt::count("SLD", "BillNo = 'L0000001'"), 2);
    EXPECT_EQ(vt::count("LEDTBL"), ledger);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 1.0);
    EXPECT_EQ(viewlog("Remove"), 0);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000002"));
    EXPECT_TRUE(f->txtAcNo->text().isEmpty());
    EXPECT_TRUE(f->txtAcName->text().isEmpty());
    EXPECT_EQ(parked("LB"), 0);

    // Yes: lines, header and ledger rows gone, the stock back, "Remove".
    f->txtbillno->setText(QStringLiteral("L0000001"));
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdDelete);
    dialogs.clear();
    EXPECT_EQ(vt::count("SALR"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("LEDTBL"), 0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I1' AND Bhno = 'B1'").toDouble(), 10.0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 0.0);
    EXPECT_EQ(viewlog("Remove"), 1);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000001"));

    // A number never saved: Yes drops this counter's waiting lines and writes no audit row.
    vt::retype(f->txtICode, QStringLiteral("LOT21"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_EQ(parked("LN"), 1);
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdDelete);
    dialogs.clear();
    EXPECT_EQ(parked("LN"), 0);
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(viewlog("Remove"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 0.0);

    // F10 in the account box opens the account master.
    f->txtAcName->setFocus();
    vt::key(f->txtAcName, Qt::Key_F10);
    auto* account = platform::findForm<frmAccount>();
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->isVisible());
}

// A refused save leaves the screen and the rows as they were, its text shown and the focus on the
// box to mend; mended, the same press saves the return once.
TEST_P(SaleReturnForm, ARefusedSaveKeepsTheScreen) {
    frmSaleReturn* f = open();
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("No Records For Save !! ")});
    dialogs.clear();
    vt::type(f->txtICode, QStringLiteral("LOT21"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_EQ(f->lv1->count(), 1);
    const struct {
        const char* what;
        const char* acName;
        const char* date;
        const char* text;
        QWidget* focus;
    } cases[] = {
        {"no account", "", nullptr, "Invalid Customer !!", f->txtAcName},
        {"no date", "CASH IN HAND", "31/02/2026", "Invalid Date !!", f->aVdate},
    };
    const QString today = f->aVdate->Text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->txtAcName->setText(QString::fromLatin1(c.acName));
        f->aVdate->setText(c.date ? QString::fromLatin1(c.date) : today);
        dialogs.answer(platform::vbOK);
        vt::click(f->cmdNew);
        EXPECT_EQ(dialogs.prompts(), QStringList{QString::fromLatin1(c.text)});
        dialogs.clear();
        EXPECT_TRUE(vt::focusIsOn(c.focus));
        EXPECT_EQ(f->txtbillno->text(), QStringLiteral("L0000001"));
        EXPECT_EQ(f->lv1->count(), 1);
        EXPECT_EQ(parked("LN"), 1);
        EXPECT_EQ(vt::count("SALR"), 0);
        EXPECT_EQ(vt::count("SLD"), 0);
        EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 0.0);
    }
    f->txtAcName->setText(QStringLiteral("CASH IN HAND"));
    f->aVdate->setText(today);
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::count("SALR"), 1);
    EXPECT_EQ(vt::count("SLD"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 1.0);
}

// A lot that two batches of the item carry adds nothing by itself: the item's batch list is
// offered, and the chosen batch goes into the line.
TEST_P(SaleReturnForm, ALotOnSeveralBatchesOffersTheBatchList) {
    company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SRate) VALUES ('I1', 'B3', 'Soap', 4, 4, 'LOT11', 52)");
    frmSaleReturn* f = open();
    vt::type(f->txtICode, QStringLiteral("LOT11"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("I1"));
    ASSERT_TRUE(f->lVBatch->isVisible());
    EXPECT_EQ(f->lVBatch->count(), 3);
    f->lVBatch->setSelectedRow(2);
    vt::enter(f->lVBatch);
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("B3"));
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    vt::retype(f->txtQty, QStringLiteral("1"));
    f->txtRate->setText(QStringLiteral("52"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("B3"));
    EXPECT_EQ(parked("LN"), 1);
}

VT_BOTH_ENGINES(SaleReturnForm);

}  // namespace
