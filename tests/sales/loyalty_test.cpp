// Loyalty points: what a bill credits and debits at its save, a mobile's balance with empty
// columns, and the programmes offered for a bill amount, in both engines.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "sales/loyalty.h"
#include "support/fixture.h"

using namespace sales;

namespace {

// Each test starts from the same six programmes and calls the loyalty functions directly on
// AccLib::gConn, with no form open. Points to store are checked from a table of bill, programme
// and voucher texts, balances from bills added in the test, and offered programmes as lists of
// IDs. The inserts write no ID, so the numbers 1 to 6 follow their order; a new programme belongs
// after the last one, or the expected IDs shift.
class Loyalty : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends only that call, so without this check
        // the inserts would run on an unfinished set-up.
        if (HasFatalFailure() || IsSkipped()) return;
        programme("Points", 100, 1, 1, 1);  // ID 1, the default
        programme("Gift", 500, 50, 0, 1);   // 2
        programme("Old", 300, 20, 0, 0);    // 3, inactive
        programme("Odd", 250, 2.5, 0, 1);   // 4
        programme("Top", 1200.5, 7, 0, 1);  // 5
        programme("Low", 200, 7, 0, 1);     // 6
    }
    void programme(const char* name, double onSale, double earn, int isDefault, int isActive) {
        company("INSERT INTO LOYALTY (LOYALTYNAME, LOYALTYOFFER, LOYALTYONSALE, EARNPOINT, ISDEFAULT, ISACTIVE) "
                "VALUES (?, 'offer', ?, ?, ?, ?)",
                {QString::fromLatin1(name), onSale, earn, isDefault, isActive});
    }
    static QStringList ids(const std::vector<ProgrammeRow>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.id;
        return out;
    }
};

}  // namespace

TEST_P(Loyalty, PointsTheSaveStores) {
    // cr and dr are the expected credit and debit; an empty id means no programme was chosen.
    // Under the default programme a voucher of 30 is debited on Sale2, but on Sale1 only with
    // myQuopns set.
    struct {
        documents::SaleForm form;
        const char *bAmt, *id, *voucher;
        bool myQuopns;
        int cr, dr;
    } cases[] = {
        {documents::SaleForm::Sale2, "1299", "", "30.7", false, 12, 30},  // default programme: Int(1299 / 100 x 1)
        {documents::SaleForm::Sale1, "1299", "", "30.7", false, 12, 0},
        {documents::SaleForm::Sale1, "1299", "1", "30", true, 12, 30},  // the default chosen, "My Quopns"
        {documents::SaleForm::Sale1, "1299", "1", "30", false, 12, 0},
        {documents::SaleForm::Sale2, "1299", "1", "30", false, 12, 30},
        {documents::SaleForm::Sale1, "1299", "2", "50", true, 50, 50},  // an offer: its value both ways
        {documents::SaleForm::Sale1, "1299", "4", "", false, 2, 2},     // 2.5 to the even whole number
        {documents::SaleForm::Sale1, "1299", "3", "20", false, 0, 0},   // inactive
        {documents::SaleForm::Sale1, "1299", "9", "20", false, 0, 0},   // missing
        {documents::SaleForm::Sale2, "0", "", "30", false, 0, 0},       // no bill amount
    };
    for (const auto& c : cases) {
        const BillPoints p = billPoints(AccLib::gConn, c.form, QString::fromLatin1(c.bAmt), QString::fromLatin1(c.id),
                                        QString::fromLatin1(c.voucher), c.myQuopns);
        EXPECT_EQ(p.pointCr, c.cr) << c.bAmt << " id " << c.id;
        EXPECT_EQ(p.pointDr, c.dr) << c.bAmt << " id " << c.id;
    }
    // With the default gone and none chosen, Sale2 neither credits the 1299 nor debits the voucher
    // of 5, though other programmes are still active.
    company("DELETE FROM LOYALTY WHERE ISDEFAULT = 1");
    const BillPoints none =
        billPoints(AccLib::gConn, documents::SaleForm::Sale2, QStringLiteral("1299"), QString(), QStringLiteral("5"));
    EXPECT_EQ(none.pointCr, 0);
    EXPECT_EQ(none.pointDr, 0);
}

