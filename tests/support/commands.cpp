/*
 * Builds a shell command that records the file name it is handed, and polls until such a record
 * exists.
 */
#include "support/commands.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace vt {

QStringList recordingCommand(const QString& record) {
    // Both names reach the script as $1 and $2, so spaces or quotes in them are not parsed as
    // shell code.
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("echo \"$1\" > \"$2.part\" && mv \"$2.part\" \"$2\""),
            QStringLiteral("sh"), QStringLiteral("{file}"), record};
}

QByteArray waitForFile(const QString& path, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path)) {
        if (t.elapsed() > timeoutMs) return {};
        QThread::msleep(20);
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace vt
