#include "stock/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "stock/frmStockEntry.h"

namespace stock {

void registerForms() {
    platform::registerForm<frmStockEntry>();
    admin::bindMenuForm<frmStockEntry>("cmdStockEntry");
}

}  // namespace stock
