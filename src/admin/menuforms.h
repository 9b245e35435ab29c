#pragma once
// Which form each main-menu button opens, and the few other forms of other modules that the
// administrative windows open. Most modules build on this one, so the main menu cannot include
// their headers: each module names its forms here, by their own kName constants, when it
// registers them. A button whose form nobody named stays disabled.
#include <QString>
#include <functional>

#include "platform/forms.h"

namespace admin {

// What a main-menu button opens.
struct MenuForm {
    QString form;     // the form's name (its kName)
    QString altForm;  // the other form of "Sale Entry" ("Lan Ver") and "Database Index" ("Sql.txt")
    // For a button with a mode word: hands the word to the loaded form before it is shown.
    std::function<void(platform::Form&, const QString& mode)> takeMode;
};

// Names what `button` opens; throws std::logic_error for a button the main menu does not have.
void bindMenuForm(const QString& button, MenuForm target);
// The bound form of a button; nullptr while nobody has named one.
const MenuForm* menuForm(const QString& button);
void unbindMenuForm(const QString& button);

template <class T>
void bindMenuForm(const char* button) {
    bindMenuForm(QString::fromLatin1(button), MenuForm{QString::fromLatin1(T::kName), {}, {}});
}
// A form with a second form for the same button (see MenuForm::altForm).
template <class T, class Alt>
void bindMenuForms(const char* button) {
    bindMenuForm(QString::fromLatin1(button), MenuForm{QString::fromLatin1(T::kName), QString::fromLatin1(Alt::kName), {}});
}
// A form opened in the mode its button names: `takeMode` receives the mode word.
template <class T>
void bindMenuForm(const char* button, void (T::*takeMode)(const QString&)) {
    bindMenuForm(QString::fromLatin1(button),
                 MenuForm{QString::fromLatin1(T::kName), {},
                          [takeMode](platform::Form& f, const QString& mode) { (static_cast<T&>(f).*takeMode)(mode); }});
}

// A window on no menu button that only super users open (anyone while no user exists yet), as
// the administrative windows on the buttons are: its opening is refused to everybody else.
void bindSuperUserForm(const QString& form);
template <class T>
void bindSuperUserForm() {
    bindSuperUserForm(QString::fromLatin1(T::kName));
}
bool isBoundSuperUserForm(const QString& form);

// Forms of other modules that the administrative windows open other than from a menu button.
enum class LinkedForm {
    AutoBackup,            // shown when the main menu closes; closed again by the login window
    ChangePurchaseSeries,  // the parameter form's "Change Pur Series"
    PrinterSettings,       // the parameter form's "Printers…" (this counter's printers)
};
void bindLinkedForm(LinkedForm link, const QString& form);
template <class T>
void bindLinkedForm(LinkedForm link) {
    bindLinkedForm(link, QString::fromLatin1(T::kName));
}
// The bound form's name; empty while none is bound.
QString linkedForm(LinkedForm link);

}  // namespace admin
