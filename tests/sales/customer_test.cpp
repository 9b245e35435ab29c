// Walk-in customers by mobile (look-up, search lists, "Update") and their sale history; the tender
// rules beside them. Both engines.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "sales/customers.h"
#include "sales/tender.h"
#include "support/fixture.h"

using namespace sales;

namespace {

// Checks the customer look-up, search, save and bill history, and the tender arithmetic, by
// calling the sales functions directly rather than through a window. The fixture seeds four
// customers, the tests add their own bills or ledger heads, and results are compared as returned
// values or read back by SQL. Most expected figures are text, so the number of decimals is part of
// what is checked. The searches depend on exactly which seeded row holds which text, so a changed
// or added seed row can alter their results.
class Customers : public vt::CompanyTest {
protected:
    // The base set-up comes first because the inserts need its company database. A fatal failure
    // or skip inside it returns only from that function, so it has to be tested for here before
    // any insert runs.
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The first three rows each start with 98 in a different column (mobile, email, name),
        // which lets one search text tell the fields apart. The fourth holds a literal percent
        // sign.
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME, ADD1, DISC, OPPOINT) VALUES ('9876543210', 'asha@x.in', 'Asha', 'Lane 1', 5, 20)");
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME, DISC) VALUES ('9123456789', '98fan@y.in', 'Bala', 0)");
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME) VALUES ('8000000000', 'c@z.in', '98 Stores')");
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME) VALUES ('7000000000', 'd@z.in', 'Per%cent')");
    }
    // The amount is bound twice, as BAmt and as CashAmt, so cash equals the bill whatever the card
    // figure. A null cust is stored as a typed SQL null, and card is a QVariant so that a caller
    // can pass a null too.
    void bill(const char* sr, const char* no, const QDate& d, const char* mobile, const char* cust, double amt,
              const QVariant& card, int cr) {
        company("INSERT INTO SALE (Sr, BillNo, VDate, Mobile, CustName, AcName, BAmt, CashAmt, CardAmt, ChqAmt, CredtAmt, "
                "VDisc, PointDr, PointCr, InvUser) VALUES (?, ?, ?, ?, ?, 'COUNTER SALE', ?, ?, ?, 0, 0, 0, 0, ?, 'ADMIN')",
                {QString::fromLatin1(sr), QString::fromLatin1(no), d, QString::fromLatin1(mobile),
                 cust ? QVariant(QString::fromLatin1(cust)) : QVariant(QMetaType(QMetaType::QString)), amt, amt, card, cr});
    }
    // Keeps the order of the rows, so comparing the lists checks the sorting as well as the
    // matches.
    static QStringList mobiles(const std::vector<Customer>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.mobile;
        return out;
    }
};

}  // namespace

TEST_P(Customers, LookUpFillsTheFrameWithDiscountAndPoints) {
    bill("S", "S1", QDate(2026, 3, 1), "9876543210", "Asha", 100, 0, 100);
    const CustomerLookup a = lookUpCustomer(AccLib::gConn, QStringLiteral("9876543210"));
    // Stops the test here if nothing was found, since the next lines dereference the result.
    ASSERT_TRUE(a.found);
    EXPECT_EQ(a.found->name, QStringLiteral("Asha"));
    EXPECT_EQ(a.found->add1, QStringLiteral("Lane 1"));
    EXPECT_EQ(a.found->add2, QString());
    EXPECT_EQ(a.discRate, std::optional<QString>(QStringLiteral("5")));
    EXPECT_EQ(a.points, QStringLiteral("120"));  // 100 from bills, 20 opening points of the row
    const CustomerLookup b = lookUpCustomer(AccLib::gConn, QStringLiteral("9123456789"));
    EXPECT_FALSE(b.discRate);  // a discount of 0 leaves the bill's
    EXPECT_EQ(b.points, QStringLiteral("0"));
    const CustomerLookup none = lookUpCustomer(AccLib::gConn, QStringLiteral("9999999999"));
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.points, QStringLiteral("0"));  // no opening points carried over from the last customer
}

