#include "support/cups.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtGlobal>

namespace vt {

namespace {
QString run(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("lpstat"), args);
    if (!p.waitForFinished(10000)) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}
}  // namespace

bool cupsAvailable() {
    return !qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE").isEmpty() && !qEnvironmentVariable("CUPS_SERVER").isEmpty() &&
           !qEnvironmentVariable("VANTREL_TEST_CUPS_DEVICE").isEmpty();
}

QString cupsQueue() { return qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE"); }
QString cupsDevice() { return qEnvironmentVariable("VANTREL_TEST_CUPS_DEVICE"); }

void clearCupsDevice() {
    QFile f(cupsDevice());
    if (f.open(QIODevice::ReadWrite)) f.resize(0);
}

QByteArray waitForCupsJob(int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const bool pending = !run({QStringLiteral("-o"), cupsQueue()}).trimmed().isEmpty();
        QFile f(cupsDevice());
        if (!pending && f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (!bytes.isEmpty()) return bytes;
        }
        QThread::msleep(100);
    }
    return {};
}

int completedCupsJobs() {
    const QString out = run({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), cupsQueue()});
    int n = 0;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) ++n;
    return n;
}

}  // namespace vt
