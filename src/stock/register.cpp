/*
 * Registers the four stock forms with the platform and binds each to the name of its menu entry;
 * every form is registered just before it is bound, and a new stock form needs both calls.
 */
#include "stock/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "stock/frmAdjment.h"
#include "stock/frmStockConversion.h"
#include "stock/frmStockEntry.h"
#include "stock/frmStockchecking.h"

namespace stock {

void registerForms() {
    platform::registerForm<frmStockEntry>();
    admin::bindMenuForm<frmStockEntry>("cmdStockEntry");
    platform::registerForm<frmAdjment>();
    admin::bindMenuForm<frmAdjment>("cmdStkAdj");
    platform::registerForm<frmStockchecking>();
    admin::bindMenuForm<frmStockchecking>("cmdstocktaking");
    platform::registerForm<frmStockConversion>();
    admin::bindMenuForm<frmStockConversion>("Command7");
}

}  // namespace stock
