#include "reports/profit/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/profit/frmBillWiseProfit.h"
#include "reports/profit/frmDateWiseProfit.h"
#include "reports/profit/frmMonthlyProfit.h"

namespace reports::profit {

void registerForms() {
    platform::registerForm<frmMonthlyProfit>();
    platform::registerForm<frmDateWiseProfit>();
    platform::registerForm<frmBillWiseProfit>();
    admin::bindMenuForm<frmMonthlyProfit>("cmdProfitReport");
    admin::bindMenuForm<frmBillWiseProfit>("cmdBillWiseProfit");
}

}  // namespace reports::profit
