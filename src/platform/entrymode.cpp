/*
 * Keeps a list of controls with the modes each is on in, and applies it whenever set is called; a
 * binding added later has no effect until the next set.
 */
#include "platform/entrymode.h"

namespace platform {

unsigned EntryModes::bits(Modes modes) {
    unsigned b = 0;
    for (EntryMode m : modes) b |= 1u << int(m);
    return b;
}

EntryModes& EntryModes::enable(QWidget* control, Modes modes) {
    bindings_.push_back({control, bits(modes), false});
    return *this;
}

EntryModes& EntryModes::show(QWidget* control, Modes modes) {
    bindings_.push_back({control, bits(modes), true});
    return *this;
}

void EntryModes::set(EntryMode mode) {
    mode_ = mode;
    for (const Binding& b : bindings_) {
        // The pointer turns null when its widget is destroyed.
        if (!b.control) continue;
        const bool on = (b.modes >> int(mode)) & 1u;
        if (b.visibility) b.control->setVisible(on);
        else b.control->setEnabled(on);
    }
}

}  // namespace platform
