/*
 * Registers the frmtransfer type with the platform through one template call.
 */
#include "posting/register.h"

#include "platform/forms.h"
#include "posting/frmtransfer.h"

namespace posting {
void registerForms() { platform::registerForm<frmtransfer>(); }
}  // namespace posting
