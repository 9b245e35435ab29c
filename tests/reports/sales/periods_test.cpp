// The period sale report windows walked from the main menu's report panel, on both engines:
// Show by keyboard and mouse, the views' grids, Print through the page layout (the staged rows
// compared whole, the layout rendered to PDF and read back) and as text, Export read back; the
// view the grid holds is the one that prints, whatever the options say by then; one report goes
// to the CUPS test queue.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "admin/frmMain.h"
#include "core/counter.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "reports/kit/staging.h"
#include "reports/sales/frmCompanyWiseSale.h"
#include "reports/sales/frmCustomerWiseSale.h"
#include "reports/sales/frmDateWiseSale.h"
#include "reports/sales/frmItemBillwiseSale.h"
#include "reports/sales/frmItemsmanwiseSale.h"
#include "reports/sales/frmLoyaltyReport.h"
#include "sales_support.h"
#include "support/cups.h"
#include "support/pdf.h"
#include "support/textbills.h"

using namespace reports::sales;
using namespace salestest;
using platform::findForm;

namespace {

const QStringList kStaged = row({"Company", "Add1", "Add2", "DatePeriod", "Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Account"});
const QStringList kCompanyRow = row({"VANTREL STORES", "MAIN ROAD", "KOCHI", "", "", "", "", "", "", "", "", ""});
const char* const kAprilHeading = "( 01/04/2026 To 30/04/2026 )";

QStringList staged(std::initializer_list<const char*> cells) {
    QStringList out = row({"VANTREL STORES", "MAIN ROAD", "KOCHI"});
    for (const char* c : cells) out << s(c);
    return out;
}

class PeriodWindows : public SaleData<> {
protected:
    // The main menu's report panel, and the window one of its buttons opens.
    template <class T>
    T* openFromMenu(QPushButton* frmMain::*button) {
        frmMain& m = platform::formInstance<frmMain>();
        dialogs.answer(platform::vbNo);  // no first user now, asked once the menu shows
        m.Show();
        QApplication::processEvents();
        vt::click(m.cmdReport);
        vt::click(m.*button);
        T* f = findForm<T>();
        EXPECT_NE(f, nullptr);
        if (f) vt::waitActive(f);
        return f;
    }
    static void period(PeriodWindow* f, const char* from, const char* upto) {
        vt::retype(f->txtFrom, s(from));
        vt::retype(f->txtUpto, s(upto));
    }
    // The staged rows of a member rendered through its page layout, as the PDF reads.
    QString printedText(const char* screen, const char* routine, const char* file) {
        const reports::TempRepMember& m = reports::tempRepMember(screen, routine, file);
        printing::ReportJob job = reports::tempRepJob(
            m, m.place == reports::StagingPlace::PrintStaging ? AccLib::gTempConn : AccLib::gConn, AccLib::counterName());
        job.output = platform::ReportOutput::Pdf;
        job.pdfFile = QDir(folder()).filePath(QStringLiteral("staged.pdf"));
        printing::PrintReport(job);
        return vt::pdfPages(job.pdfFile).join(QLatin1Char('\n'));
    }
    static void expectAll(const QString& text, std::initializer_list<const char*> parts) {
        for (const char* p : parts) EXPECT_TRUE(text.contains(s(p))) << p << "\n" << text.toStdString();
    }
};

TEST_P(PeriodWindows, SalesmanViewsPrintTheViewTheGridHolds) {
    VT_REQUIRE_PROGRAM("pdftotext");
    auto* f = openFromMenu<frmItemsmanwiseSale>(&frmMain::cmdSalemanWiseSale);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Sales Men Wise Sale"));
    EXPECT_EQ(f->txtFrom->Text(), AccLib::DisplayDate(QDate::currentDate()));
    EXPECT_EQ(f->txtSMan->currentText(), s("A1"));  // the first salesman
    EXPECT_TRUE(f->OpItem->isChecked());
    EXPECT_TRUE(f->chkRPT->isChecked());

    // Enter in Upto goes to Show, whose Enter shows the lines.
    period(f, "01/04/2026", "30/04/2026");
    vt::enter(f->txtUpto);
    EXPECT_TRUE(vt::focusIsOn(f->cmdShow));
    vt::enter(f->cmdShow);
    EXPECT_EQ(f->MSGRID->Cols(), 10);
    const Rows lines{row({"BillNo", "Date", "Product Name", "Qty", "Rate", "Amount"}), row({"1", "01-Apr-2026", "APPLE", "2", "10.00", "20.00"}),
                     row({"1", "01-Apr-2026", "BREAD", "1", "13.00", "13.00"}), row({"1", "15-Apr-2026", "APPLE", "5", "10.50", "52.50"}),
                     row({"", "", "Total", "8", "", "85.50"})};
    EXPECT_EQ(cells(f->MSGRID, 1, 6), lines);

    // The bill view leaves 8 columns, which the line view keeps.
    vt::click(f->OpBill);
    vt::click(f->cmdShow);
    EXPECT_EQ(f->MSGRID->Cols(), 8);
    EXPECT_EQ(f->MSGRID->Rows(), 5);  // two bills, the spacer, the totals
    const auto sheet = vt::exportedCells([&] { vt::click(f->cmdExport); });
    EXPECT_EQ(sheet.at(s("G1")), s("Amount"));  // the own copy's seventh column reaches the sheet
    EXPECT_EQ(sheet.at(s("G6")), s("#304.5"));
    vt::click(f->OpItem);
    vt::click(f->cmdShow);
    EXPECT_EQ(f->MSGRID->Cols(), 8);
    EXPECT_EQ(cells(f->MSGRID, 1, 6), lines);

    // Print with "RPT": the item layout, its title after the cells, the salesman after "Sman :".
    // The option changed after Show does not change what prints.
    vt::click(f->OpBill);
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    EXPECT_EQ(vt::stagedRows(kStaged),
              (Rows{staged({kAprilHeading, "1", "01-Apr-2026", "APPLE", "2", "10.00", "20.00", "Item SMan wise Sale", "Sman :A1"}),
                    staged({kAprilHeading, "1", "01-Apr-2026", "BREAD", "1", "13.00", "13.00", "Item SMan wise Sale", "Sman :A1"}),
                    staged({kAprilHeading, "1", "15-Apr-2026", "APPLE", "5", "10.50", "52.50", "Item SMan wise Sale", "Sman :A1"}), kCompanyRow}));
    expectAll(printedText("frmItemsmanwiseSale", "FillTempRepItemWise", "ITemBillwiseSale.rpt"),
              {"Item SMan wise Sale", "Sman :A1", kAprilHeading, "BREAD", "52.50", "VANTREL STORES", "KOCHI"});

    // The bill view staged whole, a Null told from an empty text: the bills, the spacer before
    // the totals with every cell the empty text, then the company row, which writes only the
    // company's lines.
    vt::click(f->cmdShow);
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    const QString null = s("<Null>");
    QStringList companyRow = row({"VANTREL STORES", "MAIN ROAD", "KOCHI"});
    while (companyRow.size() < kStaged.size()) companyRow << null;
    EXPECT_EQ(vt::stagedRows(kStaged, false, null),
              (Rows{staged({kAprilHeading, "1", "01-Apr-2026", "RAVI", "100.00", "0.00", "5.00", "105.00", "SMan :A1"}),
                    staged({kAprilHeading, "1", "15-Apr-2026", "ANU", "200.00", "10.00", "9.50", "199.50", "SMan :A1"}),
                    staged({kAprilHeading, "", "", "", "", "", "", "", "SMan :A1"}), companyRow}));

    // A bill view of nobody's bills stages its spacer; a quote reaches the table as typed.
    f->txtSMan->setEditText(s("O'NEIL"));
    vt::click(f->cmdShow);
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    EXPECT_EQ(vt::stagedRows(kStaged), (Rows{staged({kAprilHeading, "", "", "", "", "", "", "", "SMan :O'NEIL"}), kCompanyRow}));
    expectAll(printedText("frmItemsmanwiseSale", "FillTempRepBillWise", "BillWiseSale.rpt"), {"SALES MEN WISE SALE", "SMan :O'NEIL"});

    // Without "RPT": the text report, 97 wide.
    vt::click(f->chkRPT);
    vt::click(f->cmdPrint);
    const QStringList dev = vt::devLines();
    ASSERT_EQ(dev.size(), 11);
    EXPECT_EQ(dev[4], QString(97, QLatin1Char('=')));
    EXPECT_EQ(dev[9], s("").leftJustified(23) + s("Total").leftJustified(26) + s("0.00").rightJustified(11) + s("0.00").rightJustified(10) +
                          s("0.00").rightJustified(12) + s("0.00").rightJustified(12));
}

TEST_P(PeriodWindows, CompanyAndCategoryViewsAndTheirLayouts) {
    VT_REQUIRE_PROGRAM("pdftotext");
    auto* f = openFromMenu<frmCompanyWiseSale>(&frmMain::cmdCompanywiseSale);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Label3->text(), s("Product:"));
    ASSERT_EQ(f->txtIName->count(), 2);
    EXPECT_EQ(f->txtIName->itemText(0), s("ACME"));
    EXPECT_EQ(f->txtIName->currentText(), QString());
    EXPECT_TRUE(f->chkRPT->isChecked());
    EXPECT_FALSE(f->CHKItemwisetotal->isChecked());

