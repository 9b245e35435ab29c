/*
 * Connects the purchase bill list to the monthly purchase sheet and opens a bill by its series and
 * number.
 */
#include "reports/profit/frmBillWisePurchase.h"

#include "reports/profit/frmMonthlyPurchase.h"
#include "reports/reportwindow.h"

namespace reports::profit {

QWidget* frmBillWisePurchase::sheet() const { return platform::findForm<frmMonthlyPurchase>(); }

void frmBillWisePurchase::openBill(const sales::ListedBill& bill) { openPurchaseBill(bill.series, bill.number); }

}  // namespace reports::profit
