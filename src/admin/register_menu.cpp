#include "admin/frmCompanyCreation.h"
#include "admin/frmMain.h"
#include "admin/register.h"

namespace admin {
void registerMenuForms() {
    auto& r = platform::FormRegistry::instance();
    r.add(QString::fromLatin1(frmMain::kName), [] { return new frmMain; });
    r.add(QString::fromLatin1(frmCompanyCreation::kName), [] { return new frmCompanyCreation; });
}
}  // namespace admin
