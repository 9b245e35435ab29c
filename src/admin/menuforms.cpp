/*
 * Keeps three registries that live as long as the program: the form behind each menu button, the
 * forms reserved for super users and the linked forms. Binding again under the same key replaces
 * the earlier entry, and a lookup before any binding gives nullptr, false or an empty string.
 */
#include "admin/menuforms.h"

#include <map>
#include <set>
#include <stdexcept>

#include "admin/mainmenu.h"

namespace admin {

namespace {
std::map<QString, MenuForm>& bindings() {
    static std::map<QString, MenuForm> b;
    return b;
}
std::set<QString>& superUserForms() {
    static std::set<QString> f;
    return f;
}
std::map<LinkedForm, QString>& links() {
    static std::map<LinkedForm, QString> l;
    return l;
}
}  // namespace

void bindMenuForm(const QString& button, MenuForm target) {
    const MenuCommand* c = findCommand(button);
    if (!c || !opensForm(*c)) throw std::logic_error("The main menu has no form button " + button.toStdString());
    bindings()[button] = std::move(target);
}

const MenuForm* menuForm(const QString& button) {
    const auto it = bindings().find(button);
    // Points into the registry itself: rebinding the button changes what it shows, and unbinding
    // it leaves the pointer dangling.
    return it == bindings().end() ? nullptr : &it->second;
}

void unbindMenuForm(const QString& button) { bindings().erase(button); }

void bindSuperUserForm(const QString& form) { superUserForms().insert(form); }

bool isBoundSuperUserForm(const QString& form) { return superUserForms().count(form) != 0; }

void bindLinkedForm(LinkedForm link, const QString& form) { links()[link] = form; }

QString linkedForm(LinkedForm link) {
    const auto it = links().find(link);
    return it == links().end() ? QString() : it->second;
}

}  // namespace admin
