// What a transfer reads per scan, per recall and per register is answered by an index, so that it
// costs the same on a line table of any size: no statement of the next number, the capture, the
// Add, the list, the recall or the register scans the line, batch or product table.
#include "branch_support.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include "branch/registers.h"
#include "platform/statementrecord.h"

using namespace branch;

namespace {

class TransferPlans : public btest::BranchTest {};

TEST_P(TransferPlans, EveryStatementUsesAnIndex) {
    {
        platform::Transaction tx(AccLib::gConn);
        for (int i = 0; i < 600; ++i) {
            const char* kind = i % 3 == 0 ? "X" : i % 3 == 1 ? "Y" : "S";
            company("INSERT INTO SLD (BillNo, Rec_Type, VDate, ICode, BhNo, LotNo, IName, Qnty, SRNO, Godown) "
                    "VALUES (?, ?, ?, 'I1', 'B1', ?, 'Soap', 1, ?, 'BR1')",
                    {QLatin1String(kind) + QStringLiteral("%1").arg(i / 30 + 1, 7, 10, QLatin1Char('0')), QLatin1String(kind),
                     QDate(2026, 1, 1).addDays(i % 90), QStringLiteral("%1").arg(80000000 + i), i % 30 + 1});
            company("INSERT INTO BATCH (ICode, Bhno, LotNo, CurQty) VALUES (?, ?, ?, 0)",
                    {QStringLiteral("Q%1").arg(i % 50), QStringLiteral("Q%1").arg(i), QStringLiteral("%1").arg(70000000 + i)});
            company("INSERT INTO PRODUCT (Icode, IName) VALUES (?, ?)", {QStringLiteral("P%1").arg(i), QStringLiteral("N%1").arg(i)});
        }
        tx.commit();
    }
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);
    std::vector<platform::RecordedStatement> statements;
    platform::recordStatements(AccLib::gConn, &statements);
    for (const TransferTwin* t : {&inward(), &outward()}) nextEntryNumber(AccLib::gConn, *t);
    scan(outward(), QStringLiteral("90000001"));
    scan(outward(), QStringLiteral("90000001"));
    entryLines(AccLib::gConn, outward(), slot(outward()));
    recallEntry(AccLib::gConn, inward(), slot(inward(), true), QStringLiteral("X0000004"));
    registerLines(AccLib::gConn, inward(), QDate(2026, 2, 1), QDate(2026, 2, 3), QStringLiteral("So"));
    platform::recordStatements(AccLib::gConn, nullptr);
    int read = 0;
    for (const platform::RecordedStatement& s : statements) {
        if (!s.sql.contains(QLatin1String("SLD")) && !s.sql.contains(QLatin1String("BATCH")) && !s.sql.contains(QLatin1String("PRODUCT")))
            continue;
        ++read;
        QStringList plan;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params))
            plan << r.value(QStringLiteral("detail")).toString();
        const QString text = plan.join(QStringLiteral(" | "));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("SCAN (SLD|BATCH|PRODUCT|SLDPARK)( |$)"), QRegularExpression::CaseInsensitiveOption)))
            << s.sql.toStdString() << ": " << text.toStdString();
    }
    EXPECT_GT(read, 8);
}

// The plan's wording is the embedded engine's; the server's planner picks by its own statistics.
VT_EMBEDDED_ONLY(TransferPlans);

}  // namespace
