#pragma once
// What the administrative windows share on the window side: the refusal of a window to a user
// who may not open it, the main menu's enabled state while a window is open, the way home after
// the company record or a login, and the editable combo boxes they use.
class QComboBox;
namespace platform {
class Form;
}

namespace admin {

// Shows "You have no right to open this window." (titled "Access Denied"), disables the form's
// controls and unloads it as soon as control is back in the event loop.
void refuseForm(platform::Form* form);
// Refuses `form` as above, and answers true, when the logged-in user may not open it.
bool refuseUnlessAllowed(platform::Form* form);
// Disables the main menu while `form` is open, when the main menu is loaded.
void disableMainMenuWhileOpen(platform::Form* form);
// Enables the main menu again when it is loaded.
void enableMainMenu();
// After the company record is saved: the main menu, or the login window while users exist and
// nobody has logged in.
void showHome();
// An editable combo box that takes typed text as it stands: nothing is added to its list and no
// completion pop-up (a window of its own) is made.
void makeEditableCombo(QComboBox* combo);

}  // namespace admin
