// The sale screens' Edit through the document picker and their print commands after a save: a
// text bill reaching the CUPS test queue, and the page report staged and previewed or printed.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "picker/frmViewer.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "printing/settings.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/textbills.h"

namespace {

// Titles must match exactly and the window must be visible, so a form that exists but is hidden
// gives null, just as no match does.
QWidget* shownWindowTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

// The table name is spliced into the SQL because a placeholder can only stand for a value; the
// bill number is bound. The connection is opened first, so the count does not depend on a screen
// having opened it.
int stagedRows(const char* table, const QString& billNo) {
    AccLib::gTempConn.ensureOpen();
    return platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Billno = ?").arg(QLatin1String(table)),
                            {billNo})
        .toInt();
}

// Each test seeds settings, opens a screen, fills in one bill, fires a command, then checks the
// database, the printed output and the recorded prompts.
class SaleWire : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it has to
        // be tested here before anything touches the database.
        if (HasFatalFailure() || IsSkipped()) return;
        // Day comes first, so the 05/03/2026 typed by enterBill reads as 5 March.
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        AccLib::gComputerName = QStringLiteral("COUNTER1");
        vt::seedBillCompany();  // the company the bills print, batches I1/B1 and I2/B2
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash'), ('BANK', 'Bank A/c')");  // the posting's books
        company("INSERT INTO PRODUCT (Icode, IName) VALUES ('I1', 'Soap')");
        // Ten in stock covers every bill here: each sells 2, and the test that saves two bills
        // uses 4.
        company("UPDATE BATCH SET IName = 'Soap', OpQty = 10, CurQty = 10, LotNo = 'L1' WHERE ICode = 'I1'");
        // Both printer roles point at the same test queue. Without CUPS no settings are written,
        // and the tests that need a queue ask for it themselves.
        if (vt::cupsAvailable()) {
            printing::PrintSettings s;
            s.textQueue = vt::cupsQueue();
            s.pagePrinter = vt::cupsQueue();
            printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
        }
    }
    void TearDown() override {
        // The forms go before the base class tears down what they were opened on.
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    frmSale2* openSale2() {
        auto* f = platform::showForm<frmSale2>();
        vt::waitActive(f);
        return f;
    }
    frmSale1* openSale1() {
        auto* f = platform::showForm<frmSale1>();
        vt::waitActive(f);
        return f;
    }
    // One line of 2 x 50 parked in the screen's slot and its cash tender typed.
    void enterBill(frmSale2* f) {
        // The line is parked under the counter and slot the open screen reports, so the screen
        // must exist before its bill is entered.
        const sales::SlotKey key = f->slot();
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
                "VALUES (?, ?, 'S', 'I1', 'Soap', 'B1', 2, 0, 50, 100, 1)",
                {key.counter, key.slot});
        f->aVdate->setText(QStringLiteral("05/03/2026"));
        // All three amounts equal the line's 2 x 50 = 100, so the cash covers the whole bill.
        f->txtBamt->setText(QStringLiteral("100"));
        f->txtSAmt->setText(QStringLiteral("100"));
        f->txtCashAmt->setText(QStringLiteral("100"));
    }
    void enterBill(frmSale1* f) {
        // This screen takes its line from the grid rather than from a parked row. The line goes
        // into row 1, and rows 0 and 2 are left alone.
        f->MSGRID->setRows(3);
        const QStringList line{"1", "I1", "Soap", "B1", "50", "2", "0", "60", "0", "100"};
        for (int c = 0; c < line.size(); ++c) f->MSGRID->setTextMatrix(1, c, line[c]);
        f->aVdate->setText(QStringLiteral("05/03/2026"));
        f->txtBamt->setText(QStringLiteral("100"));
        f->txtSAmt->setText(QStringLiteral("100"));
        f->txtCashAmt->setText(QStringLiteral("100"));
    }
    // The picker the Edit button opened, its list built; the first row chosen by Enter.
    void chooseFirstInPicker() {
        // The helper returns void because the ASSERT macros need it; a failed one leaves this
        // helper, not the calling test.
        auto* v = platform::findForm<picker::frmViewer>();
        ASSERT_NE(v, nullptr) << "Edit opens the picker";
        // The list is completed before it is counted, and exactly one entry means row 0 can only
        // be the bill under test.
        v->lv1->finishFilling();
        ASSERT_EQ(v->lv1->count(), 1);
        v->lv1->setSelectedRow(0);
        vt::enter(v->lv1);
        EXPECT_EQ(platform::findForm<picker::frmViewer>(), nullptr) << "the choice closes the picker";
    }
};

