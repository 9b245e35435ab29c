#include "branch/register.h"

#include "admin/menuforms.h"
#include "branch/frmDailyStockinwordlist.h"
#include "branch/frmDailystockoutwordlist.h"
#include "branch/frmStockInwordfromBranch.h"
#include "branch/frmstockoutwordtoBranch.h"
#include "platform/forms.h"

namespace branch {

void registerForms() {
    platform::registerForm<frmStockInwordfromBranch>();
    admin::bindMenuForm<frmStockInwordfromBranch>("Command15");
    platform::registerForm<frmstockoutwordtoBranch>();
    admin::bindMenuForm<frmstockoutwordtoBranch>("Command16");
    platform::registerForm<frmDailyStockinwordlist>();
    admin::bindMenuForm<frmDailyStockinwordlist>("Command17");
    platform::registerForm<frmDailystockoutwordlist>();
    admin::bindMenuForm<frmDailystockoutwordlist>("Command18");
}

}  // namespace branch
