/*
 * Opens the bill window for the month picked in the month grid, loading its bills before showing
 * it.
 */
#include "reports/profit/frmMonthlyPurchase.h"

#include "reports/profit/frmBillWisePurchase.h"

namespace reports::profit {

void frmMonthlyPurchase::openMonth(const QString& month) {
    frmBillWisePurchase& bills = platform::formInstance<frmBillWisePurchase>();
    bills.LoadDateWiseBill(month);
    bills.Show();
}

}  // namespace reports::profit
