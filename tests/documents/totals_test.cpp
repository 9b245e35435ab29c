// Bill totals, return totals and line values against figures worked out by hand: every total box,
// the round-off and the net and tax values each line stores.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/totals.h"

using namespace documents;

namespace {

// Checks the totals arithmetic without a database: lines, tax rules and inputs are built in memory
// and handed to the compute functions. The helpers build those values, and tables of cases hold
// the boxes and line values expected for them. A tax code left out of the rules, such as NONE,
// stands for a line without tax, which stores no taxable value at all. The sale forms share one
// routine but differ in the inclusive part, the line discount total and what they store, so their
// cases are kept apart. Figures are compared as text.
TaxRules rules() {
    TaxRules r;
    r.insert(QStringLiteral("EX12"), {false, false, 0, 12.5});
    r.insert(QStringLiteral("EX5"), {false, false, 0, 5});
    r.insert(QStringLiteral("IN10"), {false, true, 10, 10});
    r.insert(QStringLiteral("IN5"), {false, true, 5, 5});
    r.insert(QStringLiteral("MRP5"), {true, false, 0, 5});
    r.insert(QStringLiteral("MRP12"), {true, false, 0, 12});
    return r;
}

// Only the figures that bear on the totals are parameters. An absent mrp stays empty and does not
// become 0, which is what makes a line taxed on the MRP fail.
TotalsLine line(const char* tax, double qnty, double rate, double disc, double idisc = 0,
                std::optional<double> mrp = std::nullopt) {
    TotalsLine l;
    l.id = 1;
    l.icode = QStringLiteral("I1");
    l.bhno = QStringLiteral("B1");
    l.taxCode = QString::fromLatin1(tax);
    l.qnty = qnty;
    l.rate = rate;
    // Gross amount, before the discounts, as the sub total needs it.
    l.total = qnty * rate;
    l.disc = disc;
    l.idisc = idisc;
    l.mrp = mrp;
    return l;
}

// The boxes as the window would show them, so an empty box and "0" are different results. The
// cases fill this by position and the six texts share one type: two of them swapped would still
// compile.
struct Want {
    const char *sAmt, *discAmt, *taxAmt, *inc, *bAmt, *nRate;
    double roundOff;
};
// Both tax values are empty for a line whose code has no rule, and both are set otherwise.
struct LineWant {
    double netSRate, netSAmt;
    std::optional<double> taxValue, taxAmt;
};

struct TotalsCase {
    const char* name;
    std::vector<TotalsLine> lines;
    BillInputs in;
    Want want;
    std::vector<LineWant> lineWant;
};

// The bill mode is NEW, but defaultCash is left alone; a test of the cash box has to set it.
BillInputs inputs(const char* p, int roundf = 0, const char* add = "", const char* ret = "") {
    BillInputs in;
    in.discRate = QString::fromLatin1(p);
    in.roundf = roundf;
    in.addCharge = QString::fromLatin1(add);
    in.returnAmt = QString::fromLatin1(ret);
    in.billMode = QStringLiteral("NEW");
    return in;
}

// Uses EXPECT throughout, so one wrong box does not hide the others. The cash box, the item count,
// the line discount total and the stored lines are left to the caller.
void expectTotals(const BillTotals& t, const Want& w) {
    EXPECT_EQ(t.sAmt, QString::fromLatin1(w.sAmt));
    EXPECT_EQ(t.discAmt, QString::fromLatin1(w.discAmt));
    EXPECT_EQ(t.taxAmt, QString::fromLatin1(w.taxAmt));
    EXPECT_EQ(t.incDiscount, QString::fromLatin1(w.inc));
    EXPECT_EQ(t.bAmt, QString::fromLatin1(w.bAmt));
    EXPECT_EQ(t.nRate, QString::fromLatin1(w.nRate));
    // Compared in printed form, because EXPECT_EQ on two doubles wants them equal to the last bit.
    EXPECT_EQ(AccLib::PlainNumber(t.roundOff), AccLib::PlainNumber(w.roundOff));
}

}  // namespace

