#include "admin/formguard.h"

#include "admin/users.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

#include "admin/mainmenu.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

namespace admin {

void refuseForm(platform::Form* form) {
    platform::MsgBox(kNoRightText, platform::vbCritical, kNoRightTitle);
    const auto children = form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) w->setEnabled(false);
    QPointer<platform::Form> guard(form);
    QTimer::singleShot(0, form, [guard] {
        if (guard) guard->Unload();
    });
}

void disableMainMenuWhileOpen(platform::Form* form) {
    if (platform::Form* m = platform::FormRegistry::instance().find(QStringLiteral("frmMain"))) form->disableWhileOpen(m);
}

void enableMainMenu() {
    if (platform::Form* m = platform::FormRegistry::instance().find(QStringLiteral("frmMain"))) m->setEnabled(true);
}

void makeEditableCombo(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);  // the line edit deletes its own completer
}

bool refuseUnlessAdministrator(platform::Form* form, const QString& name) {
    if (mayAdminister(name)) return false;
    refuseForm(form);
    return true;
}

}  // namespace admin
