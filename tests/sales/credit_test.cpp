// The bill account's credit position and test, the credit notes a bill takes off, and the
// quantity schemes, in both engines.
#include <gtest/gtest.h>

#include <QDate>

#include "core/globals.h"
#include "sales/credit.h"
#include "documents/schemes.h"
#include "masters/lists.h"
#include "support/fixture.h"

using namespace sales;

namespace {

// C001's bills are dated so that two of its four fall in March 2026, the month of billDate. One
// lies in February and one in March of the year before, so a sum that ignored the month or the
// year would not come to 2000. Changing a row here changes the figures worked out in the tests
// below.
class Credit : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal assertion or a skip in the base SetUp returns from that function alone, so the
        // outcome is checked here before the inserts use the connection.
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO HEAD (AcNo, AcName, Status) VALUES ('C001', 'Ravi', '1')");
        company("INSERT INTO HEAD (AcNo, AcName, Status) VALUES ('C002', 'Mehta', '0')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        bill("1", "C001", QDate(2026, 3, 3), 1000);
        // Dated after billDate and still counted: the purchases are those of the whole month, not
        // those up to the bill's day.
        bill("2", "C001", QDate(2026, 3, 31), 1000);
        bill("3", "C001", QDate(2026, 2, 28), 500);
        bill("4", "C001", QDate(2025, 3, 10), 700);
        // 10000 is above the 5000 limit used below, so the counter's accounts would be refused
        // even at 100 if they were put to the test.
        bill("5", "CSALE", QDate(2026, 3, 5), 10000);
        bill("6", "BANK", QDate(2026, 3, 5), 10000);
    }
    // The series is fixed at S, which is why the recalled bills below are keyed {"S", number}.
    // Without a note, a typed NULL is bound to DRCRNO; otherwise note and used hold the credit
    // note the bill spends and how much of it.
    void bill(const char* no, const char* acNo, const QDate& d, double amt, const char* note = nullptr, double used = 0) {
        company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, BAmt, DRCRNO, DrCr) VALUES ('S', ?, ?, ?, ?, ?, ?)",
                {QString::fromLatin1(no), d, QString::fromLatin1(acNo), amt,
                 note ? QVariant(QString::fromLatin1(note)) : QVariant(QMetaType(QMetaType::QString)), used});
    }
    const QDate billDate{2026, 3, 15};
};

}  // namespace

TEST_P(Credit, CaptionsOfTheMonth) {
    // The balance is the limit less the month's purchases, 5000 - 2000 = 3000, and it is not held
    // at zero: a limit of 0 gives -2000. C002 has no bills and keeps its whole limit.
    struct {
        const char* acNo;
        double limit;
        const char *limitCap, *purchaseCap, *balanceCap;
        double balance;
    } cases[] = {
        {"C001", 5000, "C.Limit : 5000", "Purchase : 2000", "Balance  : 3000", 3000},
        {"C001", 0, "C.Limit : 0", "Purchase : 2000", "Balance  : -2000", -2000},
        {"C002", 5000, "C.Limit : 5000", "Purchase : 0", "Balance  : 5000", 5000},
    };
    for (const auto& c : cases) {
        const CreditInfo i = creditInfo(AccLib::gConn, QString::fromLatin1(c.acNo), billDate, c.limit);
        EXPECT_EQ(i.cLimitCaption, QString::fromLatin1(c.limitCap));
        EXPECT_EQ(i.purchaseCaption, QString::fromLatin1(c.purchaseCap));
        EXPECT_EQ(i.balanceCaption, QString::fromLatin1(c.balanceCap));
        EXPECT_EQ(i.creditBalance, c.balance);
    }
}

