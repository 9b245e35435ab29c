#include "reports/stock/movement.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/linekinds.h"
#include "platform/literals.h"
#include "posting/stock.h"

using platform::Connection;

namespace reports::stock {

namespace {

using platform::literals::s;
using platform::literals::num;
using platform::literals::text;
QString plain(double v) { return AccLib::PlainNumber(v); }
QString money(double v) { return AccLib::FixedNumber(v, 2); }

// The grid's quantity columns: each shows the quantity of the period's lines whose kind counts in
// it (documents/linekinds.h). The inward ones but the adjustments make the total quantity. A new
// column is one entry here beside its place in the definition below (and in the report's page
// print); the closing does not read this list.
struct Quantity {
    documents::StockColumn column = documents::StockColumn::None;
    int grid = -1;
    bool inTotal = false;
};
constexpr Quantity kQuantities[] = {
    {.column = documents::StockColumn::SaleReturn, .grid = 6, .inTotal = true},
    {.column = documents::StockColumn::Purchase, .grid = 7, .inTotal = true},
    {.column = documents::StockColumn::Adjustment, .grid = 19, .inTotal = false},
    {.column = documents::StockColumn::ProformaPurchase, .grid = 8, .inTotal = true},
    {.column = documents::StockColumn::BranchIn, .grid = 9, .inTotal = true},
    {.column = documents::StockColumn::Sale, .grid = 13, .inTotal = false},
    {.column = documents::StockColumn::PurchaseReturn, .grid = 16, .inTotal = false},
    {.column = documents::StockColumn::ProformaSale, .grid = 17, .inTotal = false},
    {.column = documents::StockColumn::BranchOut, .grid = 18, .inTotal = false},
};
constexpr int kSaleColumn = 13;

QString lettersOf(documents::StockColumn column) {
    return documents::lineKindLetters([column](const documents::LineKind& k) { return k.movesStock() && k.column == column; });
}

// A kind of line that moves stock, as the period's pass sums it: its quantity goes into its
// column where the grid shows one (-1: none), and into the closing by its direction, whatever
// column it counts in. The kinds of the shown columns come first, in the columns' order, then the
// others in the table's, so that the figures add up in one order.
struct PeriodKind {
    char letter = 0;
    double sign = 0;  // +1 in, -1 out
    int grid = -1;
    bool inTotal = false;
};
std::vector<PeriodKind> periodKinds() {
    std::vector<PeriodKind> out;
    const auto add = [&out](const documents::LineKind& k, int grid, bool inTotal) {
        out.push_back({.letter = k.letter,
                       .sign = k.stock == documents::StockDirection::In ? 1.0 : -1.0,
                       .grid = grid,
                       .inTotal = inTotal});
    };
    for (const Quantity& q : kQuantities)
        for (const documents::LineKind& k : documents::lineKindTable())
            if (k.movesStock() && k.column == q.column) add(k, q.grid, q.inTotal);
    for (const documents::LineKind& k : documents::lineKindTable()) {
        const bool shown = std::any_of(std::begin(kQuantities), std::end(kQuantities),
                                       [&k](const Quantity& q) { return q.column == k.column; });
        if (k.movesStock() && !shown) add(k, -1, false);
    }
    return out;
}

// The quantity of one kind among the period's lines.
QString inPeriod(const platform::Dialect& d, const PeriodKind& k, int i) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(s.Qnty,0) + COALESCE(s.Free,0) END) AS Q%2")
        .arg(d.letterIn(s("s.Rec_Type"), QString(QLatin1Char(k.letter))))
        .arg(i);
}

// The columns the totals row sums.
constexpr int kTotalled[] = {5, 6, 7, 8, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20, 22};

}  // namespace

