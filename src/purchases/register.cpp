#include "purchases/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "purchases/frmChangePurchaseSerises.h"
#include "purchases/frmPurchase.h"

namespace purchases {

void registerForms() {
    platform::registerForm<frmPurchase>();
    platform::registerForm<frmChangePurchaseSerises>();
    admin::bindMenuForm<frmPurchase>("cmdPurchase");
    admin::bindLinkedForm<frmChangePurchaseSerises>(admin::LinkedForm::ChangePurchaseSeries);
}

}  // namespace purchases