TEST_P(Credit, TheSaveTestsEveryAccountButTheCountersOwn) {
    // Reaching the limit exactly is accepted: 2000 stored + 3000 = 5000 passes, 3000.01 does not.
    // With bill 2 recalled the month holds 1000, so 4000 passes and 4000.5 fails. The lower-case
    // csale shows that the exemption ignores case.
    struct {
        const char* acNo;
        double limit, amount;
        BillKey recalled;
        bool accepted;
    } cases[] = {
        {"C001", 5000, 3000, {}, true},
        {"C001", 5000, 3000.01, {}, false},
        {"C001", 0, 1e9, {}, true},  // no limit set
        // The counter's cash and card takings are no one's credit.
        {"CSALE", 5000, 100, {}, true},
        {"BANK", 5000, 100, {}, true},
        {"csale", 5000, 100, {}, true},
        // A recalled bill: its stored 1000 is left out of the month, so it may grow to the limit less the rest.
        {"C001", 5000, 4000, {"S", "2"}, true},
        {"C001", 5000, 4000.5, {"S", "2"}, false},
    };
    for (const auto& c : cases) {
        const CreditCheck r = checkCredit(AccLib::gConn, QString::fromLatin1(c.acNo), billDate, c.limit, c.amount, c.recalled);
        EXPECT_EQ(r.accepted, c.accepted) << c.acNo << " " << c.amount;
    }
    // 2000 + 3500 goes over 5000. The caption gives what was free before this bill, 3000, and does
    // not take the refused amount off.
    const CreditCheck r = checkCredit(AccLib::gConn, QStringLiteral("C001"), billDate, 5000, 3500);
    EXPECT_EQ(QString::fromLatin1(kCreditRefused) + r.info.balanceCaption,
              QStringLiteral("Bill Can't Accept !! Your Credit Balance Only  Balance  : 3000"));
}

TEST_P(Credit, AccountLookUpsAndLists) {
    const auto byName = accountByName(AccLib::gConn, QStringLiteral("ravi"));
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->acNo, QStringLiteral("C001"));
    EXPECT_TRUE(byName->blocked);
    EXPECT_FALSE(accountByNo(AccLib::gConn, QStringLiteral("C002"))->blocked);
    EXPECT_FALSE(accountByNo(AccLib::gConn, QStringLiteral("NONE")));
    company("INSERT INTO HEAD (AcNo, AcName, MNo, AcType) VALUES ('S001', 'Zed Traders', '9812', 'S')");
    company("INSERT INTO HEAD (AcNo, AcName, MNo) VALUES ('C003', 'Ra%i', '111')");
    auto codes = [](const std::vector<AccountListRow>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.acNo;
        return out;
    };
    // The search covers the mobile as well as the name: "98" is found in S001's number 9812.
    EXPECT_EQ(codes(searchAccounts(AccLib::gConn, QStringLiteral("98"))), QStringList{QStringLiteral("S001")});
    EXPECT_EQ(codes(searchAccounts(AccLib::gConn, QStringLiteral("Ra%"))), QStringList{QStringLiteral("C003")});  // literally
    // An empty text matches all heads: three from SetUp and the two added here. BANK has a bill
    // but no HEAD row, so it is not among them.
    EXPECT_EQ(searchAccounts(AccLib::gConn, QString()).size(), 5u);
    EXPECT_EQ(supplierAccounts(AccLib::gConn), QStringList{QStringLiteral("S001")});
    EXPECT_EQ(lists::accountNames(AccLib::gConn).first(), QStringLiteral("COUNTER SALE"));
}

