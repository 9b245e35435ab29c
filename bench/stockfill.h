#pragma once
// The counter-scale stock company that the report benchmarks fill: products I1.., batches B1..
// (batch k of item k % items + 1, opening stock 5), lines spread over the last year (purchases,
// sales, returns) on batch (i - 1) % batches + 1, and the item LEDGER whose one batch has
// `ledger` lines in the financial year. With `styles` the batches also carry a colour, a size,
// an expiry date (dd/MM/yyyy, spread over two years), a party and an entry, and each line its
// batch's colour and size, its amount, name and barcode.
#include <QString>

#include "platform/db.h"

namespace benchfill {

struct Scale {
    int items, batches, lines, ledger;
};
inline constexpr Scale kScales[] = {{1000, 10000, 10000, 1000}, {100000, 1000000, 1000000, 10000}};
inline constexpr int kBills = 100000;

// The rows i = 1 to ? of a fill statement, and a date so many days (an expression) before the
// last day of the lines, 15 December 2026.
inline QString numbers(bool server) {
    return server ? QStringLiteral("WITH n(i) AS (SELECT generate_series(1, ?)) ")
                  : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
}
inline QString daysBefore(bool server, const QString& days) {
    return server ? QStringLiteral("(DATE '2026-12-15' - CAST(%1 AS INTEGER))").arg(days)
                  : QStringLiteral("date('2026-12-15', '-' || (%1) || ' days')").arg(days);
}

inline void fill(platform::Connection& c, const Scale& n, bool server, bool styles = false) {
    platform::Transaction tx(c);
    const QString series = numbers(server);
    auto daysBack = [&](const QString& days) { return daysBefore(server, days); };
    // Two-digit text of a whole number below 100.
    auto two = [](const QString& v) { return QStringLiteral("SUBSTR(CAST(100 + (%1) AS TEXT), 2, 2)").arg(v); };
    platform::execute(c, series + QStringLiteral("INSERT INTO PRODUCT (Icode, IName, LotNo, IGroup, PRate, CurQty) "
                                                 "SELECT 'I' || i, 'ITEM ' || (i * 7919 % %1) || ' ' || i, CAST(80000000 + i AS TEXT), "
                                                 "'G' || (i % 20), 10, 0 FROM n").arg(n.items),
                      {n.items});
    if (styles)
        platform::execute(c, series + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty, Colour, "
                                                     "SSize, Exp, PCode, BillNo) "
                                                     "SELECT 'I' || (i % %1 + 1), 'B' || i, 'ITEM ' || (i % %1 + 1), CAST(90000000 + i AS TEXT), "
                                                     "100, 10, 5, 5, 'C' || (i % 4), 'S' || (i % 3), "
                                                     "%2 || '/' || %3 || '/' || CAST(2026 + i % 2 AS TEXT), 'P' || (i % 500), 'E' || i FROM n")
                                         .arg(n.items)
                                         .arg(two(QStringLiteral("i % 28 + 1")), two(QStringLiteral("i % 12 + 1"))),
                          {n.batches});
    else
        platform::execute(c, series + QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                                                     "SELECT 'I' || (i % %1 + 1), 'B' || i, 'ITEM', CAST(90000000 + i AS TEXT), 100, 10, 5, 5 FROM n")
                                         .arg(n.items),
                          {n.batches});
    const QString kind = QStringLiteral("CASE i % 5 WHEN 0 THEN 'P' WHEN 1 THEN 'P' WHEN 3 THEN 'R' ELSE 'S' END");
    const QString batchOf = QStringLiteral("((i - 1) % %1 + 1)").arg(n.batches);
    if (styles)
        platform::execute(c, series + QStringLiteral("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, VDate, AcName, "
                                                     "IName, LotNo, Colour, SSize) "
                                                     "SELECT 'S' || (i % %1), 'I' || (%2 % %3 + 1), 'B' || %2, %4, 1 + i % 3, 0, 10, "
                                                     "10 * (1 + i % 3), %5, 'CASH', 'ITEM ' || (%2 % %3 + 1), CAST(90000000 + %2 AS TEXT), "
                                                     "'C' || (%2 % 4), 'S' || (%2 % 3) FROM n")
                                          .arg(kBills)
                                          .arg(batchOf)
                                          .arg(n.items)
                                          .arg(kind, daysBack(QStringLiteral("i % 365"))),
                          {n.lines});
    else
        platform::execute(c, series + QStringLiteral("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, VDate, AcName) "
                                                     "SELECT 'S' || (i % %1), 'I' || (((i - 1) % %2 + 1) % %3 + 1), 'B' || ((i - 1) % %2 + 1), "
                                                     "CASE i % 5 WHEN 0 THEN 'P' WHEN 1 THEN 'P' WHEN 3 THEN 'R' ELSE 'S' END, "
                                                     "1 + i % 3, 0, 10, %4, 'CASH' FROM n")
                                          .arg(kBills)
                                          .arg(n.batches)
                                          .arg(n.items)
                                          .arg(daysBack(QStringLiteral("i % 365"))),
                          {n.lines});
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, LotNo, IGroup, PRate, CurQty) "
                                        "VALUES ('LEDGER', 'LEDGER ITEM', '70000000', 'G1', 10, 0)"));
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty) "
                                        "VALUES ('LEDGER', 'LB', 'LEDGER ITEM', '70000001', 100, 10, 50, 50)"));
    platform::execute(c, series + QStringLiteral("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, VDate, AcName) "
                                                 "SELECT 'L' || i, 'LEDGER', 'LB', CASE i % 2 WHEN 0 THEN 'P' ELSE 'S' END, 1, 0, 10, %1, "
                                                 "'CASH' FROM n")
                                      .arg(daysBack(QStringLiteral("i % 250"))),
                      {n.ledger});
    tx.commit();
    c.dialect().gatherStatistics(c);
}

}  // namespace benchfill
