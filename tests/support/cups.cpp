#include "support/cups.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vt {

namespace {
QString run(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("lpstat"), args);
    if (!p.waitForFinished(10000)) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Runs a program to its end, its output dropped; its exit code, or -1. (Plain fork and exec: the
// queue is added before the first test, when no Qt application may exist yet.)
int runProgram(std::initializer_list<const char*> args) {
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The queue this test program prints to. The test command's scheduler (tests/cupsd.sh) names
// its folder in VANTREL_TEST_CUPSDIR: there each test program adds a queue of its own, with a
// device file of its own, so that programs print at the same time without mixing their jobs; its
// jobs sent to no queue in particular go there too (LPDEST, which lp and the CUPS library read).
// Elsewhere, or when the queue cannot be added, the program shares the configured queue.
struct Queue {
    QString name;
    QString device;
    bool own = false;
};

const Queue& queue() {
    static const Queue q = [] {
        Queue shared{qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE"), qEnvironmentVariable("VANTREL_TEST_CUPS_DEVICE")};
        const QString dir = qEnvironmentVariable("VANTREL_TEST_CUPSDIR");
        if (shared.name.isEmpty() || shared.device.isEmpty() || dir.isEmpty() || qEnvironmentVariable("CUPS_SERVER").isEmpty() ||
            !QFile::exists(dir + QStringLiteral("/pass.ppd")))
            return shared;
        Queue own{shared.name + QLatin1Char('-') + QString::number(getpid()), {}, true};
        own.device = dir + QStringLiteral("/out/") + own.name + QStringLiteral(".out");
        QFile device(own.device);
        if (!device.open(QIODevice::WriteOnly)) return shared;
        device.close();
        // The scheduler's jobs write the device as its user when it was started by root.
        if (geteuid() == 0) {
            if (const passwd* lp = getpwnam("lp"); lp && chown(own.device.toLocal8Bit().constData(), lp->pw_uid, lp->pw_gid) != 0)
                return shared;
        }
        const QByteArray ppd = (dir + QStringLiteral("/pass.ppd")).toLocal8Bit(), uri = "file://" + own.device.toLocal8Bit(),
                         name = own.name.toLocal8Bit();
        const int rc = runProgram({"lpadmin", "-p", name.constData(), "-E", "-v", uri.constData(), "-P", ppd.constData(), "-o",
                                   "printer-error-policy=abort-job"});
        if (rc != 0) {
            // The shared queue still serves, one test program at a time.
            std::fprintf(stderr, "cups: the test queue %s could not be added (lpadmin: %d); the shared queue is used\n", name.constData(), rc);
            return shared;
        }
        qputenv("LPDEST", own.name.toLocal8Bit());
        qputenv("PRINTER", own.name.toLocal8Bit());
        return own;
    }();
    return q;
}

// The queue is added before the first test, so that the printer lists of every form hold it.
struct QueueSetUp : ::testing::Environment {
    void SetUp() override { (void)queue(); }
};
[[maybe_unused]] ::testing::Environment* const gQueueSetUp = ::testing::AddGlobalTestEnvironment(new QueueSetUp);

// A shared queue prints into one device file that each job rewrites, while the test programs run
// at the same time: a test that prints holds the queue's turn, a lock on a file beside the device,
// from its first use of the queue to its end, so no other program's job lands in between.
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
    if (gTurn >= 0 || !cupsAvailable() || queue().own) return;
    static const bool registered = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TurnRelease);
        return true;
    }();
    (void)registered;
    const QByteArray path = (cupsDevice() + QStringLiteral(".turn")).toLocal8Bit();
    gTurn = open(path.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (gTurn >= 0) flock(gTurn, LOCK_EX);
}

bool cupsAvailable() {
    return !qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE").isEmpty() && !qEnvironmentVariable("CUPS_SERVER").isEmpty() &&
           !qEnvironmentVariable("VANTREL_TEST_CUPS_DEVICE").isEmpty();
}

QString cupsQueue() { return cupsAvailable() ? queue().name : QString(); }
QString cupsDevice() { return cupsAvailable() ? queue().device : QString(); }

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
