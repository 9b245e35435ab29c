#include "reports/registers/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/registers/frmDailySalePurchaseReport.h"

namespace reports::registers {

void registerForms() {
    platform::registerForm<frmDailySalePurchaseReport>();
    admin::bindMenuForm<frmDailySalePurchaseReport>("cmdDailySalePurchase");
}

}  // namespace reports::registers
