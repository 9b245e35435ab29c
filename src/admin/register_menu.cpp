/*
 * Registers the main menu and company forms, then ties menu buttons to forms by name from a local
 * table, and finally runs the maintenance registration. Several names in the table belong to forms
 * that registerUserForms registers, so the menu needs that call as well.
 */
#include "admin/frmChangePassword.h"
#include "admin/frmCompanyCreation.h"
#include "admin/frmGetComputerSR.h"
#include "admin/frmLoging.h"
#include "admin/frmMain.h"
#include "admin/frmParameter.h"
#include "admin/frmUserID.h"
#include "admin/frmUserRights.h"
#include "admin/frmViewLog.h"
#include "admin/menuforms.h"
#include "admin/register.h"
#include "admin/frmReIndexing.h"

namespace admin {

void registerMenuForms() {
    platform::registerForm<frmMain>();
    platform::registerForm<frmCompanyCreation>();
    // The buttons of the forms this module and the schema build; the other modules bind theirs
    // when they register their forms.
    struct Bound {
        const char* button;
        const char* form;
        // Null means the button has a single form; it is passed on as an empty name. Only
        // cmdDataBaseIndex has a second one, frmReIndexingSql.
        const char* altForm = nullptr;
    };
    const Bound buttons[] = {
        {"cmdCompanyInformation", frmCompanyCreation::kName},
        {"cmdCreateUser", frmUserID::kName},
        {"cmdChangeLoging", frmLoging::kName},
        {"cmdChangePassword", frmChangePassword::kName},
        {"cmdUserRight", frmUserRights::kName},
        {"cmdDataBaseIndex", frmReIndexing::kName, frmReIndexingSql::kName},
        {"cmdSystemParameter", frmParameter::kName},
        {"cmdCounter", frmGetComputerSR::kName},
        {"cmdViewLog", frmViewLog::kName},
    };
    for (const Bound& b : buttons)
        bindMenuForm(QString::fromLatin1(b.button),
                     {QString::fromLatin1(b.form), b.altForm ? QString::fromLatin1(b.altForm) : QString(), {}});
    registerMaintenanceForms();
}

}  // namespace admin
