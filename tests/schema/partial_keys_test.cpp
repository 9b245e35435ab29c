// The keys that hold only the rows carrying a value (most lines name no sender, order line or
// account, most bills spend no note and name no customer or salesman) answer the statements that read them: each of those
// statements says what the key's rows hold, so that the embedded engine may take the key. And
// where the embedded engine keeps one key of a column for its look-ups and its prefix searches,
// both take it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/globals.h"
#include "documents/kinds.h"
#include "picker/documents.h"
#include "purchases/purreturn.h"
#include "purchases/totals.h"
#include "reports/sales/periodsales.h"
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
        // One bill in ten a customer's (mobile, e-mail, name) and a salesman's.
        const bool named = i % 10 == 0;
        const QString none = QStringLiteral("");
        company("INSERT INTO SALE (Sr, BillNo, DRCRNO, DrCr, Mobile, EMAIL, CustName, SMan, VDate) "
                "VALUES ('S', ?, ?, 5, ?, ?, ?, ?, '2026-03-05')",
                {QStringLiteral("S%1").arg(i, 9, 10, QLatin1Char('0')), i % 50 == 0 ? QStringLiteral("R1") : none,
                 named ? QStringLiteral("98470%1").arg(i, 5, 10, QLatin1Char('0')) : none,
                 named ? QStringLiteral("c%1@shop.in").arg(i) : none, named ? QStringLiteral("CUST %1").arg(i) : none,
                 named ? QStringLiteral("SM%1").arg(i % 3) : none});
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
    for (const char* table : {"PUR", "PORD"})
        for (int i = 0; i < 100; ++i)
            company(QStringLiteral("INSERT INTO %1 (Sr, Billno, DRCRNO, DRCR) VALUES ('P', ?, ?, 2)").arg(QLatin1String(table)),
                    {QStringLiteral("P%1").arg(i), i % 25 == 0 ? QStringLiteral("D1") : QString(QLatin1String(""))});
    company("INSERT INTO PURR (Sr, BillNo, BAmt, Pamt_Type, AcNo) VALUES ('D', 'D1', 100, 'Credit', 'S1')");
    AccLib::gConn.dialect().gatherStatistics(AccLib::gConn);

    std::vector<platform::RecordedStatement> run;
    platform::recordStatements(AccLib::gConn, &run);
    EXPECT_EQ(salereturn::salesUsingNote(AccLib::gConn, QStringLiteral("R1")).size(), 6u);
    EXPECT_EQ(sales::openCreditNotes(AccLib::gConn, QStringLiteral("C1")), QStringList{QStringLiteral("R1")});
    EXPECT_EQ(sales::orderlist::pendingLines(AccLib::gConn, QStringLiteral("C1")).size(), 5u);
    sales::billPointsOfMobile(AccLib::gConn, QStringLiteral("9847000010"));
    for (const QString& typed : {QStringLiteral("98470"), QStringLiteral("CUST 1"), QStringLiteral("c2")})
        EXPECT_FALSE(picker::searchPages(AccLib::gConn, picker::Filler::Sale, QStringLiteral("SALE"),
                                         {QStringLiteral("Mobile"), QStringLiteral("Email"), QStringLiteral("CustName")}, typed)
                         ->next(20)
                         .empty())
            << typed.toStdString();
    EXPECT_EQ(purchases::adjustments(AccLib::gConn, QStringLiteral("D1")).size(), 4u);
    for (auto against : {purchases::DebitNoteAgainst::Purchases, purchases::DebitNoteAgainst::Orders})
        EXPECT_EQ(purchases::debitNotes(AccLib::gConn, QStringLiteral("S1"), {}, against), QStringList{QStringLiteral("D1")});
    reports::sales::salesmanBills(AccLib::gConn, {{QDate(2026, 3, 1), QDate(2026, 3, 31)}, QStringLiteral("SM1")});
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
        {"FROM PUR WHERE DRCRNO", "IX_PUR_NOTESPENT"},
        {"FROM PUR p WHERE p.DRCRNO", "IX_PUR_NOTESPENT"},
        {"FROM PORD p WHERE p.DRCRNO", "IX_PORD_NOTESPENT"},
        {"s.POID IN", "IX_SLD_ORDERLINE"},
        {"SELECT ID FROM SLD WHERE Rec_Type = ? AND AcNo", "IX_SLD_KINDPARTY"},
        {"DELETE FROM SLD WHERE SBillno", "IX_SLD_SENDERNO"},
        {"FROM SLD WHERE SBILLNO", "IX_SLD_SENDERNO"},
        {"0)) FROM SALE WHERE Mobile = ?", "IX_SALE_CUSTMOBILE"},
        {"(Mobile <> '' AND", "IX_SALE_CUSTMOBILE"},
        {"(Email <> '' AND", "IX_SALE_CUSTEMAIL_TEXT"},
        {"(CustName <> '' AND", "IX_SALE_CUSTOMER_TEXT"},
        {"AND SMan = ?", "IX_SALE_SALESMANDATE"},
        {"FROM CUSTOMER WHERE ((FNAME", "IX_CUSTOMER_FNAME"},
    };
    // Each statement stays on an index, and the key answers at least one of them (the search's
    // fetch of a page by its bill numbers takes the number's key).
    for (const auto& c : cases) {
        bool found = false, taken = false;
        for (const platform::RecordedStatement& s : run) {
            if (!s.sql.contains(QLatin1String(c.reads))) continue;
            found = true;
            const QString plan = planOf(s);
            taken = taken || plan.contains(QRegularExpression(QStringLiteral("INDEX %1\\b").arg(QLatin1String(c.key))));
            EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("SCAN (SALE|SLD)( |$)")))) << c.reads << ": " << plan.toStdString();
        }
        EXPECT_TRUE(found) << c.reads;
        EXPECT_TRUE(taken) << c.reads << " does not take " << c.key;
    }
}

// The plan's wording is the embedded engine's; the server's planner picks by its own statistics.
INSTANTIATE_TEST_SUITE_P(Embedded, PartialKeyPlans, ::testing::Values(platform::Engine::SQLite),
                         [](const auto&) { return std::string("SQLite"); });

}  // namespace
