#include "reports/profit/valuation.h"

#include "core/accvalues.h"
#include "posting/stock.h"

using platform::Condition;
using platform::Connection;

namespace reports::profit {

namespace {

double number(Connection& c, const QString& sql, const platform::Params& p = {}) {
    return AccLib::NullToNum(platform::scalar(c, sql, p));
}

// What the lines of batches without a number (matched by the empty number) moved up to the day,
// at those batches' rates: the current stock leaves these lines out.
double unnumberedBatches(Connection& c, const QDate& lastDay) {
    const Condition counted = modTime::stockLinesOnOrBefore(lastDay);
    return number(c,
                  QStringLiteral("SELECT SUM((%1) * COALESCE(b.PRate,0)) FROM BATCH b JOIN SLD s ON s.ICode = b.ICode AND s.BhNo = '' "
                                 "WHERE b.Bhno IS NULL AND %2")
                      .arg(modTime::stockMove(c.dialect()), counted.sql),
                  counted.params);
}

}  // namespace

double stockValue(Connection& c, const StockDate& at, const Progress& progress) {
    c.ensureOpen();
    constexpr int kSteps = 3;
    auto step = [&](int n) {
        if (progress) progress(n, kSteps);
    };
    const QDate lastDay = at.lastCountedDay();
    // One read of the three, so that a save at another counter between them counts in none or all.
    platform::Transaction tx(c, platform::Transaction::Mode::Read);
    double value = number(c, QStringLiteral("SELECT SUM(COALESCE(b.PRate,0) * CASE WHEN b.Bhno IS NULL THEN COALESCE(b.OpQty,0) "
                                            "ELSE COALESCE(b.CurQty,0) END) FROM BATCH b"));
    step(1);
    const Condition later = modTime::stockLinesAfter(lastDay);
    value -= number(c,
                    QStringLiteral("SELECT SUM((%1) * COALESCE(b.PRate,0)) FROM SLD s JOIN BATCH b ON b.ICode = s.ICode AND "
                                   "b.Bhno = s.BhNo WHERE %2")
                        .arg(modTime::stockMove(c.dialect()), later.sql),
                    later.params);
    step(2);
    value += unnumberedBatches(c, lastDay);
    step(3);
    tx.commit();
    return value;
}

double stockValueFromLines(Connection& c, const StockDate& at) {
    c.ensureOpen();
    const QDate lastDay = at.lastCountedDay();
    const Condition counted = modTime::stockLinesOnOrBefore(lastDay);
    platform::Params p = counted.params;
    return number(c,
                  QStringLiteral("SELECT SUM(COALESCE(b.PRate,0) * (COALESCE(b.OpQty,0) + COALESCE((SELECT SUM(%1) FROM SLD s "
                                 "WHERE s.ICode = b.ICode AND s.BhNo = COALESCE(b.Bhno, '') AND %2), 0))) FROM BATCH b")
                      .arg(modTime::stockMove(c.dialect()), counted.sql),
                  p);
}

}  // namespace reports::profit
