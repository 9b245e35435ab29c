// The Performa Invoice window walked as a shop uses it, in both engines: New, the customer, lines
// by code and by lot, take back and Modify, Remove, the close guard, the save, the recall, the
// print, the export and Delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/frmRpt.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/parking.h"
#include "picker/frmViewer.h"
#include "platform/widgets.h"
#include "platform/workbook.h"
#include "platform/xlsx.h"
#include "printing/settings.h"
#include "sales/frmPerformaInv.h"
#include "support/cups.h"
#include "support/fixture.h"

namespace {

class ProformaForm : public vt::FormTest<frmPerformaInv> {
protected:
    void SetUp() override {
        vt::FormTest<frmPerformaInv>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ANITA");
        company("INSERT INTO HEAD (AcNo, AcName, AcType, Add1) VALUES ('C1', 'RAVI TRADERS', 'C', 'MG ROAD')");
        company("INSERT INTO PRODUCT (ICode, IName, STax, SRate, PRate) VALUES ('I1', 'SOAP', 'T5', 12.5, 9)");
        company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, MRP, SRate, LotNo) "
                "VALUES ('I1', 'B1', 'SOAP', 10, 10, 20, 15, 'L900')");
        company("INSERT INTO TAX (TaxCode, TaxRate, OnMrp, OnInclusive) VALUES ('T5', 5, '0', '0')");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative, FocusQty, ChangeSaleRate, PerForma) "
               "VALUES (0, 1, 1, 1, 'PerForma1')");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::FormTest<frmPerformaInv>::TearDown();
    }
    // New, the date and the customer typed as the operator does.
    void startProforma(frmPerformaInv* f) {
        vt::click(f->cmdNew);
        f->aVdate->setText(QStringLiteral("10/03/2026"));
        vt::type(f->txtAcName, QStringLiteral("RAVI TRADERS"));
        vt::leave(f->txtAcName, f->txtICode);
    }
    void enterLine(frmPerformaInv* f, const QString& code, const QString& qty) {
        vt::retype(f->txtICode, code);
        vt::leave(f->txtICode, f->txtQty);
        f->txtBHNo->setEditText(QStringLiteral("B1"));
        vt::retype(f->txtQty, qty);
        vt::leave(f->txtQty, f->cmdAdd);
        vt::click(f->cmdAdd);
    }
};

}  // namespace

