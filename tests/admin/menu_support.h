#pragma once
// Shared by the menu tests: stand-ins for forms other modules have not written yet.
#include <QString>
#include <QStringList>

#include "admin/menuforms.h"
#include "core/globals.h"
#include "platform/forms.h"

namespace menutest {

// A stand-in form: it notes the mode words it sees when it loads, and the words its openings
// hand it.
class Probe : public platform::Form {
public:
    explicit Probe(const QString& name) : platform::Form(name) {}
    QString callerMode, bookMode;
    QStringList modes;  // handed to it with each opening, in order
protected:
    void Form_Load() override {
        callerMode = AccLib::gCallerMode;
        bookMode = AccLib::gBookMode;
    }
};

// Registers a probe under `form` unless a real form has the name, and binds it (and `altForm`)
// to `button` unless a module has bound that button.
inline void probe(const char* button, const char* form, const char* altForm = nullptr) {
    auto& forms = platform::FormRegistry::instance();
    for (const char* f : {form, altForm}) {
        if (!f) continue;
        const QString name = QString::fromLatin1(f);
        if (!forms.has(name)) forms.add(name, [name] { return new Probe(name); });
    }
    if (admin::menuForm(QString::fromLatin1(button))) return;
    admin::bindMenuForm(QString::fromLatin1(button),
                        {QString::fromLatin1(form), altForm ? QString::fromLatin1(altForm) : QString(),
                         [](platform::Form& f, const QString& mode) {
                             if (auto* p = dynamic_cast<Probe*>(&f)) p->modes << mode;
                         }});
}

}  // namespace menutest
