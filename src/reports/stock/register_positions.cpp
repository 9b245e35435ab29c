#include "reports/stock/register_positions.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/stock/frmItemLedger.h"
#include "reports/stock/frmItemWiseStocks.h"
#include "reports/stock/frmMonthlyStock.h"
#include "reports/stock/frmStockReport.h"

namespace reports::stock {

void registerPositionForms() {
    platform::registerForm<frmStockReport>();
    platform::registerForm<frmItemWiseStocks>();
    platform::registerForm<frmItemLedger>();
    platform::registerForm<frmMonthlyStock>();
    admin::bindMenuForm<frmStockReport>("cmdStock");
    admin::bindMenuForm<frmMonthlyStock>("cmdMonthlyStock");
}

}  // namespace reports::stock
