/*
 * Registers both window classes by type and then binds them to the menu under the keys given, so a
 * binding finds its class registered.
 */
#include "reports/batch/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/batch/frmExpiryReports.h"
#include "reports/batch/frmStyleSizeStockReports.h"

namespace reports::batch {

void registerForms() {
    platform::registerForm<frmExpiryReports>();
    platform::registerForm<frmStyleSizeStockReports>();
    admin::bindMenuForm<frmExpiryReports>("Command3");
    admin::bindMenuForm<frmStyleSizeStockReports>("Command1");
}

}  // namespace reports::batch
