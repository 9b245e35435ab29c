/*
 * Builds error boxes and shows notices; a caught exception is logged in full before its short
 * description becomes the box.
 */
#include "platform/notice.h"

#include "platform/guard.h"
#include "platform/log.h"

namespace platform {

Notice errorNotice(const QString& description) { return {QStringLiteral("Error :") + description, vbOKOnly, kAppTitle}; }

Notice errorNotice(const std::exception& e) {
    logLine(QStringLiteral("failed: ") + logText(e));
    return errorNotice(describe(e));
}

int show(const Notice& notice) { return MsgBox(notice.text, notice.style, notice.title); }

// The answers are dropped; show a single notice to get its answer.
void show(const Notices& notices) {
    for (const Notice& n : notices) show(n);
}

}  // namespace platform
