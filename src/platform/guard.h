#pragma once
// Every handler a form connects runs through one guard: a failure is shown once, in the system's
// "Error :" style with the engine's description (never the statement), and written with the
// statement and the engine's text to the log. Handlers therefore do not catch for themselves.
#include <QString>
#include <exception>
#include <functional>

class QAbstractButton;
class QAction;

namespace platform {

// What the operator is told of a failure: the engine's own description for a database error,
// the message of any other error.
QString describe(const std::exception& e);
// The full account for the log: the statement and the engine's text where there are any.
QString logText(const std::exception& e);

// Runs `fn`; a failure is logged and shown as "Error :" + description. Returns whether it ran
// through. Safe to nest: an inner guard reports, the outer one sees a normal return.
bool guarded(const std::function<void()>& fn);
// For the few handlers that must stay silent on failure (a background refill, a best-effort
// export): the failure is logged, nothing is shown.
bool quietly(const std::function<void()>& fn);
// For a form whose messages word a failure their own way (" Error :" and the description, or the
// description alone under the form's caption): the failure is logged and `show` gets the
// operator text (never the statement).
bool guardedAs(const std::function<void()>& fn, const std::function<void(const QString& description)>& show);

// A click of the button (or a trigger of the menu entry) runs `fn` through the guard.
void onClick(QAbstractButton* button, std::function<void()> fn);
void onTriggered(QAction* action, std::function<void()> fn);

// For any other signal: connect(x, &X::signal, this, guard([this] { ... })). The signal's own
// arguments are not passed on.
template <class F>
auto guard(F fn) {
    return [fn = std::move(fn)](auto&&...) { guarded(fn); };
}

}  // namespace platform
