#include "admin/register.h"

#include "admin/frmChangePassword.h"
#include "admin/frmGetComputerSR.h"
#include "admin/frmLoging.h"
#include "admin/frmParameter.h"
#include "admin/frmUserID.h"
#include "admin/frmUserRights.h"
#include "admin/frmViewLog.h"
#include "platform/forms.h"

namespace admin {
void registerUserForms() {
    auto& forms = platform::FormRegistry::instance();
    forms.add(QStringLiteral("frmParameter"), [] { return new frmParameter; });
    forms.add(QStringLiteral("frmLoging"), [] { return new frmLoging; });
    forms.add(QStringLiteral("frmUserID"), [] { return new frmUserID; });
    forms.add(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
    forms.add(QStringLiteral("frmUserRights"), [] { return new frmUserRights; });
    forms.add(QStringLiteral("frmGetComputerSR"), [] { return new frmGetComputerSR; });
    forms.add(QStringLiteral("frmViewLog"), [] { return new frmViewLog; });
}
}  // namespace admin
