#include "reports/sales/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/sales/frmBillItemWiseSale.h"
#include "reports/sales/frmBillWiseSale.h"
#include "reports/sales/frmItemWiseSale.h"
#include "reports/sales/frmMonthlyItemWise.h"
#include "reports/sales/frmMonthlySale.h"
#include "reports/sales/frmPerformaReport.h"

namespace reports::sales {

void registerForms() {
    platform::registerForm<frmMonthlySale>();
    platform::registerForm<frmBillWiseSale>();
    platform::registerForm<frmItemWiseSale>();
    platform::registerForm<frmMonthlyItemWise>();
    platform::registerForm<frmBillItemWiseSale>();
    platform::registerForm<frmPerformaReport>();
    admin::bindMenuForm<frmMonthlySale>("cmdSaleSheet");
    admin::bindMenuForm<frmItemWiseSale>("cmdItemWiseSale");
    admin::bindMenuForm<frmItemWiseSale>("cmdItemWisePurchase");
    admin::bindMenuForm<frmPerformaReport>("cmdPerformaSale");
    admin::bindMenuForm<frmPerformaReport>("cmdPurPerforma");
}

}  // namespace reports::sales
