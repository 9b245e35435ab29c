// The purchases of each month of the financial year by the supplier's bill date: a bill entered
// in one month for a bill dated in another, the same month of another year out, both stored
// shapes of the date read, and a date that reads as none stopping no other bill.
#include <gtest/gtest.h>

#include "profit_support.h"
#include "reports/profit/purchasereports.h"

using namespace reports::profit;
using namespace profittest;

namespace {

class MonthlyPurchases : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        setUpShop();
    }
};

TEST_P(MonthlyPurchases, ByTheSuppliersBillDateOfTheYear) {
    // Nothing at all: every month empty.
    EXPECT_EQ(monthlyPurchase(AccLib::gConn, QDate(2026, 4, 1)), std::vector<std::optional<double>>(12));
    purchase({.sr = "P", .bill = "00001", .date = QDate(2026, 4, 5), .pDate = s("2026-04-02"), .bAmt = 100.0});
    purchase({.sr = "Q", .bill = "00001", .date = QDate(2026, 4, 6), .pDate = s("2026-04-30"), .bAmt = 50.5});
    purchase({.sr = "P", .bill = "00002", .date = QDate(2025, 4, 5), .pDate = s("2025-04-05"), .bAmt = 999.0});  // a year before
    purchase({.sr = "P", .bill = "00003", .date = QDate(2027, 3, 2), .pDate = s("2027-02-27"), .bAmt = 20.0});   // entered in March
    purchase({.sr = "P", .bill = "00004", .date = QDate(2026, 5, 31), .pDate = s("31/05/2026"), .bAmt = 30.0});  // the short-date form
    purchase({.sr = "P", .bill = "00005", .date = QDate(2026, 6, 1), .pDate = s("31/02/2026"), .bAmt = 7.0});    // no date
    purchase({.sr = "P", .bill = "00006", .date = QDate(2026, 6, 1), .pDate = null, .bAmt = 7.0});
    std::vector<std::optional<double>> want(12);
    want[0] = 150.5;  // April
    want[1] = 30.0;   // May
    want[10] = 20.0;  // February
    EXPECT_EQ(monthlyPurchase(AccLib::gConn, QDate(2026, 4, 1)), want);
}

VT_BOTH_ENGINES(MonthlyPurchases);

}  // namespace