Definition movementDefinition() {
    constexpr int L = platform::flex::LeftCenter;
    Definition d;
    d.caption = s("Stock Report");
    d.cols = 23;
    d.columns = {{0, {QString(), 1}},         {1, {s("PRODUCT CODE"), 1200, L}}, {2, {s("PRODUCT NAME"), 4200, L}},
                 {3, {s("CATEGORY"), 2000, L}}, {4, {s("COMPANY"), 2000, L}},     {5, {s("OPQTY"), 1200}},
                 {6, {s("SALE RETURN"), 1200}}, {7, {s("PURCHASE"), 1200}},       {8, {s("PERFORMA PUR"), 1200}},
                 {9, {s("GODOWN IN"), 1200}},   {10, {s("TOTAL QTY"), 1200}},     {11, {s("RATE")}},
                 {12, {s("VALUES")}},           {13, {s("SALE"), 1200}},          {14, {s("RATE"), 1200}},
                 {15, {s("VALUE"), 1200}},      {16, {s("PUR. RETURN"), 1200}},   {17, {s("PERFORMA SALE"), 1200}},
                 {18, {s("GODOWN OUT"), 1200}}, {19, {s("STOCK ADJ."), 1200}},    {20, {s("CLOSING"), 1200}},
                 {21, {s("RATE")}},             {22, {s("TOTAL VALUE"), 1600}}};
    for (int column : kTotalled) d.totals.push_back({column, TotalOf::ShownTexts, Format::Plain});
    d.sumsWithoutLines = false;
    d.totalsStyle.back = platform::rgb(255, 255, 100);
    d.totalsStyle.bold = true;
    d.totalsStyle.size = 10;
    d.styleTo = 22;
    return d;
}

bool movementGreen(int column) { return (column >= 10 && column <= 12) || column == 14 || column == 15; }

