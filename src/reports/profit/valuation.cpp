#include "reports/profit/valuation.h"

#include <algorithm>

#include "core/accvalues.h"
#include "platform/literals.h"
#include "posting/stock.h"

using platform::Condition;
using platform::Connection;
using platform::Params;

namespace reports::profit {

namespace {

using platform::literals::s;

// The kinds the stock rule counts, quoted.
QString stockKinds() {
    QStringList q;
    for (const QString& k : modTime::stockInKinds() + modTime::stockOutKinds()) q << QStringLiteral("'%1'").arg(k);
    return q.join(QLatin1Char(','));
}

}  // namespace

std::vector<double> stockValues(Connection& c, const std::vector<StockDate>& at, const Progress& progress) {
    std::vector<double> values(at.size(), 0.0);
    if (at.empty()) return values;
    c.ensureOpen();
    constexpr int kSteps = 2;
    auto step = [&](int n) {
        if (progress) progress(n, kSteps);
    };
    const QString move = modTime::stockMove(c.dialect());
    const QString kinds = stockKinds();
    // One read of both passes, so that a save at another counter between them counts in both or
    // neither; a pass over whole tables on the server.
    platform::Transaction tx(c, platform::Transaction::Mode::Read);
    for (const QString& setting : c.dialect().wholeTablePassSettings()) platform::execute(c, setting);

    // The batches: their current stock at today's rate; a batch without a number, which the
    // current stock gives none of its lines, its opening stock and the lines of the empty number
    // up to the day.
    QStringList sums;
    Params p;
    QString statement;
    if (c.dialect().hashesWholeTables()) {
        // The batches in one parallel pass without a subquery per row, beside the few batches
        // without a number joined to the lines of the empty number; the two added in the
        // statement, in the server's exact money type, so that each value is the sum it was.
        QStringList own, empty, both;
        for (size_t i = 0; i < at.size(); ++i) {
            own << QStringLiteral("SUM(COALESCE(b.PRate,0) * CASE WHEN b.Bhno IS NULL THEN COALESCE(b.OpQty,0) "
                                  "ELSE COALESCE(b.CurQty,0) END) AS V%1")
                       .arg(i);
            empty << QStringLiteral("SUM(CASE WHEN s.VDate < ? THEN COALESCE(b.PRate,0) * (%1) END) AS E%2").arg(move).arg(i);
            both << QStringLiteral("o.V%1 + COALESCE(e.E%1, 0)").arg(i);
            p.push_back(QVariant(at[i].lastCountedDay().addDays(1)));
        }
        statement = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM BATCH b) o CROSS JOIN (SELECT %3 FROM BATCH b JOIN SLD s "
                                   "ON s.ICode = b.ICode AND s.BhNo = '' WHERE b.Bhno IS NULL AND s.Rec_Type IN (%4)) e")
                        .arg(both.join(s(", ")), own.join(s(", ")), empty.join(s(", ")), kinds);
    } else {
        for (const StockDate& d : at) {
            sums << QStringLiteral("SUM(COALESCE(b.PRate,0) * CASE WHEN b.Bhno IS NULL THEN COALESCE(b.OpQty,0) + COALESCE((SELECT SUM(%1) "
                                   "FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = '' AND s.Rec_Type IN (%2) AND s.VDate < ?), 0) "
                                   "ELSE COALESCE(b.CurQty,0) END)")
                        .arg(move, kinds);
            p.push_back(QVariant(d.lastCountedDay().addDays(1)));
        }
        statement = s("SELECT ") + sums.join(s(", ")) + s(" FROM BATCH b");
    }
    const std::vector<platform::ResultRow> batches = platform::selectValues(c, statement, p);
    for (size_t i = 0; i < at.size() && !batches.empty(); ++i) values[i] = AccLib::NullToNum(batches.front().value(int(i)));
    step(1);

    // Less what the lines after each day moved, in one pass over the lines after the earliest:
    // the dated ones by the kind and date key, then the undated ones (in the current stock only).
    QDate earliest = at.front().lastCountedDay();
    for (const StockDate& d : at) earliest = std::min(earliest, d.lastCountedDay());
    QStringList later;
    Params lp;
    for (const StockDate& d : at) {
        later << QStringLiteral("SUM(CASE WHEN s.VDate >= ? THEN (%1) * COALESCE(b.PRate,0) END)").arg(move);
        lp.push_back(QVariant(d.lastCountedDay().addDays(1)));
    }
    lp.push_back(QVariant(earliest.addDays(1)));
    const QString join = s(" FROM SLD s JOIN BATCH b ON b.ICode = s.ICode AND b.Bhno = s.BhNo WHERE s.Rec_Type IN (") + kinds;
    const std::vector<platform::ResultRow> moved =
        platform::selectValues(c, s("SELECT ") + later.join(s(", ")) + join + s(") AND s.VDate >= ?"), lp);
    const double undated = AccLib::NullToNum(
        platform::scalar(c, QStringLiteral("SELECT SUM((%1) * COALESCE(b.PRate,0))").arg(move) + join + s(") AND s.VDate IS NULL")));
    for (size_t i = 0; i < at.size(); ++i)
        values[i] -= (moved.empty() ? 0.0 : AccLib::NullToNum(moved.front().value(int(i)))) + undated;
    step(2);
    tx.commit();
    return values;
}

double stockValue(Connection& c, const StockDate& at, const Progress& progress) { return stockValues(c, {at}, progress).front(); }

double stockValueFromLines(Connection& c, const StockDate& at) {
    c.ensureOpen();
    const QDate lastDay = at.lastCountedDay();
    const Condition counted = modTime::stockLinesOnOrBefore(lastDay);
    return AccLib::NullToNum(platform::scalar(
        c,
        QStringLiteral("SELECT SUM(COALESCE(b.PRate,0) * (COALESCE(b.OpQty,0) + COALESCE((SELECT SUM(%1) FROM SLD s "
                       "WHERE s.ICode = b.ICode AND s.BhNo = COALESCE(b.Bhno, '') AND %2), 0))) FROM BATCH b")
            .arg(modTime::stockMove(c.dialect()), counted.sql),
        counted.params));
}

}  // namespace reports::profit
