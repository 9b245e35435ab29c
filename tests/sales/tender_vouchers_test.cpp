// Paper vouchers: the checks and messages, vouchers waiting under the counter's slot until the
// save gives them the bill number, a code used once, and the coupon row beside them.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/numbering.h"
#include "sales/vouchers.h"
#include "support/fixture.h"

using namespace sales;

namespace {

// Each test starts from the company that vt::CompanyTest sets up and talks to it through
// AccLib::gConn. The fixture adds valid sample vouchers and two counters. Because these are TEST_P
// tests, the engine is the parameter and the same expectations must hold for each one.
class Vouchers : public vt::CompanyTest {
protected:
    // Gives an entry that passes the checks as it stands, so a test spoils one field and knows
    // which check answers. The record flag and recalledBillNo keep their defaults; tests that need
    // them set them afterwards.
    VoucherEntry entry(const char* code, const char* amount, const char* bAmt = "500") {
        VoucherEntry e;
        e.bAmt = QString::fromLatin1(bAmt);
        e.code = QString::fromLatin1(code);
        e.amount = QString::fromLatin1(amount);
        e.kind = QStringLiteral("Sodexo vouchers");
        e.vdate = QDate(2026, 3, 5);
        return e;
    }
    // Both counters use slot "1", so their parked rows can be told apart by the counter id alone.
    const SlotKey till1{QStringLiteral("TILL1"), QStringLiteral("1")};
    const SlotKey till2{QStringLiteral("TILL2"), QStringLiteral("1")};
};

}  // namespace

