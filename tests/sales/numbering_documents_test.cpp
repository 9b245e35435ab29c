// The document-number family on its sale and purchase members: the rule as a table of cases
// over stored numbers, exhaustion, and two counters drawing at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/globals.h"
#include "core/numbering.h"
#include "documents/kinds.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

// The tests store chosen numbers straight into SALE and PUR and then ask a document kind for the
// next one. nextNumber only reads: it takes the highest well-formed number of the series and adds
// one. drawNumber gives the number for a bill about to be saved and needs an open transaction,
// which must last until the bill is inserted and committed. The last test shows why, with a second
// connection drawing on another thread.
class DocumentNumbers : public vt::CompanyTest {
protected:
    void sales(std::initializer_list<std::pair<const char*, const char*>> rows) {
        for (auto [sr, no] : rows)
            company(QStringLiteral("INSERT INTO SALE (Sr, BillNo) VALUES (?, ?)"),
                    {QString::fromLatin1(sr), QString::fromLatin1(no)});
    }
    void purchases(std::initializer_list<std::pair<const char*, const char*>> rows) {
        for (auto [sr, no] : rows)
            company(QStringLiteral("INSERT INTO PUR (Sr, Billno) VALUES (?, ?)"),
                    {QString::fromLatin1(sr), QString::fromLatin1(no)});
    }
};

TEST_P(DocumentNumbers, SaleBillNumbersFollowTheRule) {
    // Each case lists the stored rows as series and number, the series asked for and the number
    // expected. Among the malformed ones, S99 is too short, S9999999999 too long, S00000009X ends
    // in a letter and X000000900 has the wrong prefix, so S000000041 stays the highest and 42
    // follows.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* series;
        const char* next;
    } cases[] = {
        {"first of a series", {}, "S", "S000000001"},
        {"first of a series beside another", {{"T", "T000000500"}}, "S", "S000000001"},
        {"carry", {{"S", "S000000009"}}, "S", "S000000010"},
        {"two series apart", {{"S", "S000000123"}, {"T", "T000000500"}}, "T", "T000000501"},
        {"two series apart, the other", {{"S", "S000000123"}, {"T", "T000000500"}}, "S", "S000000124"},
        {"lower-case series typed", {{"S", "S000000007"}}, "s", "S000000008"},
        // Hand-typed numbers of another width or with letters do not disturb the maximum.
        {"malformed stored numbers",
         {{"S", "S000000041"}, {"S", "S99"}, {"S", "S9999999999"}, {"S", "S00000009X"}, {"S", "SZZZZZZZZZ"},
          {"S", "X000000900"}, {"S", ""}},
         "S",
         "S000000042"},
        {"only malformed numbers", {{"S", "S12"}, {"S", "SALE-7"}}, "S", "S000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows left by the previous case would raise the maximum of this one.
        company(QStringLiteral("DELETE FROM SALE"));
        for (auto [sr, no] : c.stored)
            company(QStringLiteral("INSERT INTO SALE (Sr, BillNo) VALUES (?, ?)"),
                    {QString::fromLatin1(sr), QString::fromLatin1(no)});
        EXPECT_EQ(documents::saleBill().nextNumber(gConn, QString::fromLatin1(c.series)), QString::fromLatin1(c.next));
    }
}

// The highest numbers of a series are read from the top of its key a page at a time: a page of
// hand-typed numbers above the real ones (letters sort after digits) is stepped over.
TEST_P(DocumentNumbers, ManyMalformedNumbersAboveTheHighestAreSteppedOver) {
    sales({{"S", "S000000041"}, {"S", "S000000040"}, {"T", "T000000900"}});
    // The numbers run from SX00000000 to SX00000119, ten characters like the real ones, so width
    // alone does not rule them out.
    for (int i = 0; i < 120; ++i)
        company(QStringLiteral("INSERT INTO SALE (Sr, BillNo) VALUES ('S', ?)"), {QStringLiteral("SX%1").arg(i, 8, 10, QLatin1Char('0'))});
    EXPECT_EQ(documents::saleBill().nextNumber(gConn, QStringLiteral("S")), QStringLiteral("S000000042"));
    // This removes both real numbers of series S and leaves the 120 malformed ones, so the search
    // must run out of rows and start the series at 1.
    company(QStringLiteral("DELETE FROM SALE WHERE BillNo LIKE 'S0%'"));
    EXPECT_EQ(documents::saleBill().nextNumber(gConn, QStringLiteral("S")), QStringLiteral("S000000001"));
}