// An inclusive line shows the whole path. At 100 with 10 % line and 5 % bill discount it comes to
// 85.5; the inclusive tenth, 8.55, leaves 76.95 to be taxed, giving 7.695. The bill is then 100 +
// 7.695 - 8.55 - 15 = 84.145, where 15 is both discounts on the gross 100.
TEST(BillTotals, Sale2CasesWorkedByHand) {
    // With roundf 0 the bill amount keeps its decimals but the round-off is still reported, as
    // 191.375 with -0.375. In the two-line case the net rate box holds 36, the second line's rate
    // (50 less 20 % less 10 %), and not the first line's 9; its discount of 18 is 10 from the
    // lines and 8 from the bill.
    const std::vector<TotalsCase> cases = {
        {"exclusive, line and bill discount",
         {line("EX12", 2, 100, 10)}, inputs("5"),
         {"200", "30", "21.375", "", "191.375", "85.5", -0.375},
         {{85.5, 171, 171, 21.375}}},
        {"exclusive rounded", {line("EX12", 2, 100, 10)}, inputs("5", 1),
         {"200", "30", "21.375", "", "191", "85.5", -0.375}, {{85.5, 171, 171, 21.375}}},
        {"inclusive, no discounts", {line("IN10", 1, 100, 0, 10)}, inputs(""),
         {"100", "0", "9", "10", "99", "90", 0}, {{90, 90, 90, 9}}},
        {"inclusive with line discount", {line("IN10", 1, 100, 10, 10)}, inputs("0"),
         {"100", "10", "8.1", "9", "89.1", "80", -0.1}, {{80, 80, 81, 8.1}}},
        {"inclusive with line and bill discount", {line("IN10", 1, 100, 10, 10)}, inputs("5"),
         {"100", "15", "7.695", "8.55", "84.145", "76", -0.145}, {{76, 76, 76.95, 7.695}}},
        // Taxed on the MRP: the discounts play no part in the tax; the line stores that value and tax.
        {"on the MRP", {line("MRP5", 2, 100, 10, 0, 120)}, inputs("5"),
         {"200", "30", "12", "", "182", "85.5", 0}, {{85.5, 171, 240, 12}}},
        // The round-off comes from the bill amount itself: charge and return included.
        {"additional charge and return", {line("EX12", 2, 100, 10)}, inputs("5", 1, "10", "5"),
         {"200", "30", "21.375", "", "196", "85.5", -0.375}, {{85.5, 171, 171, 21.375}}},
        {"return and inclusive part in the round-off", {line("IN10", 1, 100, 0, 10)}, inputs("", 0, "", "0.6"),
         {"100", "0", "9", "10", "98.4", "90", -0.4}, {{90, 90, 90, 9}}},
        {"exact half down to even", {line("NONE", 1, 190.5, 0)}, inputs("", 1),
         {"190.5", "0", "0", "", "190", "190.5", -0.5}, {{190.5, 190.5, std::nullopt, std::nullopt}}},
        {"exact half up to even", {line("NONE", 1, 191.5, 0)}, inputs("", 1),
         {"191.5", "0", "0", "", "192", "191.5", 0.5}, {{191.5, 191.5, std::nullopt, std::nullopt}}},
        {"half unrounded", {line("NONE", 1, 190.5, 0)}, inputs("", 0),
         {"190.5", "0", "0", "", "190.5", "190.5", -0.5}, {{190.5, 190.5, std::nullopt, std::nullopt}}},
        {"no lines", {}, inputs("5", 0, "10", "3"), {"", "0", "0", "", "7", "", 0}, {}},
        {"two lines, one without a tax rule",
         {line("EX5", 3, 10, 0), line("NONE", 1, 50, 20)}, inputs("10"),
         {"80", "18", "1.35", "", "63.35", "36", -0.35},
         {{9, 27, 27, 1.35}, {36, 36, std::nullopt, std::nullopt}}},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BillTotals t = computeBillTotal(SaleForm::Sale2, c.lines, rules(), c.in);
        expectTotals(t, c.want);
        // Must stop the test on a mismatch, as the loop indexes both lists by the same number.
        ASSERT_EQ(t.lines.size(), c.lineWant.size());
        for (size_t i = 0; i < t.lines.size(); ++i) {
            EXPECT_EQ(AccLib::PlainNumber(t.lines[i].netSRate), AccLib::PlainNumber(c.lineWant[i].netSRate));
            EXPECT_EQ(AccLib::PlainNumber(t.lines[i].netSAmt), AccLib::PlainNumber(c.lineWant[i].netSAmt));
            EXPECT_EQ(t.lines[i].taxValue.has_value(), c.lineWant[i].taxValue.has_value());
            // The check above does not stop the test, so both sides are asked again before they
            // are read: reading an empty optional is undefined. The amount is read on the strength
            // of the value, since the two are set together.
            if (t.lines[i].taxValue && c.lineWant[i].taxValue) {
                EXPECT_EQ(AccLib::PlainNumber(*t.lines[i].taxValue), AccLib::PlainNumber(*c.lineWant[i].taxValue));
                EXPECT_EQ(AccLib::PlainNumber(*t.lines[i].taxAmt), AccLib::PlainNumber(*c.lineWant[i].taxAmt));
            }
        }
    }
}

