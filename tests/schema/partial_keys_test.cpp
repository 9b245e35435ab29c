// The keys that hold only the rows carrying a value (most lines name no sender, order line or
// account, most bills spend no note) answer the statements that read them: each of those
// statements says what the key's rows hold, so that the embedded engine may take the key. And
// where the embedded engine keeps one key of a column for its look-ups and its prefix searches,
// both take it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/globals.h"
#include "documents/kinds.h"
#include "platform/statementrecord.h"
#include "sales/credit.h"
#include "sales/customers.h"
#include "sales/loyalty.h"
#include "sales/orderlist.h"
#include "sales/salereturn.h"
#include "support/fixture.h"

namespace {

class PartialKeyPlans : public vt::CompanyTest {};

QString planOf(const platform::RecordedStatement& s) {
    QStringList plan;
    for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params))
        plan << r.value(QStringLiteral("detail")).toString();
    return plan.join(QStringLiteral(" | "));
}

TEST_P(PartialKeyPlans, StatementsReadingThemTakeTheKey) {
    const QString orderLine = documents::saleOrder().lines.kinds.front();
    for (int i = 0; i < 300; ++i) {
        company("INSERT INTO SALE (Sr, BillNo, DRCRNO, DrCr, Mobile, VDate) VALUES ('S', ?, ?, 5, ?, '2026-03-05')",
                {QStringLiteral("S%1").arg(i, 9, 10, QLatin1Char('0')), i % 50 == 0 ? QStringLiteral("R1") : QString(QLatin1String("")),
                 QStringLiteral("98470%1").arg(i % 60, 5, 10, QLatin1Char('0'))});
        if (i % 3 == 0)
            company("INSERT INTO CUSTOMER (MOBILE, FNAME) VALUES (?, ?)",
                    {QStringLiteral("98470%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("NAME%1").arg(i)});
        company("INSERT INTO SLD (Sr, BillNo, Rec_Type, ICode, Qnty) VALUES ('S', ?, 'S', 'I1', 1)",
                {QStringLiteral("S%1").arg(i, 9, 10, QLatin1Char('0'))});
    }
    for (int i = 0; i < 5; ++i)
        company("INSERT INTO SLD (Sr, BillNo, Rec_Type, ICode, Qnty, AcNo, SBILLNO) VALUES ('O', ?, ?, 'I1', 3, 'C1', 'H1')",
                {QStringLiteral("O%1").arg(i), orderLine});
    company("INSERT INTO SALR (Sr, BillNo, BAmt, Pamt_Type, AcNo) VALUES ('R', 'R1', 100, 'Credit', 'C1')");
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);

    std::vector<platform::RecordedStatement> run;
    platform::recordStatements(AccLib::gConn, &run);
    EXPECT_EQ(salereturn::salesUsingNote(AccLib::gConn, QStringLiteral("R1")).size(), 6u);
    EXPECT_EQ(sales::openCreditNotes(AccLib::gConn, QStringLiteral("C1")), QStringList{QStringLiteral("R1")});
    EXPECT_EQ(sales::orderlist::pendingLines(AccLib::gConn, QStringLiteral("C1")).size(), 5u);
    sales::billPointsOfMobile(AccLib::gConn, QStringLiteral("9847000007"));
    EXPECT_FALSE(sales::searchCustomers(AccLib::gConn, QStringLiteral("NAME2"), sales::CustomerSearch::Touch).empty());
    platform::recordStatements(AccLib::gConn, nullptr);
    // The statements over a head-office sender's lines, as the sale's purchase and the transfer run them.
    for (const char* sql : {"DELETE FROM SLD WHERE SBillno = ? AND Rec_Type = 'P'",
                            "SELECT NULL, LotNo FROM SLD WHERE SBILLNO = ? AND Rec_Type = 'X' AND GODOWN = 'MAIN'"})
        run.push_back({QString::fromLatin1(sql), {QStringLiteral("H1")}});

    const struct {
        const char* reads;  // a word of the statement
        const char* key;
    } cases[] = {
        {"FROM SALE WHERE DRCRNO", "IX_SALE_NOTESPENT"},
        {"FROM SALE s WHERE s.DRCRNO", "IX_SALE_NOTESPENT"},
        {"s.POID IN", "IX_SLD_ORDERLINE"},
        {"SELECT ID FROM SLD WHERE Rec_Type = ? AND AcNo", "IX_SLD_KINDPARTY"},
        {"DELETE FROM SLD WHERE SBillno", "IX_SLD_SENDERNO"},
        {"FROM SLD WHERE SBILLNO", "IX_SLD_SENDERNO"},
        {"0)) FROM SALE WHERE Mobile = ?", "IX_SALE_MOBILE"},
        {"FROM CUSTOMER WHERE ((FNAME", "IX_CUSTOMER_FNAME"},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const platform::RecordedStatement& s : run) {
            if (!s.sql.contains(QLatin1String(c.reads))) continue;
            found = true;
            const QString plan = planOf(s);
            EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("INDEX %1\\b").arg(QLatin1String(c.key)))))
                << c.reads << ": " << plan.toStdString() << "\n" << s.sql.toStdString();
        }
        EXPECT_TRUE(found) << c.reads;
    }
}

// The plan's wording is the embedded engine's; the server's planner picks by its own statistics.
INSTANTIATE_TEST_SUITE_P(Embedded, PartialKeyPlans, ::testing::Values(platform::Engine::SQLite),
                         [](const auto&) { return std::string("SQLite"); });

}  // namespace
