/*
 * Makes the six profit and purchase windows known to the form registry by type, then ties four of
 * them to main-menu buttons by name. frmDateWiseProfit and frmBillWisePurchase are given no button
 * here.
 */
#include "reports/profit/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/profit/frmBillWiseProfit.h"
#include "reports/profit/frmBillWisePurchase.h"
#include "reports/profit/frmDateWiseProfit.h"
#include "reports/profit/frmMonthlyProfit.h"
#include "reports/profit/frmMonthlyPurchase.h"
#include "reports/profit/frmPurchaseSaleReport.h"

namespace reports::profit {

void registerForms() {
    platform::registerForm<frmMonthlyProfit>();
    platform::registerForm<frmDateWiseProfit>();
    platform::registerForm<frmBillWiseProfit>();
    platform::registerForm<frmPurchaseSaleReport>();
    platform::registerForm<frmMonthlyPurchase>();
    platform::registerForm<frmBillWisePurchase>();
    // The quoted text is what ties the window to its button, so the two names have to change
    // together.
    admin::bindMenuForm<frmMonthlyProfit>("cmdProfitReport");
    admin::bindMenuForm<frmBillWiseProfit>("cmdBillWiseProfit");
    admin::bindMenuForm<frmPurchaseSaleReport>("cmdPurSaleReport");
    admin::bindMenuForm<frmMonthlyPurchase>("cmdPurchasesheet");
}

}  // namespace reports::profit
