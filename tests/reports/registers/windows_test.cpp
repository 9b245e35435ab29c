// The daily register as an operator drives it: the main menu's "Daily Sale && Purchase", Print
// before any Show, the summary, one typed series printed as its computer's (also after the
// options change), the bills with their staging without the totals row, the bill-series view
// over the wider grid, the exports and a box that holds no date.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QDir>
#include <QRegularExpression>

#include "admin/frmMain.h"
#include "core/counter.h"
#include "printing/reports.h"
#include "reports/kit/staging.h"
#include "support/cups.h"
#include "support/pdf.h"
#include "core/accvalues.h"
#include "platform/widgets.h"
#include "register_support.h"
#include "reports/registers/frmDailySalePurchaseReport.h"
#include "support/reportwindows.h"
#include "support/textbills.h"

using namespace reports::registers;
using namespace registertest;
using platform::FlexGrid;

namespace {

class RegisterWindow : public RegisterShop<vt::FormTest<frmMain>> {
protected:
    void SetUp() override {
        RegisterShop<vt::FormTest<frmMain>>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpRegister();
        master(s("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = s("Boss");
    }
    frmDailySalePurchaseReport* openRegister() {
        open();
        vt::click(form->cmdReport);
        vt::click(form->cmdDailySalePurchase);
        auto* r = platform::findForm<frmDailySalePurchaseReport>();
        EXPECT_NE(r, nullptr);
        return r;
    }
    const QStringList staged = cells({"DatePeriod", "Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Col8", "Col9", "Col10",
                                      "Account", "Company"});
};

TEST_P(RegisterWindow, SummaryASeriesAndPrintsOfTheViewShown) {
    auto* r = openRegister();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), s("Daily Sale Purchase Report"));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(r->OpBoth->isChecked());
    EXPECT_TRUE(r->cmdShow->isVisible());
    EXPECT_FALSE(r->CMDSHOW1->isVisible());
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    EXPECT_EQ(r->txtFrom->Text(), today);

    // Print before any Show: the empty design grid, one empty row staged with the company row.
    r->chkRPT->setChecked(true);
    vt::click(r->cmdPrint1);
    vt::closeReportPreviews();
    const QString period = s("( ") + today + s(" To ") + today + s(" )");
    EXPECT_EQ(vt::stagedRows(staged),
              (std::vector<QStringList>{{period, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, s("Date wise Computer Sale"), s("VANTREL STORES")},
                                        {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, s("VANTREL STORES")}}));
    r->chkRPT->setChecked(false);

    // A box that holds no date: "Error :" naming it, the grid as it was.
    vt::retype(r->txtUpto, s("32/05/2026"));
    dialogs.answer(platform::vbOK);
    vt::click(r->cmdShow);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().contains(s("Upto"))) << dialogs.prompts().front().toStdString();
    EXPECT_EQ(r->MSGRID->Rows(), 2);
    dialogs.clear();

    vt::retype(r->txtFrom, s("01/05/2026"));
    vt::retype(r->txtUpto, s("31/05/2026"));
    vt::click(r->cmdShow);
    FlexGrid* g = r->MSGRID;
    ASSERT_EQ(g->Rows(), 12);
    EXPECT_EQ(vt::gridRow(g, 0).mid(1, 3), cells({"Sr", "From-Upto", "( 01/05/2026-31/05/2026 )"}));
    EXPECT_EQ(vt::gridRow(g, 8).mid(1, 3), cells({"", "Total", "12516.17"}));
    EXPECT_EQ(g->CellBackColor(1, 5), platform::rgb(100, 255, 255));
    EXPECT_TRUE(g->CellFontBold(4, 2));
    EXPECT_EQ(g->CellBackColor(8, 1), QColor());
    EXPECT_EQ(g->CellBackColor(0, 1), platform::rgb(84, 158, 88));

