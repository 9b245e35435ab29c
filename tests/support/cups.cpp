#include "support/cups.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtGlobal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace vt {

namespace {
QString run(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("lpstat"), args);
    if (!p.waitForFinished(10000)) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The queue prints into one device file that each job rewrites, and the test programs run at the
// same time: a test that prints holds the scheduler's turn, a lock on a file of the scheduler's
// folder, from its first use of the queue to its end, so no other program's job lands in between.
int gTurn = -1;

struct TurnRelease : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (gTurn < 0) return;
        flock(gTurn, LOCK_UN);
        close(gTurn);
        gTurn = -1;
    }
};
}  // namespace

void takeCupsTurn() {
    if (gTurn >= 0 || !cupsAvailable()) return;
    static const bool registered = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TurnRelease);
        return true;
    }();
    (void)registered;
    QString dir = qEnvironmentVariable("VANTREL_TEST_CUPSDIR");
    const QByteArray path = (dir.isEmpty() ? cupsDevice() + QStringLiteral(".turn") : dir + QStringLiteral("/turn.lock")).toLocal8Bit();
    gTurn = open(path.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (gTurn >= 0) flock(gTurn, LOCK_EX);
}

bool cupsAvailable() {
    return !qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE").isEmpty() && !qEnvironmentVariable("CUPS_SERVER").isEmpty() &&
           !qEnvironmentVariable("VANTREL_TEST_CUPS_DEVICE").isEmpty();
}

QString cupsQueue() { return qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE"); }
QString cupsDevice() { return qEnvironmentVariable("VANTREL_TEST_CUPS_DEVICE"); }

void clearCupsDevice() {
    takeCupsTurn();
    QFile f(cupsDevice());
    if (f.open(QIODevice::ReadWrite)) f.resize(0);
}

QByteArray waitForCupsJob(int timeoutMs) {
    takeCupsTurn();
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
    takeCupsTurn();
    const QString out = run({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), cupsQueue()});
    int n = 0;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) ++n;
    return n;
}

}  // namespace vt