// Both conditions are needed. The same bill first fills the cash box with its rounded 191, then
// each condition is broken alone and the box must come back empty, which is not the same as
// holding 0.
TEST(BillTotals, CashFollowsOnlyANewBillWithTheParameterAtOne) {
    const std::vector<TotalsLine> lines = {line("EX12", 2, 100, 10)};
    BillInputs in = inputs("5", 1);
    in.defaultCash = 1;
    EXPECT_EQ(computeBillTotal(SaleForm::Sale2, lines, rules(), in).cashAmt, std::optional<QString>(QStringLiteral("191")));
    in.billMode = QStringLiteral("EDIT");
    EXPECT_FALSE(computeBillTotal(SaleForm::Sale2, lines, rules(), in).cashAmt);
    in.billMode = QStringLiteral("NEW");
    in.defaultCash = 2;
    EXPECT_FALSE(computeBillTotal(SaleForm::Sale2, lines, rules(), in).cashAmt);
}

TEST(BillTotals, Sale1CountsItemsAndIgnoresTheEmptyRow) {
    // Grid rows as cells: 1 code, 3 batch, 4 rate, 5 qty, 6 free, 8 disc, 9 amount, 10 tax.
    auto row = [](const char* rate, const char* qty, const char* free, const char* disc, const char* amt, const char* tax) {
        // Cells are found by position, so the unused ones, 0 and 7, must stay in the list. The
        // amount is passed as text and not worked out, so a row with another rate or quantity
        // needs its amount changed too.
        return gridLine({QString(), QStringLiteral("I1"), QStringLiteral("Soap"), QStringLiteral("B1"), QString::fromLatin1(rate),
                         QString::fromLatin1(qty), QString::fromLatin1(free), QString(), QString::fromLatin1(disc),
                         QString::fromLatin1(amt), QString::fromLatin1(tax)});
    };
    // The second row has an item and batch but no figures. It must add nothing, nor fail for its
    // blank tax code.
    const std::vector<TotalsLine> lines = {row("100", "2", "1", "10", "200", "EX12"), row("", "", "", "", "", "")};
    const BillTotals t = computeBillTotal(SaleForm::Sale1, lines, rules(), inputs("5"));
    expectTotals(t, {"200", "30", "21.375", "", "191.375", "0", -0.375});
    // Quantity 2 plus 1 free; the free piece counts as an item but adds nothing to the sub total
    // of 200.
    EXPECT_EQ(t.tItems, QStringLiteral("3"));
    // 10 % of 200. The bill's own 5 %, another 10, is left out, because discountFromMoney needs
    // the line discounts alone.
    EXPECT_EQ(t.lineDiscTotal, 20);
    EXPECT_TRUE(t.lines.empty());  // frmSale1 stores nothing before its save
    // Only the empty row: the sub total holds 0.
    const BillTotals e = computeBillTotal(SaleForm::Sale1, {row("", "", "", "", "", "")}, rules(), inputs(""));
    // A row without figures gives "0", whereas the Sale2 case with no lines at all leaves the box
    // empty.
    EXPECT_EQ(e.sAmt, QStringLiteral("0"));
    EXPECT_EQ(e.tItems, QStringLiteral("0"));
}

