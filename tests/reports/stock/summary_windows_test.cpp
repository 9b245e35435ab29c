// The three stock report windows driven as an operator drives them: typing, ticking, Filter,
// Re-Update, Show, the 31-day refusal, Print (the text report byte for byte, the staged rows of
// this counter) and the looks of their grids.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "admin/frmRpt.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/printfile.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "reports/stock/frmGroupCateegorywiseSaleCompany.h"
#include "reports/stock/frmStockInHand.h"
#include "reports/stock/frmStoctReportDetail.h"
#include "stock_support.h"
#include "support/fixture.h"
#include "support/reportwindows.h"

using namespace reports::stock;
using namespace stocktest;
using platform::FlexGrid;

namespace {

// This counter's staged rows: SRNO order, the period and Col1 to Col7.
std::vector<QStringList> staged() {
    // The field order sets the index in the returned rows: the period is at 0 and ColN at N, so
    // rows[0][0] is the period of the first staged row.
    return vt::stagedRows({s("DatePeriod"), s("Col1"), s("Col2"), s("Col3"), s("Col4"), s("Col5"), s("Col6"), s("Col7")});
}

// The purchase of 2 falls on this day and the sale of 1 on the next. Stock as on this date is
// therefore 1 + 2 = 3, while the current stock is 1 + 2 - 1 = 2, and the two figures tell which
// calculation filled the grid.
const QDate kApril10(2026, 4, 10);

// Two batches serve both tests. APPLE's cost of 0.333 makes rounding visible (3 x 0.333 = 0.999,
// shown as 1.00), and BANANA's null cost has to count as 0.00 without spoiling the total. The rows
// are written before the window opens.
class StockInHandWindow : public StockData<vt::FormTest<frmStockInHand>> {
protected:
    void SetUp() override {
        StockData::SetUp();
        // A fatal assertion or a skip inside the base SetUp returns from that function alone, so
        // the derived one has to ask before it goes on seeding.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gCompanyName = s("ACME STORES");
        AccLib::gAdd1 = s("MAIN ROAD");
        AccLib::gAdd2 = s("TOWN");
        AccLib::gLeftMargin = 0;
        batch("A001", "B1", "APPLE", 1.0, 0.333, 1.0);
        line("P", "A001", "B1", kApril10, 2.0);
        line("S", "A001", "B1", kApril10.addDays(1), 1.0);
        batch("B002", "B1", "BANANA", 5.0, null, 2.0);
        f = open();
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use f
        // without checking it.
        ASSERT_NE(f, nullptr);
    }
    frmStockInHand* f = nullptr;
};

// The steps depend on their order. The as-on filter must run while CurQty is still 0, because both
// the query after it and the typing at the end rely on nothing having recomputed that column.
TEST_P(StockInHandWindow, AsOnByKeyboardThenTheTextReport) {
    EXPECT_EQ(f->windowTitle(), s("Stock In Hand"));
    EXPECT_TRUE(vt::focusIsOn(f->txtSearch));
    EXPECT_EQ(f->msgrid->Rows(), 2);
    EXPECT_EQ(vt::gridRow(f->msgrid, 0), cells({"", "Batch", "ICode", "IName", "Stock In Hand", "Total Cost Amt", "Total Selling Amt"}));
    EXPECT_FALSE(f->txtUpto->isVisible());

    // Ticking the box reveals the date, preset to today; until then the window works on the
    // current stock.
    vt::click(f->Check1);
    EXPECT_TRUE(f->txtUpto->isVisible());
    EXPECT_EQ(f->txtUpto->Text(), AccLib::DisplayDate(QDate::currentDate()));
    vt::retype(f->txtUpto, AccLib::DisplayDate(kApril10));
    vt::click(f->cmdFilter);
    f->msgrid->finishFilling();
    ASSERT_EQ(f->msgrid->Rows(), 4);
    // Ten columns mark the as-on layout. The current-stock layout has seven, so the column count
    // shows which of the two was loaded.
    EXPECT_EQ(f->msgrid->Cols(), 10);
    EXPECT_EQ(f->msgrid->TextMatrix(0, 4), s("Stock in Hand"));
    EXPECT_EQ(vt::gridRow(f->msgrid, 1), cells({"", "B1", "A001", "APPLE", "3", "1.00", "3.00", "", "", ""}));
    // The total row leaves the quantity blank and adds the amounts: 1.00 + 0.00 for cost, 3.00 + 5
    // x 2.00 = 13.00 for selling.
    EXPECT_EQ(vt::gridRow(f->msgrid, 3), cells({"", "", "", "Total :", "", "1.00", "13.00", "", "", ""}));
    EXPECT_EQ(f->msgrid->CellBackColor(3, 1), QColor(100, 255, 255));
    EXPECT_TRUE(f->msgrid->CellFontBold(3, 6));
    EXPECT_TRUE(f->msgrid->CellFontItalic(3, 6));
    // The bar's range is the number of batches, two here, without the total row.
    EXPECT_EQ(f->PB1->maximum(), 2);
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = 'A001'")).toDouble(), 0.0);  // nothing recomputed

    // chkRPT chooses the route of Print: cleared, the report is written as text to DEV.txt;
    // ticked, rows are staged for the page report.
    f->chkRPT->setChecked(false);
    vt::click(f->cmdPrint);
    QFile dev(AccLib::programFile(s("DEV.txt")));
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    const QString date = AccLib::DisplayDate(kApril10);
    const QString rule(98, QLatin1Char('='));
    const QString title4 = s("As On Date ") + date;
    // Titles are centred in 67 characters with equal padding on both sides, and integer division
    // drops an odd half. ACME STORES has 11 characters, so (67 - 11) / 2 = 28; MAIN ROAD has 9, so
    // 29. The date line is computed because its length follows DisplayDate.
    const int pad4 = (67 - int(title4.size())) / 2;
    const QStringList want = {
        QString(28, ' ') + s("ACME STORES") + QString(28, ' '),
        QString(29, ' ') + s("MAIN ROAD") + QString(29, ' '),
        QString(27, ' ') + s("Stock In Hand") + QString(27, ' '),
        QString(pad4, ' ') + title4 + QString(pad4, ' '),
        QString(),
        rule,
        s("Batch           ICode   IName                           Stock in Total Cost  Total Sellin"),
        rule,
        s("B1              A001    APPLE                                  3        1.00         3.00"),
        s("B1              B002    BANANA                                 5        0.00        10.00"),
        rule,
        s("                        Total :                                         1.00        13.00"),
        rule,
    };
    // The comparison covers the whole file, so trailing blanks count and the last line must end in
    // CR LF as well. Headings are cut to their column, as in "Total Sellin".
    EXPECT_EQ(QString::fromLatin1(dev.readAll()), want.join(s("\r\n")) + s("\r\n"));
    EXPECT_NE(platform::findForm<frmRpt>(), nullptr);

    // Through the page report the staged rows name the as-on date too.
    f->chkRPT->setChecked(true);
    vt::click(f->cmdPrint);
    const std::vector<QStringList> rows = staged();
    // Two batch rows and the closing company row; the grid's total row is not staged.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], s("As On Date : ") + date);
    vt::closeReportPreviews();

    // Typing goes back to the current stock, whatever the box says.
    vt::type(f->txtSearch, s("B"));
    EXPECT_EQ(f->msgrid->Cols(), 7);
    EXPECT_EQ(f->msgrid->Rows(), 2);  // BANANA's CurQty is still 0
}

// Without a date, Filter first brings CurQty up to date from opening and movements, then loads the
// grid: APPLE gives 1 + 2 - 1 = 2, its cost 2 x 0.333 = 0.67. Re-Update repeats the recomputation
// but does not reload.
TEST_P(StockInHandWindow, FilterRecomputesReUpdateLeavesTheGrid) {
    vt::click(f->cmdFilter);
    f->msgrid->finishFilling();
    ASSERT_EQ(f->msgrid->Rows(), 4);
    EXPECT_EQ(vt::gridRow(f->msgrid, 1), cells({"", "B1", "A001", "APPLE", "2", "0.67", "2.00"}));
    EXPECT_EQ(vt::gridRow(f->msgrid, 3), cells({"", "", "", "Total :", "", "0.67", "12.00"}));
    EXPECT_EQ(f->PB1->value(), 0);

    // Changing the opening quantity behind the window's back makes the two effects separable: the
    // table must move to 9 while the grid still says 5.
    company(s("UPDATE BATCH SET OpQty = 9 WHERE ICode = 'B002'"));
    // The answer is queued before the click, since the notice appears and is answered while the
    // click is being handled.
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdUpdate);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The text is matched to the character, including the ellipsis characters and the lone
    // carriage return between the two sentences.
    EXPECT_EQ(dialogs.shown().front().prompt, QString::fromUtf8("This Process will take few minutes\u2026.\rPlease Wait\u2026\u2026\u2026.."));
    EXPECT_EQ(dialogs.shown().front().style, platform::vbInformation);
    EXPECT_EQ(dialogs.shown().front().title, s("QEL Vantrel"));
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = 'B002'")).toDouble(), 9.0);
    EXPECT_EQ(f->msgrid->TextMatrix(2, 4), s("5"));  // the grid keeps its last load
    EXPECT_TRUE(f->cmdUpdate->styleSheet().isEmpty());