TEST_P(Customers, SearchListsMatchTheStartLiterally) {
    // All three 98 rows match, each through another column, and come in ascending mobile order,
    // the reverse of their insertion.
    EXPECT_EQ(mobiles(searchCustomers(AccLib::gConn, QStringLiteral("98"), CustomerSearch::AnyField)),
              (QStringList{QStringLiteral("8000000000"), QStringLiteral("9123456789"), QStringLiteral("9876543210")}));
    EXPECT_EQ(mobiles(searchCustomers(AccLib::gConn, QStringLiteral("98"), CustomerSearch::Mobile)),
              QStringList{QStringLiteral("9876543210")});
    EXPECT_EQ(mobiles(searchCustomers(AccLib::gConn, QStringLiteral("98"), CustomerSearch::Email)),
              QStringList{QStringLiteral("9123456789")});
    EXPECT_EQ(mobiles(searchCustomers(AccLib::gConn, QStringLiteral("Per%"), CustomerSearch::AnyField)),
              QStringList{QStringLiteral("7000000000")});
    // As a LIKE wildcard the underscore would match the "Per" of Per%cent; the empty result shows
    // it is taken literally.
    EXPECT_TRUE(searchCustomers(AccLib::gConn, QStringLiteral("P_r"), CustomerSearch::AnyField).empty());
    // An empty text filters nothing out: the lowest mobile of the seeded rows leads the list.
    EXPECT_EQ(searchCustomers(AccLib::gConn, QString(), CustomerSearch::AnyField).front().mobile, QStringLiteral("7000000000"));
    // The last argument caps the list, here at two of the four customers.
    EXPECT_EQ(searchCustomers(AccLib::gConn, QString(), CustomerSearch::AnyField, 2).size(), 2u);
}

TEST_P(Customers, UpdateInsertsOnceThenUpdates) {
    Customer c;
    // Nine characters, one short of the ten that the save accepts.
    c.mobile = QStringLiteral("123456789");
    c.name = QStringLiteral("O'Brien");
    EXPECT_EQ(saveCustomer(AccLib::gConn, documents::SaleForm::Sale2, c), CustomerSave::InvalidMobile);
    c.mobile = QStringLiteral("abcdefghij");  // ten characters of any kind
    // A discount that is no number does not stop the save; it is stored as 0, as read back below.
    c.disc = QStringLiteral("abc");
    EXPECT_EQ(saveCustomer(AccLib::gConn, documents::SaleForm::Sale2, c), CustomerSave::Inserted);
    c.fname1 = QStringLiteral("Kid");
    c.add3 = QStringLiteral(" near the temple ");
    // The same mobile saved from the other sale form finds the existing row, so the count stays at
    // 1.
    EXPECT_EQ(saveCustomer(AccLib::gConn, documents::SaleForm::Sale1, c), CustomerSave::Updated);
    EXPECT_EQ(vt::count("CUSTOMER", "MOBILE = 'abcdefghij'"), 1);
    EXPECT_EQ(vt::one("SELECT CNAME FROM CUSTOMER WHERE MOBILE = 'abcdefghij'"), QStringLiteral("O'Brien"));
    // The blanks at both ends of the address survive the save.
    EXPECT_EQ(vt::one("SELECT ADD3 FROM CUSTOMER WHERE MOBILE = 'abcdefghij'"), QStringLiteral(" near the temple "));
    EXPECT_EQ(vt::one("SELECT FPER1 FROM CUSTOMER WHERE MOBILE = 'abcdefghij'"), QStringLiteral("Kid"));
    EXPECT_EQ(vt::one("SELECT DISC FROM CUSTOMER WHERE MOBILE = 'abcdefghij'"), QStringLiteral("0"));
    EXPECT_EQ(QString::fromLatin1(kInvalidMobile), QStringLiteral("Invalid Mobile No "));
}