TEST_P(Credit, CreditNotesOfTheAccountWithABalance) {
    auto note = [&](const char* no, const char* acNo, double amt, const char* kind) {
        company("INSERT INTO SALR (Sr, BillNo, AcNo, BAmt, Pamt_Type) VALUES ('R', ?, ?, ?, ?)",
                {QString::fromLatin1(no), QString::fromLatin1(acNo), amt, QString::fromLatin1(kind)});
    };
    note("CN1", "C001", 300, "Credit");
    note("CN2", "C001", 200, "Credit");
    note("CN3", "C001", 500, "Credit");
    note("CN4", "C001", 400, "Cash");
    note("CN5", "C002", 100, "Credit");
    // CN1 is spent in full and CN3 in part, 500 - 120 = 380, so the first drops out of the open
    // notes and the second stays.
    bill("10", "C001", QDate(2026, 3, 1), 900, "CN1", 300);
    bill("11", "C001", QDate(2026, 3, 2), 900, "CN3", 120);

    EXPECT_EQ(openCreditNotes(AccLib::gConn, QStringLiteral("C001")), (QStringList{QStringLiteral("CN2"), QStringLiteral("CN3")}));
    // Recalling bill 10 gives its 300 back to CN1, so the cashier can choose that note again while
    // editing the bill.
    EXPECT_EQ(openCreditNotes(AccLib::gConn, QStringLiteral("C001"), {"S", "10"}),
              (QStringList{QStringLiteral("CN1"), QStringLiteral("CN2"), QStringLiteral("CN3")}));
    struct {
        const char *note, *acNo;
        BillKey recalled;
        // No value and 0 mean different things: CN1 belongs to the account and is used up, while
        // CN4 and CN5 are not credit notes of this account at all.
        std::optional<double> want;
    } cases[] = {
        {"CN2", "C001", {}, 200},
        {"CN3", "C001", {}, 380},
        {"CN3", "C001", {"S", "11"}, 500},  // the recalled bill's own use is not taken twice
        {"CN1", "C001", {}, 0},
        {"CN4", "C001", {}, std::nullopt},  // a cash return is no credit note
        {"CN5", "C001", {}, std::nullopt},  // another account's note
        {"NONE", "C001", {}, std::nullopt},
        {"", "C001", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(creditNoteBalance(AccLib::gConn, QString::fromLatin1(c.note), QString::fromLatin1(c.acNo), c.recalled), c.want)
            << c.note;
}

TEST_P(Credit, SchemeWithinItsDates) {
    auto scheme = [&](const QDate& from, const QDate& upto, double onQty, double sQty, double onQty1, double disc) {
        company("INSERT INTO SCHEME (Icode, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) VALUES ('I1', ?, ?, ?, ?, ?, ?)",
                {from, upto, onQty, sQty, onQty1, disc});
    };
    scheme(QDate(2026, 1, 1), QDate(2026, 1, 31), 5, 5, 1, 9);  // an earlier row, out of date in March
    scheme(QDate(2026, 3, 1), QDate(2026, 3, 31), 10, 1, 5, 2.5);
    // If this row were taken, a quantity of 25 would give 24 free and a discount of 1 instead of 2
    // and 2.5.
    scheme(QDate(2026, 3, 1), QDate(2026, 3, 31), 2, 2, 1, 1);  // a later row of the same dates does not count
    const QString text = QStringLiteral("Scheme :  On Qty  10 -  1   Scheme Discount  5 - 2.5");
    // Free goods go by whole steps: 25 on steps of 10 gives 2, 30 gives 3, 9 gives 0. The discount
    // has its own threshold of 5, so 9 earns 2.5 and 4 earns none. With 6 already on the bill, 4 +
    // 6 reaches 10 and gives 1 free, but the discount is still judged on the 4 alone.
    struct {
        QDate date;
        const char* qty;
        double onBill;
        bool applies;
        std::optional<QString> free, disc;
    } cases[] = {
        {QDate(2026, 3, 1), "25", 0, true, QStringLiteral("2"), QStringLiteral("2.5")},
        {QDate(2026, 3, 31), "30", 0, true, QStringLiteral("3"), QStringLiteral("2.5")},
        {QDate(2026, 3, 15), "9", 0, true, QStringLiteral("0"), QStringLiteral("2.5")},
        {QDate(2026, 3, 15), "4", 0, true, QStringLiteral("0"), std::nullopt},
        {QDate(2026, 3, 15), "4", 6, true, QStringLiteral("1"), std::nullopt},  // frmSale1: the same batch already billed
        {QDate(2026, 2, 28), "25", 0, false, std::nullopt, std::nullopt},
        {QDate(2026, 4, 1), "25", 0, false, std::nullopt, std::nullopt},
        {QDate(2026, 1, 10), "5", 0, true, QStringLiteral("5"), QStringLiteral("9")},
    };
    for (const auto& c : cases) {
        const documents::SchemeResult r = documents::Scheme(AccLib::gConn, QStringLiteral("I1"), QString::fromLatin1(c.qty), c.date, c.onBill);
        EXPECT_EQ(r.applies, c.applies) << c.date.toString().toStdString();
        EXPECT_EQ(r.free, c.free) << c.date.toString().toStdString() << " " << c.qty;
        EXPECT_EQ(r.disc, c.disc) << c.date.toString().toStdString() << " " << c.qty;
        // The January row has numbers of its own, so the text is compared for the March dates
        // only.
        if (c.applies && c.date.month() == 3) { EXPECT_EQ(r.schemeText, text); }
        if (!c.applies) { EXPECT_EQ(r.schemeText, QString()); }  // cleared when no scheme applies
    }
    EXPECT_FALSE(documents::Scheme(AccLib::gConn, QStringLiteral("I2"), QStringLiteral("25"), QDate(2026, 3, 1)).applies);
    // The first three numbers keep a place for the sign, so 10 stands after two spaces and -1
    // after one. The discount at the end has no such place.
    EXPECT_EQ(documents::schemeText(-1, 0, 0, 0), QStringLiteral("Scheme :  On Qty -1 -  0   Scheme Discount  0 - 0"));
}

VT_BOTH_ENGINES(Credit);
