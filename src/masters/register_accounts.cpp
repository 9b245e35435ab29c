#include "masters/register.h"

#include "masters/frmAccount.h"
#include "masters/frmAccountGroup.h"
#include "masters/frmCustomerList.h"
#include "masters/frmLoyaltyprograms.h"
#include "masters/frmSaleMan.h"
#include "platform/forms.h"

namespace masters {

void registerAccountForms() {
    auto& r = platform::FormRegistry::instance();
    r.add(QString::fromLatin1(frmAccount::kName), [] { return new frmAccount; });
    r.add(QString::fromLatin1(frmAccountGroup::kName), [] { return new frmAccountGroup; });
    r.add(QString::fromLatin1(frmLoyaltyprograms::kName), [] { return new frmLoyaltyprograms; });
    r.add(QString::fromLatin1(frmSaleMan::kName), [] { return new frmSaleMan; });
    r.add(QString::fromLatin1(frmCustomerList::kName), [] { return new frmCustomerList; });
}

}  // namespace masters
