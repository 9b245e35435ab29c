/*
 * Registers the four picker forms with the platform and binds the stock search, product query and
 * product list to their menu commands, while frmViewer is registered without a menu binding.
 */
#include "picker/register.h"

#include "admin/menuforms.h"
#include "picker/frmProductList.h"
#include "picker/frmProductQuery.h"
#include "picker/frmStkSearch.h"
#include "picker/frmViewer.h"
#include "platform/forms.h"

namespace picker {

void registerForms() {
    platform::registerForm<frmViewer>();
    platform::registerForm<frmStkSearch>();
    platform::registerForm<frmProductQuery>();
    platform::registerForm<frmProductList>();
    admin::bindMenuForm<frmStkSearch>("cmdStkSearch");
    admin::bindMenuForm<frmProductQuery>("cmdProductQuery");
    admin::bindMenuForm<frmProductList>("cmdProductList");
}

}  // namespace picker
