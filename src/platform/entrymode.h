#pragma once
// The entry mode of a master or document form: idle (showing), new (a record being added) or
// edit (a stored record being changed). One object per form holds it and sets which buttons and
// frames are enabled in each mode.
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

enum class EntryMode { Idle, New, Edit };

class EntryModes {
public:
    using Modes = std::initializer_list<EntryMode>;
    // `control` is enabled in the given modes and disabled in the others.
    EntryModes& enable(QWidget* control, Modes modes);
    // `control` is shown in the given modes and hidden in the others.
    EntryModes& show(QWidget* control, Modes modes);

    void set(EntryMode mode);
    EntryMode mode() const { return mode_; }
    bool is(EntryMode m) const { return mode_ == m; }
    bool entering() const { return mode_ != EntryMode::Idle; }

private:
    struct Binding {
        QPointer<QWidget> control;
        unsigned modes;
        bool visibility;
    };
    static unsigned bits(Modes modes);
    std::vector<Binding> bindings_;
    EntryMode mode_ = EntryMode::Idle;
};

}  // namespace platform