    // Print through the page report stages this counter's rows: the batch rows, then the company row.
    vt::click(f->cmdPrint);
    const QString today = s("As On Date : ") + AccLib::DisplayDate(QDate::currentDate());
    // Grid columns 1 to 6 land in Col1 to Col6 and Col7 has no source, so it reads empty. The last
    // row is blank in these eight fields.
    EXPECT_EQ(staged(), (std::vector<QStringList>{{today, s("B1"), s("A001"), s("APPLE"), s("2"), s("0.67"), s("2.00"), s("")},
                                                  {today, s("B1"), s("B002"), s("BANANA"), s("5"), s("0.00"), s("10.00"), s("")},
                                                  cells({"", "", "", "", "", "", "", ""})}));
    vt::closeReportPreviews();
}

// A TEST_P body runs only through an instantiation of its suite, so a new fixture needs a line
// like this of its own.
VT_BOTH_ENGINES(StockInHandWindow);

// One product with an opening stock, a purchase, a sale and an adjustment. The purchase lies on
// the first day and the sale on the last, so the test also proves that both ends of the period are
// included.
class StockMovementWindow : public StockData<vt::FormTest<frmStoctReportDetail>> {
protected:
    void SetUp() override {
        StockData::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        product("A001", "APPLE", "FRUIT", "NIKE", 20.0);
        batch("A001", "B1", "APPLE", 5.0, 45.0, 90.0);
        // Ten bought plus two free at 50; the free pieces enter the quantity (12) but leave the
        // average rate at 50.
        line("P", "A001", "B1", from, 10.0, 2.0, 50.0);
        line("S", "A001", "B1", upto, 4.0, null, 80.0);
        line("A", "A001", "B1", from, -3.0);
        f = open();
        ASSERT_NE(f, nullptr);
    }
    const QDate from{2026, 12, 1}, upto{2026, 12, 7};
    frmStoctReportDetail* f = nullptr;
};