TEST(BillTotals, OnMrpLineWithoutItsBatchFails) {
    // The line is built without an MRP. The tax cannot be worked out, and the bill is refused
    // rather than totalled with no tax on that line.
    EXPECT_THROW(computeBillTotal(SaleForm::Sale2, {line("MRP5", 1, 10, 0)}, rules(), inputs("")), std::runtime_error);
}

// Turns a discount typed as money back into a percentage. For Sale1 the base is the sub total less
// line discounts: 27 of 300 - 30 = 270 is 10 %. No money, zero money or a base of zero gives no
// percentage at all, which also keeps the division from running on zero.
TEST(BillTotals, DiscountInMoney) {
    struct {
        SaleForm form;
        const char *sAmt, *money;
        double lineDisc;
        std::optional<QString> want;
    } cases[] = {
        {SaleForm::Sale2, "300", "15", 0, QStringLiteral("5")},
        {SaleForm::Sale2, "300", "10", 0, QStringLiteral("3.33333333333333")},
        {SaleForm::Sale2, "300", "", 0, std::nullopt},
        {SaleForm::Sale2, "300", "0", 0, std::nullopt},
        {SaleForm::Sale2, "", "10", 0, std::nullopt},
        {SaleForm::Sale1, "300", "27", 30, QStringLiteral("10")},
        {SaleForm::Sale1, "300", "27", 300, std::nullopt},  // nothing left after line discounts
    };
    for (const auto& c : cases)
        EXPECT_EQ(discountFromMoney(c.form, QString::fromLatin1(c.sAmt), QString::fromLatin1(c.money), c.lineDisc), c.want)
            << c.sAmt << " " << c.money;
    // The bill part of the discount then equals the money typed, to 15 digits.
    TotalsLine l = line("NONE", 3, 100, 0);
    // The percentage carries only 14 decimals, so 300 times it falls just short of 10. The line
    // has no discount of its own, which leaves the bill part alone in the box.
    EXPECT_EQ(computeBillTotal(SaleForm::Sale2, {l}, rules(), inputs("3.33333333333333")).discAmt,
              QStringLiteral("9.99999999999999"));
}

