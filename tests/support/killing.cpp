#include "killing.h"

#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <sys/types.h>

namespace vt {

bool killWhileAtWork(QProcess& counter, QRandomGenerator& rnd, int minMs, int maxMs, int startMs) {
    QElapsedTimer waited;
    waited.start();
    bool reported = false;
    while (!reported && counter.state() == QProcess::Running && waited.elapsed() < startMs) {
        counter.waitForReadyRead(100);
        reported = counter.canReadLine();
    }
    if (!reported || counter.state() != QProcess::Running) return false;
    QThread::msleep(rnd.bounded(minMs, maxMs));
    ::kill(pid_t(counter.processId()), SIGKILL);
    return counter.waitForFinished(30000);
}

}  // namespace vt
