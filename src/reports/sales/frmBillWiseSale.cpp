/*
 * Ties the shared bill list to the sale side: the monthly sale window as its sheet, the sale
 * screen for its bills.
 */
#include "reports/sales/frmBillWiseSale.h"

#include "reports/reportwindow.h"
#include "reports/sales/frmMonthlySale.h"

namespace reports::sales {

QWidget* frmBillWiseSale::sheet() const { return platform::findForm<frmMonthlySale>(); }

void frmBillWiseSale::openBill(const ListedBill& bill) { openSaleBill(bill.series, bill.number); }

}  // namespace reports::sales