// The row can be followed by hand: 5 + 12 = 17 available, 17 x 50 = 850; 4 sold at 80 = 320; 17 -
// 4 - 3 = 10 left, 10 x 50 = 500. The batch's own rate of 45 does not enter the average.
TEST_P(StockMovementWindow, ShowThenPrintStagesThePeriod) {
    EXPECT_EQ(f->txtRate->currentText(), s("Avg Rate"));
    EXPECT_EQ(f->txtFrom->Text(), AccLib::DisplayDate(QDate::currentDate()));
    vt::retype(f->txtFrom, AccLib::DisplayDate(from));
    vt::retype(f->txtUpto, AccLib::DisplayDate(upto));
    vt::click(f->cmdShow);
    ASSERT_EQ(f->MSGRID->Rows(), 3);
    EXPECT_EQ(vt::gridRow(f->MSGRID, 1), cells({"", "A001", "APPLE", "FRUIT", "NIKE", "5", "0", "12", "0", "0", "17", "50.00", "850.00",
                                            "4", "80.00", "320.00", "0", "0", "0", "-3", "10", "50.00", "500.00"}));
    EXPECT_EQ(f->MSGRID->CellBackColor(1, 10), QColor(0, 255, 0));
    // An invalid colour means that no background was set on the cell.
    EXPECT_FALSE(f->MSGRID->CellBackColor(1, 13).isValid());
    EXPECT_EQ(f->MSGRID->CellBackColor(2, 1), QColor(255, 255, 100));
    EXPECT_EQ(f->MSGRID->CellFontSize(2, 22), 10.0);
    // The total is written without decimals, unlike the 500.00 in the item's row.
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 22), s("500"));
    EXPECT_EQ(f->pb1->maximum(), 1);

    vt::click(f->cmdPrint);
    const QString period = s("( ") + AccLib::DisplayDate(from) + s(" To ") + AccLib::DisplayDate(upto) + s(" )");
    EXPECT_EQ(staged(), (std::vector<QStringList>{{period, s("A001"), s("APPLE"), s("FRUIT"), s("NIKE"), s("5"), s("0"), s("12")},
                                                  cells({"", "", "", "", "", "", "", ""})}));
    // After the seven, the rest of the movement up to the closing stock and its value.
    QStringList further;
    for (int col = 8; col <= 20; ++col) further << QStringLiteral("Col%1").arg(col);
    // The staged columns do not follow the grid's numbering after Col9. Grid columns 10, 12 and 21
    // (17, 850.00 and the second 50.00) are left out, so the closing quantity of grid column 20
    // sits in Col18 and its value in Col19.
    EXPECT_EQ(vt::stagedRows(further),
              (std::vector<QStringList>{cells({"0", "0", "50.00", "4", "80.00", "320.00", "0", "0", "0", "-3", "10", "500.00", ""}),
                                        QStringList(13, QString())}));
    vt::closeReportPreviews();
}

