// What posting reads while it holds the write lock is answered by an index, so that it costs the
// same on a ledger of any size: no statement of the posting scans a table.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/globals.h"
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

}  // namespace
