/*
 * Makes the sale and purchase report windows known to the platform by type, then ties menu control
 * names to them. Three windows are registered without a menu binding here: frmBillWiseSale,
 * frmMonthlyItemWise and frmBillItemWiseSale. The control names are plain strings, so the compiler
 * does not notice when one stops matching the menu.
 */
#include "reports/sales/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/sales/frmBillItemWiseSale.h"
#include "reports/sales/frmBillWiseSale.h"
#include "reports/sales/frmCompanyWiseSale.h"
#include "reports/sales/frmCustomerWiseSale.h"
#include "reports/sales/frmDateWiseSale.h"
#include "reports/sales/frmItemBillwiseSale.h"
#include "reports/sales/frmItemsmanwiseSale.h"
#include "reports/sales/frmLoyaltyReport.h"
#include "reports/sales/frmItemWiseSale.h"
#include "reports/sales/frmMonthlyItemWise.h"
#include "reports/sales/frmMonthlySale.h"
#include "reports/sales/frmPerformaReport.h"

namespace reports::sales {

void registerForms() {
    platform::registerForm<frmMonthlySale>();
    platform::registerForm<frmBillWiseSale>();
    platform::registerForm<frmItemWiseSale>();
    platform::registerForm<frmMonthlyItemWise>();
    platform::registerForm<frmBillItemWiseSale>();
    platform::registerForm<frmPerformaReport>();
    platform::registerForm<frmItemsmanwiseSale>();
    platform::registerForm<frmCompanyWiseSale>();
    platform::registerForm<frmItemBillwiseSale>();
    platform::registerForm<frmCustomerWiseSale>();
    platform::registerForm<frmDateWiseSale>();
    platform::registerForm<frmLoyaltyReport>();
    admin::bindMenuForm<frmMonthlySale>("cmdSaleSheet");
    // Two controls are bound to the same window type here, one for sale and one for purchase, and
    // frmPerformaReport is bound twice in the same way. A change to either window therefore
    // reaches both of its menu entries.
    admin::bindMenuForm<frmItemWiseSale>("cmdItemWiseSale");
    admin::bindMenuForm<frmItemWiseSale>("cmdItemWisePurchase");
    admin::bindMenuForm<frmPerformaReport>("cmdPerformaSale");
    admin::bindMenuForm<frmPerformaReport>("cmdPurPerforma");
    admin::bindMenuForm<frmItemsmanwiseSale>("cmdSalemanWiseSale");
    admin::bindMenuForm<frmCompanyWiseSale>("cmdCompanywiseSale");
    admin::bindMenuForm<frmItemBillwiseSale>("cmdItemDatewiseSale");
    admin::bindMenuForm<frmCustomerWiseSale>("cmdCustomerwiseSale");
    admin::bindMenuForm<frmDateWiseSale>("cmdDatewiseSale");
    // This control name is spelled differently from the window class, so a search for the class
    // name alone does not find it.
    admin::bindMenuForm<frmLoyaltyReport>("frmLoyalityReport");
}

}  // namespace reports::sales
