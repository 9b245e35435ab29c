#include "purchases/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "purchases/frmChangePurchaseSerises.h"
#include "purchases/frmPurchase.h"
#include "purchases/frmpurreturn.h"

namespace purchases {

void registerForms() {
    platform::registerForm<frmPurchase>();
    platform::registerForm<frmChangePurchaseSerises>();
    platform::registerForm<frmpurreturn>();
    admin::bindMenuForm<frmPurchase>("cmdPurchase");
    admin::bindMenuForm<frmpurreturn>("cmdPurchaseReturn");
    admin::bindLinkedForm<frmChangePurchaseSerises>(admin::LinkedForm::ChangePurchaseSeries);
}

}  // namespace purchases