TEST_P(Loyalty, BalanceCountsEmptyColumnsAsZero) {
    // A null QVariant binds as SQL NULL, which a plain 0 would not test.
    const QVariant none(QMetaType(QMetaType::Int));
    auto bill = [&](const char* no, const char* mobile, const QVariant& cr, const QVariant& dr) {
        company("INSERT INTO SALE (Sr, BillNo, Mobile, POINTCR, POINTDR) VALUES ('S', ?, ?, ?, ?)",
                {QString::fromLatin1(no), QString::fromLatin1(mobile), cr, dr});
    };
    // NULL in a subtraction makes the result NULL, so taking POINTCR - POINTDR row by row would
    // lose bills 1 and 2; as zeros they give 100 - 30 = 70. For bills 3 and 4 SUM(POINTDR) itself
    // is NULL.
    bill("1", "9876543210", 100, none);
    bill("2", "9876543210", none, 30);
    bill("3", "9000000001", 40, none);
    bill("4", "9000000001", 15, none);
    // Only pointsBalance adds these opening points: 70 + 20 = 90.
    company("INSERT INTO CUSTOMER (MOBILE, CNAME, OPPOINT) VALUES ('9876543210', 'Asha', 20)");
    EXPECT_EQ(billPointsOfMobile(AccLib::gConn, QStringLiteral("9876543210")), 70);
    EXPECT_EQ(pointsBalance(AccLib::gConn, QStringLiteral("9876543210")), 90);
    EXPECT_EQ(pointsBalance(AccLib::gConn, QStringLiteral("9000000001")), 55);  // every POINTDR empty
    EXPECT_EQ(pointsBalance(AccLib::gConn, QStringLiteral("9111111111")), 0);   // no bills, not on file

    // Taking a programme from the choice grid needs a customer.
    EXPECT_FALSE(chooseProgramme(AccLib::gConn, QStringLiteral("  "), {"2", "Gift", "", "500", "50"}));
    const auto one = chooseProgramme(AccLib::gConn, QStringLiteral("9876543210"), {"1", "Points", "", "100", "1"});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->voucher, QStringLiteral("70"));  // the bills' balance, opening points left out
    EXPECT_EQ(one->loyaltyId, QStringLiteral("1"));
    EXPECT_EQ(chooseProgramme(AccLib::gConn, QStringLiteral("9876543210"), {"2", "Gift", "", "500", "50"})->voucher,
              QStringLiteral("50"));
}

TEST_P(Loyalty, ProgrammesForABillAmount) {
    // The default is listed at 11 although its sale amount is 100, but not at 10. At 600,
    // programme 5 is out because it needs 1200.5, and 3 because it is inactive.
    EXPECT_TRUE(loyaltyChoices(AccLib::gConn, QStringLiteral("10")).empty());
    EXPECT_EQ(ids(loyaltyChoices(AccLib::gConn, QStringLiteral("11"))), QStringList{QStringLiteral("1")});
    EXPECT_EQ(ids(loyaltyChoices(AccLib::gConn, QStringLiteral("600"))),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")}));
    // Offers look upwards from the bill: 200.5 gives the programmes at 500, 250 and 1200.5, not
    // the one at 200. A bill of exactly 200 gets none, although 250 lies above it.
    EXPECT_TRUE(loyaltyOffers(AccLib::gConn, QStringLiteral("200")).empty());
    EXPECT_EQ(ids(loyaltyOffers(AccLib::gConn, QStringLiteral("200.5"))),
              (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}));
    const auto rows = loyaltyOffers(AccLib::gConn, QStringLiteral("200.5"));
    EXPECT_EQ(rows.front().name, QStringLiteral("Gift"));
    EXPECT_EQ(rows.front().onSale, QStringLiteral("500"));
    EXPECT_EQ(rows.front().points, QStringLiteral("50"));
}

VT_BOTH_ENGINES(Loyalty);
