/*
 * Bill amounts are summed by month of a financial year and shaped into a grid and chart figures. A
 * table of members says which bills and which date column a sheet uses, and that choice decides
 * whether the database or the program works out the month. The month amounts are then passed to
 * the grid and the chart separately, so both rest on the same figures. A month without an amount
 * stays distinct from a month of zero until the chart turns it into 0.
 */
#include "reports/sales/monthlysale.h"

#include <map>
#include <stdexcept>

#include "core/accvalues.h"
#include "platform/gridlayout.h"
#include "platform/rows.h"
#include "reports/kit/periods.h"
#include "reports/sales/billlists.h"

namespace reports::sales {

namespace {

void add(std::optional<double>& amount, const QVariant& sum) {
    // A null sum leaves the amount as it was, so a month with nothing but null sums stays empty.
    // Otherwise counting starts from 0: none, then 100, then 50 gives 150.
    if (!sum.isNull()) amount = amount.value_or(0) + AccLib::NullToNum(sum);
}

}  // namespace

std::vector<MonthAmount> monthAmounts(platform::Connection& c, const MonthGridMember& m, const QDate& yearStart) {
    c.ensureOpen();
    const Period year = financialYear(yearStart);
    std::map<int, std::optional<double>> byMonth;
    if (m.textDate) {
        // The bills by their stored date text (a few hundred a year, the date's index answers).
        const std::vector<platform::ResultRow> rows = platform::selectValues(
            c, QStringLiteral("SELECT %1 AS BillDate, SUM(BAmt) AS BillTotal FROM %2 GROUP BY %1").arg(m.dateColumn, m.table));
        const auto [billDate, billTotal] = platform::columnPositions(rows, "BillDate", "BillTotal");
        for (const platform::ResultRow& r : rows) {
            const QDate d = storedTextDate(r.value(billDate));
            // The statement above has no condition, so the year is checked here; without it, the
            // same month of other years would be added in. One day stored in two text forms
            // arrives as two rows, which add up under one month.
            if (d.isValid() && d >= year.from && d <= year.upto) add(byMonth[d.month()], r.value(billTotal));
        }
    } else {
        const platform::Condition in = periodCondition(m.dateColumn, year);
        const QString month = c.dialect().monthOf(m.dateColumn);
        const std::vector<platform::ResultRow> rows = platform::selectValues(
            c, QStringLiteral("SELECT %1 AS MonthNo, SUM(BAmt) AS BillTotal FROM %2 WHERE %3 GROUP BY %1").arg(month, m.table, in.sql),
            in.params);
        const auto [monthNo, billTotal] = platform::columnPositions(rows, "MonthNo", "BillTotal");
        // The month number is enough as a key because the condition admits one financial year, in
        // which no month number occurs twice.
        for (const platform::ResultRow& r : rows) add(byMonth[r.value(monthNo).toInt()], r.value(billTotal));
    }
    std::vector<MonthAmount> out;
    for (int month : financialMonthOrder()) {
        // The lookup does not insert, and a month that had no row is passed on as none, so the
        // list keeps its full length and order.
        const auto it = byMonth.find(month);
        out.push_back({month, it == byMonth.end() ? std::nullopt : it->second});
    }
    return out;
}

std::shared_ptr<Fill> monthSheetFill(const std::vector<MonthAmount>& months) {
    Definition d;
    d.caption = kMonthlySaleCaption;
    d.cols = 12;
    d.columns[1] = {QStringLiteral("Month"), 6050, platform::flex::LeftCenter};
    d.columns[2] = {QStringLiteral("Amount"), 6000, platform::flex::CenterTop};
    d.labelColumn = 1;
    d.label = QStringLiteral("Total :");
    d.totals = {{2, TotalOf::Values, Format::Fixed2}};
    d.totalsStyle.back = platform::rgb(255, 100, 255);
    d.totalsStyle.bold = true;
    d.styleFrom = 1;
    d.styleTo = 3;
    std::vector<Line> lines;
    for (const MonthAmount& m : months) {
        Line l;
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = AccLib::MonthName(m.month);
        // A month without an amount keeps an empty cell and adds no value to the total, while an
        // amount of 0 is shown as 0.00.
        if (m.amount) {
            l.cells[2] = formatNumber(*m.amount, Format::Fixed2);
            l.values[2] = *m.amount;
        }
        lines.push_back(std::move(l));
    }
    return std::make_shared<Fill>(std::move(d), std::move(lines));
}

std::vector<double> chartFigures(const std::vector<MonthAmount>& months) {
    std::vector<double> out;
    // Every month yields a figure, so the figures keep the same positions as the months.
    for (const MonthAmount& m : months) out.push_back(m.amount.value_or(0.0));
    return out;
}

const std::vector<MonthGridMember>& monthGridMembers() {
    // The list is built on first use and lives until the program ends, which keeps the references
    // handed out by the lookup below valid.
    static const std::vector<MonthGridMember> members = {
        {"frmMonthlySale", "MonthlySale", "Monthly Sale", QStringLiteral("SALE"), QStringLiteral("VDate"), false,
         QStringLiteral("MONTHLY SALE")},
        // By the supplier's bill date, a text, whatever the entry date.
        {"frmMonthlyPurchase", "MonthlyPurchase", "Monthly Purchase", QStringLiteral("PUR"), QStringLiteral("PDate"), true,
         QStringLiteral("MONTHLY PURCHASE")},
    };
    return members;
}

const MonthGridMember& monthGridMember(std::string_view screen) {
    for (const MonthGridMember& m : monthGridMembers())
        if (m.screen == screen) return m;
    // An unknown screen name throws rather than falling back to another sheet's bills.
    throw std::logic_error("no month sheet " + std::string(screen));
}

TextLayout monthGridLayout(std::string_view screen) {
    const MonthGridMember& m = monthGridMember(screen);
    return gridTextLayout(QString::fromUtf8(m.title.data(), qsizetype(m.title.size())), 77, 77, {leftCell(1, 35), rightCell(2, 35)});
}

}  // namespace reports::sales