TEST_P(SaleWire, EditThroughThePickerRecallsTheSavedBill) {
    frmSale2* f = openSale2();
    enterBill(f);
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("SALE"), 1);
    // Saving moved the screen on to the next number, so finding S000000001 there later proves that
    // the recall changed it.
    ASSERT_EQ(f->txtbillno->text(), QStringLiteral("S000000002"));
    f->cmdEdit_Click();
    EXPECT_EQ(AccLib::gCallerMode, QStringLiteral("Sale2"));
    chooseFirstInPicker();
    EXPECT_EQ(f->txtSr->text(), QStringLiteral("S"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("S000000001"));
    EXPECT_EQ(f->mBillMode, QStringLiteral("EDIT"));
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 1), QStringLiteral("Soap"));
    EXPECT_TRUE(vt::focusIsOn(f->txtbillno));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

TEST_P(SaleWire, CounterScreenEditThroughThePickerFillsItsGrid) {
    // The bill is written straight to the tables, so this test covers recall without relying on a
    // save. The date is bound, which avoids a date literal that both engines would have to accept.
    company("INSERT INTO SALE (BillNo, Sr, VDate, AcNo, AcName, BAmt, Pamt_Type) "
            "VALUES ('S000000001', 'S', ?, 'CSALE', 'COUNTER SALE', 100, 'Cash')",
            {QDate(2026, 3, 5)});
    company("INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
            "VALUES ('S000000001', 'S', 'S', 'I1', 'Soap', 'B1', 2, 0, 50, 100, 1)");
    frmSale1* f = openSale1();
    f->cmdEdit_Click();
    chooseFirstInPicker();
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("S000000001"));
    EXPECT_EQ(f->mBillMode, QStringLiteral("EDIT"));
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 1), QStringLiteral("I1"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// F2 on the main sale screen: the saved bill's "DEV.txt" goes to the counter's text queue.
TEST_P(SaleWire, PrinterCommandSendsTheSavedBillsTextToTheQueue) {
    VT_REQUIRE_CUPS();
    master("UPDATE PMETER SET SaleBillFormat = 'SFormat1'");
    frmSale2* f = openSale2();
    enterBill(f);
    // Emptied just before the command, so the job that arrives can only come from this print.
    vt::clearCupsDevice();
    // Nothing was saved beforehand; the print command saves the bill itself, as the count of 1
    // shows.
    f->cmdBillPrint->trigger();
    ASSERT_EQ(vt::count("SALE"), 1);
    const QByteArray dev = vt::devFile();
    EXPECT_TRUE(dev.contains("Bill No.    000001")) << dev.toStdString();
    // The queue must receive the file byte for byte.
    EXPECT_EQ(vt::waitForCupsJob(), dev);
    EXPECT_EQ(stagedRows("LOCALSALE", QStringLiteral("S000000001")), 1) << "F2 stages the bill for every key";
    EXPECT_TRUE(f->mPrintBillNo.isEmpty());
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// "&Print" with "RPTFormat": the saved bill is staged and previewed; a blank report name says so.
TEST_P(SaleWire, ScreenPrintWithTheReportStagesAndPreviewsTheBill) {
    master("UPDATE PMETER SET SaleBillFormat = 'RPTFormat', RPTSale = 'SALE.RPT'");
    frmSale2* f = openSale2();
    enterBill(f);
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(stagedRows("LOCALSALE", QStringLiteral("S000000001")), 1);
    EXPECT_GT(stagedRows("LOCALSLD", QStringLiteral("S000000001")), 0);
    EXPECT_NE(shownWindowTitled(QStringLiteral("Sale Invoice")), nullptr);

    // The setting changes while the form stays open, so the second save must pick up the new
    // value. Three spaces count as no name.
    master("UPDATE PMETER SET RPTSale = '   '");
    enterBill(f);
    // Announced before the click, because the error is raised while the click is being handled.
    dialogs.expectError();
    vt::click(f->cmdSavePrint);
    // The missing report name stops only the printing: the second bill is still saved.
    EXPECT_EQ(vt::count("SALE"), 2);
    EXPECT_EQ(dialogs.prompts(), QStringList{printing::invalidReportNameMessage()});
}

// F2 on the counter screen with "RPTFormat": the report of the saved bill reaches the page printer.
TEST_P(SaleWire, CounterScreenPrinterCommandPrintsTheReport) {
    VT_REQUIRE_CUPS();
    master("UPDATE PMETER SET SaleBillFormat = 'RPTFormat', RPTSale = 'SALE.RPT', STORED = 0");
    frmSale1* f = openSale1();
    enterBill(f);
    vt::clearCupsDevice();
    f->cmdBillPrint->trigger();
    ASSERT_EQ(vt::count("SALE"), 1);
    EXPECT_EQ(stagedRows("LOCALSALE", QStringLiteral("S000000001")), 1);
    // The page report arrives as a PDF, so its leading signature is checked rather than its full
    // contents.
    EXPECT_TRUE(vt::waitForCupsJob().startsWith("%PDF"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
}

// Parameterised tests run only once instantiated; this runs each one against both database
// engines.
VT_BOTH_ENGINES(SaleWire);

}  // namespace
