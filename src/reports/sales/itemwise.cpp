/*
 * Builds the SQL for item totals, monthly sums and document lines from SLD, and shapes the results
 * into grid fills. The book decides the kind of line and, for an item's sums and lines, the rate
 * and amount columns. itemWiseTotals hands its reader to the fill, which turns rows into lines
 * through a callback; the other queries read everything into vectors first, which itemMonthlyFill,
 * itemChartFigures and linesFill then format. Values are bound by position, so parameters must
 * stand in the order of the question marks in the statement.
 */
#include "reports/sales/itemwise.h"

#include <map>

#include "core/accvalues.h"
#include "platform/rows.h"
#include "platform/gridlayout.h"
#include "reports/sales/rowreader.h"

namespace reports::sales {

namespace {

// Keeps a null apart from zero: a null sum leaves its cell empty, where NullToNum alone would give
// a number.
std::optional<double> figure(const QVariant& v) {
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<double>(AccLib::NullToNum(v));
}

// The head's values come first because their question marks do: ICode and Rec_Type stand before
// the period's condition in the statements that use this.
platform::Params joined(platform::Params head, const platform::Params& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

// Typed "A%B" is bound as "A%B%", so the typed sign matches any run of characters and the added
// one leaves the end open.
platform::Condition namePrefix(const platform::Connection& c, const QString& column, const QString& typed) {
    if (typed.contains(QLatin1Char('%')) || typed.contains(QLatin1Char('_')))
        return {column + QStringLiteral(" LIKE ?"), {typed + QLatin1Char('%')}};
    return c.dialect().startsWithText(column, typed);
}

std::shared_ptr<Fill> itemWiseTotals(platform::Connection& c, Book book, const QString& filter) {
    Definition d;
    d.caption = itemWiseCaption(book);
    d.cols = 12;
    d.columns[1] = {QStringLiteral("Item Code"), 1800, platform::flex::LeftCenter};
    d.columns[2] = {QStringLiteral("Item Name"), 7500, platform::flex::LeftCenter};
    d.columns[3] = {book == Book::Sale ? QStringLiteral("Sale Qty") : QStringLiteral("Purchase Qty"), 2700, platform::flex::CenterTop};
    // The label goes in the name column, beside the quantity column that is totalled.
    d.labelColumn = 2;
    d.label = QStringLiteral("Total :");
    d.totals = {{3, TotalOf::Values, Format::Whole}};
    d.totalsStyle.back = platform::rgb(255, 255, 255);
    d.styleFrom = 1;
    d.styleTo = 3;
    // Every line of the kind over every date: the kind as a worked-out value and the groups on
    // the whole-table keys of code and name (one spelling of each shown).
    const platform::Dialect& dl = c.dialect();
    QString where = dl.letterIn(QStringLiteral("Rec_Type"), lineKind(book));
    platform::Params p;
    // Trimming serves this test alone; the filter itself is passed on untrimmed, so a leading
    // blank in " ab" is part of the prefix.
    if (!filter.trimmed().isEmpty()) {
        const platform::Condition name = namePrefix(c, QStringLiteral("IName"), filter);
        where += QStringLiteral(" AND ") + name.sql;
        // The only bound values of the statement: the kind is already written into the SQL text,
        // and without a filter the list stays empty.
        p = name.params;
    }
    const QString code = dl.wholeTableKey(QStringLiteral("ICode")), name = dl.wholeTableKey(QStringLiteral("IName"));
    auto reader = std::make_unique<RowReader>(
        c,
        QStringLiteral("SELECT MIN(ICode) AS ItemCode, MIN(IName) AS ItemName, SUM(Qnty) AS Qty FROM SLD WHERE %1 GROUP BY %2, %3 "
                       "ORDER BY %3, %2")
            .arg(where, code, name),
        p, 3);
    // Positions are looked up while the reader is still held here, as the next call moves it into
    // the fill.
    const auto [itemCode, itemName, qty] = reader->positions("ItemCode", "ItemName", "Qty");
    // The callback may run after this function has returned, so it carries the count and the
    // positions by value and refers to nothing local.
    const int cols = d.cols;
    return readerFill(std::move(d), std::move(reader), [cols, itemCode, itemName, qty](RowReader& r) {
        Line l;
        l.cells = QStringList(cols, QString());
        l.cells[1] = r.text(itemCode);
        l.cells[2] = r.text(itemName);
        l.cells[3] = r.plain(qty);
        // The cell holds the text shown and the value feeds the total; a null quantity adds 0.
        l.values[3] = r.numberOr0(qty);
        return l;
    });
}

// The statement returns months that have lines, in no set order; the second loop puts them in
// financial order and adds the rest. With lines in April and January alone, entry 0 is April,
// entry 9 is January and the others hold no figures.
std::vector<ItemMonth> itemMonthly(platform::Connection& c, Book book, const QString& icode, const QDate& yearStart) {
    const platform::Condition year = periodCondition(QStringLiteral("VDate"), financialYear(yearStart));
    const QString month = c.dialect().monthOf(QStringLiteral("VDate"));
    // Must name the same columns as amountOf, or a month's sum would differ from the lines it
    // opens.
    const QString amount = book == Book::Sale ? QStringLiteral("NetSAmt") : QStringLiteral("Total");
    std::map<int, ItemMonth> byMonth;
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        c,
        QStringLiteral("SELECT %1 AS MonthNo, SUM(Qnty) AS SumQty, SUM(%2) AS SumAmount FROM SLD WHERE ICode = ? AND Rec_Type = ? "
                       "AND %3 GROUP BY %1")
            .arg(month, amount, year.sql),
        joined({icode, lineKind(book)}, year.params));
    const auto [monthNo, sumQty, sumAmount] = platform::columnPositions(rows, "MonthNo", "SumQty", "SumAmount");
    for (const platform::ResultRow& r : rows) {
        const int m = r.value(monthNo).toInt();
        // Grouping by month gives one row for each, so no entry is overwritten.
        byMonth[m] = {m, figure(r.value(sumQty)), figure(r.value(sumAmount))};
    }
    std::vector<ItemMonth> out;
    for (int m : financialMonthOrder()) {
        const auto it = byMonth.find(m);
        out.push_back(it == byMonth.end() ? ItemMonth{m, std::nullopt, std::nullopt} : it->second);
    }
    return out;
}

// A month without figures keeps its row, with empty cells and nothing added to the totals.
std::shared_ptr<Fill> itemMonthlyFill(const std::vector<ItemMonth>& months) {
    Definition d;
    d.caption = kMonthlyItemCaption;
    d.cols = 12;
    d.columns[1] = {QStringLiteral("Month"), 6050, platform::flex::LeftCenter};
    d.columns[2] = {QStringLiteral("Qty"), 3500, platform::flex::CenterTop};
    d.columns[3] = {QStringLiteral("Net Amount"), 3050, -1};
    d.labelColumn = 1;
    d.label = QStringLiteral("Total :");
    // Totals add the unrounded values: quantities 1.4 and 1.4 show as 1 and 1, while their total
    // of 2.8 shows as 3.
    d.totals = {{2, TotalOf::Values, Format::Whole}, {3, TotalOf::Values, Format::Fixed2}};
    d.totalsStyle.back = platform::rgb(255, 255, 255);
    d.styleFrom = 1;
    d.styleTo = 3;
    std::vector<Line> lines;
    for (const ItemMonth& m : months) {
        Line l;
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = AccLib::MonthName(m.month);
        if (m.qty) l.cells[2] = formatNumber(*m.qty, Format::Whole), l.values[2] = *m.qty;
        if (m.amount) l.cells[3] = formatNumber(*m.amount, Format::Fixed2), l.values[3] = *m.amount;
        lines.push_back(std::move(l));
    }
    return pagedFill(std::move(d), std::move(lines));
}

// Goes through the grid's text and back, so 2.6 is charted as 3. A month without a quantity gives
// 0 and is not skipped, which keeps the figures in step with the month labels.
std::vector<double> itemChartFigures(const std::vector<ItemMonth>& months) {
    std::vector<double> out;
    for (const ItemMonth& m : months) out.push_back(m.qty ? AccLib::ReadNumber(formatNumber(*m.qty, Format::Whole)) : 0.0);
    return out;
}

namespace {

// The rate, amount, condition and order are written into the SQL as text, so callers pass fixed
// column names there and bind values through p. The four texts go into one arg call, which
// replaces in a single pass: a percent sign inside the condition is not taken for a place marker.
std::vector<ListedLine> readLines(platform::Connection& c, const QString& rate, const QString& amount, const QString& where,
                                  const QString& order, const platform::Params& p) {
    std::vector<ListedLine> out;
    RowReader r(c, QStringLiteral("SELECT Sr, BillNo, VDate, ACNAME, Qnty, %1, %2 FROM SLD WHERE %3 ORDER BY %4").arg(rate, amount, where, order),
                p, 7);
    // The rate and amount are found by the names that were selected, so the choice of book needs
    // no second test here.
    const auto [sr, billNo, vDate, acName, qnty, rateAt, amountAt] = r.positions("Sr", "BillNo", "VDate", "ACNAME", "Qnty", rate, amount);
    // The values follow the order of ListedLine's fields. Most are strings, so two swapped by
    // mistake would still compile.
    while (r.next())
        out.push_back({r.text(sr), r.text(billNo), r.longDate(vDate), r.text(acName), r.plain(qnty), r.number(rateAt), r.number(amountAt)});
    return out;
}

QString rateOf(Book b) { return b == Book::Sale ? QStringLiteral("NetSRate") : QStringLiteral("Rate"); }
QString amountOf(Book b) { return b == Book::Sale ? QStringLiteral("NetSAmt") : QStringLiteral("Total"); }

// Shared by the month and the period lists, which differ only in the dates and the order they
// pass. Both orders end in ID, so lines with the same date or bill number keep a fixed sequence.
std::vector<ListedLine> itemLines(platform::Connection& c, Book book, const QString& icode, const Period& p, const QString& order) {
    const platform::Condition in = periodCondition(QStringLiteral("VDate"), p);
    return readLines(c, rateOf(book), amountOf(book), QStringLiteral("ICode = ? AND Rec_Type = ? AND ") + in.sql, order,
                     joined({icode, lineKind(book)}, in.params));
}

}  // namespace

std::vector<ListedLine> itemLinesOfMonth(platform::Connection& c, Book book, const QString& icode, const QDate& yearStart,
                                         int month) {
    return itemLines(c, book, icode, monthOfYear(yearStart, month), QStringLiteral("VDate, ID"));
}

std::vector<ListedLine> itemLinesOfPeriod(platform::Connection& c, Book book, const QString& icode, const Period& p) {
    return itemLines(c, book, icode, p, book == Book::Sale ? QStringLiteral("BillNo, ID") : QStringLiteral("VDate, ID"));
}

// Goes past itemLines because there is no item to match: the line kind is the first bound value
// and the dates follow.
std::vector<ListedLine> proformaLines(platform::Connection& c, Book book, const Period& p) {
    const platform::Condition in = periodCondition(QStringLiteral("VDate"), p);
    // Nothing writes NetSRate or NetSAmt on a proforma line: both books show what it holds.
    return readLines(c, QStringLiteral("Rate"), QStringLiteral("Total"), QStringLiteral("Rec_Type = ? AND ") + in.sql,
                     QStringLiteral("VDate, ID"), joined({book == Book::Sale ? QStringLiteral("M") : QStringLiteral("K")}, in.params));
}

// A found row yields the constant 1, a valid value; no row leaves the result invalid. The series
// letter here belongs to the header table and is not the kind letter of the lines.
bool proformaExists(platform::Connection& c, Book book, const QString& number) {
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM PERFORMA WHERE BillNo = ? AND Sr = ?"),
                            {number, book == Book::Sale ? QStringLiteral("S") : QStringLiteral("P")})
        .isValid();
}

// Keeps one row for each line, in the order given; frmPerformaReport counts on this to get from a
// grid row back to its line. Column 0 and those after 6 stay empty, and no values are set since
// nothing is totalled.
std::shared_ptr<Fill> linesFill(const std::vector<ListedLine>& lines, int partyWidth) {
    Definition d;
    d.cols = 12;
    d.columns = {{1, {QStringLiteral("BillNo"), 1500, -1}},        {2, {QStringLiteral("Date"), 1500, -1}},
                 {3, {QStringLiteral("Customer"), partyWidth, -1}}, {4, {QStringLiteral("Qty"), 1200, -1}},
                 {5, {QStringLiteral("Net Rate"), 1600, -1}},      {6, {QStringLiteral("Net Amount"), 1650, -1}}};
    std::vector<Line> rows;
    for (const ListedLine& l : lines) {
        Line row;
        row.cells = QStringList(d.cols, QString());
        row.cells[1] = l.number;
        row.cells[2] = l.date;
        row.cells[3] = l.party;
        row.cells[4] = l.qty;
        // A missing rate or amount leaves its cell empty, so it can be told from a stored zero,
        // which shows as 0.00.
        if (l.rate) row.cells[5] = formatNumber(*l.rate, Format::Fixed2);
        if (l.amount) row.cells[6] = formatNumber(*l.amount, Format::Fixed2);
        rows.push_back(std::move(row));
    }
    return pagedFill(std::move(d), std::move(rows));
}

}  // namespace reports::sales
