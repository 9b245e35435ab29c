#include "reports/tax/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "reports/tax/frmVATfinalReport.h"

namespace reports::tax {

void registerForms() {
    platform::registerForm<frmVATfinalReport>();
}

}  // namespace reports::tax