    vt::click(f->OpCategory);
    EXPECT_EQ(f->Label3->text(), s("Category"));
    EXPECT_EQ(f->txtIName->itemText(0), s("BAKERY"));
    EXPECT_EQ(f->MSGRID->Rows(), 2);  // the grid waits for Show
    f->txtIName->setEditText(s("BAKERY"));
    period(f, "01/04/2026", "30/04/2026");
    vt::click(f->CHKItemwisetotal);
    vt::click(f->cmdShow);
    EXPECT_EQ(cells(f->MSGRID, 1, 5), (Rows{row({"ICode", "Product Name", "Qty", "Avg.Rate", "Amount"}), row({"I2", "BREAD", "1", "13.00", "13.00"}),
                                           row({"I3", "CAKE", "2", "10.00", "20.01"}), row({"", "Total", "3", "", "33.01"})}));
    EXPECT_EQ(f->MSGRID->ColAlignment(2), platform::flex::LeftCenter);
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    EXPECT_EQ(vt::stagedRows(kStaged),
              (Rows{staged({kAprilHeading, "I2", "BREAD", "1", "13.00", "13.00", "", "Category wise Sale", "Product :BAKERY"}),
                    staged({kAprilHeading, "I3", "CAKE", "2", "10.00", "20.01", "", "Category wise Sale", "Product :BAKERY"}), kCompanyRow}));
    expectAll(printedText("frmCompanyWiseSale", "FillTempRepItemWise", "ItemWiseSale.rpt"), {"Category wise Sale", "CAKE", "20.01", "33.01"});

