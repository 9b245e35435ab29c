#pragma once
// The refusal of an administrative window to a user who may not open it, shared by the user,
// rights, parameter, computer-series and audit-log windows.
class QComboBox;
class QString;
namespace platform {
class Form;
}

namespace admin {

// Shows "You have no right to open this window." (titled "Access Denied"), disables the form's
// controls and unloads it as soon as control is back in the event loop.
void refuseForm(platform::Form* form);
// Refuses `form` as above, and answers true, when the logged-in user may not administer the
// window named `name`.
bool refuseUnlessAdministrator(platform::Form* form, const QString& name);
// Disables the main menu while `form` is open, when the main menu is loaded.
void disableMainMenuWhileOpen(platform::Form* form);
// Enables the main menu again when it is loaded.
void enableMainMenu();
// An editable combo box that takes typed text as it stands: nothing is added to its list and no
// completion pop-up (a window of its own) is made.
void makeEditableCombo(QComboBox* combo);

}  // namespace admin