// A return has line discounts but no bill discount. Inclusive: 180 after 10 %, less 5 % is 171,
// plus 5 % tax is 179.55. On the MRP: 12 % of 2 × 50 is 12, on top of 180.
TEST(ReturnTotals, CasesWorkedByHand) {
    struct {
        const char* name;
        std::vector<TotalsLine> lines;
        int roundf;
        const char* want;
    } cases[] = {
        {"exclusive", {line("EX5", 2, 100, 10)}, 0, "189"},
        {"inclusive", {line("IN5", 2, 100, 10)}, 0, "179.55"},
        {"inclusive rounded", {line("IN5", 2, 100, 10)}, 1, "180"},
        {"on the MRP", {line("MRP12", 2, 100, 10, 0, 50)}, 0, "192"},
        {"no tax rule", {line("NONE", 2, 100, 10)}, 0, "180"},
        {"half up to even", {line("NONE", 1, 179.5, 0)}, 1, "180"},
        {"half down to even", {line("NONE", 1, 178.5, 0)}, 1, "178"},
        {"none", {}, 1, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReturnTotal r = computeReturnTotal(c.lines, rules(), c.roundf);
        EXPECT_EQ(r.returnAmt, QString::fromLatin1(c.want));
    }
    // No lines is a zero return even with rounding off.
    EXPECT_TRUE(computeReturnTotal({}, rules(), 0).isZero());
    // Reported although roundf is 0 and the amount stays at 179.55: it is the distance up to 180.
    EXPECT_EQ(AccLib::PlainNumber(computeReturnTotal({line("IN5", 2, 100, 10)}, rules(), 0).roundOff), QStringLiteral("0.45"));
}

// The round-off is the whole number less the amount, so it is negative when the amount goes down.
// Halves go to the even number: 190.5 to 190, 191.5 to 192, -2.5 to -2. Decimals matter because
// 179.55 has no exact double, and a plain subtraction could leave stray digits after 0.45.
TEST(BillTotals, RoundOffIsExactToTheAmountsDecimals) {
    const struct { double amount; const char* want; } cases[] = {
        {179.55, "0.45"}, {190.5, "-0.5"}, {191.5, "0.5"}, {191.375, "-0.375"}, {89.1, "-0.1"}, {-2.5, "0.5"}, {7, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(AccLib::PlainNumber(AccLib::RoundOff(c.amount)), QString::fromLatin1(c.want)) << c.amount;
}

// The sale order's member: an inclusive part is the share of the amount after the line discount
// alone (the bill discount then comes off what is left), and the line and item discounts are
// summed for the discount in money.
TEST(BillTotals, SaleOrderTakesTheInclusivePartBeforeTheBillDiscount) {
    // rules() returns a fresh table, so the code added here does not reach the other tests.
    TaxRules r = rules();
    r.insert(QStringLiteral("IN125"), {false, true, 12.5, 12.5});
    const struct {
        const char* name;
        std::vector<TotalsLine> lines;
        BillInputs in;
        Want want;
        std::vector<LineWant> lineWant;
        double lineDiscTotal;
    } cases[] = {
        {"inclusive, line and bill discount", {line("IN125", 10, 100, 10)}, inputs("5"),
         {"1000", "150", "93.515625", "112.5", "831.015625", "85.5", -0.015625}, {{85.5, 855, 748.125, 93.515625}}, 100},
        {"exclusive, line and bill discount", {line("EX5", 10, 100, 10)}, inputs("5"),
         {"1000", "150", "42.75", "", "892.75", "85.5", 0.25}, {{85.5, 855, 855, 42.75}}, 100},
        // No tax rule: no taxable value and no tax; both discounts off the gross rate.
        {"item discount, no tax rule", {line("NONE", 3, 100, 10, 5)}, inputs("5"),
         {"300", "45", "0", "", "255", "80.75", 0}, {{80.75, 242.25, std::nullopt, std::nullopt}}, 43.5},
        {"no lines", {}, inputs("5", 0, "10"), {"", "0", "0", "", "10", "", 0}, {}, 0},
    };
    // In the inclusive case the part is 12.5 % of 900, so 112.5; the 787.5 left loses 5 % to give
    // 748.125, taxed at 93.515625. Sale2 would take the part after the bill discount, from 855. In
    // the item discount case the total of 43.5 is 30 plus 5 % of the remaining 270, yet the
    // discount box shows 45, the line's 30 and the bill's 15, without the item discount.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BillTotals t = computeBillTotal(SaleForm::SaleOrder, c.lines, r, c.in);
        expectTotals(t, c.want);
        EXPECT_FALSE(t.cashAmt);
        EXPECT_EQ(AccLib::PlainNumber(t.lineDiscTotal), AccLib::PlainNumber(c.lineDiscTotal));
        ASSERT_EQ(t.lines.size(), c.lineWant.size());
        for (size_t i = 0; i < t.lines.size(); ++i) {
            EXPECT_EQ(AccLib::PlainNumber(t.lines[i].netSRate), AccLib::PlainNumber(c.lineWant[i].netSRate));
            EXPECT_EQ(AccLib::PlainNumber(t.lines[i].netSAmt), AccLib::PlainNumber(c.lineWant[i].netSAmt));
            // Stops the test on a mismatch, so asking one side below is enough before both are
            // read.
            ASSERT_EQ(t.lines[i].taxValue.has_value(), c.lineWant[i].taxValue.has_value());
            if (t.lines[i].taxValue) {
                EXPECT_EQ(AccLib::PlainNumber(*t.lines[i].taxValue), AccLib::PlainNumber(*c.lineWant[i].taxValue));
                EXPECT_EQ(AccLib::PlainNumber(*t.lines[i].taxAmt), AccLib::PlainNumber(*c.lineWant[i].taxAmt));
            }
        }
    }
    // The discount in money divides by the sub total less the line and item discounts.
    EXPECT_EQ(discountFromMoney(SaleForm::SaleOrder, QStringLiteral("300"), QStringLiteral("25.65"), 43.5),
              std::optional<QString>(QStringLiteral("10")));
}