    vt::click(f->CHKItemwisetotal);
    vt::click(f->cmdShow);
    EXPECT_EQ(f->MSGRID->Cols(), 8);
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    const Rows rows = vt::stagedRows(kStaged);
    ASSERT_EQ(rows.size(), 5u);  // three lines, the spacer, the company row
    EXPECT_EQ(rows[2], staged({kAprilHeading, "2", "30-Apr-2026", "CAKE", "1", "10.00", "10.00", "Category wise Sale", "Company/Category  :  BAKERY"}));
    EXPECT_EQ(rows[3], staged({kAprilHeading, "", "", "", "", "", "", "Category wise Sale", "Company/Category  :  BAKERY"}));
    expectAll(printedText("frmCompanyWiseSale", "FillTempRepBillWise", "ItemBillWiseSale.rpt"), {"Category wise Sale", "BREAD", "30-Apr-2026"});

    const auto sheet = vt::exportedCells([&] { vt::click(f->cmdExport); });
    EXPECT_EQ(sheet.at(s("C1")), s("Product Name"));
    EXPECT_EQ(sheet.at(s("C7")), s("Total"));
    EXPECT_EQ(sheet.count(s("A2")), 0u);
}

TEST_P(PeriodWindows, ProductViewsAndTheCustomerViewsPrint) {
    VT_REQUIRE_PROGRAM("pdftotext");
    auto* f = openFromMenu<frmItemBillwiseSale>(&frmMain::cmdItemDatewiseSale);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Product Date Wise Sale & Purchase"));
    EXPECT_TRUE(f->OpSale->isChecked());
    ASSERT_EQ(f->txtIName->count(), 3);
    EXPECT_EQ(f->txtIName->itemText(0), s("APPLE"));
    period(f, "01/04/2026", "30/04/2026");

    // The purchase lines worked out, staged whole into the print-staging database.
    vt::click(f->OpPurchase);
    vt::click(f->CHKCUSTOMERWISETOTAL);  // plays no part in the purchase book
    vt::click(f->cmdShow);
    ASSERT_EQ(f->MSGRID->Rows(), 5);
    EXPECT_EQ(cells(f->MSGRID, 9, 14)[1], row({"5.00 DiscRs: 20", "2.00", "911.40", "5.00", "45.57", "956.97"}));
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    QStringList wide = row({"Col1", "Col9", "Col11", "Col14", "Col15", "Account"});
    EXPECT_EQ(vt::stagedRows(wide, true),
              (Rows{row({"P1", "5.00 DiscRs: 20", "911.40", "956.97", "Bill Item wise Purchase", "Product :"}),
                    row({"P2", "", "30.00", "30.00", "Bill Item wise Purchase", "Product :"}),
                    row({"", "", "", "", "Bill Item wise Purchase", "Product :"}), row({"", "", "", "", "", ""})}));
    EXPECT_TRUE(vt::stagedRows(kStaged).empty());  // nothing on the company's table
    expectAll(printedText("frmItemBillwiseSale", "FillTempRepBillWise", "ItemBillWiseSale.rpt"),
              {"Bill Item wise Purchase", "NET AMOUNT", "956.97", "5.00 DiscRs: 20"});

    // The customer view of a product: five columns, printed as the item totals print.
    vt::click(f->OpSale);
    f->txtIName->setEditText(s("APPLE"));
    vt::click(f->cmdShow);
    EXPECT_EQ(f->MSGRID->Cols(), 5);
    EXPECT_EQ(cells(f->MSGRID, 1, 4), (Rows{row({"CODE", "NAME", "QTY", "FREE"}), row({"C1", "RAVI", "2", "1"}), row({"C2", "ANU", "5", ""}),
                                           row({"", "", "", ""}), row({"", "Total", "7", "1"})}));
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    EXPECT_EQ(vt::stagedRows(kStaged, true),
              (Rows{staged({kAprilHeading, "C1", "RAVI", "2", "1", "", "", "Item wise Sale", "Product :APPLE"}),
                    staged({kAprilHeading, "C2", "ANU", "5", "", "", "", "Item wise Sale", "Product :APPLE"}),
                    staged({kAprilHeading, "", "", "", "", "", "", "Item wise Sale", "Product :APPLE"}), kCompanyRow}));
    expectAll(printedText("frmItemBillwiseSale", "FillTempRepItemWise", "ItemWiseSale.rpt"), {"Item wise Sale", "RAVI", "ANU"});
    vt::click(f->chkRPT);
    vt::click(f->cmdPrint);
    const QStringList dev = vt::devLines();
    ASSERT_EQ(dev.size(), 13);
    EXPECT_EQ(dev[2], centred(s("Item Wise Sale"), 77));
    EXPECT_EQ(dev[8], s("C2").leftJustified(12) + s("ANU").leftJustified(31) + s("5").rightJustified(6) + QString(22, QLatin1Char(' ')));

    // The sale totals; the export copies every cell.
    vt::click(f->CHKCUSTOMERWISETOTAL);
    vt::click(f->CHKItemwisetotal);
    vt::click(f->cmdShow);
    EXPECT_EQ(cells(f->MSGRID, 1, 5)[1], row({"I1", "APPLE", "7", "10.36", "72.50"}));
    const auto sheet = vt::exportedCells([&] { vt::click(f->cmdExport); });
    EXPECT_EQ(sheet.at(s("B1")), s("ICode"));
    EXPECT_EQ(sheet.at(s("C2")), s("APPLE"));
}

