#include "reports/profit/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/profit/frmBillWiseProfit.h"
#include "reports/profit/frmDateWiseProfit.h"
#include "reports/profit/frmMonthlyProfit.h"
#include "reports/profit/frmPurchaseSaleReport.h"

namespace reports::profit {

void registerForms() {
    platform::registerForm<frmMonthlyProfit>();
    platform::registerForm<frmDateWiseProfit>();
    platform::registerForm<frmBillWiseProfit>();
    platform::registerForm<frmPurchaseSaleReport>();
    admin::bindMenuForm<frmMonthlyProfit>("cmdProfitReport");
    admin::bindMenuForm<frmBillWiseProfit>("cmdBillWiseProfit");
    admin::bindMenuForm<frmPurchaseSaleReport>("cmdPurSaleReport");
}

}  // namespace reports::profit
