#include "admin/formguard.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

#include "admin/frmLoging.h"
#include "admin/frmMain.h"
#include "admin/mainmenu.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"

namespace admin {

bool allowedToOpen(const QString& form) {
    if (mayOpen(AccLib::gMasterConn, AccLib::gUserName, form)) return true;
    platform::MsgBox(kNoRightText, platform::vbCritical, kNoRightTitle);
    return false;
}

platform::Form* openAllowed(const QString& form) {
    auto& forms = platform::FormRegistry::instance();
    if (!forms.has(form) || !allowedToOpen(form)) return nullptr;
    return forms.show(form);
}

void refuseForm(platform::Form* form) {
    platform::MsgBox(kNoRightText, platform::vbCritical, kNoRightTitle);
    const auto children = form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) w->setEnabled(false);
    QPointer<platform::Form> guard(form);
    QTimer::singleShot(0, form, [guard] {
        if (guard) guard->Unload();
    });
}

bool refuseUnlessAllowed(platform::Form* form) {
    if (mayOpen(AccLib::gMasterConn, AccLib::gUserName, form->formName())) return false;
    refuseForm(form);
    return true;
}

void disableMainMenuWhileOpen(platform::Form* form) {
    if (frmMain* m = platform::findForm<frmMain>()) form->disableWhileOpen(m);
}

void enableMainMenu() {
    if (frmMain* m = platform::findForm<frmMain>()) m->setEnabled(true);
}

void showHome() {
    UserKind kind = UserKind::NotLoggedIn;  // what a failed read leaves
    platform::quietly([&] { kind = kindOf(readAccess(AccLib::gMasterConn, AccLib::gUserName)); });
    if (kind != UserKind::NotLoggedIn) platform::showForm<frmMain>();
    else if (platform::isRegistered<frmLoging>()) platform::showForm<frmLoging>();
}

void makeEditableCombo(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);  // the line edit deletes its own completer
}

}  // namespace admin