VT_BOTH_ENGINES(StockMovementWindow);

// One taxed sale whose value passes through two discounts; the bill S1 must exist in SALE, because
// the second discount comes from there.
class ValueWindow : public StockData<vt::FormTest<frmGroupCateegorywiseSaleCompany>> {
protected:
    void SetUp() override {
        StockData::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        product("A001", "APPLE", "FRUIT", "NIKE");
        company(s("INSERT INTO IGROUP (GName) VALUES ('FRUIT')"));
        company(s("INSERT INTO TAX (TaxCode, TaxRate) VALUES ('T5', 5)"));
        company(s("INSERT INTO SALE (Billno, DiscRate) VALUES ('S1', 5)"));
        // 200 less 10 percent is 180, less the bill's 5 percent is 171, plus 5 percent tax is
        // 179.55, the figure expected at both levels.
        valued("S", "A001", day, "S1", 200, 10, 0, "T5");
        f = open();
        ASSERT_NE(f, nullptr);
    }
    const QDate day{2026, 12, 5};
    frmGroupCateegorywiseSaleCompany* f = nullptr;
};

// The refusal comes first, while the grid is still as opened; its unchanged two rows show that
// nothing was loaded for the long period.
TEST_P(ValueWindow, RefusesLongPeriodsShowsTheLevelsAndStagesMissingCellsEmpty) {
    vt::retype(f->txtFrom, AccLib::DisplayDate(day));
    vt::retype(f->txtUpto, AccLib::DisplayDate(day.addDays(32)));
    vt::click(f->cmdShow);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().prompt, s("Please Select maximum 31 day period"));
    EXPECT_EQ(dialogs.shown().front().style, platform::vbCritical);
    EXPECT_EQ(f->MSGRID->Rows(), 2);

    vt::retype(f->txtUpto, AccLib::DisplayDate(day));
    vt::click(f->cmdShow);  // "Product wise"
    ASSERT_EQ(f->MSGRID->Rows(), 3);
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 8), s("179.55"));
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 8), s("179.55"));

    f->txtCategory->setCurrentIndex(1);
    vt::click(f->cmdShow);
    // Grouped by category the rows become days. Row 1 is a second heading with PURCHASE and SALE,
    // so the first day is in row 2.
    ASSERT_EQ(f->MSGRID->Cols(), 6);
    EXPECT_EQ(vt::gridRow(f->MSGRID, 2), cells({"", "05-Dec-2026", "Saturday", "", "179.55", ""}));
    EXPECT_EQ(f->MSGRID->CellBackColor(0, 3), QColor(255, 100, 255));
    EXPECT_EQ(f->pb1->value(), 1);
    EXPECT_EQ(f->pb1->maximum(), 33);

    // One category: six columns, and column 7 is staged empty.
    vt::click(f->cmdPrint);
    const QString period = s("( ") + AccLib::DisplayDate(day) + s(" To ") + AccLib::DisplayDate(day) + s(" )");
    // Staging starts at grid row 1, so the PURCHASE and SALE heading is stored like a data row,
    // with the period in front.
    EXPECT_EQ(staged(), (std::vector<QStringList>{{period, s(""), s(""), s("PURCHASE"), s("SALE"), s(""), s(""), s("")},
                                                  {period, s("05-Dec-2026"), s("Saturday"), s(""), s("179.55"), s(""), s(""), s("")},
                                                  cells({"", "", "", "", "", "", "", ""})}));
    vt::closeReportPreviews();
}

