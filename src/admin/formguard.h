#pragma once
// What the windows share on the window side: the one way a window opens another (checked
// against the user's rights), the refusal of a window to a user who may not open it, the main
// menu's enabled state while a window is open, the way home after the company record or a
// login, and the editable combo boxes they use.
#include <QString>

class QComboBox;
namespace platform {
class Form;
}

namespace admin {

// Whether the logged-in user may open `form`, as the main menu's button for it would let him;
// when not, shows "You have no right to open this window." (titled "Access Denied").
bool allowedToOpen(const QString& form);
// Loads and shows the default instance of `form` when allowedToOpen lets it open (nullptr after
// the refusal, or for a form nobody registered). Every window that opens another one (a key such
// as F10 on a name box, a button, a report's drill-down) opens it through here or openWindow.
platform::Form* openAllowed(const QString& form);
template <class T>
T* openWindow() {
    return static_cast<T*>(openAllowed(QString::fromLatin1(T::kName)));
}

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
