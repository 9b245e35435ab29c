// VAT by tax rate: the bill-wise and the day-wise grids whole against hand-worked rows (the
// stored figures under each head by rate, the rate headings with their sign place, heads of the
// kind in any letters, days not above 0 left out), the progress counts, and an empty period.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "reports/tax/frmTaxReport.h"
#include "reports/tax/frmTaxReportNew.h"
#include "tax_support.h"

using namespace reports::tax;
using namespace taxtest;
using platform::FlexGrid;

namespace {

// Stores bills and lines with tax figures already worked out, drives the report windows as a user
// would and compares the grid's text cell by cell. The set-up holds the sale data used by the
// first test; the second adds a single purchase and relies on the purchase head created there.
// Each test opens the menu form, picks a kind by its button, types a period and presses Show, in
// that order, because the grid is read only after Show has filled it.
class ByRate : public vt::FormTest<frmTaxReport> {
protected:
    void SetUp() override {
        vt::FormTest<frmTaxReport>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        // The heads are added in the order 12, 0, 5, while the grid is expected to show 0, 5, 12,
        // so the columns must be sorted by rate and not by entry.
        head("S12", "Sale 12", "Sale", 12);
        head("Z0", "Exempt", "Sale", 0);
        head("S5", "Sale 5", "SALE", 5);
        head("P5", "Purchase 5", "Purchase", 5);
        bill("A1", QDate(2026, 4, 1), "Ravi", 1050, 10);
        bill("A2", QDate(2026, 4, 2), "Mala", 224, 0);
        // A3 and A0 lie just outside April, one on each side, so a wrong comparison at either end
        // of the period would add a row.
        bill("A3", QDate(2026, 5, 1), "Later", 50, 0);
        bill("A0", QDate(2026, 3, 31), "Earlier", 50, 0);
        // The value differs from the total on purpose: 42.75 is 5 % of 855, not of 1000. A report
        // that recalculated from Total would show 50.
        line("A1", QDate(2026, 4, 1), "S5", 1000, 855, 42.75);
        line("A1", QDate(2026, 4, 1), "Z0", 100, 100, 0);
        line("A1", QDate(2026, 4, 1), "P5", 70, 70, 3.5);  // a purchase code: under no sale head
        line("A2", QDate(2026, 4, 2), "S12", 200, 200, 24);
        line("A3", QDate(2026, 5, 1), "S5", 50, 50, 2.5);
        line("A0", QDate(2026, 3, 31), "S5", 50, 50, 2.5);
    }
    // The round-off column is not given, so it stays NULL; that is why the bills show an empty
    // last cell while their totals row shows 0.00.
    void bill(const char* no, const QDate& d, const char* name, double bamt, double discount) {
        company("INSERT INTO SALE (BillNo, Sr, VDate, AcName, BAmt, DrCr, Discount, IDiscAmt) VALUES (?, 'S', ?, ?, ?, 0, ?, 0)",
                {s(no), d, s(name), bamt, discount});
    }
    void line(const char* bill, const QDate& d, const char* tax, double total, double value, double taxAmt) {
        company("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, Tax, Total, Qnty, TaxValue, TaxAmt) VALUES ('S',?,'S',?,?,?,1,?,?)",
                {s(bill), d, s(tax), total, value, taxAmt});
    }
};

TEST_P(ByRate, BillWiseAndDateWiseGrids) {
    open();
    vt::click(form->Command1);
    auto* f = platform::findForm<frmTaxReportNew>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(AccLib::gCallerMode, s("Sale"));
    EXPECT_FALSE(f->txtSr->isVisible());
    vt::retype(f->txtFrom, s("01/04/2026"));
    vt::retype(f->txtUpto, s("30/04/2026"));
    vt::click(f->cmdShow);

    const std::vector<QStringList> bills = {
        {{}, s("Billno"), s("Vdate"), s("Customer"), s("Bill Amt"), s("Value of  0 %"), s("Value of  5 %"), s("Tax of  5 %"),
         s("Value of  12 %"), s("Tax of  12 %"), s("Dr/CR"), s("Discount"), s("Inc Discount"), s("Round Off")},
        {{}, s("A1"), s("01-Apr-2026"), s("Ravi"), s("1050.00"), s("100.00"), s("855.00"), s("42.75"), s("0.00"), s("0.00"),
         s("0.00"), s("10.00"), s("0.00"), {}},
        {{}, s("A2"), s("02-Apr-2026"), s("Mala"), s("224.00"), s("0.00"), s("0.00"), s("0.00"), s("200.00"), s("24.00"),
         s("0.00"), s("0.00"), s("0.00"), {}},
        {{}, {}, {}, s("Total"), s("1274.00"), s("100.00"), s("855.00"), s("42.75"), s("200.00"), s("24.00"), s("0.00"),
         s("10.00"), s("0.00"), s("0.00")},
    };
    EXPECT_EQ(gridRows(f->MSGRID), bills);
    // Every bill of the table counted.
    EXPECT_EQ(f->pb1->maximum(), 5);
    // All four stored sale bills are stepped through, including the two outside the period, and
    // the maximum is one more than that.
    EXPECT_EQ(f->pb1->value(), 4);
    EXPECT_EQ(f->L3->text(), s(" 4 /  5"));

    vt::click(f->ChkDateWise);
    vt::click(f->cmdShow);
    // The first Total adds the lines' gross amounts, 1000 + 100 = 1100, and the last adds values
    // and taxes, 855 + 42.75 + 100 = 997.75. The purchase line's 70 is in neither. With 224 from
    // the second day the grand total is 1221.75.
    const std::vector<QStringList> days = {
        {{}, s("Date"), s("Total"), s("Value of  0 %"), s("Value of  5 %"), s("Tax of  5 %"), s("Value of  12 %"),
         s("Tax of  12 %"), s("Total")},
        {{}, s("01-Apr-2026"), s("1100"), s("100.00"), s("855.00"), s("42.75"), s("0.00"), s("0.00"), s("997.75")},
        {{}, s("02-Apr-2026"), s("200"), s("0.00"), s("0.00"), s("0.00"), s("200.00"), s("24.00"), s("224")},
        {{}, s("Total:"), s("1300"), s("100"), s("855"), s("42.75"), s("200"), s("24"), s("1221.75")},
    };
    EXPECT_EQ(gridRows(f->MSGRID), days);
    EXPECT_FALSE(f->MSGRID->CellBackColor(3, 1).isValid());
    for (int c = 2; c <= 8; ++c) {
        EXPECT_EQ(f->MSGRID->CellBackColor(3, c), platform::rgb(255, 100, 255));
        EXPECT_TRUE(f->MSGRID->CellFontBold(3, c));
    }
    EXPECT_EQ(f->pb1->maximum(), 35);
    // In this mode the steps are days: 1 to 30 April gives 30, though only two of them produce a
    // row. The maximum stands five higher.
    EXPECT_EQ(f->pb1->value(), 30);

    // An empty period: the headings and the totals row alone.
    vt::retype(f->txtFrom, s("02/05/2026"));
    // The end date is still 30 April, so the period now starts after it ends and can match
    // nothing.
    vt::click(f->cmdShow);
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    EXPECT_EQ(gridRow(f->MSGRID, 1), (QStringList{{}, s("Total:"), {}, {}, {}, {}, {}, {}, {}}));
    // The second click clears the box again, so the bill-wise grid is tried on the same empty
    // period, with its label in the customer column.
    vt::click(f->ChkDateWise);
    vt::click(f->cmdShow);
    EXPECT_EQ(gridRow(f->MSGRID, 1).mid(0, 5), (QStringList{{}, {}, {}, s("Total"), {}}));
}

TEST_P(ByRate, PurchaseBillsWithTheSuppliersNumber) {
    // The supplier's date lies in March but the entry date is 3 April, so the row appears only if
    // the period is applied to VDate. PDate is text and is shown as stored.
    company("INSERT INTO PUR (Billno, Sr, VDate, AcName, PBillNo, PDate, BAmt, DRCR, DiscAmt, IDiscAmt) "
            "VALUES ('P1', 'P', ?, 'Mehta', 'INV-7', '30/03/2026', 1050, 0, 0, '0')",
            {QDate(2026, 4, 3)});
    company("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, Tax, Total, Qnty, TaxValue, TaxAmt) VALUES ('P','P1','P',?,'P5',1000,1,1000,50)",
            {QDate(2026, 4, 3)});
    // By keyboard: the menu's button by Enter, the period typed with Enter between the boxes, Show
    // by Enter from the last box.
    open();
    form->Command2->setFocus();
    vt::enter(form->Command2);
    auto* f = platform::findForm<frmTaxReportNew>();
    ASSERT_NE(f, nullptr);
    // Key presses and focus checks need the active window, so the test waits before typing.
    vt::waitActive(f);
    vt::retype(f->txtFrom, s("01/04/2026"));
    vt::enter(f->txtFrom);
    // This is fatal because the following Enter presses would prove nothing about the keyboard
    // path if focus had gone elsewhere.
    ASSERT_TRUE(vt::focusIsOn(f->txtUpto));
    vt::retype(f->txtUpto, s("30/04/2026"));
    vt::enter(f->txtUpto);
    ASSERT_TRUE(vt::focusIsOn(f->cmdShow));
    vt::enter(f->cmdShow);
    // P5 is the only purchase head, so there is one value and tax pair and none of the sale rates.
    EXPECT_EQ(gridRow(f->MSGRID, 0), (QStringList{{}, s("SrNo"), s("Vdate"), s("Party"), s("Billno"), s("Date"), s("Bill Amt"),
                                                  s("Value of  5 %"), s("Tax of  5 %"), s("Dr/CR"), s("Discount"),
                                                  s("Inc Discount"), s("Round Off")}));
    EXPECT_EQ(gridRow(f->MSGRID, 1), (QStringList{{}, s("P1"), s("03-Apr-2026"), s("Mehta"), s("INV-7"), s("30/03/2026"),
                                                  s("1050.00"), s("1000.00"), s("50.00"), s("0.00"), s("0.00"), s("0.00"), {}}));
    EXPECT_EQ(gridRow(f->MSGRID, 2).mid(3, 4), (QStringList{s("Total"), {}, {}, s("1050.00")}));
}

VT_BOTH_ENGINES(ByRate);

}  // namespace