VT_BOTH_ENGINES(ValueWindow);

// Each window's workbook is named after the window and the time, as every export is.
class ExportNames : public vt::CompanyTest {};

TEST_P(ExportNames, EachWindowsWorkbookIsNamedAfterIt) {
    struct Case {
        const char* caption;
        // Opening is deferred to a function so that the form is shown inside the loop, under the
        // trace of its caption.
        std::function<QPushButton*()> open;
    };
    const Case cases[] = {
        {"Stock In Hand", [] { return platform::showForm<frmStockInHand>()->cmdExport; }},
        {"Stock Report", [] { return platform::showForm<frmStoctReportDetail>()->cmdExport; }},
        {"Company & Category Wise Sale Purchase", [] { return platform::showForm<frmGroupCateegorywiseSaleCompany>()->cmdExport; }},
    };
    QStringList opened;
    // The hook stands in for the spreadsheet program: it records the path, and its return value
    // says whether the workbook was opened.
    platform::setSpreadsheetOpenHook([&opened](const QString& p) {
        opened << p;
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const qsizetype before = opened.size();
        vt::click(c.open());
        // Exactly one new path per click; the check is fatal because last() needs a filled list.
        ASSERT_EQ(opened.size(), before + 1);
        const QString name = QFileInfo(opened.last()).fileName();
        EXPECT_TRUE(name.startsWith(s(c.caption) + QLatin1Char(' '))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(s(".xlsx"))) << name.toStdString();
    }
    // A workbook that no spreadsheet program opens is named in a notice, in every window.
    platform::setSpreadsheetOpenHook([&opened](const QString& p) {
        opened << p;
        return false;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Notices from the window before are dropped, so the count of one belongs to this window
        // alone.
        dialogs.clear();
        vt::click(c.open());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown().front().prompt.endsWith(opened.last())) << dialogs.shown().front().prompt.toStdString();
    }
    // The hook refers to the local list opened, so it is removed before that list goes away.
    platform::setSpreadsheetOpenHook(nullptr);
    EXPECT_TRUE(dialogs.unexpected().empty());
}

VT_BOTH_ENGINES(ExportNames);

}  // namespace
