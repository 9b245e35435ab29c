// What posting reads while it holds the write lock is answered by an index, so that it costs the
// same on a ledger of any size: no statement of the posting scans a table.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/globals.h"
#include "platform/statementrecord.h"
#include "posting/stock.h"
#include "support/fixture.h"

namespace {

class PostingPlans : public vt::CompanyTest {};

TEST_P(PostingPlans, LockedReadsUseAnIndex) {
    // Some rows, and the statistics a company gathers, so that the plans are those of a real file.
    for (int i = 0; i < 200; ++i) {
        company("INSERT INTO LEDTBL (VNo, VType, SRNO, BillNo, Sts) VALUES (?, ?, ?, ?, 'S')",
                {QStringLiteral("V%1").arg(i, 7, 10, QLatin1Char('0')), i % 2 ? QStringLiteral("SALE") : QStringLiteral("PURCHASE"),
                 double(i / 2 + 1), QStringLiteral("S%1").arg(i / 4)});
        if (i % 4 == 0)
            company("INSERT INTO SALE (Sr, BillNo) VALUES ('S', ?)", {QStringLiteral("S%1").arg(i / 4)});
    }
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);
    const char* statements[] = {
        "SELECT MAX(SRNO) FROM LEDTBL WHERE VTYPE = 'SALE'",
        "SELECT MAX(VNo) FROM LEDTBL",
        "SELECT * FROM SALE WHERE BillNo = 'S7' ORDER BY VDate",
        "SELECT VNo FROM LEDTBL WHERE BILLNO = 'S7' AND STS = 'S' AND VNo IS NOT NULL AND VNo <> '' LIMIT 1",
    };
    for (const char* sql : statements) {
        QStringList plan;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(sql)))
            plan << r.value(QStringLiteral("detail")).toString();
        const QString text = plan.join(QStringLiteral(" | "));
        EXPECT_TRUE(text.contains(QLatin1String("INDEX"))) << sql << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("SCAN (LEDTBL|SALE)( |$)"))))
            << sql << ": " << text.toStdString();
    }
}

// A sale header read by its number and series is found on an index by the whole pair, not by
// the number and then a check of each row's series.
TEST_P(PostingPlans, SaleHeaderByNumberAndSeriesUsesTheWholeKey) {
    for (int i = 0; i < 300; ++i)
        company("INSERT INTO SALE (Sr, BillNo) VALUES (?, ?)",
                {i % 2 ? QStringLiteral("S") : QStringLiteral("T"), QStringLiteral("S%1").arg(i / 2, 9, 10, QLatin1Char('0'))});
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);
    for (const char* sql : {"SELECT * FROM SALE WHERE BillNo = 'S000000007' AND Sr = 'S' LIMIT 1",
                            "SELECT 1 FROM SALE WHERE Sr = 'S' AND BillNo = 'S000000007'"}) {
        QStringList plan;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(sql)))
            plan << r.value(QStringLiteral("detail")).toString();
        const QString text = plan.join(QStringLiteral(" | "));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("USING (COVERING )?INDEX \\w+ \\((Sr=\\? AND BillNo=\\?|BillNo=\\? AND Sr=\\?)\\)"))))
            << sql << ": " << text.toStdString();
    }
}

// The plan's wording is the embedded engine's; the server's planner picks by its own statistics.
INSTANTIATE_TEST_SUITE_P(Embedded, PostingPlans, ::testing::Values(platform::Engine::SQLite),
                         [](const auto&) { return std::string("SQLite"); });

// The stock step of purchase lines on the server, whose statistics were last taken when the
// company held sales alone (a new company's first purchases, or an import of them): each batch's
// average rate is read through the key of the batch's purchase lines, not through the kind's key
// filtering every purchase line of the company for each batch.
class ServerStockPlans : public vt::CompanyTest {};

TEST_P(ServerStockPlans, APurchasesAverageRateReadsTheBatchByItsKey) {
    company("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty) SELECT 'I' || (i % 400), 'B' || (i / 400), 0, 0 "
            "FROM generate_series(0, 1999) AS i");
    company("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, VDate, Qnty, Free, Total) SELECT 'S' || (i / 10), 'S', "
            "'I' || (i % 400), 'B' || ((i / 400) % 5), DATE '2026-01-01' + (i % 300), 1, 0, 10 FROM generate_series(0, 19999) AS i");
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);
    company("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, VDate, Qnty, Free, Total) SELECT 'P' || (i / 10), 'P', "
            "'I' || (i % 400), 'B1', DATE '2026-03-01', 2, 0, 16 FROM generate_series(0, 399) AS i");
    modTime::StockMoves moves;
    for (const char* item : {"I7", "I8", "I9"}) moves.add(QLatin1String(item), QStringLiteral("B1"), QStringLiteral("P"), 2, true);
    std::vector<platform::RecordedStatement> ran;
    {
        platform::Transaction tx(AccLib::gConn);
        platform::recordStatements(AccLib::gConn, &ran);
        moves.apply(AccLib::gConn);
        platform::recordStatements(AccLib::gConn, nullptr);
    }
    int planned = 0;
    for (const platform::RecordedStatement& st : ran) {
        if (!st.sql.startsWith(QLatin1String("UPDATE BATCH"))) continue;
        QStringList plan;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("EXPLAIN ") + st.sql, st.params)) plan << r.value(0).toString();
        const QString text = plan.join(QStringLiteral("\n"));
        ++planned;
        EXPECT_TRUE(text.contains(QLatin1String("ix_sld_batchpurchase"), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("ix_sld_kind"), Qt::CaseInsensitive)) << text.toStdString();
    }
    EXPECT_EQ(planned, 1);
}

VT_SERVER_ONLY(ServerStockPlans);

}  // namespace
