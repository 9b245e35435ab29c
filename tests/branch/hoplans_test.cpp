// What the branch reads of its head office and of itself to list a document, take it over and list
// a store's orders is answered by an index on both sides, so that it costs the same on line,
// batch and order tables of any size: no statement scans the line, batch, order or mark table.
#include <QRegularExpression>

#include "branch/hoorders.h"
#include "branch/hotransfer.h"
#include "headoffice_support.h"
#include "platform/statementrecord.h"
#include "support/texts.h"

namespace {

class HeadOfficePlans : public hotest::HeadOfficeTest {};

bool readsATable(const QString& sql) {
    static const QRegularExpression table(QStringLiteral("\\b(SLD|BATCH|SORD|HOIMPORT)\\b"), QRegularExpression::CaseInsensitiveOption);
    return !sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) && sql.contains(table);
}

TEST_P(HeadOfficePlans, EveryReadUsesAnIndex) {
    // The head office: 400 documents of 50 lines to ten stores, their batches, 20,000 orders.
    {
        platform::Transaction tx(ho);
        platform::execute(ho,
                          "INSERT INTO SLD (BillNo, VDate, ICode, IName, BhNo, Qnty, Rate, Total, Rec_Type, LotNo, SRNO, GODOWN, SBILLNO) "
                          "SELECT 'Y' || LPAD(CAST(i / 50 + 1 AS TEXT), 7, '0'), DATE '2026-03-05', 'I' || i % 300, 'Item', 'H' || i, 1, "
                          "2, 2, CASE WHEN i % 7 = 0 THEN 'O' ELSE 'Y' END, 'H' || i, i % 50 + 1, 'BR' || i / 50 % 10, '' "
                          "FROM generate_series(0, 19999) AS g(i)");
        platform::execute(ho,
                          "INSERT INTO BATCH (ICode, Bhno, IName, LotNo, OpQty, CurQty, SR) "
                          "SELECT 'I' || i % 300, 'H' || i, 'Item', 'H' || i, 0, 1, 'P' FROM generate_series(0, 19999) AS g(i)");
        platform::execute(ho,
                          "INSERT INTO SORD (Sr, BillNo, VDate, AcName, GODOWN, DELIVERYSTATUS) "
                          "SELECT 'SO', LPAD(CAST(i AS TEXT), 6, '0'), CAST(DATE '2026-01-01' + i % 90 AS TEXT), 'C', 'BR' || i % 10, "
                          "'Pending' FROM generate_series(1, 20000) AS g(i)");
        tx.commit();
    }
    ho.dialect().gatherStatistics(ho);
    // The branch: lines, batches and marks of its own.
    branchCode(kBranch);
    {
        platform::Transaction tx(AccLib::gConn);
        for (int i = 0; i < 600; ++i) {
            company("INSERT INTO SLD (BillNo, Rec_Type, VDate, ICode, BhNo, LotNo, Qnty, SRNO, Godown, SBILLNO) "
                    "VALUES (?, 'X', ?, 'I1', 'B1', ?, 1, ?, 'MAIN', ?)",
                    {QStringLiteral("X%1").arg(i / 30 + 1, 7, 10, QLatin1Char('0')), QDate(2026, 1, 1).addDays(i % 90),
                     QStringLiteral("%1").arg(80000000 + i), i % 30 + 1, QStringLiteral("Y%1").arg(i / 30 + 500, 7, 10, QLatin1Char('0'))});
            company("INSERT INTO BATCH (ICode, Bhno, LotNo, CurQty) VALUES (?, ?, ?, 0)",
                    {QStringLiteral("Q%1").arg(i % 50), QStringLiteral("Q%1").arg(i), QStringLiteral("%1").arg(70000000 + i)});
            company("INSERT INTO HOIMPORT (HOBILLNO, HOLINEID, BILLNO, SRNO) VALUES (?, ?, ?, ?)",
                    {QStringLiteral("Y%1").arg(i / 30 + 500, 7, 10, QLatin1Char('0')), 100000 + i,
                     QStringLiteral("X%1").arg(i / 30 + 1, 7, 10, QLatin1Char('0')), i % 30 + 1});
        }
        tx.commit();
    }
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);

    std::vector<platform::RecordedStatement> atHo, atBranch;
    platform::recordStatements(ho, &atHo);
    platform::recordStatements(AccLib::gConn, &atBranch);
    // A document sent to store BR0 (lines 1,500 .. 1,549): listed, then taken over.
    const branch::HoDocument listed = branch::loadHoDocument(ho, AccLib::gConn, QStringLiteral("Y0000031"), QStringLiteral("BR0"));
    ASSERT_EQ(listed.lines.size(), 50u);
    QString token;
    EXPECT_EQ(branch::importTransfer(ho, AccLib::gConn, AccLib::gMasterConn, listed, token).result, branch::ImportOutcome::Result::Imported);
    const auto orders = branch::ordersOfDay(ho, QStringLiteral("BR3"), QDate(2026, 3, 5));
    ASSERT_FALSE(orders.empty());
    branch::orderLines(ho, orders.front().sr, orders.front().billNo);
    platform::recordStatements(ho, nullptr);
    platform::recordStatements(AccLib::gConn, nullptr);

    int read = 0;
    for (const platform::RecordedStatement& s : atHo) {
        if (!readsATable(s.sql)) continue;
        ++read;
        QStringList plan;
        for (const QSqlRecord& r : platform::select(ho, QStringLiteral("EXPLAIN ") + s.sql, s.params)) plan << r.value(0).toString();
        const QString text = plan.join(QStringLiteral(" | "));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Seq Scan on (sld|batch|sord)\\b"), QRegularExpression::CaseInsensitiveOption)))
            << s.sql.toStdString() << ": " << text.toStdString();
    }
    EXPECT_GE(read, 4);  // the listing, the import's lines and batches, the day's orders, an order's lines
    read = 0;
    for (const platform::RecordedStatement& s : atBranch) {
        if (!readsATable(s.sql)) continue;
        ++read;
        QStringList plan;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params))
            plan << r.value(QStringLiteral("detail")).toString();
        const QString text = plan.join(QStringLiteral(" | "));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("SCAN (SLD|BATCH|HOIMPORT|PRODUCT)( |$)"), QRegularExpression::CaseInsensitiveOption)))
            << s.sql.toStdString() << ": " << text.toStdString();
    }
    EXPECT_GE(read, 3);  // the marks, twice, and the lots' batches
}

// The branch's plans in the embedded engine's wording; the head office is the server either way.
VT_EMBEDDED_ONLY(HeadOfficePlans);

}  // namespace