TEST_P(Vouchers, ChecksInTheirOrderWithTheirMessages) {
    // Each row has one bad field: a bill amount of 0, an empty code, or an empty voucher amount.
    struct {
        VoucherEntry e;
        VoucherCheck want;
        const char* message;
    } cases[] = {
        {entry("SX1", "100", "0"), VoucherCheck::InvalidAmount, "iNVALID aMOUNT !!"},
        {entry("", "100"), VoucherCheck::EmptyCode, "iNVALID vOUCHER !!  allredy exist"},
        {entry("SX2", ""), VoucherCheck::EmptyAmount, "iNVALID vOUCHER aMOUNT !!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(addVoucher(AccLib::gConn, till1, c.e), c.want);
        EXPECT_EQ(voucherMessage(c.want), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(vt::count("VOUCHERPARK"), 0);
    VoucherEntry other = entry("SX3", "100");
    other.record = false;  // another voucher kind chosen: nothing is recorded
    EXPECT_EQ(addVoucher(AccLib::gConn, till1, other), VoucherCheck::NotRecorded);
    EXPECT_EQ(vt::count("VOUCHERPARK"), 0);
}

TEST_P(Vouchers, WaitUnderTheCounterUntilTheSave) {
    ASSERT_EQ(addVoucher(AccLib::gConn, till1, entry("SX100", "250")), VoucherCheck::Added);
    // An empty amount is refused, but text that is no number is accepted and adds nothing: 250 + 0
    // + 50.5 gives the 300.5 expected below.
    ASSERT_EQ(addVoucher(AccLib::gConn, till1, entry("SX101", "abc")), VoucherCheck::Added);  // stored as 0
    ASSERT_EQ(addVoucher(AccLib::gConn, till1, entry("SX102", "50.5")), VoucherCheck::Added);
    // The same code again, on this bill or on another counter's: refused.
    EXPECT_EQ(addVoucher(AccLib::gConn, till1, entry("SX100", "250")), VoucherCheck::Exists);
    // The lower-case code still collides with SX100, so the comparison ignores letter case as well
    // as the counter.
    EXPECT_EQ(addVoucher(AccLib::gConn, till2, entry("sx100", "250")), VoucherCheck::Exists);
    EXPECT_EQ(voucherMessage(VoucherCheck::Exists), QStringLiteral("iNVALID Or eXIST vOUCHER !! "));

    VoucherGrid g = loadVoucherGrid(AccLib::gConn, till1);
    ASSERT_EQ(g.rows.size(), 3u);
    EXPECT_EQ(g.rows[0].voucherNo, QStringLiteral("SX100"));
    EXPECT_EQ(g.rows[1].amount, QStringLiteral("0"));
    EXPECT_EQ(g.total, QStringLiteral("300.5"));
    EXPECT_EQ(loadVoucherGrid(AccLib::gConn, till2).total, QString());  // another counter's bill inherits nothing

    // Row 1 is the voucher stored as 0, so the row count drops from 3 to 2 while the total stays
    // at 300.5.
    deleteSlotVoucher(AccLib::gConn, till1, g.rows[1].id);
    deleteSlotVoucher(AccLib::gConn, till1, QVariant());  // the empty row: nothing
    g = loadVoucherGrid(AccLib::gConn, till1);
    EXPECT_EQ(g.total, QStringLiteral("300.5"));
    EXPECT_EQ(g.rows.size(), 2u);
    // An empty cell counts as nothing: 100 + 200 + 50 = 350.
    EXPECT_EQ(sumVoucherCells({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("50"), QString()}),
              QStringLiteral("350"));

    EXPECT_EQ(vt::count("VOUCHERS"), 0);
    {
        // The caller owns the transaction, so the vouchers are committed with whatever else the
        // caller writes in it.
        platform::Transaction tx(AccLib::gConn);
        saveSlotVouchers(AccLib::gConn, till1, QStringLiteral("S000012345"), false);
        tx.commit();
    }
    EXPECT_FALSE(slotHasVouchers(AccLib::gConn, till1));
    // The two remaining vouchers have moved from the slot to the bill. TRID holds the last eight
    // characters of the bill number.
    EXPECT_EQ(vt::count("VOUCHERS", "BILLNO = 'S000012345' AND TRID = '00012345'"), 2);
    EXPECT_EQ(vt::one("SELECT VOUCHERNAME FROM VOUCHERS WHERE VOUCHERNO = 'SX102'"), QStringLiteral("Sodexo vouchers"));
    // A saved code is still used once.
    EXPECT_EQ(addVoucher(AccLib::gConn, till2, entry("SX102", "10")), VoucherCheck::Exists);

    // The coupon row of the bill replaces only the bill's coupon row.
    AccLib::SaveVoucherEntry(QStringLiteral("Quopn"), QStringLiteral("Quopn"), QString(), QStringLiteral("TR1"),
                             QStringLiteral("S000012345"), QStringLiteral("40"), QStringLiteral("00012345"));
    // TR2 takes the place of TR1 because the name and the bill are the same. The two Sodexo rows
    // stay, so the bill has 2 + 1 = 3 rows.
    AccLib::SaveVoucherEntry(QStringLiteral("Quopn"), QStringLiteral("Quopn"), QString(), QStringLiteral("TR2"),
                             QStringLiteral("S000012345"), QStringLiteral("45"), QStringLiteral("00012345"));
    EXPECT_EQ(vt::count("VOUCHERS", "BILLNO = 'S000012345'"), 3);
    EXPECT_EQ(vt::one("SELECT VOUCHERNO FROM VOUCHERS WHERE VOUCHERNAME = 'Quopn'"), QStringLiteral("TR2"));
}

TEST_P(Vouchers, ARecalledBillChangesItsVouchersOnlyAtItsSave) {
    company("INSERT INTO VOUCHERS (VOUCHERNAME, VOUCHERTYPE, VOUCHERNO, BILLNO, VOUCHERAMT, TRID) "
            "VALUES ('Sodexo vouchers', 'Sodexo vouchers', 'OLD1', 'S7', 100, 'S7')");
    company("INSERT INTO VOUCHERS (VOUCHERNAME, VOUCHERTYPE, VOUCHERNO, BILLNO, VOUCHERAMT, TRID) "
            "VALUES ('Sodexo vouchers', 'Sodexo vouchers', 'OLD2', 'S7', 60, 'S7')");
    const SlotKey b{QStringLiteral("TILL1"), QStringLiteral("B")};
    // Copies the stored vouchers of S7 into the slot and leaves VOUCHERS as it is; the edits below
    // work on the copy.
    parkBillVouchers(AccLib::gConn, b, QStringLiteral("S7"));
    VoucherGrid g = loadVoucherGrid(AccLib::gConn, b);
    ASSERT_EQ(g.rows.size(), 2u);
    EXPECT_EQ(g.total, QStringLiteral("160"));
    deleteSlotVoucher(AccLib::gConn, b, g.rows[0].id);
    VoucherEntry again = entry("OLD1", "100");
    again.recalledBillNo = QStringLiteral("S7");  // its own stored code may come back on it
    // OLD1 is gone from the slot but still stored under S7, so without recalledBillNo it counts as
    // used.
    EXPECT_EQ(addVoucher(AccLib::gConn, b, entry("OLD1", "100")), VoucherCheck::Exists);
    EXPECT_EQ(addVoucher(AccLib::gConn, b, entry("NEW1", "30")), VoucherCheck::Added);
    EXPECT_EQ(vt::count("VOUCHERS", "BILLNO = 'S7'"), 2);  // untouched before the save
    EXPECT_EQ(addVoucher(AccLib::gConn, b, again), VoucherCheck::Added);
    {
        platform::Transaction tx(AccLib::gConn);
        // The slot now holds OLD2, NEW1 and OLD1: 60 + 30 + 100 = 190. The save replaces the old
        // rows of S7; adding to them would leave five rows.
        saveSlotVouchers(AccLib::gConn, b, QStringLiteral("S7"), true);
        tx.commit();
    }
    EXPECT_EQ(vt::count("VOUCHERS", "BILLNO = 'S7'"), 3);
    EXPECT_EQ(vt::one("SELECT SUM(VOUCHERAMT) FROM VOUCHERS WHERE BILLNO = 'S7'"), QStringLiteral("190"));
    EXPECT_EQ(vt::count("VOUCHERPARK"), 0);
}

// TEST_P bodies run only once the suite is instantiated, which this line does.
VT_BOTH_ENGINES(Vouchers);
