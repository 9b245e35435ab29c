// The profit windows as an operator drives them: the main menu's "Profit Report" to the months,
// a month to its days by mouse and by keyboard, the main menu kept disabled until both are closed,
// the popup's Print and Export; "Bill Wise Profit" from its dates to the bills, a bill to its
// lines, the items sold, and Export of the upper grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "admin/frmMain.h"
#include "core/accvalues.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "profit_support.h"
#include "reports/profit/frmBillWiseProfit.h"
#include "reports/profit/frmDateWiseProfit.h"
#include "reports/profit/frmMonthlyProfit.h"
#include "reports/profit/frmPurchaseSaleReport.h"
#include "support/pdf.h"
#include "core/counter.h"
#include "printing/reports.h"
#include <QDir>
#include <QProgressBar>
#include <QRegularExpression>
#include "support/reportwindows.h"
#include "support/textbills.h"

using namespace reports::profit;
using namespace profittest;
using platform::FlexGrid;

namespace {

void doubleClickGridRow(FlexGrid* g, int row) {
    const QPoint at = g->visualItemRect(g->item(row, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}
void clickRow(FlexGrid* g, int row) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualItemRect(g->item(row, 1)).center());
    QApplication::processEvents();
}

class ProfitWindows : public ShopData<vt::FormTest<frmMain>> {
protected:
    void SetUp() override {
        ShopData<vt::FormTest<frmMain>>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
        master(s("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = s("Boss");
        batch("I1", s("B1"), 40.0, 30.0);
        batch("I2", s("B2"), 10.0, 5.0);
        line("S", "1", "A", QDate(2026, 5, 3), "I1", s("B1"), 3.0, 50.0, 150.0, 1.0);
        line("S", "2", "A", QDate(2026, 5, 7), "I2", s("B2"), 2.0, 0.0);
        line("S", "0", "A", QDate(2025, 5, 3), "I1", s("B1"), 10.0, 10.0);
        line("S", "4", "A", QDate(2027, 1, 10), "I1", s("B1"), 1.0, 60.0);
    }
    void press(QPushButton* button) {
        if (!button->isVisible()) vt::click(form->cmdReport);
        ASSERT_TRUE(button->isVisible());
        vt::click(button);
    }
};

TEST_P(ProfitWindows, MonthsToDaysAndTheMenuHeldUntilBothClose) {
    open();
    press(form->cmdProfitReport);
    auto* months = platform::findForm<frmMonthlyProfit>();
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->windowTitle(), s("Monthly Profit"));
    EXPECT_FALSE(form->isEnabled());
    FlexGrid* g = months->MSGRID;
    // Nothing before Show.
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(vt::gridRow(g, 0).join(QString()), QString());
    doubleClickGridRow(g, 1);
    EXPECT_EQ(platform::findForm<frmDateWiseProfit>(), nullptr);

    vt::click(months->cmdShow);
    ASSERT_EQ(g->Rows(), 14);
    EXPECT_EQ(vt::gridRow(g, 0).mid(1, 5), cells({"Month", "Net Sale", "Net Cost", "Net Profit", "Net Margin%"}));
    EXPECT_EQ(vt::gridRow(g, 1).mid(1, 5), cells({"April", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(vt::gridRow(g, 2).mid(1, 5), cells({"May", "150.00", "140.00", "10.00", "6.67"}));
    EXPECT_EQ(vt::gridRow(g, 10).mid(1, 5), cells({"January", "60.00", "40.00", "20.00", "33.33"}));
    EXPECT_EQ(vt::gridRow(g, 13).mid(1, 5), cells({"Total :", "210.00", "180.00", "30.00", "14.29"}));
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(g->CellBackColor(13, c), platform::rgb(100, 255, 100)) << c;
    EXPECT_EQ(g->ColWidth(1), platform::twips(3250) * platform::kTwipsPerPixel);
    EXPECT_EQ(months->MSCHART->labels().size(), 12);
    EXPECT_EQ(months->MSCHART->values()[1], 10.0);

    // May by a double click: its days, caption and chart.
    doubleClickGridRow(g, 2);
    auto* days = platform::findForm<frmDateWiseProfit>();
    ASSERT_NE(days, nullptr);
    EXPECT_TRUE(days->isVisible());
    EXPECT_EQ(days->windowTitle(), s("Date Wise Profit (May)"));
    ASSERT_EQ(days->MSGRID->Rows(), 33);
    EXPECT_EQ(vt::gridRow(days->MSGRID, 3).mid(1, 5), cells({"3", "150.00", "120.00", "30.00", "20.00"}));
    EXPECT_EQ(vt::gridRow(days->MSGRID, 7).mid(1, 5), cells({"7", "0.00", "20.00", "-20.00", "0.00"}));
    EXPECT_EQ(vt::gridRow(days->MSGRID, 32).mid(1, 5), cells({"Total :", "150.00", "140.00", "30.00", "20.00"}));
    EXPECT_EQ(days->MSCHART->values().size(), 31u);
    EXPECT_EQ(days->MSCHART->values()[6], -20.0);
    // A double click or Enter on a day drills nowhere.
    doubleClickGridRow(days->MSGRID, 3);
    vt::key(days->MSGRID, Qt::Key_Return);
    EXPECT_EQ(days->windowTitle(), s("Date Wise Profit (May)"));

    // January by the keyboard refills the open day window, of the year's January (2027).
    g->setRow(10);
    g->setCol(1);
    vt::key(g, Qt::Key_Return);
    EXPECT_EQ(days->windowTitle(), s("Date Wise Profit (January)"));
    EXPECT_EQ(vt::gridRow(days->MSGRID, 10).mid(1, 5), cells({"10", "60.00", "40.00", "20.00", "33.33"}));
    // The totals row is month 0: every day zero.
    doubleClickGridRow(g, 13);
    EXPECT_EQ(days->windowTitle(), s("Date Wise Profit ()"));
    EXPECT_EQ(vt::gridRow(days->MSGRID, 32).mid(1, 5), cells({"Total :", "0.00", "0.00", "0.00", "0.00"}));

    // Esc closes the days; the menu waits for the months too.
    vt::key(days->MSGRID, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmDateWiseProfit>(), nullptr);
    EXPECT_FALSE(form->isEnabled());

    // The popup's Export: the own copy of columns 1 to 7, headings in row 1, April in row 3.
    const auto sheet = vt::exportedCells([&] { months->cmdExport->trigger(); });
    EXPECT_EQ(sheet.at(s("A1")), s("Month"));
    EXPECT_EQ(sheet.count(s("A2")), 0u);
    EXPECT_EQ(sheet.at(s("A4")), s("May"));
    EXPECT_EQ(sheet.at(s("A15")), s("Total :"));
    // Print: the twelve months and the totals in the viewer.
    months->cmdPrint->trigger();
    const QStringList dev = vt::devLines();
    ASSERT_EQ(dev.size(), 22);
    EXPECT_EQ(dev[8], s("May").leftJustified(15) + s("150.00").leftJustified(15) + s("140.00").leftJustified(15) +
                          s("10.00").rightJustified(15) + s("6.67").rightJustified(15) + QString(15, QLatin1Char(' ')));

    vt::key(g, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmMonthlyProfit>(), nullptr);
    EXPECT_TRUE(form->isEnabled());
}

TEST_P(ProfitWindows, BillsToTheirLinesThenTheItems) {
    product("I1", "APPLE");
    product("I2", "BANANA");
    sale({.sr = "A", .bill = "00001", .date = QDate(2026, 5, 3), .acName = "RAVI"});
    sale({.sr = "B", .bill = "00001", .date = QDate(2026, 5, 7), .acName = "ANIL"});
    company(s("DELETE FROM SLD WHERE BillNo IN ('0', '4')"));
    company(s("UPDATE SLD SET BillNo = '00001', NetSRate = Rate, NetSAmt = Qnty * Rate, NetPAmt = Qnty * 8"));
    company(s("UPDATE SLD SET Sr = 'B' WHERE ICode = 'I2'"));
    open();
    press(form->cmdBillWiseProfit);
    auto* bills = platform::findForm<frmBillWiseProfit>();
    ASSERT_NE(bills, nullptr);
    EXPECT_TRUE(form->isEnabled());  // the main menu stays usable
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    EXPECT_EQ(bills->txtFrom->Text(), today);
    EXPECT_EQ(bills->txtUpto->Text(), today);
    EXPECT_TRUE(bills->CHKItemwisetotal->isChecked());

    // A box that holds no date: refused, the grid as it was.
    vt::retype(bills->txtFrom, s("31/02/2026"));
    dialogs.answer(platform::vbOK);
    vt::click(bills->cmdShow);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(s("Error :"))) << dialogs.prompts().front().toStdString();
    EXPECT_EQ(bills->MSGRID->Rows(), 2);

    vt::retype(bills->txtFrom, s("01/05/2026"));
    vt::retype(bills->txtUpto, s("31/05/2026"));
    bills->CHKItemwisetotal->setChecked(false);
    vt::click(bills->cmdShow);
    FlexGrid* g = bills->MSGRID;
    g->finishFilling();
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(vt::gridRow(g, 1).mid(1, 7), cells({"00001", "03-May-2026", "RAVI", "150.00", "24.00", "126.00", "84.00"}));
    EXPECT_EQ(vt::gridRow(g, 2).mid(1, 7), cells({"00001", "07-May-2026", "ANIL", "0.00", "16.00", "-16.00", ""}));
    EXPECT_EQ(vt::gridRow(g, 3).mid(1, 7), cells({"", "", "", "150.00", "40.00", "110.00", ""}));

    // B/00001's line, not A's.
    clickRow(g, 2);
    EXPECT_EQ(bills->mSelectedBillNo, s("00001"));
    ASSERT_EQ(bills->MsGrid2->Rows(), 3);
    EXPECT_EQ(bills->MsGrid2->TextMatrix(0, 6), s("Net PRate "));
    EXPECT_EQ(vt::gridRow(bills->MsGrid2, 1).mid(1, 9), cells({"00001", "07/05/2026", "I2", "0.00", "0.00", "", "16.00", "-16.00", ""}));
    // The totals row names no bill: the lines stay.
    clickRow(g, 3);
    EXPECT_EQ(bills->MsGrid2->TextMatrix(1, 3), s("I2"));

    // The items: a selection there names no bill, the lines stay too.
    bills->CHKItemwisetotal->setChecked(true);
    vt::click(bills->cmdShow);
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(vt::gridRow(g, 1).mid(1, 9), cells({"I1", "APPLE", "3", "50.00", "150.00", "40.00", "120.00", "30.00", "20.00"}));
    clickRow(g, 1);
    EXPECT_EQ(bills->MsGrid2->TextMatrix(1, 3), s("I2"));
    const auto sheet = vt::exportedCells([&] { vt::click(bills->cmdExport); });
    EXPECT_EQ(sheet.at(s("B1")), s("ICode"));
    EXPECT_EQ(sheet.at(s("B2")), s("I1"));
    EXPECT_EQ(sheet.at(s("C4")), s("Total"));
    vt::click(bills->cmdClose);
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmBillWiseProfit>(), nullptr);
}

// "Pur && Sale Report": the account of May, printed as text and through the report engine, the
// staging of the account shown whatever the boxes say by then; Print before any Show; a failing
// staging keeps the counter's previous rows and says "Error : ".
TEST_P(ProfitWindows, TheTradingAccountShownPrintedAndStaged) {
    company(s("DELETE FROM SLD"));
    company(s("DELETE FROM BATCH"));
    batch("I1", s("B1"), 10.0, null, 5.0, 5.0);
    line("P", "00001", "P", QDate(2026, 5, 1), "I1", s("B1"), 2.0, 10.0);
    line("S", "00001", "A", QDate(2026, 5, 31), "I1", s("B1"), 2.0, 60.0);
    purchase({.sr = "P", .bill = "00001", .date = QDate(2026, 5, 1), .bAmt = 20.0});
    sale({.sr = "A", .bill = "00001", .date = QDate(2026, 5, 31), .bAmt = 120.0});
    open();
    press(form->cmdPurSaleReport);
    auto* t = platform::findForm<frmPurchaseSaleReport>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(t->chkRPT->isChecked());
    const QString staged[] = {"DatePeriod", "Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Account", "Company"};
    const QStringList stagedColumns(std::begin(staged), std::end(staged));

    // Before any Show: the grid's two columns stage with their missing cells empty.
    t->chkRPT->setChecked(true);
    vt::click(t->cmdPrint);
    vt::closeReportPreviews();
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    const QString todays = s("( ") + today + s(" To ") + today + s(" )");
    EXPECT_EQ(vt::stagedRows(stagedColumns),
              (std::vector<QStringList>{{todays, {}, {}, {}, {}, {}, s("Purchase & Sale Report"), {}, s("VANTREL STORES")},
                                        {{}, {}, {}, {}, {}, {}, {}, {}, s("VANTREL STORES")}}));

    vt::retype(t->txtFrom, s("01/05/2026"));
    vt::retype(t->txtUpto, s("31/05/2026"));
    vt::click(t->cmdShow);
    FlexGrid* g = t->MSGRID;
    ASSERT_EQ(g->Rows(), 7);
    ASSERT_EQ(g->Cols(), 8);
    EXPECT_EQ(vt::gridRow(g, 0).mid(1, 4), cells({"Particulars", "Amount", "Particulars", "Amount"}));
    EXPECT_EQ(vt::gridRow(g, 1).mid(1, 4), cells({"Opening Stock", "50.00", "Sale Values", "120.00"}));
    EXPECT_EQ(vt::gridRow(g, 3).mid(1, 4), cells({"Purchase Values", "20.00", "Closing Values", "50.00"}));
    EXPECT_EQ(vt::gridRow(g, 4).mid(1, 4), cells({"Total Values", "70.00", "Total Values", "170.00"}));
    EXPECT_EQ(vt::gridRow(g, 5).mid(1, 4), cells({"Gross Profit", "100.00", "", ""}));
    EXPECT_EQ(vt::gridRow(g, 6).mid(1, 4), cells({"Total", "170.00", "Total", "170.00"}));
    EXPECT_EQ(t->mOpeningValue, 50.0);
    EXPECT_EQ(t->mClosingValue, 50.0);
    EXPECT_EQ(g->CellBackColor(2, 5), platform::rgb(255, 100, 100));
    EXPECT_TRUE(g->CellFontItalic(4, 1));
    EXPECT_EQ(g->CellBackColor(5, 1), QColor());
    EXPECT_EQ(g->CellFontSize(6, 3), 12.0);
    EXPECT_TRUE(g->CellFontBold(6, 5));
    EXPECT_EQ(t->pb1->maximum(), 7);
    EXPECT_EQ(t->pb1->value(), 0);

    // The boxes changed after Show: the account shown is printed with its own period.
    vt::retype(t->txtUpto, s("30/06/2026"));
    vt::click(t->cmdPrint);
    vt::closeReportPreviews();
    const QString may = s("( 01/05/2026 To 31/05/2026 )");
    const auto rows = vt::stagedRows(stagedColumns);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (QStringList{may, s("Opening Stock"), s("50.00"), s("Sale Values"), s("120.00"), {},
                                    s("Purchase & Sale Report"), {}, s("VANTREL STORES")}));
    EXPECT_EQ(rows[5].mid(1, 4), cells({"Total", "170.00", "Total", "170.00"}));
    EXPECT_EQ(rows[6], (QStringList{{}, {}, {}, {}, {}, {}, {}, {}, s("VANTREL STORES")}));
    // Whole, a Null told from an empty text: every cell of the six rows is its text, the empty
    // column 5 and the gross profit's right side the empty text; the company row alone leaves
    // the period, the cells and the account unwritten.
    const QString null = s("<Null>"), title = s("Purchase & Sale Report"), shop = s("VANTREL STORES");
    auto rowOf = [&](const char* left, const char* l, const char* right, const char* r) {
        return QStringList{may, s(left), s(l), s(right), s(r), s(""), title, s(""), shop};
    };
    EXPECT_EQ(vt::stagedRows(stagedColumns, false, null),
              (std::vector<QStringList>{rowOf("Opening Stock", "50.00", "Sale Values", "120.00"),
                                        rowOf("Purchase Ret Values(-)", "0.00", "Sale Return Values(-)", "0.00"),
                                        rowOf("Purchase Values", "20.00", "Closing Values", "50.00"),
                                        rowOf("Total Values", "70.00", "Total Values", "170.00"),
                                        rowOf("Gross Profit", "100.00", "", ""), rowOf("Total", "170.00", "Total", "170.00"),
                                        {null, null, null, null, null, null, null, null, shop}}));
    // The staged rows through the bundled layout, read back from the PDF.
    VT_REQUIRE_PROGRAM("pdftotext");
    printing::ReportJob job;
    job.report = s("Sale&Purchase.rpt");
    job.place = printing::ReportPlace::ReportFolder;
    job.data = &AccLib::gConn;
    job.counter = AccLib::counterName();
    job.output = platform::ReportOutput::Pdf;
    job.pdfFile = QDir(folder()).filePath(s("trading.pdf"));
    printing::PrintReport(job);
    QString pdf = vt::pdfPages(job.pdfFile).join(QLatin1Char('\n'));
    pdf.replace(QRegularExpression(s("[ ]+")), s(" "));
    for (const char* shown : {"Purchase & Sale Report", "( 01/05/2026 To 31/05/2026 )", "Opening Stock 50.00 Sale Values 120.00",
                              "Gross Profit 100.00", "Total 170.00 Total 170.00"})
        EXPECT_TRUE(pdf.contains(s(shown))) << shown << "\n" << pdf.toStdString();

    // A staging that fails (a company name too long for its column) keeps the rows staged before.
    AccLib::gCompanyName = QString(300, QLatin1Char('X'));
    dialogs.answer(platform::vbOK);
    vt::click(t->cmdPrint);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(s("Error : "))) << dialogs.prompts().front().toStdString();
    EXPECT_EQ(vt::stagedRows(stagedColumns), rows);
    AccLib::gCompanyName = s("VANTREL STORES");

    // The text report of the account shown: 15 lines.
    t->chkRPT->setChecked(false);
    vt::click(t->cmdPrint);
    const QStringList dev = vt::devLines();
    ASSERT_EQ(dev.size(), 15);
    EXPECT_EQ(dev[7], s("Opening Stock").leftJustified(25) + s("50.00").rightJustified(15) + s(" ") +
                          s("Sale Values").leftJustified(26) + s("120.00").rightJustified(11) + QString(22, QLatin1Char(' ')));
    // Export copies every cell, silently.
    const auto sheet = vt::exportedCells([&] { vt::click(t->cmdExport); });
    EXPECT_EQ(sheet.at(s("B2")), s("Opening Stock"));
    EXPECT_TRUE(dialogs.prompts().size() == 1);
}

VT_BOTH_ENGINES(ProfitWindows);

}  // namespace