TEST_P(ProformaForm, AQuotationFromNewToDelete) {
    frmPerformaInv* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Performa Invoice"));
    EXPECT_TRUE(f->txtbillno->text().isEmpty());
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&NEW"));
    EXPECT_FALSE(f->Pt2->isEnabled());

    startProforma(f);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("M00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_EQ(f->txtAcNo->currentText(), QStringLiteral("C1"));
    EXPECT_EQ(f->txtAdd->text(), QStringLiteral("MG ROAD"));

    // By code: the product's sale rate; the line is parked, not yet in SLD.
    enterLine(f, QStringLiteral("I1"), QStringLiteral("3"));
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 7), QStringLiteral("37.50"));
    EXPECT_EQ(f->txtSAmt->Text(), QStringLiteral("37.5"));
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("SLDPARK", "SLOT = 'MN'"), 1);
    EXPECT_EQ(f->txtBHNo->currentText(), QStringLiteral("B1"));  // the batch box keeps its text

    // Short of stock under Negative 1: the three-line refusal.
    dialogs.answer(platform::vbOK);
    enterLine(f, QStringLiteral("I1"), QStringLiteral("8"));
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts().front(),
              QStringLiteral("Not sufficient stock for sale!!\rCurrent Qty :7\rSale Qty    :8"));
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    dialogs.clear();

    // Taken back and changed: the same row, its serial kept.
    f->lv1->setSelectedRow(0);
    vt::click(f->cmdModify);
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    vt::retype(f->txtQty, QStringLiteral("4"));
    vt::leave(f->txtQty, f->cmdAdd);
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("4.00"));
    EXPECT_EQ(f->lv1->itemText(0, 9), QStringLiteral("1"));
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));

    // The close guard while the number shown has lines.
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdLogOff);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Save Data !!")});
    EXPECT_TRUE(f->isVisible());
    dialogs.clear();

    // Saved: the header and lines stored, the screen cleared, the remark one blank.
    f->txtRecAmt->setText(QStringLiteral("10"));
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::one("SELECT BillNo FROM PERFORMA WHERE Sr = 'S'"), QStringLiteral("M00001"));
    EXPECT_EQ(vt::count("SLD", "BillNo = 'M00001' AND Rec_Type = 'M'"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH"), QStringLiteral("6"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&NEW"));
    EXPECT_TRUE(f->txtbillno->text().isEmpty());
    EXPECT_EQ(f->txtRemark->text(), QStringLiteral(" "));
    EXPECT_EQ(f->lv1->count(), 0);

    // Recalled by its number: address and received amount too.
    f->txtAdd->clear();
    f->txtbillno->setText(QStringLiteral("M00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_EQ(f->txtAdd->text(), QStringLiteral("MG ROAD"));
    EXPECT_EQ(f->txtRecAmt->Text(), QStringLiteral("10"));
    ASSERT_EQ(f->lv1->count(), 1);

    // A change pending when Refresh is pressed ends with it.
    f->lv1->setSelectedRow(0);
    vt::click(f->cmdModify);
    vt::click(f->cmdRefresh);
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&NEW"));

    // Print: the save first, then the text format shown from "DEV.txt".
    f->txtbillno->setText(QStringLiteral("M00001"));
    QFile::remove(AccLib::programFile(QStringLiteral("DEV.txt")));
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("M00001"));
    EXPECT_TRUE(QFile::exists(AccLib::programFile(QStringLiteral("DEV.txt"))));
    // Saved first as new, then over the stored row by the print.
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = 'Create' "
                                                                   "AND Type = 'PerForma'")).toInt(), 1);
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = 'Modify' "
                                                                   "AND Type = 'Performa'")).toInt(), 1);
    dialogs.clear();

    // Delete after recall: No writes nothing and clears the screen; Yes deletes.
    f->txtbillno->setText(QStringLiteral("M00001"));
    dialogs.answer(platform::vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_TRUE(f->txtbillno->text().isEmpty());
    f->txtbillno->setText(QStringLiteral("M00001"));
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(dialogs.prompts().back(), QStringLiteral("Are you sure to delete    \nThis Entry  &M00001"));
    EXPECT_EQ(vt::count("PERFORMA"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH"), QStringLiteral("10"));
}

TEST_P(ProformaForm, ALotNumberFillsTheLineAndRemoveTakesItOut) {
    master("UPDATE PMETER SET FocusQty = 0");
    frmPerformaInv* f = open();
    ASSERT_NE(f, nullptr);
    startProforma(f);
    // With FocusQty other than 1 the lot's line is added at once, quantity 1 at the batch's rate.
    vt::retype(f->txtICode, QStringLiteral("L900"));
    vt::leave(f->txtICode, f->txtIName);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 0), QStringLiteral("I1"));
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("1.00"));
    EXPECT_EQ(f->lv1->itemText(0, 5), QStringLiteral("15.00"));
    EXPECT_EQ(f->lv1->itemText(0, 10), QStringLiteral("L900"));

    f->lv1->setSelectedRow(0);
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdremove);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Do you want to delete this entry ?")});
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("0"));
    // With no line the window closes.
    dialogs.clear();
    vt::click(f->cmdLogOff);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_P(ProformaForm, EditRecallsThroughThePickerAndAllowModifyKeepsTheStoredOne) {
    frmPerformaInv* f = open();
    ASSERT_NE(f, nullptr);
    startProforma(f);
    enterLine(f, QStringLiteral("I1"), QStringLiteral("2"));
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("PERFORMA"), 1);

    vt::click(f->cmdEdit);
    auto* v = platform::findForm<picker::frmViewer>();
    ASSERT_NE(v, nullptr) << "Edit opens the picker";
    v->lv1->finishFilling();
    ASSERT_EQ(v->lv1->count(), 1);
    v->lv1->setSelectedRow(0);
    vt::enter(v->lv1);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("M00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(f->Pt2->isEnabled());
    ASSERT_EQ(f->lv1->count(), 1);

    // Under AllowModify 1 the recalled proforma is shown but not saved over.
    master("UPDATE PMETER SET AllowModify = 1");
    vt::retype(f->txtRemark, QStringLiteral("changed"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Modification not allowed !!")});
    EXPECT_NE(vt::one("SELECT REMARK FROM PERFORMA"), QStringLiteral("changed"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("M00001"));  // still on the screen
}

TEST_P(ProformaForm, ExportAndTheReportPrintsOfTheSavedNumber) {
    master("UPDATE PMETER SET PerForma = 'RPTFormat', RPTPerforma = NULL");
    frmPerformaInv* f = open();
    ASSERT_NE(f, nullptr);
    startProforma(f);
    enterLine(f, QStringLiteral("I1"), QStringLiteral("2"));
    ASSERT_EQ(f->lv1->count(), 1);

    // Export: the captions, an empty second row, one row per line with "NOS".
    QString written;
    platform::setSpreadsheetOpenHook([&](const QString& p) {
        written = p;
        return true;
    });
    vt::click(f->cmdExport);
    platform::setSpreadsheetOpenHook(nullptr);
    ASSERT_FALSE(written.isEmpty());
    const auto sheets = platform::readWorkbook(written);
    ASSERT_FALSE(sheets.empty());
    const platform::WorkbookSheet& sh = sheets.front();
    QStringList heading, line;
    for (int col = 1; col <= 14; ++col) {
        heading << sh.cell(1, col).toString();
        line << sh.cell(3, col).toString();
    }
    EXPECT_EQ(heading.join('|'), "BILLNO|ICODE|INAME|QNTY|RATE|TOTAL|UNIT|TAX|SRNO|LOTNO|BATCH|MRP|SRATE|nRATE");
    // The list's number texts land as numbers in their cells.
    EXPECT_EQ(line.join(QLatin1Char('|')).toStdString(), "M00001|I1|SOAP|2|12.5|25|NOS|T5|1||B1|20|15|0");
    EXPECT_EQ(sh.lastRow(), 3);

    // "RPTFormat" with no report named: saved and staged first, then the blank-name message.
    dialogs.answer(platform::vbOK);
    vt::key(f->txtQty, Qt::Key_F2);
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("M00001"));
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("Invalid File Name!!"))) << dialogs.prompts().front().toStdString();

    // A print whose save is refused prints nothing of the proforma saved before.
    dialogs.clear();
    f->txtbillno->setText(QStringLiteral("M00001"));
    master("UPDATE PMETER SET AllowModify = 1");
    dialogs.answer(platform::vbOK);
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdSavePrint);
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Modification not allowed !!"), QStringLiteral("Invalid Billno !!")}));
    EXPECT_TRUE(f->mPrintBillNo.isEmpty());
}

