// The sale and purchase details: the two registers with their filters (typed wildcards stay
// wildcards) and stored sums, the lines of the period's bills with the totals of what they show,
// one sale bill against the purchase booked from it (a purchase line of another series under the
// same number is not its purchase; a purchase line two sale lines share counts once); and the
// window's three modes by mouse, its exports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "admin/frmMain.h"
#include "core/accvalues.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "register_support.h"
#include "reports/registers/frmReportforAutoPurchaseSheet.h"
#include "reports/registers/salepurchasesheet.h"
#include "support/reportwindows.h"
#include "support/workbook.h"

using namespace reports;
using namespace reports::registers;
using namespace registertest;
using platform::FlexGrid;

namespace {

// The Q purchase of 2 June that setUpDetails() adds lies outside this period, although its line is
// dated 30 May.
const Period kMayPeriod{QDate(2026, 5, 1), QDate(2026, 5, 31)};

// The base is a parameter so that the same stock serves both the tests that call the views
// directly and the tests that drive the window. Because the base depends on it, inherited members
// have to be reached through this->.
template <class Base>
class DetailsShop : public RegisterShop<Base> {
protected:
    // Adds item lines to the bills that setUpRegister() books; the heads must come first, as the
    // lines repeat their number, series and date.
    void setUpDetails() {
        this->setUpRegister();
        // Books one sale line directly in the company's table, with its item name and tax text.
        // Total is stored as given and not computed from quantity and rate, which lets a test
        // choose amounts of more than two decimals.
        auto sold = [&](const char* bill, const char* sr, const QDate& d, const char* code, const char* name, double qty, double rate,
                        double total, const char* tax = "S5") {
            // Rec_Type is fixed, so nine values are bound for ten columns, in the order of the
            // column list.
            this->company(s("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, ICode, IName, Qnty, Rate, Total, Tax) "
                            "VALUES ('S',?,?,?,?,?,?,?,?,?)"),
                          {s(bill), s(sr), d, s(code), s(name), qty, rate, total, s(tax)});
        };
        sold("00001", "A", QDate(2026, 5, 1), "I1", "APPLE", 2, 5.25, 10.5);
        sold("00001", "A", QDate(2026, 5, 1), "I2", "BANANA", 2.5, 1.3, 3.25);
        // A line of another record type under the number, series and date of A/00001. The sale
        // lists must leave it out: its 5.00 appears in none of the expected rows.
        this->line("L", "00001", "A", QDate(2026, 5, 1), "I1", s("B1"), 1.0, 5.0, 5.0);
        sold("00001", "B", QDate(2026, 5, 15), "I3", "CHERRY", 1, 7, 7);
        // Two equal lines serve two checks. Their 1.004 is shown as 1.00, which tells a total of
        // shown amounts from one of stored amounts, and both match the same purchase line, which
        // must be counted once.
        sold("00002", "A", QDate(2026, 5, 31), "I1", "APPLE", 1, 1.004, 1.004);
        sold("00002", "A", QDate(2026, 5, 31), "I1", "APPLE", 1, 1.004, 1.004);
        // The purchase booked from A/00002, and one of series Q numbered like it, dated earlier.
        this->line("P", "00002", "P", QDate(2026, 5, 31), "I1", s("B1"), 2.0, 0.8, 1.6, 0.0, {}, "APPLE");
        this->line("P", "00001", "P", QDate(2026, 5, 1), "I5", s("B5"), 10.0, 2.0, 20.0, 0.0, {}, "SOAP");
        // Shares the number 00002 with the purchase booked from A/00002, but its supplier bill is
        // INV-9. Matching purchase lines by number without the series would bring its 9.99 into
        // the comparison.
        this->purchase({.sr = "Q", .bill = "00002", .date = QDate(2026, 6, 2), .pBillNo = s("INV-9"), .bAmt = 9.99});
        // Dated inside May while its bill is of 2 June. The expected purchase lines of May leave
        // it out, so the period is that of the bill and not of the line.
        this->line("P", "00002", "Q", QDate(2026, 5, 30), "I1", s("B1"), 1.0, 9.99, 9.99, 0.0, {}, "APPLE");
    }
};

// Runs the views straight on the company's connection, without a window.
class Details : public DetailsShop<vt::CompanyTest> {
protected:
    void SetUp() override {
        DetailsShop::SetUp();
        // Leaves before booking lines when the base has failed or skipped, since the failure there
        // ends only the base's own function.
        if (HasFatalFailure() || IsSkipped()) return;
        setUpDetails();
    }
};

// This register differs from billWiseSale() in what it shows for missing values: discount and tax
// stay empty cells, while the tenders show 0.00. Its last row also carries the number of bills.
TEST_P(Details, TheRegistersWithTheirFilters) {
    const auto sales = allRows(*billRegister(AccLib::gConn, Book::Sale, kMayPeriod, {}));
    EXPECT_EQ(columns(sales, 1, 15),
              (std::vector<QStringList>{
                  cells({"A", "00001", "01-May-2026", "9800000001", "RAVI TRADERS", "100.00", "5.00", "5.25", "100.25", "60.00",
                         "40.25", "0.00", "0.00", "0.00", "Boss"}),
                  cells({"B", "00001", "15-May-2026", "", "WALK IN", "12345.67", "", "", "12345.67", "0.00", "0.00", "0.00", "0.00",
                         "0.00", ""}),
                  cells({"C", "00001", "20-May-2026", "", "ANIL", "20.00", "", "", "20.00", "0.00", "0.00", "0.00", "0.00", "0.00", ""}),
                  cells({"A", "00002", "31-May-2026", "9811111111", "MEENA", "50.00", "", "", "50.25", "0.00", "0.00", "0.00", "50.25",
                         "0.00", ""}),
                  cells({"", "Total Records", "4", "", "Total", "12515.67", "5.00", "5.25", "12516.17", "60.00", "40.25", "0.00",
                         "50.25", "0.00", ""}),
              }));
    // Sale and purchase registers both put the number of records in column 3 of the totals row, so
    // one helper reads either. That row must exist even when no bill matches, as back() on an
    // empty list is undefined.
    auto count = [](const std::vector<QStringList>& rows) { return rows.back()[3]; };
    // Finds both bills of account C001, also A/00002, whose row shows the customer MEENA and not
    // the account.
    EXPECT_EQ(count(allRows(*billRegister(AccLib::gConn, Book::Sale, kMayPeriod, s("RAV")))), s("2"));  // the account's name
    // Matches 9811111111 of A/00002 and 9822222222 of B/00001, the latter although its cell is
    // shown empty. A/00001 shows 98... too, but takes it from the account, so it is not counted;
    // searching the account's number would give 3.
    EXPECT_EQ(count(allRows(*billRegister(AccLib::gConn, Book::Sale, kMayPeriod, s("98")))), s("2"));   // the bills' mobiles
    EXPECT_EQ(count(allRows(*billRegister(AccLib::gConn, Book::Sale, kMayPeriod, s("mee")))), s("1"));  // the customer, any letters
    // The underscore stands for one character, so "_NIL" finds ANIL. Escaping the typed text would
    // make this 0.
    EXPECT_EQ(count(allRows(*billRegister(AccLib::gConn, Book::Sale, kMayPeriod, s("_NIL")))), s("1"));  // a typed wildcard
    // A period that ends before it starts gives no bills and no error, just the totals row with 0.
    EXPECT_EQ(count(allRows(*billRegister(AccLib::gConn, Book::Sale, {QDate(2026, 5, 2), QDate(2026, 5, 1)}, {}))), s("0"));

    // The second purchase has no goods value and no account name; both stay empty while its other
    // amounts show 0.00.
    EXPECT_EQ(columns(allRows(*billRegister(AccLib::gConn, Book::Purchase, kMayPeriod, {})), 1, 9),
              (std::vector<QStringList>{
                  cells({"00001", "INV-7", "28-Apr-2026", "SUPPLIER", "200.00", "10.00", "9.50", "0.50", "200.00"}),
                  cells({"00002", "00002", "31-May-2026", "", "", "0.00", "0.00", "0.00", "30.00"}),
                  cells({"", "Total Records", "2", "Total", "200.00", "10.00", "9.50", "0.50", "230.00"}),
              }));
    // A sale bill's purchases whatever the filter says; the filter on the supplier's bill number.
    EXPECT_EQ(allRows(*billRegister(AccLib::gConn, Book::Purchase, kMayPeriod, s("INV"), s("00002")))[0][1], s("00002"));
    // The last argument is a sale's bill number and replaces the filter: "INV" does not match the
    // supplier bill number 00002, yet the purchase is found, and INV-7, which does match, is not.
    EXPECT_EQ(count(allRows(*billRegister(AccLib::gConn, Book::Purchase, kMayPeriod, s("INV"), s("00002")))), s("1"));
    EXPECT_EQ(allRows(*billRegister(AccLib::gConn, Book::Purchase, kMayPeriod, s("inv")))[0][2], s("INV-7"));
    // The window passes on this very text when its totals row is clicked, so it must be taken as a
    // number no purchase has.
    EXPECT_EQ(count(allRows(*billRegister(AccLib::gConn, Book::Purchase, kMayPeriod, {}, s("Total Records")))), s("0"));
}

// A purchase belongs to a sale bill through the supplier's bill number it was booked with. B/00001
// therefore has none: P/00001 has the same number of its own but was booked as INV-7.
TEST_P(Details, TheLinesOfThePeriodAndABillAgainstItsPurchase) {
    // The quantities add up to 2 + 2.5 + 1 + 1 + 1 = 7.5. The rows do not name the series, so
    // 00001 stands for A on 1 May and for B on 15 May.
    EXPECT_EQ(columns(allRows(*periodLines(AccLib::gConn, Book::Sale, kMayPeriod, 16)), 1, 7),
              (std::vector<QStringList>{cells({"00001", "01-May-2026", "APPLE", "2", "5.25", "10.50", "S5"}),
                                        cells({"00001", "01-May-2026", "BANANA", "2.5", "1.30", "3.25", "S5"}),
                                        cells({"00001", "15-May-2026", "CHERRY", "1", "7.00", "7.00", "S5"}),
                                        cells({"00002", "31-May-2026", "APPLE", "1", "1.00", "1.00", "S5"}),
                                        cells({"00002", "31-May-2026", "APPLE", "1", "1.00", "1.00", "S5"}),
                                        // The amounts as shown: 22.75, not 22.758.
                                        cells({"", "", "Total", "7.5", "", "22.75", ""})}));
    // The supplier's date appears as the text that was stored, in either form, whereas the
    // purchase register turns it into 28-Apr-2026.
    EXPECT_EQ(columns(allRows(*periodLines(AccLib::gConn, Book::Purchase, kMayPeriod)), 1, 8),
              (std::vector<QStringList>{cells({"00001", "01-May-2026", "INV-7", "2026-04-28", "SOAP", "10", "2.00", "20.00"}),
                                        cells({"00002", "31-May-2026", "00002", "31/05/2026", "APPLE", "2", "0.80", "1.60"}),
                                        cells({"", "", "Total", "", "", "12", "", "21.60"})}));
    // Nothing in the period: the total row alone.
    EXPECT_EQ(columns(allRows(*periodLines(AccLib::gConn, Book::Sale, {QDate(2026, 7, 1), QDate(2026, 7, 2)})), 1, 7),
              (std::vector<QStringList>{cells({"", "", "Total", "0", "", "0.00", ""})}));

    // Both sale lines show the one purchase line of 2 pieces at 0.80, and the total takes it once:
    // 2 and 1.60, not 4 and 3.20. The sale side adds 1.00 + 1.00 as shown.
    EXPECT_EQ(columns(allRows(*billAgainstPurchase(AccLib::gConn, s("00002"), s("A"))), 1, 9),
              (std::vector<QStringList>{cells({"00002", "31-May-2026", "APPLE", "1", "1.00", "1.00", "0.80", "1.60", "S5"}),
                                        cells({"00002", "31-May-2026", "APPLE", "1", "1.00", "1.00", "0.80", "1.60", "S5"}),
                                        cells({"", "", "Total", "2", "", "2.00", "2", "1.60", ""})}));
    // A bill without such a purchase: its lines with empty purchase cells.
    EXPECT_EQ(columns(allRows(*billAgainstPurchase(AccLib::gConn, s("00001"), s("B"))), 1, 9),
              (std::vector<QStringList>{cells({"00001", "15-May-2026", "CHERRY", "1", "7.00", "7.00", "", "", "S5"}),
                                        cells({"", "", "Total", "1", "", "7.00", "0", "0.00", ""})}));
}

// Instantiates the suite of the view tests; the window fixture below has its own.
VT_BOTH_ENGINES(Details);

// The same shop under the main form, so that the register is reached through the menu's buttons.
class DetailsWindow : public DetailsShop<vt::FormTest<frmMain>> {
protected:
    void SetUp() override {
        DetailsShop::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpDetails();
        // The user is in place before a test opens the main form.
        master(s("INSERT INTO USERMASTER (UserName1, UserType) VALUES ('Boss', '1')"));
        AccLib::gUserName = s("Boss");
    }
    // Clicks the middle of column 2 as an operator would. Row 0 is the heading. visualItemRect()
    // gives viewport coordinates, so the click has to go to the viewport, and the cell must hold
    // an item. Pending events are then run so that the window has reacted before the caller
    // checks.
    static void clickRow(FlexGrid* g, int row) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualItemRect(g->item(row, 2)).center());
        QApplication::processEvents();
    }
};

