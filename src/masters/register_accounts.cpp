/*
 * Registers the five account-side forms with the platform and then ties each of them to a menu
 * command name.
 */
#include "masters/register.h"

#include "admin/menuforms.h"
#include "masters/frmAccount.h"
#include "masters/frmAccountGroup.h"
#include "masters/frmCustomerList.h"
#include "masters/frmLoyaltyprograms.h"
#include "masters/frmSaleMan.h"
#include "platform/forms.h"

namespace masters {

void registerAccountForms() {
    platform::registerForm<frmAccount>();
    platform::registerForm<frmAccountGroup>();
    platform::registerForm<frmLoyaltyprograms>();
    platform::registerForm<frmSaleMan>();
    platform::registerForm<frmCustomerList>();
    // The name given here is the menu side's key for the form, so a renamed command has to be
    // changed here too.
    admin::bindMenuForm<frmAccountGroup>("cmdAccountGroup");
    admin::bindMenuForm<frmAccount>("cmdAccounthead");
    admin::bindMenuForm<frmSaleMan>("cmdSalesMan");
    admin::bindMenuForm<frmLoyaltyprograms>("Command10");
    admin::bindMenuForm<frmCustomerList>("Command11");
}

}  // namespace masters