    // Sale, series "B": the computer's rows; printed as "Computer Wise Sale".
    r->OpSale->setChecked(true);
    vt::type(r->txtSr, s("B"));
    vt::click(r->cmdShow);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(vt::gridRow(g, 1).mid(1, 6), cells({"B", "PC3", "12345.67", "0.00", "0.00", "12345.67"}));
    EXPECT_EQ(g->font().pointSizeF(), 12.0);
    // The options change after Show: the print still follows the grid, shown with series "B" in May.
    r->OpPurchase->setChecked(true);
    r->txtSr->clear();
    vt::retype(r->txtUpto, s("30/06/2026"));
    vt::click(r->cmdPrint1);
    QStringList dev = vt::devLines();
    ASSERT_GE(dev.size(), 12);
    EXPECT_EQ(dev[2].trimmed(), s("Computer Wise Sale"));
    EXPECT_EQ(dev[3].trimmed(), s("( 01/05/2026 To 31/05/2026 )"));
    EXPECT_EQ(dev[6], s("Computer       :PC3").leftJustified(67));
    EXPECT_EQ(dev[8], s("User Name      :Boss").leftJustified(67));
    r->chkRPT->setChecked(true);
    vt::click(r->cmdPrint1);
    vt::closeReportPreviews();
    const auto rows = vt::stagedRows(staged);
    ASSERT_EQ(rows.size(), 3u);  // the series row, the totals row, the company row
    EXPECT_EQ(rows[0], (QStringList{s("( 01/05/2026 To 31/05/2026 )"), s("B"), s("PC3"), s("12345.67"), s("0.00"), s("0.00"),
                                    s("12345.67"), {}, {}, {}, {}, s("Date wise Computer Sale"), s("VANTREL STORES")}));
    EXPECT_EQ(rows[1].mid(1, 3), cells({"", "Total", "12345.67"}));

    // The popup's Export: the own copy of columns 1 to 7; the button copies every cell silently.
    auto sheet = vt::exportedCells([&] { r->cmdExport1->trigger(); });
    EXPECT_EQ(sheet.at(s("A1")), s("SR "));
    EXPECT_EQ(sheet.at(s("B3")), s("PC3"));
    sheet = vt::exportedCells([&] { vt::click(r->cmdExport); });
    EXPECT_EQ(sheet.at(s("C2")), s("PC3"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    r->cmdExit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmDailySalePurchaseReport>(), nullptr);
}

TEST_P(RegisterWindow, BillsThenTheBillSeriesOverTheWiderGrid) {
    auto* r = openRegister();
    ASSERT_NE(r, nullptr);
    vt::retype(r->txtFrom, s("01/05/2026"));
    vt::retype(r->txtUpto, s("31/05/2026"));
    vt::click(r->chkBillWise);
    EXPECT_TRUE(r->CMDSHOW1->isVisible());
    EXPECT_FALSE(r->cmdShow->isVisible());
    // "Both" with the bill-wise Show: nothing.
    vt::click(r->CMDSHOW1);
    EXPECT_EQ(r->MSGRID->Rows(), 2);
    r->OpSale->setChecked(true);
    vt::click(r->CMDSHOW1);
    FlexGrid* g = r->MSGRID;
    g->finishFilling();
    ASSERT_EQ(g->Cols(), 19);
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->font().pointSizeF(), 9.0);
    EXPECT_EQ(vt::gridRow(g, 2).mid(1, 5), cells({"B", "00001", "15-May-2026", "", "WALK IN"}));
    for (int c = 1; c <= 15; ++c) EXPECT_EQ(g->CellBackColor(5, c), platform::rgb(255, 100, 100)) << c;
    EXPECT_EQ(g->CellBackColor(5, 16), QColor());
    // Staged without the totals row.
    r->chkRPT->setChecked(true);
    vt::click(r->cmdPrint1);
    vt::closeReportPreviews();
    const auto rows = vt::stagedRows(staged);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].mid(1, 10), cells({"A", "00002", "31-May-2026", "9811111111", "MEENA", "50.00", "0.00", "0.00", "50.25", "0.00"}));
    r->chkRPT->setChecked(false);
    vt::click(r->cmdPrint1);
    EXPECT_EQ(vt::devLines()[2].trimmed(), s("Bill Wise Sale"));

    // The purchases keep the 19 columns, the sale's headings gone.
    r->OpPurchase->setChecked(true);
    vt::click(r->CMDSHOW1);
    g->finishFilling();
    EXPECT_EQ(g->Cols(), 19);
    EXPECT_EQ(vt::gridRow(g, 0).mid(1, 18).join(QLatin1Char('|')),
              s("SR No|Bill No|Date|PARTY|SAMT|DISCAMT|TAXAMT|OTHER|BAMT|||||||||"));
    EXPECT_EQ(vt::gridRow(g, 3).mid(4, 6), cells({"Total", "200.00", "10.00", "9.50", "0.50", "230.00"}));
    vt::click(r->cmdPrint1);
    EXPECT_EQ(vt::devLines()[2].trimmed(), s("Bill Wise Purchase"));

    // "Bill series" with the summary Show: whatever option, the series with the total in yellow over
    // every column of the wider grid; its font stays.
    vt::click(r->chkBillWise);
    vt::click(r->ChkDailySerios);
    vt::click(r->cmdShow);
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(vt::gridRow(g, 1).mid(1, 7), cells({"A", "PC1", "00001", "00002", "2", "", "150.50"}));
    for (int c = 1; c < 19; ++c) EXPECT_EQ(g->CellBackColor(5, c), platform::rgb(255, 255, 100)) << c;
    EXPECT_TRUE(g->CellFontBold(5, 18));
    EXPECT_EQ(g->font().pointSizeF(), 9.0);
    r->chkRPT->setChecked(true);
    vt::click(r->cmdPrint1);
    vt::closeReportPreviews();
    EXPECT_EQ(vt::stagedRows(staged).size(), 6u);  // every row, the totals row included, and the company row
}

