#include "platform/guard.h"

#include <QAbstractButton>
#include <QAction>

#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/log.h"

namespace platform {

namespace {
// The server quotes the statement under its message ("LINE 1: SELECT ..." and a caret line);
// the operator gets the message alone.
QString withoutStatement(const QString& engineText) {
    QStringList kept;
    for (const QString& line : engineText.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("LINE ")) || t.startsWith(QLatin1String("QUERY:")) ||
            t.startsWith(QLatin1String("CONTEXT:")) || (!t.isEmpty() && t.count(QLatin1Char('^')) == t.size()))
            continue;
        kept << line;
    }
    return kept.join(QLatin1Char(' ')).simplified();
}
}  // namespace

QString describe(const std::exception& e) {
    if (const auto* d = dynamic_cast<const DbError*>(&e)) {
        const QString text = withoutStatement(d->engineText());
        if (!text.isEmpty()) return text;
        return QStringLiteral("The database did not answer as expected.");
    }
    return QString::fromUtf8(e.what());
}

QString logText(const std::exception& e) {
    if (const auto* d = dynamic_cast<const DbError*>(&e))
        return QStringLiteral("%1 | statement: %2 | engine: %3")
            .arg(QString::fromUtf8(e.what()), d->statement(), d->engineText());
    return QString::fromUtf8(e.what());
}

namespace {
bool run(const std::function<void()>& fn, const std::function<void(const QString&)>& show) {
    if (!fn) return true;
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        logLine(QStringLiteral("handler failed: ") + logText(e));
        if (show) show(describe(e));
    } catch (...) {
        logLine(QStringLiteral("handler failed: unknown error"));
        if (show) show(QStringLiteral("Unknown error"));
    }
    return false;
}
}  // namespace

bool guarded(const std::function<void()>& fn) { return run(fn, [](const QString& d) { ShowError(d); }); }
bool quietly(const std::function<void()>& fn) { return run(fn, {}); }
bool guardedAs(const std::function<void()>& fn, const std::function<void(const QString&)>& show) {
    return run(fn, show);
}

void onClick(QAbstractButton* button, std::function<void()> fn) {
    QObject::connect(button, &QAbstractButton::clicked, button, [fn = std::move(fn)] { guarded(fn); });
}

void onTriggered(QAction* action, std::function<void()> fn) {
    QObject::connect(action, &QAction::triggered, action, [fn = std::move(fn)] { guarded(fn); });
}

}  // namespace platform
