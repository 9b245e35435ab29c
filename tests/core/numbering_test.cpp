/*
 * Checks how voucher and lot numbers are handed out, how a bill's voucher rows are stored and how
 * an account number is found by name. A next number is derived from the rows already in the
 * company's tables, so the tests insert rows and then ask for it. Drawing a number for real use
 * needs an open transaction, and the number must be inserted before the commit so that the next
 * counter sees it. The two-counter test proves this with a second connection on its own thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "core/globals.h"
#include "core/numbering.h"
#include "support/fixture.h"

using namespace AccLib;

namespace {

class Numbering : public vt::CompanyTest {
protected:
    // Item codes restart at I1 with each call and the batch is always B, so the first rows of two
    // calls differ only in their lot number.
    void lots(std::initializer_list<const char*> lotNos) {
        int i = 0;
        for (const char* l : lotNos)
            company(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, LotNo) VALUES (?, ?, ?)"),
                    {QStringLiteral("I%1").arg(++i), QStringLiteral("B"), QString::fromLatin1(l)});
    }
    void vouchers(std::initializer_list<const char*> vnos) {
        for (const char* v : vnos)
            company(QStringLiteral("INSERT INTO LedTbl (VNo, AcNo) VALUES (?, ?)"), {QString::fromLatin1(v), QStringLiteral("1")});
    }
    // Returns the message of the runtime_error that f throws, or empty text if it throws nothing,
    // so comparing the message also proves that the call failed.
    template <typename F>
    std::string failure(F f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }
};

// An empty table starts the series at 1. Neither the order of insertion nor a number that occurs
// twice matters: the highest is 12, so 13 follows.
TEST_P(Numbering, VoucherNumberIsOneAboveTheHighest) {
    EXPECT_EQ(NextVoucherNo(), QStringLiteral("V0000001"));
    vouchers({"V0000005", "V0000012", "V0000012", "V0000003"});
    EXPECT_EQ(NextVoucherNo(), QStringLiteral("V0000013"));
}

// The highest number is chosen as text and its digits are then counted on, so 01 leads to
// V0000002.
TEST_P(Numbering, VoucherNumberOfOtherShapesTakesPartByTextOrder) {
    vouchers({"01"});
    EXPECT_EQ(NextVoucherNo(), QStringLiteral("V0000002"));
    vouchers({"V0000040"});  // "V" sorts above "0"
    EXPECT_EQ(NextVoucherNo(), QStringLiteral("V0000041"));
}

// Seven digits follow the V, so V9999999 is the last number and the call after it throws instead
// of growing to an eighth digit.
TEST_P(Numbering, VoucherNumbersEndWithAClearError) {
    vouchers({"V9999998"});
    EXPECT_EQ(NextVoucherNo(), QStringLiteral("V9999999"));
    vouchers({"V9999999"});
    EXPECT_EQ(failure([] { NextVoucherNo(); }), "Voucher numbers are exhausted");
}

TEST_P(Numbering, LotNumberCountsOnlyEightDigitsBeginningWithNine) {
    EXPECT_EQ(NextLotNo(), QStringLiteral("90000001"));
    // Each of these breaks the rule in length, first digit or characters. Were "99999999 " with
    // its trailing blank counted, the series would already be at its end.
    lots({"9000005", "900000099", "80000000", "99999999 ", "9000000A", "9ABCDEFG", "A1234567", "12"});
    EXPECT_EQ(NextLotNo(), QStringLiteral("90000001"));
    EXPECT_EQ(modTime::gNextLotNo, QStringLiteral("90000001"));
    lots({"90000003", "90000010", "90000002"});
    EXPECT_EQ(NextLotNo(), QStringLiteral("90000011"));
    EXPECT_EQ(modTime::gNextLotNo, QStringLiteral("90000011"));
}

TEST_P(Numbering, LotNumbersEndWithAClearError) {
    lots({"99999998"});
    EXPECT_EQ(NextLotNo(), QStringLiteral("99999999"));
    lots({"99999999"});
    EXPECT_EQ(failure([] { NextLotNo(); }), "Lot numbers are exhausted");
}

// The work variable receives the seven digits after the leading 9 of the old candidate, and the
// new candidate is 9 followed by those digits plus one, zeros kept. The tables play no part here;
// the global itself is the input.
TEST(IncrementLotNo, StepsTheCandidate) {
    modTime::gNextLotNo = QStringLiteral("90000009");
    IncrementLotNo();
    EXPECT_EQ(modTime::gLotNoWork, QStringLiteral("0000009"));
    EXPECT_EQ(modTime::gNextLotNo, QStringLiteral("90000010"));
    modTime::gNextLotNo = QStringLiteral("99999999");
    EXPECT_THROW(IncrementLotNo(), std::runtime_error);
}

// A draw outside a transaction is a logic_error, unlike the runtime_error of an exhausted series.
// Without a transaction nothing would hold back another counter until the number is stored.
TEST_P(Numbering, NumbersAreDrawnOnlyInsideATransaction) {
    EXPECT_THROW(drawLotNumber(gConn), std::logic_error);
    EXPECT_THROW(drawVoucherNumber(gConn), std::logic_error);
}

// Two counters on one company: the second drawer waits for the first one's transaction and then
// receives the next number.
TEST_P(Numbering, SecondCounterWaitsAndReceivesTheNextNumber) {
    using Draw = std::function<QString(platform::Connection&)>;
    const struct { const char* what; Draw draw; QString insert; QString first, second; } cases[] = {
        {"lot", drawLotNumber, QStringLiteral("INSERT INTO BATCH (ICode, LotNo) VALUES ('I', ?)"), "90000001", "90000002"},
        {"voucher", drawVoucherNumber, QStringLiteral("INSERT INTO LedTbl (AcNo, VNo) VALUES ('1', ?)"), "V0000001",
         "V0000002"},
    };
    // Copied before the thread starts, so that the second counter opens its own connection and
    // leaves gConn to this thread.
    const platform::ConnectionSettings settings = gConn.settings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Atomic because this thread reads it while the other is still running; second and error
        // are plain and are read only after the join.
        std::atomic<bool> drawn{false};
        QString second;
        std::string error;
        std::thread other;
        {
            platform::Transaction tx(gConn);
            const QString first = c.draw(gConn);
            EXPECT_EQ(first, c.first);
            platform::execute(gConn, c.insert, {first});
            // An exception that left the thread function would end the whole program, so it is
            // kept as text and checked after the join.
            other = std::thread([&] {
                try {
                    platform::Connection conn;
                    conn.setSettings(settings);
                    conn.open();
                    platform::Transaction tx2(conn);
                    second = c.draw(conn);
                    drawn = true;
                    platform::execute(conn, c.insert, {second});
                    tx2.commit();
                } catch (const std::exception& e) {
                    error = e.what();
                    drawn = true;
                }
            });
            // Gives the second counter time to connect and reach its draw, where it has to wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            EXPECT_FALSE(drawn) << "the second counter drew while the first had not committed";
            // The commit has to come before the join: the other thread waits for this transaction,
            // and joining first would block both for good.
            tx.commit();
        }
        other.join();
        EXPECT_EQ(error, "");
        EXPECT_EQ(second, c.second);
    }
}

TEST_P(Numbering, UniqueKeyRefusesALotNumberTwice) {
    lots({"90000001"});
    EXPECT_THROW(lots({"90000001"}), platform::DbError);
}

// A row is replaced when bill and voucher name both match, so C-9 takes the place of C-8 while the
// Gift row of B7 stays, which makes two. Dates are read as day/month/year, an empty date is stored
// as Null, an empty amount as 0, and grouping commas are accepted.
TEST_P(Numbering, VoucherEntryReplacesTheBillsRow) {
    // The bill's row of the same kind is replaced; its rows of other kinds (paper vouchers) stay.
    SaveVoucherEntry("Gift", "GV", "05/03/2024", "G-1", "B7", "1,250.50", "T1");
    SaveVoucherEntry("Credit note", "CN", "06/03/2024", "C-8", "B7", "5", "T0");
    SaveVoucherEntry("Credit note", "CN", "06/03/2024", "C-9", "B7", "", "T2");
    SaveVoucherEntry("Gift", "GV", "", "G-2", "B8", "100", "T3");
    EXPECT_EQ(platform::scalar(gConn, QStringLiteral("SELECT COUNT(*) FROM VOUCHERS WHERE BILLNO = 'B7'")).toInt(), 2);
    const auto rows = platform::select(
        gConn, QStringLiteral("SELECT VOUCHERNAME, VOUCHERTYPE, VDATE, VOUCHERNO, VOUCHERAMT, TRID, id FROM VOUCHERS "
                              "WHERE BILLNO = ? AND VOUCHERNAME = 'Credit note'"),
        {QStringLiteral("B7")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("Credit note"));
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("CN"));
    EXPECT_EQ(rows[0].value(2).toDate(), QDate(2024, 3, 6));
    EXPECT_EQ(rows[0].value(3).toString(), QStringLiteral("C-9"));
    EXPECT_DOUBLE_EQ(rows[0].value(4).toDouble(), 0.0);
    EXPECT_EQ(rows[0].value(5).toString(), QStringLiteral("T2"));
    EXPECT_TRUE(platform::scalar(gConn, QStringLiteral("SELECT VDATE FROM VOUCHERS WHERE BILLNO = 'B8'")).isNull());

    SaveVoucherEntry("Gift", "GV", "05/03/2024", "G-3", "B9", "1,250.50", "T1");
    EXPECT_DOUBLE_EQ(platform::scalar(gConn, QStringLiteral("SELECT VOUCHERAMT FROM VOUCHERS WHERE BILLNO = 'B9'")).toDouble(),
                     1250.5);
    // February has no 31st, so the entry is refused, and the row G-3 of B9 remains for the count
    // below.
    EXPECT_THROW(SaveVoucherEntry("Gift", "GV", "31/02/2024", "G-1", "B9", "1", "T1"), std::runtime_error);

    // Four rows exist by now, two for B7 and one each for B8 and B9; deleting the credit note by
    // its id leaves three.
    DeleteVoucher(rows[0].value(6).toInt());
    EXPECT_EQ(platform::scalar(gConn, QStringLiteral("SELECT COUNT(*) FROM VOUCHERS")).toInt(), 3);
}

// A refused insert leaves the bill's earlier voucher row in place.
TEST_P(Numbering, FailedVoucherEntryKeepsTheEarlierRow) {
    SaveVoucherEntry("Gift", "GV", "05/03/2024", "G-1", "B7", "50", "T1");
    // Each engine gets its own means of refusing the number BAD, a CHECK constraint or a trigger
    // that aborts the insert.
    if (server())
        company(QStringLiteral("ALTER TABLE VOUCHERS ADD CONSTRAINT vt_refuse CHECK (VOUCHERNO <> 'BAD')"));
    else
        company(QStringLiteral("CREATE TRIGGER vt_refuse BEFORE INSERT ON VOUCHERS WHEN NEW.VOUCHERNO = 'BAD' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Same bill and name as G-1, so this entry would replace it; a removal that outlived the
    // failed insert would leave B7 without a row.
    EXPECT_THROW(SaveVoucherEntry("Gift", "GV", "05/03/2024", "BAD", "B7", "60", "T2"), platform::DbError);
    const auto rows = platform::select(gConn, QStringLiteral("SELECT VOUCHERNO FROM VOUCHERS WHERE BILLNO = 'B7'"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("G-1"));
}

// The name is matched whole and without regard to case, and its apostrophe does no harm to the
// statement. An unknown name and an account whose number is Null both give empty text, and % is an
// ordinary character, not a wildcard.
TEST_P(Numbering, AccountNumberByName) {
    company(QStringLiteral("INSERT INTO Head (AcNo, AcName) VALUES (?, ?)"), {QStringLiteral("A17"), QStringLiteral("D'Souza Stores")});
    company(QStringLiteral("INSERT INTO Head (AcNo, AcName) VALUES (?, ?)"),
            {QVariant(QMetaType::fromType<QString>()), QStringLiteral("No Number")});
    EXPECT_EQ(AccountNoByName(QStringLiteral("D'Souza Stores")), QStringLiteral("A17"));
    EXPECT_EQ(AccountNoByName(QStringLiteral("d'souza stores")), QStringLiteral("A17"));
    EXPECT_EQ(AccountNoByName(QStringLiteral("Nobody")), QString());
    EXPECT_EQ(AccountNoByName(QStringLiteral("No Number")), QString());
    EXPECT_EQ(AccountNoByName(QStringLiteral("%")), QString());
}

VT_BOTH_ENGINES(Numbering);

}  // namespace