// F2, wherever the focus is, sends the report of the proforma it saved to this counter's page
// printer; the button shows it in a window.
TEST_P(ProformaForm, F2PrintsTheSavedProformasReportOnThePagePrinter) {
    VT_REQUIRE_CUPS();
    printing::PrintSettings ps;
    ps.textQueue = vt::cupsQueue();
    ps.pagePrinter = vt::cupsQueue();
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, ps);
    master("UPDATE PMETER SET PerForma = 'RPTFormat', RPTPerforma = 'PERFORMA.RPT'");
    frmPerformaInv* f = open();
    ASSERT_NE(f, nullptr);
    startProforma(f);
    enterLine(f, QStringLiteral("I1"), QStringLiteral("2"));
    vt::clearCupsDevice();
    vt::key(f->txtQty, Qt::Key_F2);
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_TRUE(vt::waitForCupsJob().startsWith("%PDF"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// A shop's walk by keyboard and by mouse: New by the mouse; the customer by F4, Esc, the
// type-ahead, Down and Enter on the list; the header by Enter; a line by name with the batch list
// of the item's two batches taken by Enter (its lot and colour carried); the quantity's hint the
// current item's scheme only; the Add pressed from the keyboard; the take-back by a double click;
// Remove of the line taken back ending its change; the save.
TEST_P(ProformaForm, AQuotationWalkedByKeyboardAndMouse) {
    company("INSERT INTO HEAD (AcNo, AcName, AcType, Add1) VALUES ('C2', 'RAJ STORES', 'C', 'FORT')");
    company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, MRP, SRate, LotNo, Colour) "
            "VALUES ('I1', 'B2', 'SOAP', 6, 6, 20, 16, 'L901', 'RED')");
    company("INSERT INTO PRODUCT (ICode, IName, STax, SRate, PRate) VALUES ('I2', 'OIL', 'T5', 30, 20)");
    company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, MRP, SRate, LotNo) "
            "VALUES ('I2', 'B1', 'OIL', 5, 5, 35, 30, 'L902')");
    company("INSERT INTO SCHEME (Icode, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) VALUES ('I1', ?, ?, 10, 1, 20, 5)",
            {QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1)});
    frmPerformaInv* f = open();
    ASSERT_NE(f, nullptr);
    vt::click(f->cmdNew);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("M00001"));
    EXPECT_TRUE(vt::focusIsOn(f->txtAcName));

    // The customer by its keys.
    vt::key(f->txtAcName, Qt::Key_F4);
    EXPECT_TRUE(f->ListofCustomer->isVisible());
    vt::key(f->txtAcName, Qt::Key_Escape);
    EXPECT_FALSE(f->ListofCustomer->isVisible());
    vt::key(f->txtAcName, Qt::Key_F4);
    vt::type(f->txtAcName, QStringLiteral("RAJ"));
    vt::key(f->txtAcName, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f->ListofCustomer));
    vt::enter(f->ListofCustomer);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("RAJ STORES"));
    vt::enter(f->txtAcName);
    EXPECT_TRUE(vt::focusIsOn(f->txtAdd));
    EXPECT_EQ(f->txtAcNo->currentText(), QStringLiteral("C2"));
    EXPECT_EQ(f->txtAdd->text(), QStringLiteral("FORT"));
    vt::enter(f->txtAdd);
    vt::enter(f->txtSMan);
    vt::enter(f->txtRemark);
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));

    // By name: the two batches of the item offered, the second taken by Enter.
    vt::enter(f->txtICode);
    EXPECT_TRUE(vt::focusIsOn(f->txtIName));
    vt::type(f->txtIName, QStringLiteral("SOAP"));
    vt::enter(f->txtIName);
    ASSERT_TRUE(f->lVBatch->isVisible());
    ASSERT_EQ(f->lVBatch->count(), 2);
    EXPECT_TRUE(vt::focusIsOn(f->lVBatch));
    f->lVBatch->setSelectedRow(1);
    vt::enter(f->lVBatch);
    EXPECT_EQ(f->txtBHNo->currentText(), QStringLiteral("B2"));
    EXPECT_FALSE(f->lVBatch->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    EXPECT_EQ(f->St1->panelText(1), QStringLiteral("Entre Qnty Scheme :  On Qty  10 -  1   Scheme Discount  20 - 5"));
    vt::retype(f->txtQty, QStringLiteral("2"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->txtQty, f->txtFree, f->txtRate, f->txtDisc}) vt::enter(w);
    EXPECT_TRUE(vt::focusIsOn(f->cmdAdd));
    vt::key(f->cmdAdd, Qt::Key_Space);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("B2"));
    EXPECT_EQ(f->lv1->itemText(0, 10), QStringLiteral("L901"));
    EXPECT_EQ(f->lv1->itemText(0, 15), QStringLiteral("RED"));

    // An item without a scheme: the hint names none.
    vt::retype(f->txtICode, QStringLiteral("I2"));
    vt::leave(f->txtICode, f->txtQty);
    EXPECT_EQ(f->St1->panelText(1), QStringLiteral("Entre Qnty "));
    f->txtBHNo->setEditText(QStringLiteral("B1"));
    vt::retype(f->txtQty, QStringLiteral("1"));
    vt::leave(f->txtQty, f->cmdAdd);
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);

    // Taken back by a double click and changed: the same row.
    vt::doubleClickRow(f->lv1, 0);
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("2.00"));
    vt::retype(f->txtQty, QStringLiteral("3"));
    vt::leave(f->txtQty, f->cmdAdd);
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("3.00"));
    EXPECT_EQ(f->lv1->itemText(0, 9), QStringLiteral("1"));

    // The second line taken back, then removed: the change ends with it.
    vt::doubleClickRow(f->lv1, 1);
    EXPECT_EQ(f->lv1->selectedRow(), 1);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("I2"));
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdremove);
    dialogs.clear();
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));

    // Saved by the mouse: header and line stored under the customer chosen.
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::one("SELECT AcNo FROM PERFORMA WHERE BillNo = 'M00001'"), QStringLiteral("C2"));
    EXPECT_EQ(vt::count("SLD", "BillNo = 'M00001' AND Rec_Type = 'M' AND BhNo = 'B2' AND Qnty = 3"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I1' AND BhNo = 'B2'").toDouble(), 3.0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I2'").toDouble(), 5.0);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// Print pressed right after Save (the list empty) prints the proforma that save stored, by the
// mouse and by F2; once a new proforma is started, or the screen refreshed, there is none to print.
TEST_P(ProformaForm, PrintRightAfterSavePrintsTheSavedProforma) {
    master("INSERT INTO MCOMP (Company) VALUES ('Shop')");
    master("UPDATE PMETER SET PerForma = 'PerForma1'");
    frmPerformaInv* f = open();
    ASSERT_NE(f, nullptr);
    startProforma(f);
    enterLine(f, QStringLiteral("I1"), QStringLiteral("1"));
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("PERFORMA"), 1);
    ASSERT_EQ(f->lv1->count(), 0);
    auto printed = [&](auto press) {
        vt::writeFile(AccLib::programFile(QStringLiteral("DEV.txt")), QByteArray());
        press();
        return vt::readFile(AccLib::programFile(QStringLiteral("DEV.txt"))).contains("M00001");
    };
    EXPECT_TRUE(printed([&] { vt::click(f->cmdSavePrint); }));
    EXPECT_NE(platform::findForm<frmRpt>(), nullptr);  // shown in the viewer
    vt::waitActive(f);
    EXPECT_TRUE(printed([&] { vt::key(f->cmdNew, Qt::Key_F2); }));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    vt::click(f->cmdRefresh);
    EXPECT_FALSE(printed([&] { vt::click(f->cmdSavePrint); }));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// "&Print" by the print key, each on a proforma saved by the press: "PerForma1" and "PerForma2"
// show the text note of that number in the viewer, "RPTFormat" the named report in a window titled
// "Performa Invoice" after staging, a key of another spelling nothing (the save still done).
TEST_P(ProformaForm, PrintButtonByKey) {
    master("INSERT INTO MCOMP (Company) VALUES ('Shop')");
    const struct {
        const char* key;
        const char* report;
        bool viewer, window;
    } cases[] = {
        {"PerForma1", "", true, false},
        {"PerForma2", "", true, false},
        {"RPTFormat", "PERFORMA.RPT", false, true},
        {"performa1", "", false, false},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        master("UPDATE PMETER SET PerForma = ?, RPTPerforma = ?", {QString::fromLatin1(k.key), QString::fromLatin1(k.report)});
        vt::writeFile(AccLib::programFile(QStringLiteral("DEV.txt")), QByteArray());
        frmPerformaInv* f = open();
        ASSERT_NE(f, nullptr);
        startProforma(f);
        enterLine(f, QStringLiteral("I1"), QStringLiteral("1"));
        ASSERT_EQ(f->lv1->count(), 1);
        vt::click(f->cmdSavePrint);
        const QString no = QStringLiteral("M%1").arg(++n, 5, 10, QLatin1Char('0'));
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
        dialogs.clear();
        EXPECT_EQ(vt::count("PERFORMA", "BillNo = ?", {no}), 1);
        EXPECT_EQ(f->mPrintBillNo, no);
        EXPECT_EQ(platform::findForm<frmRpt>() != nullptr, k.viewer);
        EXPECT_EQ(vt::readFile(AccLib::programFile(QStringLiteral("DEV.txt"))).contains(no.toLatin1()), k.viewer);
        bool window = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            window = window || (w->isVisible() && w != f && w->windowTitle() == QLatin1String("Performa Invoice"));
        EXPECT_EQ(window, k.window);
        if (k.window) {
            AccLib::gTempConn.ensureOpen();
            EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT COUNT(*) FROM LOCALSALE")).toInt(), 1);
        }
        vt::deleteWindows();
    }
}

VT_BOTH_ENGINES(ProformaForm);