TEST_P(PeriodWindows, CustomerBillsAndItemsAlwaysPrintThroughTheirLayouts) {
    VT_REQUIRE_PROGRAM("pdftotext");
    auto* f = openFromMenu<frmCustomerWiseSale>(&frmMain::cmdCustomerwiseSale);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->txtCustomer->count(), 2);
    EXPECT_EQ(f->txtCustomer->itemText(0), s("ANU"));
    EXPECT_EQ(f->txtCustomer->currentText(), QString());
    period(f, "01/04/2026", "31/03/2027");

    // Item totals need a customer: the grid stays as it was.
    vt::click(f->ChkItemWiseSale);
    dialogs.clear();
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdShow);
    EXPECT_EQ(dialogs.prompts(), QStringList{kSelectCustomer});
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, kSelectCustomerTitle);
    EXPECT_EQ(dialogs.shown()[0].style & platform::vbCritical, platform::vbCritical);
    EXPECT_EQ(f->MSGRID->Rows(), 2);

    f->txtCustomer->setEditText(s("RAVI"));
    vt::click(f->cmdShow);
    EXPECT_EQ(cells(f->MSGRID, 1, 5), (Rows{row({"ICode", "Product Name", "Qty", "Avg.Rate", "Amount"}), row({"I1", "APPLE", "3", "11.00", "33.00"}),
                                           row({"I2", "BREAD", "1", "13.00", "13.00"}), row({"", "Total", "4", "", "46.00"})}));
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    EXPECT_EQ(vt::stagedRows(kStaged)[0],
              staged({"( 01/04/2026 To 31/03/2027 )", "I1", "APPLE", "3", "11.00", "33.00", "", "Item wise Sale", "Customer :RAVI"}));
    expectAll(printedText("frmCustomerWiseSale", "FillTempRepItemWise", "ITemwiseSale.rpt"), {"Item wise Sale", "Customer :RAVI", "46.00"});

    // The bills: every customer's, then a name no account bears lists none.
    vt::click(f->ChkItemWiseSale);
    f->txtCustomer->setEditText(QString());
    vt::click(f->cmdShow);
    ASSERT_EQ(f->MSGRID->Rows(), 8);
    EXPECT_EQ(cells(f->MSGRID, 1, 5)[7], row({"", "", "Total:", "", "395.90"}));
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(f->MSGRID->CellBackColor(7, c), platform::rgb(100, 255, 100)) << c;
        EXPECT_TRUE(f->MSGRID->CellFontItalic(7, c)) << c;
    }
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    EXPECT_EQ(vt::stagedRows(kStaged)[1],
              staged({"( 01/04/2026 To 31/03/2027 )", "1", "15-Apr-2026", "ANU", "Cash", "199.50", "", "", "Customer :"}));
    expectAll(printedText("frmCustomerWiseSale", "FillTempRepBillWise", "CustBillwiseSale.rpt"), {"CUSTOMER WISE SALE", "ANU", "395.90"});
    f->txtCustomer->setEditText(s("GHOST"));
    vt::click(f->cmdShow);
    EXPECT_EQ(cells(f->MSGRID, 1, 5), (Rows{row({"BillNo", "Date", "Customer", "Mode", "Amount"}), row({"", "", "Total:", "", "0.00"})}));

    vt::click(f->cmdClose);
    QApplication::processEvents();
    EXPECT_EQ(findForm<frmCustomerWiseSale>(), nullptr);
}

