/*
 * Works out a period's trading account and lays it out for the screen and the text report.
 * tradingAccount gathers the two stock values and the four sums of bookTotals under one read
 * transaction; tradingFill turns that struct into grid lines and a totals row without touching the
 * database. tradingLooks and tradingLayout rely on tradingFill's row order and column numbers, so
 * the three have to change together.
 */
#include "reports/profit/trading.h"

#include "core/accvalues.h"
#include "platform/literals.h"
#include "platform/rows.h"

using platform::Condition;
using platform::Connection;

namespace reports::profit {

namespace {
using platform::literals::s;
QString amount(double v) { return formatNumber(v, Format::Zero2); }
}  // namespace

// One statement with a subquery a book, so the four sums come back in a single row. The second
// name of each pair in `books` is the alias its sum is read by below.
BookTotals bookTotals(Connection& c, const Period& period) {
    c.ensureOpen();
    const Condition in = periodCondition(s("VDate"), period);
    QStringList sums;
    platform::Params p;
    const std::pair<const char*, const char*> books[] = {
        {"SALE", "Sale"}, {"SALR", "SaleReturn"}, {"PUR", "Purchase"}, {"PURR", "PurchaseReturn"}};
    for (const auto& [table, total] : books) {
        sums << QStringLiteral("(SELECT SUM(BAmt) FROM %1 WHERE %2) AS %3").arg(s(table), in.sql, s(total));
        // Each subquery repeats the period's placeholders, so the parameters go in once a book, in
        // the same order.
        p.insert(p.end(), in.params.begin(), in.params.end());
    }
    const std::vector<platform::ResultRow> r = platform::selectValues(c, s("SELECT ") + sums.join(s(", ")), p);
    BookTotals t;
    if (r.empty()) return t;
    const platform::ResultRow& row = r.front();
    // A book without a bill in the period sums to Null, which reads as 0.
    t.sale = AccLib::NullToNum(row.value(s("Sale")));
    t.saleReturn = AccLib::NullToNum(row.value(s("SaleReturn")));
    t.purchase = AccLib::NullToNum(row.value(s("Purchase")));
    t.purchaseReturn = AccLib::NullToNum(row.value(s("PurchaseReturn")));
    return t;
}

TradingAccount tradingAccount(Connection& c, const Period& period, const Progress& progress) {
    c.ensureOpen();
    platform::Transaction tx(c, platform::Transaction::Mode::Read);
    TradingAccount a;
    const std::vector<double> stock =
        stockValues(c, {{period.from, StockBound::StartOf}, {period.upto, StockBound::EndOf}}, progress);
    // In the order of the dates asked for. For 1 to 30 April the opening counts lines up to 31
    // March, the closing those up to 30 April.
    a.opening = stock[0];
    a.closing = stock[1];
    a.books = bookTotals(c, period);
    tx.commit();
    return a;
}

std::shared_ptr<Fill> tradingFill(const TradingAccount& a) {
    Definition d;
    d.caption = kTradingCaption;
    d.cols = 8;
    d.hiddenWidth = 1;
    d.columns[1] = {s("Particulars"), 3600, -1};
    d.columns[2] = {s("Amount"), 2000, -1};
    d.columns[3] = {s("Particulars"), 3600, -1};
    d.columns[4] = {s("Amount"), 2000, -1};
    d.labelColumn = 1;
    d.label = s("Total");
    d.totalsStyle = {platform::rgb(100, 255, 255), true, true, 12};
    d.styleFrom = 1;
    d.styleTo = 5;
    auto row = [&](const QString& a1, const QString& a2, const QString& a3, const QString& a4) {
        Line l;
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = a1, l.cells[2] = a2, l.cells[3] = a3, l.cells[4] = a4;
        return l;
    };
    // Example: opening 100, purchases 500 and purchase returns 50 make a left side of 550; sales
    // 700, closing 80 and sale returns 20 make a right side of 760. The gross of 210 goes on the
    // left, and both totals read 760.
    const double gross = a.gross();
    std::vector<Line> lines;
    lines.push_back(row(s("Opening Stock"), amount(a.opening), s("Sale Values"), amount(a.books.sale)));
    lines.push_back(row(s("Purchase Ret Values(-)"), amount(a.books.purchaseReturn), s("Sale Return Values(-)"),
                        amount(a.books.saleReturn)));
    lines.push_back(row(s("Purchase Values"), amount(a.books.purchase), s("Closing Values"), amount(a.closing)));
    lines.push_back(row(s("Total Values"), amount(a.left()), s("Total Values"), amount(a.right())));
    // A result of 0 is a loss.
    lines.push_back(gross > 0 ? row(s("Gross Profit"), amount(gross), {}, {}) : row({}, {}, s("Gross Loss"), amount(gross)));
    QStringList totals(d.cols, QString());
    totals[1] = s("Total");
    totals[2] = amount(a.left() + gross);
    totals[3] = s("Total");
    totals[4] = amount(a.right());
    return std::make_shared<Fill>(std::move(d), std::move(lines), totals);
}

// One entry a grid row, in the order tradingFill adds them: opening stock and sales, the returns
// in red, purchases and closing stock, the total values.
std::vector<platform::CellStyle> tradingLooks() {
    const platform::CellStyle green{platform::rgb(100, 255, 100), std::nullopt, std::nullopt, 0};
    const platform::CellStyle red{platform::rgb(255, 100, 100), std::nullopt, std::nullopt, 0};
    const platform::CellStyle total{platform::rgb(100, 255, 255), true, true, 0};
    return {green, red, green, total};
}

TextLayout tradingLayout() {
    TextLayout l;
    l.title = s("Purchase &  Sale Report");
    l.centreWidth = 97;
    l.rule.width = 79;
    l.trim = Trim::None;
    l.line.cells = {{.column = 1, .width = 25},
                    {.column = 2, .width = 15, .right = true},
                    literal(s(" "), 1),
                    {.column = 3, .cut = 25, .width = 26},
                    {.column = 4, .width = 11, .right = true},
                    {.column = 5, .width = 10, .right = true},
                    {.column = 6, .width = 12, .right = true}};
    return l;
}

}  // namespace reports::profit
