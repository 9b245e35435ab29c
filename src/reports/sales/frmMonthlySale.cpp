/*
 * Opens the bill window for a month picked in the sheet, loading its bills before showing it.
 */
#include "reports/sales/frmMonthlySale.h"

#include "reports/sales/frmBillWiseSale.h"

namespace reports::sales {

void frmMonthlySale::openMonth(const QString& month) {
    frmBillWiseSale& bills = platform::formInstance<frmBillWiseSale>();
    bills.LoadDateWiseBill(month);
    bills.Show();
}

}  // namespace reports::sales
