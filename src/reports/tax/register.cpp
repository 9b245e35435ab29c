/*
 * Registers the six VAT forms with the platform and binds the main menu's "cmdTaxReport" to the
 * VAT menu alone; that menu's buttons open three of the others, and the monthly report opens the
 * head-wise one.
 */
#include "reports/tax/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/tax/frmBillItemWiseVATReport.h"
#include "reports/tax/frmMonthlyHeadWiseVATReport.h"
#include "reports/tax/frmMonthlyVATReport.h"
#include "reports/tax/frmTaxReport.h"
#include "reports/tax/frmTaxReportNew.h"
#include "reports/tax/frmVATfinalReport.h"

namespace reports::tax {

void registerForms() {
    platform::registerForm<frmTaxReport>();
    platform::registerForm<frmMonthlyVATReport>();
    platform::registerForm<frmMonthlyHeadWiseVATReport>();
    platform::registerForm<frmVATfinalReport>();
    platform::registerForm<frmTaxReportNew>();
    platform::registerForm<frmBillItemWiseVATReport>();
    admin::bindMenuForm<frmTaxReport>("cmdTaxReport");
}

}  // namespace reports::tax
