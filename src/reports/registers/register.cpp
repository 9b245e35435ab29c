#include "reports/registers/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/registers/frmCustomizeReports.h"
#include "reports/registers/frmDailySalePurchaseReport.h"

namespace reports::registers {

void registerForms() {
    platform::registerForm<frmDailySalePurchaseReport>();
    platform::registerForm<frmCustomizeReports>();
    admin::bindMenuForm<frmDailySalePurchaseReport>("cmdDailySalePurchase");
    admin::bindMenuForm<frmCustomizeReports>("cmdCustomizeReports");
}

}  // namespace reports::registers