TEST_P(PeriodWindows, DaysOfAPeriodPrintTheirPeriodOnThePrinter) {
    VT_REQUIRE_PROGRAM("pdftotext");
    auto* f = openFromMenu<frmDateWiseSale>(&frmMain::cmdDatewiseSale);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Date wise sale"));
    period(f, "28/04/2026", "02/05/2026");
    vt::click(f->cmdShow);
    EXPECT_EQ(cells(f->MSGRID, 1, 2), (Rows{row({"Date", "Amount"}), row({"30-Apr-2026", "52.50"}), row({"02-May-2026", "0.50"}), row({"Total ", "53.00"})}));
    EXPECT_EQ(f->pb1->maximum(), 6);
    EXPECT_EQ(f->pb1->value(), 5);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(f->MSGRID->CellBackColor(3, c), platform::rgb(100, 255, 255)) << c;
    vt::click(f->chkPrintNillDate);
    vt::click(f->cmdShow);
    EXPECT_EQ(f->MSGRID->Rows(), 7);
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 2), s("0.00"));

    // The boxes changed after Show: the period of the Show prints, not today.
    period(f, "01/01/2026", "31/01/2026");
    vt::click(f->chkRPT);
    vt::click(f->cmdPrint);
    vt::closeReportPreviews();
    const Rows rows = vt::stagedRows(row({"DatePeriod", "Col1", "Col2", "Col3", "Account"}));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], row({"( 28/04/2026 To 02/05/2026 )", "28-Apr-2026", "0.00", "", ""}));
    EXPECT_EQ(rows[4], row({"( 28/04/2026 To 02/05/2026 )", "02-May-2026", "0.50", "", ""}));
    expectAll(printedText("frmDateWiseSale", "FillTempRep", "DateWiseSale.rpt"), {"DATE WISE SALE", "( 28/04/2026 To 02/05/2026 )", "53.00"});

    // The text report carries the period line.
    vt::click(f->chkRPT);
    vt::click(f->cmdPrint);
    EXPECT_EQ(vt::devLines()[3], centred(s("( 28/04/2026 To 02/05/2026 )"), 67));

    // The staged report on the counter's page printer.
    VT_REQUIRE_CUPS();
    vt::clearCupsDevice();
    printing::ReportJob job = reports::tempRepJob(reports::tempRepMember("frmDateWiseSale"), AccLib::gConn, AccLib::counterName());
    job.output = platform::ReportOutput::Printer;
    job.printer = vt::cupsQueue();
    printing::PrintReport(job);
    EXPECT_TRUE(vt::waitForCupsJob().startsWith("%PDF"));
}

