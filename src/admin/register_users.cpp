/*
 * Registers the login, user, rights, parameter, counter and log forms with the form registry. It
 * binds no buttons: registerMenuForms does that, using the names of these forms.
 */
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
    platform::registerForm<frmParameter>();
    platform::registerForm<frmLoging>();
    platform::registerForm<frmUserID>();
    platform::registerForm<frmChangePassword>();
    platform::registerForm<frmUserRights>();
    platform::registerForm<frmGetComputerSR>();
    platform::registerForm<frmViewLog>();
}
}  // namespace admin
