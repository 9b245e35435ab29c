#include "masters/register.h"

#include "masters/frmCategories.h"
#include "masters/frmProduct.h"
#include "admin/menuforms.h"
#include "platform/forms.h"

namespace masters {
void registerProductForms() {
    auto& r = platform::FormRegistry::instance();
    r.add(QString::fromLatin1(frmProduct::kName), [] { return new frmProduct; });
    r.add(QString::fromLatin1(frmCategories::kName), [] { return new frmCategories; });
    admin::bindMenuForm<frmProduct>("cmdProduct");
    admin::bindMenuForm<frmCategories>("cmdCategory");
}
}  // namespace masters
