/*
 * Registers three stock forms by type, then binds the same three to menu buttons by name.
 */
#include "reports/stock/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/stock/frmGroupCateegorywiseSaleCompany.h"
#include "reports/stock/frmStockInHand.h"
#include "reports/stock/frmStoctReportDetail.h"

namespace reports::stock {

void registerForms() {
    platform::registerForm<frmStockInHand>();
    platform::registerForm<frmStoctReportDetail>();
    platform::registerForm<frmGroupCateegorywiseSaleCompany>();
    // The button is given as text, so the compiler cannot catch a name that matches no button.
    admin::bindMenuForm<frmStockInHand>("cmdStockInHand");
    admin::bindMenuForm<frmStoctReportDetail>("Command4");
    admin::bindMenuForm<frmGroupCateegorywiseSaleCompany>("Command19");
}

}  // namespace reports::stock
