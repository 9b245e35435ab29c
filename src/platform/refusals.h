#pragma once
// A domain check answers with an outcome; a form says what each refusal means in one table of
// (outcome, text, icon, control to focus), and shows the row that matches.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

template <class Outcome>
struct Refusal {
    Outcome outcome;
    QString text;
    int icon = vbExclamation;
    QWidget* focus = nullptr;  // the control that takes the focus afterwards (none: stays)
    QString title = {};        // empty: the application's title
};

// Build the table where the check is made: it holds the form's own controls, so it is never a
// static shared by two instances of a form.
template <class Outcome>
class Refusals {
public:
    Refusals(std::initializer_list<Refusal<Outcome>> rows) : rows_(rows) {}
    // Shows the message of `outcome` and moves the focus; false when the table has no row for it
    // (the outcome is not a refusal).
    bool show(Outcome outcome) const {
        for (const Refusal<Outcome>& r : rows_) {
            if (r.outcome != outcome) continue;
            QPointer<QWidget> focus(r.focus);
            MsgBox(r.text, vbOKOnly | r.icon, r.title);
            if (focus) focus->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    const std::vector<Refusal<Outcome>>& rows() const { return rows_; }

private:
    std::vector<Refusal<Outcome>> rows_;
};

}  // namespace platform
