/*
 * Makes the sales screens known to the program and ties most of them to the menu command that
 * opens them. Each screen is registered first and then bound.
 */
#include "sales/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "sales/frmMultiBillPrinting.h"
#include "sales/frmPackingSlip.h"
#include "sales/frmPerformaInv.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/frmSaleOrder.h"
#include "sales/frmSaleOrderList.h"
#include "sales/frmSaleReturn.h"
#include "sales/frmTuch.h"

namespace sales {

void registerForms() {
    // Both sale screens are registered because the one menu command below can lead to either.
    platform::registerForm<frmSale1>();
    platform::registerForm<frmSale2>();
    // "Lan Ver" companies bill on the counter screen frmSale1, every other on frmSale2.
    admin::bindMenuForms<frmSale2, frmSale1>("cmdSaleEntry");
    platform::registerForm<frmSaleReturn>();
    admin::bindMenuForm<frmSaleReturn>("cmdSaleReturn");
    platform::registerForm<frmPerformaInv>();
    admin::bindMenuForm<frmPerformaInv>("cmdPerformaInvoice");
    platform::registerForm<frmSaleOrder>();
    admin::bindMenuForm<frmSaleOrder>("cmdSaleOrder");
    platform::registerForm<frmSaleOrderList>();
    // Keys such as this one do not tell which screen they open; the template argument does.
    admin::bindMenuForm<frmSaleOrderList>("Command6");
    // The order list also registers an import, in addition to its form and menu command.
    frmSaleOrderList::registerImport();
    platform::registerForm<frmPackingSlip>();
    admin::bindMenuForm<frmPackingSlip>("Command5");
    platform::registerForm<frmMultiBillPrinting>();
    admin::bindMenuForm<frmMultiBillPrinting>("cmdPrintBills");
    // No menu command: "vantrel --touch" opens it.
    platform::registerForm<frmTuch>();
}

}  // namespace sales
