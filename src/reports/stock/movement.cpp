#include "reports/stock/movement.h"

#include <iterator>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "posting/stock.h"

using platform::Connection;

namespace reports::stock {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }
double num(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }
QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
QString plain(double v) { return AccLib::PlainNumber(v); }
QString money(double v) { return AccLib::FixedNumber(v, 2); }

// The quantity of one kind among the period's lines.
QString inPeriod(const platform::Dialect& d, const char* kind) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(s.Qnty,0) + COALESCE(s.Free,0) END) AS %2")
        .arg(d.letterIn(s("s.Rec_Type"), QLatin1String(kind)), QStringLiteral("Q") + QLatin1String(kind));
}

const char* const kKinds[] = {"S", "P", "R", "K", "A", "M", "X", "Y", "L"};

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
                            s(" END) AS BEFORE, AVG(CASE WHEN ") + d.letterIn(kind, s("P")) +
                            s(" THEN COALESCE(s.Rate,0) END) AS AVGRATE, AVG(CASE WHEN ") + d.letterIn(kind, s("S")) +
                            s(" THEN COALESCE(s.Rate,0) END) AS AVGSRATE FROM SLD s GROUP BY ") + lineKey;
    QStringList sums;
    for (const char* k : kKinds) sums << inPeriod(d, k);
    const QString period = s("SELECT ") + lineKey + s(" AS K, ") + sums.join(s(", ")) +
                           s(" FROM SLD s WHERE s.VDate >= ? AND s.VDate < ? GROUP BY ") + lineKey;
    platform::Params p{first, first, after};
    QString sql = s("SELECT p.ICode, p.IName, p.IGroup, p.Company, p.PRate AS PR, b.BPRATE, b.BSRATE, b.OPQ, w.QS, w.QP, w.QR, "
                    "w.QK, w.QA, w.QM, w.QX, w.QY, w.QL, m.BEFORE, m.AVGRATE, m.AVGSRATE FROM PRODUCT p LEFT JOIN (") +
                  batches + s(") b ON b.K = ") + itemKey + s(" LEFT JOIN (") + opening + s(") m ON m.K = ") + itemKey +
                  s(" LEFT JOIN (") + period + s(") w ON w.K = ") + itemKey;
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
        const double sqty = num(v(8)), pqty = num(v(9)), prqty = num(v(10)), krqty = num(v(11)), adj = num(v(12)),
                     cmemo = num(v(13)), xqty = num(v(14)), yqty = num(v(15)), clqty = num(v(16));
        const double opn = num(v(7)) + num(v(17));
        const double pr = num(v(4)), bprate = num(v(5)), bsrate = num(v(6));
        const double avgrate = num(v(18)), avgsrate = num(v(19));
        double inward, sale;
        if (q.rate == MovementRate::Purchase) {
            inward = bprate != 0 ? bprate : pr;
            sale = bsrate != 0 ? bsrate : avgsrate;
        } else {
            inward = avgrate != 0 ? avgrate : pr;
            sale = avgsrate != 0 ? avgsrate : bsrate;
        }
        const double total = opn + clqty + pqty + krqty + xqty;
        const double closing = opn + clqty + pqty + adj + krqty + xqty - (sqty + prqty + cmemo + yqty);
        const QString inRate = money(inward), saleRate = money(sale);
        // The values multiply the texts shown, so each uses the rate as it reads with two decimals.
        const double inShown = AccLib::ReadNumber(inRate), saleShown = AccLib::ReadNumber(saleRate);
        const double inValue = total * inShown, saleValue = sqty * saleShown, closingValue = closing * inShown;
        Line line;
        line.cells = {QString(), text(v(0)), text(v(1)), text(v(2)), text(v(3)),
                      plain(opn), plain(clqty), plain(pqty), plain(krqty), plain(xqty), plain(total), inRate,
                      money(inValue), plain(sqty), saleRate, money(saleValue), plain(prqty),
                      plain(cmemo), plain(yqty), plain(adj), plain(closing), inRate, money(closingValue)};
        // The totals add the figures as the cells show them: a whole one reads back as itself.
        const double figures[] = {opn, clqty, pqty, krqty, xqty, total, inValue, sqty, saleValue, prqty, cmemo, yqty, adj, closing,
                                  closingValue};
        for (size_t i = 0; i < std::size(kTotalled); ++i)
            line.values[kTotalled[i]] = AccLib::ShownValue(figures[i], line.cells[kTotalled[i]]);
        lines.push_back(std::move(line));
    }
    out.fill = std::make_shared<Fill>(movementDefinition(), std::move(lines));
    return out;
}

}  // namespace reports::stock
