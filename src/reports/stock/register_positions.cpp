/*
 * Registers six stock position forms by type, then binds four of them to menu buttons by name.
 */
#include "reports/stock/register_positions.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/stock/frmDumpItem.h"
#include "reports/stock/frmFastMoving.h"
#include "reports/stock/frmItemLedger.h"
#include "reports/stock/frmItemWiseStocks.h"
#include "reports/stock/frmMonthlyStock.h"
#include "reports/stock/frmStockReport.h"

namespace reports::stock {

void registerPositionForms() {
    platform::registerForm<frmStockReport>();
    // This form and frmItemLedger are registered but get no menu binding below, so the two lists
    // differ in length.
    platform::registerForm<frmItemWiseStocks>();
    platform::registerForm<frmItemLedger>();
    platform::registerForm<frmMonthlyStock>();
    platform::registerForm<frmFastMoving>();
    platform::registerForm<frmDumpItem>();
    // Each form type bound from here on is also registered above.
    admin::bindMenuForm<frmStockReport>("cmdStock");
    admin::bindMenuForm<frmMonthlyStock>("cmdMonthlyStock");
    admin::bindMenuForm<frmFastMoving>("cmdFastMoving");
    admin::bindMenuForm<frmDumpItem>("cmdDumpItems");
}

}  // namespace reports::stock
