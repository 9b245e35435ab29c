/*
 * Appends time-stamped lines to the log file, or to standard error when no path is set or the file
 * cannot be opened.
 */
#include "platform/log.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <cstdio>

namespace platform {

namespace {
QString& path() {
    static QString p;
    return p;
}
QMutex& lock() {
    static QMutex m;
    return m;
}
}  // namespace

void setLogFile(const QString& p) {
    QMutexLocker l(&lock());
    path() = p;
}

QString logFile() {
    QMutexLocker l(&lock());
    return path();
}

void logLine(const QString& text) {
    const QByteArray line =
        (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + text + QLatin1Char('\n')).toUtf8();
    // Held through the write, so lines from several threads do not mix and the path cannot change
    // halfway.
    QMutexLocker l(&lock());
    if (!path().isEmpty()) {
        QFile f(path());
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            f.write(line);
            return;
        }
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

}  // namespace platform
