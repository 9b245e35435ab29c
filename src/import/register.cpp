/*
 * Registers the import module's two windows with the platform and binds the first to the menu
 * entry cmdImport.
 */
#include "import/register.h"

#include "admin/menuforms.h"
#include "import/frmImportData.h"
#include "import/frmImportDataList.h"
#include "platform/forms.h"

namespace dataimport {

void registerForms() {
    platform::registerForm<frmImportData>();
    admin::bindMenuForm<frmImportData>("cmdImport");
    platform::registerForm<frmImportDataList>();
}

}  // namespace dataimport
