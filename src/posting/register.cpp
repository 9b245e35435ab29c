#include "posting/register.h"

#include "platform/forms.h"
#include "posting/frmtransfer.h"

namespace posting {
void registerForms() {
    platform::FormRegistry::instance().add(QStringLiteral("frmtransfer"), [] { return new frmtransfer; });
}
}  // namespace posting