TEST_P(Customers, HistoryOfTheMobileWithinTheDates) {
    // Dated on the first day of the range, with the next bill on its last: both ends are included.
    // The null card amount must show as 0.00.
    bill("S", "S0000002", QDate(2026, 3, 1), "9876543210", "Asha", 100, QVariant(QMetaType(QMetaType::Double)), 1);
    bill("A", "A0000001", QDate(2026, 3, 31), "9876543210", "  ", 250.5, 0, 2);
    bill("S", "S0000001", QDate(2026, 3, 10), "9876543210", "Asha", 1234.5, 0, 12);
    bill("S", "S0000003", QDate(2026, 2, 28), "9876543210", "Asha", 999, 0, 9);   // a day before the range
    bill("S", "S0000004", QDate(2026, 4, 1), "9876543210", "Asha", 999, 0, 9);    // a day after
    bill("S", "S0000005", QDate(2026, 3, 5), "9123456789", "Bala", 999, 0, 9);    // another mobile
    const History h = LoadCustomerHistory(AccLib::gConn, QStringLiteral("9876543210"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(h.rows.size(), 3u);
    // Rows follow the bill number, not the date: A0000001 is the latest of the three bills and
    // still comes first.
    EXPECT_EQ(h.rows[0].billNo, QStringLiteral("A0000001"));
    EXPECT_EQ(h.rows[0].customer, QStringLiteral("COUNTER SALE"));  // no walk-in name: the bill account's
    EXPECT_EQ(h.rows[0].date, QStringLiteral("31-Mar-2026"));
    EXPECT_EQ(h.rows[0].amount, QStringLiteral("250.50"));
    EXPECT_EQ(h.rows[1].billNo, QStringLiteral("S0000001"));
    EXPECT_EQ(h.rows[1].amount, QStringLiteral("1234.50"));
    EXPECT_EQ(h.rows[2].card, QStringLiteral("0.00"));
    EXPECT_EQ(h.rows[2].pointCr, QStringLiteral("1"));
    EXPECT_EQ(h.rows[2].user, QStringLiteral("ADMIN"));
    EXPECT_EQ(h.total.customer, QStringLiteral("Total"));
    // 100 + 250.5 + 1234.5 = 1585; the bills outside the range or of another mobile add nothing.
    EXPECT_EQ(h.total.amount, QStringLiteral("1585.00"));
    EXPECT_EQ(h.total.cash, QStringLiteral("1585.00"));
    EXPECT_EQ(h.total.card, QStringLiteral("0.00"));
    const History none = LoadCustomerHistory(AccLib::gConn, QStringLiteral("9000000000"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.total.amount, QStringLiteral("0.00"));
}

TEST_P(Customers, TenderRules) {
    // The first figure less the third to sixth: 500 - 200 = 300.
    EXPECT_EQ(cashFollowing({"500", "", "200", "", "", ""}), QStringLiteral("300"));
    EXPECT_EQ(cashFollowing({"500", "", "200", "", "", "50"}), QStringLiteral("250"));
    // The result may go below zero: 500 - 200 - 100 - 300 - 50 = -150.
    EXPECT_EQ(cashFollowing({"500", "", "200", "100", "300", "50"}), QStringLiteral("-150"));
    EXPECT_EQ(changeFigure(QStringLiteral("480"), QStringLiteral("500")), QStringLiteral("-20"));
    EXPECT_FALSE(writesChange(documents::SaleForm::Sale1, QStringLiteral("0")));
    EXPECT_TRUE(writesChange(documents::SaleForm::Sale2, QString()));
    // Adds up to four decimals: 0.1 + 0.2 is 0.3.
    EXPECT_TRUE(tenderAddsUp({"0.3", "0.1", "0.2", "", "", ""}));
    // 100 + 50 + 41.375 makes 191.375 exactly; the next case is 0.005 short and must fail.
    EXPECT_TRUE(tenderAddsUp({"191.375", "100", "50", "", "41.375", ""}));
    EXPECT_FALSE(tenderAddsUp({"191.375", "100", "50", "", "41.37", ""}));
    // Inserted in reverse order of name, so that the sorted list below cannot come from insertion
    // order; the cash head must be left out by its group.
    company("INSERT INTO HEAD (AcNo, AcName, GName) VALUES ('B2', 'ZZ Bank', 'BANK')");
    company("INSERT INTO HEAD (AcNo, AcName, GName) VALUES ('B1', 'AA Bank', 'BANK')");
    company("INSERT INTO HEAD (AcNo, AcName, GName) VALUES ('C1', 'Cash', 'CASH IN HAND')");
    EXPECT_EQ(accountsOfGroup(AccLib::gConn, QStringLiteral("BANK")), (QStringList{QStringLiteral("AA Bank"), QStringLiteral("ZZ Bank")}));
    EXPECT_EQ(paymentAccount(PaymentOption::CreditCard), QStringLiteral("BANK"));
    EXPECT_EQ(paymentAccount(PaymentOption::Credit), QString());
}

// A TEST_P body runs only once its suite is instantiated, which happens here.
VT_BOTH_ENGINES(Customers);
