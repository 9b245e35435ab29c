/*
 * Makes the three register windows known to the platform and ties each to a main-menu button.
 */
#include "reports/registers/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/registers/frmCustomizeReports.h"
#include "reports/registers/frmDailySalePurchaseReport.h"
#include "reports/registers/frmReportforAutoPurchaseSheet.h"

namespace reports::registers {

void registerForms() {
    platform::registerForm<frmDailySalePurchaseReport>();
    platform::registerForm<frmCustomizeReports>();
    platform::registerForm<frmReportforAutoPurchaseSheet>();
    // The window is chosen by type and the button by its name as text, so renaming a button means
    // changing its string here.
    admin::bindMenuForm<frmDailySalePurchaseReport>("cmdDailySalePurchase");
    admin::bindMenuForm<frmCustomizeReports>("cmdCustomizeReports");
    admin::bindMenuForm<frmReportforAutoPurchaseSheet>("Command12");
}

}  // namespace reports::registers
