#include "masters/register.h"

#include "admin/menuforms.h"
#include "masters/frmCategories.h"
#include "masters/frmProduct.h"
#include "masters/frmUtilityBarCodePrint.h"
#include "platform/forms.h"

namespace masters {
void registerProductForms() {
    platform::registerForm<frmProduct>();
    platform::registerForm<frmCategories>();
    admin::bindMenuForm<frmProduct>("cmdProduct");
    admin::bindMenuForm<frmCategories>("cmdCategory");
    // The label formats the product labels print in; opened by its name only.
    platform::registerForm<frmUtilityBarCodePrint>();
}
}  // namespace masters