TEST_P(DocumentNumbers, PurchaseMembersShareTheSeriesP) {
    EXPECT_EQ(documents::purchaseFromSale().nextNumber(gConn), QStringLiteral("P00001"));
    // P0000099 has seven digits instead of five and is passed over, so 41 is the highest of P;
    // A00900 counts for series A only.
    purchases({{"P", "P00041"}, {"A", "A00900"}, {"P", "P0000099"}});
    EXPECT_EQ(documents::purchaseFromSale().nextNumber(gConn), QStringLiteral("P00042"));
    // The same P00042 comes back a second time because asking for the next number reserves
    // nothing.
    EXPECT_EQ(documents::purchase().nextNumber(gConn, QStringLiteral("P")), QStringLiteral("P00042"));
    EXPECT_EQ(documents::purchase().nextNumber(gConn, QStringLiteral("A")), QStringLiteral("A00901"));
}

TEST_P(DocumentNumbers, LastNumberOfTheWidthEndsWithAClearError) {
    sales({{"S", "S999999998"}});
    EXPECT_EQ(documents::saleBill().nextNumber(gConn, QStringLiteral("S")), QStringLiteral("S999999999"));
    sales({{"S", "S999999999"}});
    // A try block instead of EXPECT_THROW, because the message is checked too.
    try {
        documents::saleBill().nextNumber(gConn, QStringLiteral("S"));
        ADD_FAILURE() << "no error after the last number";
    } catch (const NumbersExhausted& e) {
        EXPECT_STREQ(e.what(), "Bill numbers are exhausted");
    }
    purchases({{"P", "P99999"}});
    EXPECT_THROW(documents::purchaseFromSale().nextNumber(gConn), NumbersExhausted);
    // Another series goes on.
    EXPECT_EQ(documents::saleBill().nextNumber(gConn, QStringLiteral("T")), QStringLiteral("T000000001"));
}

TEST_P(DocumentNumbers, DrawnOnlyInsideATransaction) {
    // The refused call uses up no number: the draw inside the transaction still gets the first
    // one.
    EXPECT_THROW(documents::saleBill().drawNumber(gConn, QStringLiteral("S")), std::logic_error);
    platform::Transaction tx(gConn);
    EXPECT_EQ(documents::saleBill().drawNumber(gConn, QStringLiteral("S")), QStringLiteral("S000000001"));
}

// Two counters on one series: the second drawer waits until the first one's bill is committed
// and then receives the next number; the unique key refuses the same number twice.
TEST_P(DocumentNumbers, SecondCounterWaitsAndReceivesTheNextNumber) {
    const struct {
        const char* what;
        const documents::Kind& kind;
        QString insert;
        const char* first;
        const char* second;
    } cases[] = {
        {"sale", documents::saleBill(), QStringLiteral("INSERT INTO SALE (Sr, BillNo) VALUES ('S', ?)"),
         "S000000001", "S000000002"},
        {"purchase from a sale", documents::purchaseFromSale(),
         QStringLiteral("INSERT INTO PUR (Sr, Billno) VALUES ('P', ?)"), "P00001", "P00002"},
    };
    // A transaction belongs to one connection, so the second counter has to open its own with the
    // same settings.
    const platform::ConnectionSettings settings = gConn.settings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // drawn is atomic because this thread reads it while the other may write it. second and
        // error are plain and may be read only after the join.
        std::atomic<bool> drawn{false};
        QString second;
        std::string error;
        // Declared outside the block so that the thread outlives the first transaction and can be
        // joined after its commit.
        std::thread other;
        {
            platform::Transaction tx(gConn);
            // Both kinds are handed the series S; the purchase kind still draws P00001, its own
            // fixed series.
            const QString first = c.kind.drawNumber(gConn, QStringLiteral("S"));
            EXPECT_EQ(first, QString::fromLatin1(c.first));
            platform::execute(gConn, c.insert, {first});
            other = std::thread([&] {
                try {
                    platform::Connection conn;
                    conn.setSettings(settings);
                    conn.open();
                    platform::Transaction tx2(conn);
                    // The wait is expected here, until the first counter commits.
                    second = c.kind.drawNumber(conn, QStringLiteral("S"));
                    drawn = true;
                    platform::execute(conn, c.insert, {second});
                    tx2.commit();
                } catch (const std::exception& e) {
                    // An exception leaving a thread function would end the whole program, so it is
                    // carried out as text and checked after the join.
                    error = e.what();
                    drawn = true;
                }
            });
            // The pause gives the other thread time to connect and reach its draw. The check then
            // shows only that no number was drawn within these 600 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            EXPECT_FALSE(drawn) << "the second counter drew while the first had not committed";
            tx.commit();
        }
        other.join();
        EXPECT_EQ(error, "");
        EXPECT_EQ(second, QString::fromLatin1(c.second));
        // The other thread has committed this number, so storing it again must fail.
        EXPECT_THROW(platform::execute(gConn, c.insert, {second}), platform::DbError);
    }
}

VT_BOTH_ENGINES(DocumentNumbers);

}  // namespace
