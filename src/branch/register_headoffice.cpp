#include "branch/register_headoffice.h"

#include "admin/menuforms.h"
#include "branch/frmStockInwordfromftp.h"
#include "branch/frmftpBranchwiseorderlist.h"
#include "branch/frmmulticompanymargeforHO.h"
#include "platform/forms.h"

namespace branch {

void registerHeadOfficeForms() {
    platform::registerForm<frmStockInwordfromftp>();
    admin::bindMenuForm<frmStockInwordfromftp>("Command13");
    platform::registerForm<frmftpBranchwiseorderlist>();
    admin::bindMenuForm<frmftpBranchwiseorderlist>("Command8");
    platform::registerForm<frmmulticompanymargeforHO>();
    admin::bindMenuForm<frmmulticompanymargeforHO>("Command14");
}

}  // namespace branch