TEST_P(PeriodWindows, LoyaltyVouchersEndAtTheirTotalsRow) {
    auto* f = openFromMenu<frmLoyaltyReport>(&frmMain::frmLoyalityReport);
    ASSERT_NE(f, nullptr);
    period(f, "01/04/2026", "31/05/2026");
    vt::click(f->cmdShow);  // the design's second Show does nothing
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    vt::click(f->CMDSHOW1);
    ASSERT_EQ(f->MSGRID->Rows(), 5);
    EXPECT_EQ(cells(f->MSGRID, 6, 7)[4], row({"TOTAL", "16.00"}));
    EXPECT_EQ(f->MSGRID->TextMatrix(4, 11), s("105.50"));
    vt::type(f->txtFilter, s("GIFT"));
    vt::click(f->CMDSHOW1);
    EXPECT_EQ(f->MSGRID->Rows(), 3);  // no row of the earlier Show stays below
    f->txtFilter->setText(s("NONE"));
    vt::click(f->CMDSHOW1);
    EXPECT_EQ(cells(f->MSGRID, 6, 7), (Rows{row({"LOYALTY NAME", "LOYALTY AMOUNT"}), row({"TOTAL", "0.00"})}));
    // The export asks nothing, whatever becomes of it.
    const auto sheet = vt::exportedCells([&] { vt::click(f->cmdExport); });
    EXPECT_EQ(sheet.at(s("G1")), s("LOYALTY NAME"));
}

VT_BOTH_ENGINES(PeriodWindows);

}  // namespace