// The bills staged for "Billwisesale_II.rpt" printed on the counter's page printer: the job
// reaches the queue as a PDF holding the bills and the register's title.
TEST_P(RegisterWindow, TheStagedBillsReachThePrinterQueue) {
    VT_REQUIRE_CUPS();
    VT_REQUIRE_PROGRAM("pdftotext");
    auto* r = openRegister();
    ASSERT_NE(r, nullptr);
    vt::retype(r->txtFrom, s("01/05/2026"));
    vt::retype(r->txtUpto, s("31/05/2026"));
    vt::click(r->chkBillWise);
    r->OpSale->setChecked(true);
    vt::click(r->CMDSHOW1);
    r->FillTempRepBillWise();
    vt::clearCupsDevice();
    printing::ReportJob job = reports::tempRepJob(reports::tempRepMember(frmDailySalePurchaseReport::kName, "FillTempRepBillWise"),
                                                  AccLib::gConn, AccLib::counterName());
    job.output = platform::ReportOutput::Printer;
    job.printer = vt::cupsQueue();
    printing::PrintReport(job);
    const QByteArray printed = vt::waitForCupsJob();
    ASSERT_TRUE(printed.startsWith("%PDF")) << printed.left(16).toStdString();
    const QString pdf = QDir(folder()).filePath(s("register.pdf"));
    vt::writeFile(pdf, printed);
    QString text = vt::pdfPages(pdf).join(QLatin1Char('\n'));
    text.replace(QRegularExpression(s("[ ]+")), s(" "));
    for (const char* shown : {"Date wise Computer Sale", "( 01/05/2026 To 31/05/2026 )", "00001 15-May-2026", "WALK IN", "12345.67",
                              "MEENA", "For VANTREL STORES"})
        EXPECT_TRUE(text.contains(s(shown))) << shown << "\n" << text.toStdString();
}

VT_BOTH_ENGINES(RegisterWindow);

}  // namespace
