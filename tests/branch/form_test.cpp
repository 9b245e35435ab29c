// The two transfer entries driven as an operator with a scanner drives them (a code typed and
// Enter), each case on both twins: the window as it opens and its keys, the store field and its
// list, lots and weighing-scale labels scanned, every refusal of the Add with its focus, Delete
// and the quantity steps, Save, a stored entry recalled by typing its number, and the print.
#include "branch_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "admin/menuforms.h"
#include "branch/frmDailyStockinwordlist.h"
#include "branch/frmDailystockoutwordlist.h"
#include "branch/frmStockInwordfromBranch.h"
#include "branch/frmstockoutwordtoBranch.h"
#include "branch/transferwindow.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "support/reportwindows.h"

using namespace branch;
using platform::vbOK;
using platform::vbNo;
using platform::vbYes;

namespace {

const TransferTwin* const kTwins[] = {&inward(), &outward()};
const QString kNothingToPrint = QStringLiteral("Nothing to print: save the entry first, or type the number of a saved entry.");

class TransferForm : public btest::BranchTest {
protected:
    void TearDown() override {
        vt::deleteWindows();
        btest::BranchTest::TearDown();
    }
    TransferWindow* open(const TransferTwin& t) {
        vt::deleteWindows();
        f = static_cast<TransferWindow*>(platform::FormRegistry::instance().show(QString::fromLatin1(t.form)));
        vt::waitActive(f);
        return f;
    }
    // The store typed and taken by Enter, which moves on to the barcode.
    void typeStore(const char* code) {
        vt::retype(f->txtFrom, QString::fromLatin1(code));
        vt::enter(f->txtFrom);
    }
    // A scanner: the code, then Enter.
    void scanCode(const QString& code) {
        vt::type(f->txtBarcode, code);
        vt::enter(f->txtBarcode);
    }
    QString cell(int row, int col) const { return f->lv1->itemText(row, col); }
    QString lastPrompt() const { return dialogs.shown().empty() ? QString() : dialogs.shown().back().prompt; }
    TransferWindow* f = nullptr;
};

TEST_P(TransferForm, OpensWithTheNextNumberTodayAndItsFieldsInOrder) {
    company("INSERT INTO SLD (BillNo, Rec_Type) VALUES ('X0000041', 'X'), ('Y0000999', 'Y')");
    const char* next[] = {"X0000042", "Y0001000"};
    for (int i = 0; i < 2; ++i) {
        const TransferTwin& t = *kTwins[i];
        SCOPED_TRACE(t.form);
        open(t);
        EXPECT_EQ(f->windowTitle(), QLatin1String(t.caption));
        EXPECT_EQ(f->lblFrom->text(), QLatin1String(t.storeLabel));
        EXPECT_EQ(f->size(), QSize(1000, 600));
        EXPECT_EQ(f->txtSrNo->text(), QLatin1String(next[i]));
        EXPECT_EQ(f->txtVdate->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(f->lv1->count(), 0);
        EXPECT_TRUE(f->txtTotalQty->Text().isEmpty() && f->txtTotalAmount->Text().isEmpty());
        EXPECT_EQ(f->lv1->columnHeader(0), QStringLiteral("LOTNO"));
        EXPECT_EQ(f->lv1->columnWidth(0), t.listWidths[0] / 15);
        EXPECT_TRUE(vt::focusIsOn(f->txtSrNo));
        for (QWidget* w : std::initializer_list<QWidget*>{f->txtICode, f->txtIName, f->txtBHNo, f->txtFit, f->txtSize, f->txtColour,
                                                          f->txtBrand, f->txtUnit, f->txtTax})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_FALSE(f->lVBatch->isVisible());
        EXPECT_FALSE(f->ListofItem->isVisible());
        EXPECT_EQ(f->txtTax->count(), 1);  // the sale tax codes
        // Enter moves on from field to field, skipping what is disabled; Esc does nothing.
        vt::enter(f->txtSrNo);
        EXPECT_TRUE(vt::focusIsOn(f->txtVdate));
        vt::enter(f->txtVdate);
        EXPECT_TRUE(vt::focusIsOn(f->txtFrom));
        vt::key(f->txtFrom, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        f->txtBarcode->setFocus();
        vt::key(f->txtBarcode, Qt::Key_Escape);
        vt::key(f->txtBarcode, Qt::Key_Tab);
        EXPECT_TRUE(vt::focusIsOn(f->txtQty));
        vt::enter(f->txtQty);
        EXPECT_TRUE(vt::focusIsOn(f->txtRate));
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

// The store field: the list follows the typing; Enter takes a typed code as it stands (a code
// that extends another one keeps its last letters), else the selected entry; empty, Enter shows
// the list and Esc hides it.
TEST_P(TransferForm, TheStoreFieldKeepsATypedCodeAndPicksFromItsList) {
    company("INSERT INTO GND (CODE) VALUES ('BR12')");
    for (const TransferTwin* t : kTwins) {
        SCOPED_TRACE(t->form);
        open(*t);
        EXPECT_EQ(f->ListofFrom->ListCount(), 3);
        vt::type(f->txtFrom, QStringLiteral("b"));
        EXPECT_TRUE(f->ListofFrom->isVisible());
        EXPECT_EQ(f->ListofFrom->Text(), QStringLiteral("BR1"));
        vt::type(f->txtFrom, QStringLiteral("R12"));
        vt::enter(f->txtFrom);
        EXPECT_EQ(f->txtFrom->text(), QStringLiteral("bR12"));
        EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
        EXPECT_FALSE(f->ListofFrom->isVisible());

        vt::retype(f->txtFrom, QStringLiteral("BR"));
        vt::enter(f->txtFrom);
        EXPECT_EQ(f->txtFrom->text(), QStringLiteral("BR1"));

        vt::retype(f->txtFrom, QString());
        vt::enter(f->txtFrom);
        EXPECT_TRUE(f->ListofFrom->isVisible());
        EXPECT_TRUE(vt::focusIsOn(f->txtFrom));
        vt::key(f->txtFrom, Qt::Key_Escape);
        EXPECT_FALSE(f->ListofFrom->isVisible());
        // Down into the list, down to the next entry; Enter there takes it into the field.
        vt::type(f->txtFrom, QStringLiteral("BR"));
        vt::key(f->txtFrom, Qt::Key_Down);
        EXPECT_TRUE(vt::focusIsOn(f->ListofFrom));
        vt::key(f->ListofFrom, Qt::Key_Down);
        vt::enter(f->ListofFrom);
        EXPECT_EQ(f->txtFrom->text(), QStringLiteral("BR12"));
        EXPECT_TRUE(vt::focusIsOn(f->txtFrom));
        EXPECT_FALSE(f->ListofFrom->isVisible());
    }
}

// Scans as a shop scans: a lot three times (one line of quantity 3), a weighing-scale label;
// Save stores them under the number drawn, clears the item row and keeps store and date.
TEST_P(TransferForm, ScansMakeLinesAndSaveStoresThem) {
    master("INSERT INTO PMETER (sPrefix, ICodeLenth, WeightLenth) VALUES ('2', '5', '5')");
    product("12345", "Dal", "KGS", 80, 60);
    batch("12345", "D1", "90000045", 61, 62, 79, 20);
    const char* numbers[] = {"X0000001", "Y0000001"};
    for (int i = 0; i < 2; ++i) {
        const TransferTwin& t = *kTwins[i];
        SCOPED_TRACE(t.form);
        open(t);
        typeStore("BR1");
        for (int n = 1; n <= 3; ++n) {
            scanCode(QStringLiteral("90000001"));
            EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
            EXPECT_TRUE(f->txtBarcode->text().isEmpty());
            ASSERT_EQ(f->lv1->count(), 1);
            EXPECT_EQ(cell(0, 10), QString::number(n));
        }
        scanCode(QStringLiteral("21234501250"));
        ASSERT_EQ(f->lv1->count(), 2);
        EXPECT_EQ(QStringList({cell(1, 0), cell(1, 1), cell(1, 10), cell(1, 11), cell(1, 12)}),
                  QStringList({"90000045", "12345", "1.25", "80.00", "100.00"}));
        EXPECT_EQ(cell(0, 11), QStringLiteral("12.00"));
        EXPECT_EQ(cell(0, 12), QStringLiteral("36.00"));
        EXPECT_EQ(f->txtTotalQty->Text(), QStringLiteral("4.25"));
        EXPECT_EQ(f->txtTotalAmount->Text(), QStringLiteral("136"));
        EXPECT_EQ(vt::count("SLD"), i * 2);  // nothing stored before the save

        f->txtMfgDate->setText(QStringLiteral("01/01/2026"));
        vt::retype(f->txtVdate, QStringLiteral("04032026"));
        vt::click(f->cmdSave);
        EXPECT_TRUE(dialogs.shown().empty()) << lastPrompt().toStdString();
        EXPECT_EQ(rows("SELECT BillNo, VDate, Godown, SRNO, Qnty FROM SLD WHERE Rec_Type = ? ORDER BY SRNO", {t.letter()}),
                  std::string(numbers[i]) + "|2026-03-04|BR1|1|3\n" + numbers[i] + "|2026-03-04|BR1|2|1.25");
        EXPECT_EQ(f->txtSrNo->text(), QString::fromLatin1(numbers[i]).left(7) + QLatin1Char('2'));
        EXPECT_EQ(f->lv1->count(), 0);
        EXPECT_EQ(f->txtFrom->text(), QStringLiteral("BR1"));
        EXPECT_EQ(f->txtVdate->Text(), QStringLiteral("04/03/2026"));
        EXPECT_TRUE(f->txtMfgDate->Text().isEmpty());
    }
    EXPECT_EQ(stockOf("BATCH", "LotNo = '90000001'"), 100);  // in 3, out 3
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// Each refusal of the Add with its message and focus; a refused Add leaves the row as it was. A
// lot no batch holds is refused before any Add; a value the row needs that is Null is a failure.
TEST_P(TransferForm, TheAddsRefusalsTellAndFocus) {
    batch("I2", "B9", "90000077", 1, 1, 1, 0);
    for (const TransferTwin* t : kTwins) {
        SCOPED_TRACE(t->form);
        open(*t);
        typeStore("BR9");
        scanCode(QStringLiteral("90000001"));
        EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Store / Branch !!"));
        EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel"));
        EXPECT_TRUE(vt::focusIsOn(f->txtFrom));
        EXPECT_EQ(f->txtICode->text(), QStringLiteral("I1"));

        typeStore("BR1");
        vt::retype(f->txtBarcode, QStringLiteral("12121212"));
        vt::enter(f->txtBarcode);
        EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Barcode !!"));
        EXPECT_EQ(dialogs.shown().back().title, platform::versionCompany());
        EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
        EXPECT_TRUE(f->txtBarcode->text().isEmpty());

        scanCode(QStringLiteral("90000003"));
        EXPECT_TRUE(lastPrompt().startsWith(QStringLiteral("Error:"))) << lastPrompt().toStdString();

        // A row whose lot a batch of another item and batch number holds (as a label's batch may
        // share its lot with another item's batch); a row without an item.
        f->txtBarcode->setText(QStringLiteral("90000077"));
        f->txtICode->setText(QStringLiteral("I1"));
        f->txtBHNo->setText(QStringLiteral("B1"));
        f->cmdAdd_Click();
        if (t->inward) {
            EXPECT_EQ(lastPrompt(),
                      QStringLiteral("INVALID BARCODE !! BARCODE EXIST FOR OTHER PRODUCT \nITEM CODE:I2\nITEM NAME:Rice\nBATCH:B9"));
            EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
        }
        f->txtBarcode->clear();
        f->txtQty->setFocus();  // an empty barcode left: nothing captured
        f->txtBarcode->setText(QStringLiteral("90000001"));
        f->txtICode->clear();
        f->cmdAdd_Click();
        EXPECT_EQ(lastPrompt(), QStringLiteral("Invalid Product !!"));
        EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
        EXPECT_EQ(vt::count("SLDPARK"), t->inward ? 0 : 1);  // the outward twin took its lot 90000077
        dialogs.clear();
    }
}

// Delete asks, and takes the chosen line only (on either twin another lot of its item stays);
// the steps change the chosen line's quantity, never below 1, and show its amount.
TEST_P(TransferForm, DeleteAndTheQuantitySteps) {
    batch("I1", "B5", "90000005", 12.5, 13, 20, 50);
    for (const TransferTwin* t : kTwins) {
        SCOPED_TRACE(t->form);
        open(*t);
        vt::click(f->cmdDelete);  // an empty list: nothing asked
        EXPECT_TRUE(dialogs.shown().empty());
        typeStore("BR1");
        scanCode(QStringLiteral("90000001"));
        for (int i = 0; i < 3; ++i) scanCode(QStringLiteral("90000005"));
        ASSERT_EQ(f->lv1->count(), 2);
        f->lv1->setSelectedRow(1);
        vt::click(f->Command1);
        EXPECT_EQ(f->txtTotal->Text(), QStringLiteral("50"));
        EXPECT_EQ(cell(1, 10), QStringLiteral("4"));
        EXPECT_EQ(f->txtTotalAmount->Text(), QStringLiteral("62"));
        f->lv1->setSelectedRow(0);
        vt::click(f->Command2);
        EXPECT_EQ(cell(0, 10), QStringLiteral("1"));
        dialogs.answer(vbNo);
        vt::click(f->cmdDelete);
        EXPECT_EQ(f->lv1->count(), 2);
        dialogs.answer(vbYes);
        f->lv1->setSelectedRow(0);
        vt::click(f->cmdDelete);
        EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("DO YOU WANT TO DELETE THIS ENTRY !!"));
        EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical | platform::vbYesNo);
        ASSERT_EQ(f->lv1->count(), 1);
        EXPECT_EQ(cell(0, 0), QStringLiteral("90000005"));
        dialogs.clear();
    }
}

// A stored number typed into the number box recalls that entry with its store and date; a save
// replaces its lines; a refused save (a store that is not a store) prints nothing; Print saves
// and shows the saved entry's note.
TEST_P(TransferForm, ARecalledEntryIsSavedAgainAndPrinted) {
    master("INSERT INTO MCOMP (COMPANY) VALUES ('Sree Traders')");
    for (const TransferTwin* t : kTwins) {
        SCOPED_TRACE(t->form);
        open(*t);
        typeStore("BR2");
        scanCode(QStringLiteral("90000001"));
        vt::retype(f->txtVdate, QStringLiteral("01032026"));
        vt::click(f->cmdSave);
        const QString first = t->letter() + QStringLiteral("0000001");
        vt::retype(f->txtFrom, QStringLiteral("BR1"));
        vt::retype(f->txtVdate, QStringLiteral("05032026"));

        vt::retype(f->txtSrNo, first);
        EXPECT_EQ(f->lv1->count(), 1);
        EXPECT_EQ(f->txtFrom->text(), QStringLiteral("BR2"));
        EXPECT_EQ(f->txtVdate->Text(), QStringLiteral("01/03/2026"));
        scanCode(QStringLiteral("90000002"));
        ASSERT_EQ(f->lv1->count(), 2);
        EXPECT_EQ(cell(1, 17), QStringLiteral("2"));

        // A store that is none here: "Invalid Entry !!", nothing saved or printed.
        vt::retype(f->txtFrom, QStringLiteral("ZZ"));
        dialogs.clear();
        vt::click(f->cmdPrint);
        EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Invalid Entry !!"), kNothingToPrint}));
        EXPECT_TRUE(vt::focusIsOn(f->txtFrom));
        EXPECT_EQ(vt::count("SLD", "BillNo = ?", {first}), 1);
        AccLib::gTempConn.ensureOpen();
        platform::execute(AccLib::gTempConn, QStringLiteral("DELETE FROM LocalSld"));

        vt::retype(f->txtFrom, QStringLiteral("BR2"));
        vt::click(f->cmdPrint);
        EXPECT_EQ(rows("SELECT Godown, SRNO, LotNo FROM SLD WHERE BillNo = ? ORDER BY SRNO", {first}), "BR2|1|90000001\nBR2|2|90000002");
        EXPECT_EQ(f->txtSrNo->text(), t->letter() + QStringLiteral("0000002"));
        QWidget* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("STOCKS TRANSFER GODOWN TO GODOWN")) preview = w;
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isMaximized());
        // The note's rows: the saved entry's lines, then the trailing row.
        const std::string staged = [] {
            QStringList out;
            for (const QSqlRecord& r : platform::select(AccLib::gTempConn, QStringLiteral("SELECT Billno, Iname, Qnty, Rate, Total, "
                                                                                      "LOTNO, srno FROM LocalSld ORDER BY CASE WHEN srno IS NULL THEN 0 ELSE 1 END, srno")))
                out << QStringList({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                    r.value(4).toString(), r.value(5).toString(), r.value(6).toString()})
                           .join(QLatin1Char('|'));
            return out.join(QLatin1Char('\n')).toStdString();
        }();
        const std::string n = first.toStdString();
        EXPECT_EQ(staged, n + "||||||\n" + n + "|Soap|1|12.00|12.00|90000001|1\n" + n + "|Rice|1|38.00|38.00|90000002|2");
        EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT AcName FROM LocalSale")).toString(), QStringLiteral("BR2"));
        dialogs.clear();
    }
}

// Print pressed after Save, the screen already on the next number, prints the note just saved;
// in a window where nothing was saved it says why nothing prints.
TEST_P(TransferForm, PrintAfterSavePrintsTheNoteJustSaved) {
    master("INSERT INTO MCOMP (COMPANY) VALUES ('Sree Traders')");
    auto noteShown = [] { return vt::closeShownWindow(QStringLiteral("STOCKS TRANSFER GODOWN TO GODOWN")); };
    for (const TransferTwin* t : kTwins) {
        SCOPED_TRACE(t->form);
        open(*t);
        typeStore("BR2");
        dialogs.clear();
        vt::click(f->cmdPrint);
        EXPECT_EQ(dialogs.prompts(), QStringList{kNothingToPrint});
        EXPECT_FALSE(noteShown());

        scanCode(QStringLiteral("90000001"));
        vt::click(f->cmdSave);
        const QString saved = t->letter() + QStringLiteral("0000001");
        ASSERT_EQ(vt::count("SLD", "BillNo = ?", {saved}), 1);
        EXPECT_EQ(f->txtSrNo->text(), t->letter() + QStringLiteral("0000002"));
        dialogs.clear();
        vt::click(f->cmdPrint);
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
        EXPECT_TRUE(noteShown());
        AccLib::gTempConn.ensureOpen();
        EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT Billno FROM LocalSale")).toString(), saved);
        EXPECT_EQ(f->txtSrNo->text(), t->letter() + QStringLiteral("0000002"));  // nothing drawn by the press
    }
}

// The product list under the barcode: not read while hidden; a captured name that is no
// product's brings it up with the names it begins; emptied by the Add, the name refills the
// shown list from the start of the names.
TEST_P(TransferForm, TheProductListIsReadOnlyWhileItShows) {
    company("UPDATE BATCH SET IName = 'So' WHERE LotNo = '90000001'");
    for (const TransferTwin* t : kTwins) {
        SCOPED_TRACE(t->form);
        open(*t);
        EXPECT_EQ(f->ListofItem->count(), 0);
        typeStore("BR1");
        scanCode(QStringLiteral("90000002"));  // "Rice", a product's name
        EXPECT_FALSE(f->ListofItem->isVisible());
        EXPECT_EQ(f->ListofItem->count(), 0);
        scanCode(QStringLiteral("90000001"));
        EXPECT_TRUE(f->ListofItem->isVisible());
        ASSERT_EQ(f->ListofItem->count(), 3);  // the line's Add emptied the name: every product, by name
        EXPECT_EQ(QStringList({f->ListofItem->itemText(0, 1), f->ListofItem->itemText(1, 1), f->ListofItem->itemText(2, 1)}),
                  QStringList({"Rice", "Soap", "Tea"}));
        EXPECT_EQ(f->ListofItem->columnHeader(4), QStringLiteral("STax "));
        EXPECT_EQ(f->ListofItem->itemText(1, 3), QStringLiteral("20.00"));
        EXPECT_EQ(f->lv1->count(), 2);
        // Esc in the list hides it and leaves the focus in the entry row.
        f->ListofItem->setFocus();
        vt::key(f->ListofItem, Qt::Key_Escape);
        EXPECT_FALSE(f->ListofItem->isVisible());
        EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
    }
}

TEST_P(TransferForm, TheMainMenusButtonsOpenThem) {
    const std::pair<const char*, const char*> buttons[] = {{"Command15", frmStockInwordfromBranch::kName},
                                                           {"Command16", frmstockoutwordtoBranch::kName},
                                                           {"Command17", frmDailyStockinwordlist::kName},
                                                           {"Command18", frmDailystockoutwordlist::kName}};
    for (const auto& [button, form] : buttons) {
        const admin::MenuForm* m = admin::menuForm(QLatin1String(button));
        ASSERT_NE(m, nullptr) << button;
        EXPECT_EQ(m->form, QLatin1String(form));
    }
}

VT_BOTH_ENGINES(TransferForm);

}  // namespace