MovementReport Stock_Detail(Connection& c, const MovementQuery& q) {
    c.ensureOpen();
    const QDate first = AccLib::DbDate(q.from), after = AccLib::DbDate(q.upto.addDays(1));
    const platform::Dialect& d = c.dialect();
    const QString lineKey = d.wholeTableKey(s("s.ICode")), batchKey = d.wholeTableKey(s("ICode")),
                  itemKey = d.wholeTableKey(s("p.ICode"));
    // Each item's figures in three grouped passes, met by the item's code on keys the engine
    // compares cheaply: its batches' rates and opening stock, the opening by the stock rule and
    // the average rates over all its lines (read from the item key's index alone), and each
    // kind's quantity within the period over the period's lines only.
    const QString batches = s("SELECT ") + batchKey +
                            s(" AS K, AVG(PRate) AS BPRATE, AVG(SRate) AS BSRATE, SUM(COALESCE(OpQty,0)) AS OPQ FROM BATCH GROUP BY ") +
                            batchKey;
    const QString kind = s("s.Rec_Type");
    const QString opening = s("SELECT ") + lineKey + s(" AS K, SUM(CASE WHEN s.VDate < ? THEN ") + modTime::stockMove(d, s("s")) +
                            s(" END) AS BEFORE, AVG(CASE WHEN ") + d.letterIn(kind, lettersOf(documents::StockColumn::Purchase)) +
                            s(" THEN COALESCE(s.Rate,0) END) AS AVGRATE, AVG(CASE WHEN ") +
                            d.letterIn(kind, lettersOf(documents::StockColumn::Sale)) +
                            s(" THEN COALESCE(s.Rate,0) END) AS AVGSRATE FROM SLD s GROUP BY ") + lineKey;
    const std::vector<PeriodKind> kinds = periodKinds();
    const int kindCount = int(kinds.size());
    QStringList sums, quantities;
    for (int i = 0; i < kindCount; ++i) {
        sums << inPeriod(d, kinds[size_t(i)], i);
        quantities << QStringLiteral("w.Q%1").arg(i);
    }
    const QString period = s("SELECT ") + lineKey + s(" AS K, ") + sums.join(s(", ")) +
                           s(" FROM SLD s WHERE s.VDate >= ? AND s.VDate < ? GROUP BY ") + lineKey;
    platform::Params p{first, first, after};
    QString sql = s("SELECT p.ICode, p.IName, p.IGroup, p.Company, p.PRate AS PR, b.BPRATE, b.BSRATE, b.OPQ, m.BEFORE, m.AVGRATE, "
                    "m.AVGSRATE, ") +
                  quantities.join(s(", ")) + s(" FROM PRODUCT p LEFT JOIN (") + batches + s(") b ON b.K = ") + itemKey +
                  s(" LEFT JOIN (") + opening + s(") m ON m.K = ") + itemKey + s(" LEFT JOIN (") + period + s(") w ON w.K = ") +
                  itemKey;
    if (!q.filter.isEmpty()) {
        QStringList ors;
        for (const char* col : {"p.IName", "p.IGroup", "p.Company"}) {
            const platform::Condition part = d.startsWithText(s(col), q.filter);
            ors << part.sql;
            p.insert(p.end(), part.params.begin(), part.params.end());
        }
        sql += s(" WHERE ") + ors.join(s(" OR "));
    }
    sql += s(" ORDER BY ") + d.wholeTableKey(s("p.IName")) + s(", ") + itemKey;

    std::vector<Line> lines;
    MovementReport out;
    out.products = platform::scalar(c, s("SELECT COUNT(*) FROM PRODUCT")).toInt();
    platform::Query query(c, sql, p);
    query.exec();
    while (query.next()) {
        // By position, in the select list's order: a name looked up per cell costs more than the row.
        auto v = [&](int i) { return query.value(i); };
        constexpr int kFirstQuantity = 11;
        const double opn = num(v(7)) + num(v(8));
        const double pr = num(v(4)), bprate = num(v(5)), bsrate = num(v(6));
        const double avgrate = num(v(9)), avgsrate = num(v(10));
        double figure[23] = {};  // by grid column
        double total = opn, added = opn, taken = 0;
        for (int i = 0; i < kindCount; ++i) {
            const PeriodKind& k = kinds[size_t(i)];
            const double qty = num(v(kFirstQuantity + i));
            if (k.grid >= 0) figure[k.grid] += qty;
            if (k.inTotal) total += qty;
            if (k.sign > 0) added += qty;
            else taken += qty;
        }
        const double closing = added - taken, sqty = figure[kSaleColumn];
        double inward, sale;
        if (q.rate == MovementRate::Purchase) {
            inward = bprate != 0 ? bprate : pr;
            sale = bsrate != 0 ? bsrate : avgsrate;
        } else {
            inward = avgrate != 0 ? avgrate : pr;
            sale = avgsrate != 0 ? avgsrate : bsrate;
        }
        const QString inRate = money(inward), saleRate = money(sale);
        // The values multiply the texts shown, so each uses the rate as it reads with two decimals.
        const double inShown = AccLib::ReadNumber(inRate), saleShown = AccLib::ReadNumber(saleRate);
        const double inValue = total * inShown, saleValue = sqty * saleShown, closingValue = closing * inShown;
        figure[5] = opn, figure[10] = total, figure[12] = inValue, figure[15] = saleValue, figure[20] = closing;
        figure[22] = closingValue;
        Line line;
        line.cells = {QString(), text(v(0)), text(v(1)), text(v(2)), text(v(3)), plain(opn)};
        for (int col = 6; col < 23; ++col) line.cells << plain(figure[col]);
        line.cells[11] = line.cells[21] = inRate;
        line.cells[12] = money(inValue);
        line.cells[14] = saleRate;
        line.cells[15] = money(saleValue);
        line.cells[22] = money(closingValue);
        // The totals add the figures as the cells show them: a whole one reads back as itself.
        for (int column : kTotalled) line.values[column] = AccLib::ShownValue(figure[column], line.cells[column]);
        lines.push_back(std::move(line));
    }
    out.fill = std::make_shared<Fill>(movementDefinition(), std::move(lines));
    return out;
}

}  // namespace reports::stock
