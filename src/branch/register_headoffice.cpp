#include "branch/register_headoffice.h"

#include "admin/menuforms.h"
#include "branch/frmStockInwordfromftp.h"
#include "platform/forms.h"

namespace branch {

void registerHeadOfficeForms() {
    platform::registerForm<frmStockInwordfromftp>();
    admin::bindMenuForm<frmStockInwordfromftp>("Command13");
}

}  // namespace branch