// The three modes run one after another in the same window, so each part also shows that nothing
// of the mode before is left in the grids.
TEST_P(DetailsWindow, BillsThenTheirPurchasesInEachMode) {
    open();
    vt::click(form->cmdReport);
    vt::click(form->Command12);
    auto* w = platform::findForm<frmReportforAutoPurchaseSheet>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("Sale & Purchase Details"));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(w->Option3->isChecked());
    vt::retype(w->txtFrom, s("01/05/2026"));
    vt::retype(w->txtUpto, s("31/05/2026"));

    // Bill wise: both registers; a sale bill chosen lists the purchases booked from it.
    vt::click(w->cmdShow);
    // The grids may still be filling when the click returns; their rows are counted only after the
    // filling has been completed.
    w->MSGRID->finishFilling();
    w->MSGridPur->finishFilling();
    // Heading, four bills and the totals row; the totals are therefore row 5, which the colour
    // checks and the later click rely on.
    ASSERT_EQ(w->MSGRID->Rows(), 6);
    ASSERT_EQ(w->MSGRID->Cols(), 16);
    EXPECT_EQ(w->MSGridPur->Rows(), 4);
    EXPECT_EQ(w->MSGridPur->Cols(), 12);
    EXPECT_EQ(w->MSGRID->font().pointSizeF(), 8.0);
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(w->MSGRID->CellBackColor(5, c), platform::rgb(255, 100, 100)) << c;
    // The red ends at column 11. An invalid QColor means that the cell has no back colour of its
    // own.
    EXPECT_EQ(w->MSGRID->CellBackColor(5, 12), QColor());
    clickRow(w->MSGRID, 4);  // A/00002
    w->MSGridPur->finishFilling();
    // Heading, the one purchase booked from A/00002, and its totals row.
    ASSERT_EQ(w->MSGridPur->Rows(), 3);
    EXPECT_EQ(w->MSGridPur->TextMatrix(1, 1), s("00002"));
    // The totals row hands on "Total Records": no purchase.
    clickRow(w->MSGRID, 5);
    w->MSGridPur->finishFilling();
    // Row 1 is already the totals row, with 0 records: the text of column 2 was looked up as a
    // bill number and matched nothing.
    EXPECT_EQ(vt::gridRow(w->MSGridPur, 1).mid(2, 2), cells({"Total Records", "0"}));

    // Grouped: the purchase grid blank until a bill is chosen, then its lines against the purchase.
    w->Option2->setChecked(true);
    vt::click(w->cmdShow);
    // Even the heading row must be empty, which shows that the purchases of the bill-wise mode
    // were cleared.
    EXPECT_EQ(vt::gridRow(w->MSGridPur, 0).join(QString()), QString());
    clickRow(w->MSGRID, 4);
    ASSERT_EQ(w->MSGridPur->Rows(), 4);
    // The same figures as billAgainstPurchase() gives for A/00002, read from column 3 on.
    EXPECT_EQ(vt::gridRow(w->MSGridPur, 3).mid(3, 6), cells({"Total", "2", "", "2.00", "2", "1.60"}));

    // Item wise: the lines of the period; a choice there names no bill.
    w->Option1->setChecked(true);
    vt::click(w->cmdShow);
    // Heading, five sale lines and the total; the purchase grid has two lines between its heading
    // and total.
    ASSERT_EQ(w->MSGRID->Rows(), 7);
    ASSERT_EQ(w->MSGridPur->Rows(), 4);
    EXPECT_EQ(w->MSGridPur->TextMatrix(0, 1), s("SrNo"));
    clickRow(w->MSGRID, 1);
    // The heading still names the period's purchase lines, so the click did not replace them by a
    // bill's comparison.
    EXPECT_EQ(w->MSGridPur->TextMatrix(0, 1), s("SrNo"));

    // Export: two workbooks, the sale grid's first.
    QStringList opened;
    // The hook takes the path in place of opening the file and reports success. It holds a
    // reference to the local list, so it must be removed before the test ends.
    platform::setSpreadsheetOpenHook([&opened](const QString& p) {
        opened << p;
        return true;
    });
    vt::click(w->cmdExport);
    platform::setSpreadsheetOpenHook(nullptr);
    ASSERT_EQ(opened.size(), 2);
    // Cell B1 is the heading of grid column 1, since column 0 is exported as A. The two headings
    // differ, which tells the order of the workbooks.
    EXPECT_EQ(vt::sheetCells(opened[0]).at(s("B1")), s("BillNo"));
    EXPECT_EQ(vt::sheetCells(opened[1]).at(s("B1")), s("SrNo"));
    vt::click(w->Command1);
    // The closed form goes away only once pending events have run; looking it up earlier could
    // still find it.
    QApplication::processEvents();
    EXPECT_EQ(platform::findForm<frmReportforAutoPurchaseSheet>(), nullptr);
}

// Runs the window test too for the engines of the suite above.
VT_BOTH_ENGINES(DetailsWindow);

}  // namespace
