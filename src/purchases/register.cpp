/*
 * Registers six purchase forms with the platform layer and binds five of them to the menu, four by
 * command name and one as a linked form.
 */
#include "purchases/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "purchases/frmChangePurchaseSerises.h"
#include "purchases/frmPerformaPurchase.h"
#include "purchases/frmPurchase.h"
#include "purchases/frmPurchaseOrder.h"
#include "purchases/frmPurchaseOrderEntry.h"
#include "purchases/frmpurreturn.h"

namespace purchases {

void registerForms() {
    platform::registerForm<frmPurchase>();
    platform::registerForm<frmChangePurchaseSerises>();
    platform::registerForm<frmpurreturn>();
    platform::registerForm<frmPurchaseOrderEntry>();
    // No menu command opens the reorder list: it is reached by its type.
    platform::registerForm<frmPurchaseOrder>();
    platform::registerForm<frmPerformaPurchase>();
    admin::bindMenuForm<frmPurchase>("cmdPurchase");
    admin::bindMenuForm<frmpurreturn>("cmdPurchaseReturn");
    // This command opens frmPurchaseOrderEntry, not the similarly named frmPurchaseOrder, which is
    // only registered.
    admin::bindMenuForm<frmPurchaseOrderEntry>("cmdPurchaseOrder");
    admin::bindMenuForm<frmPerformaPurchase>("cmdPerformaPurchase");
    // Bound by an enum value instead of a command string, so it takes a different binding call.
    admin::bindLinkedForm<frmChangePurchaseSerises>(admin::LinkedForm::ChangePurchaseSeries);
}

}  // namespace purchases
