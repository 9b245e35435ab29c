/*
 * Ends the program by recording the fact and the exit code, then hiding the top-level windows and
 * telling the event loop to exit; an installed hook takes the place of that last part. A
 * termination signal goes the same way: its handler writes one byte into a socket pair, and a
 * notifier in the event loop reads it and calls endProgram.
 */
#include "platform/program.h"

#include <QApplication>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
bool gEnded = false;
int gCode = 0;
std::function<void(int)> gHook;
}  // namespace

void endProgram(int code) {
    gEnded = true;
    gCode = code;
    if (gHook) {
        gHook(code);
        return;
    }
    // deleteLater leaves the deletion to the event loop, because the call may come from a slot of
    // one of these windows.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        w->hide();
        w->deleteLater();
    }
    QCoreApplication::exit(code);
}

bool programEnded() { return gEnded; }
int programExitCode() { return gCode; }
void resetProgramEnded() { gEnded = false; gCode = 0; }
void setEndProgramHook(std::function<void(int)> hook) { gHook = std::move(hook); }

namespace {
int gRequestPipe[2] = {-1, -1};

// Only what a signal handler may do: pass the request on to the event loop. (The handler is
// reset as it runs, so a second request is the system's.)
void onTerminationRequest(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gRequestPipe[1], &byte, 1);
}
}  // namespace

void endOnTerminationRequests() {
    // A descriptor of 0 or above means an earlier call already set this up. If socketpair fails,
    // the signals keep the handling they had.
    if (gRequestPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gRequestPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gRequestPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(gRequestPipe[0], &byte, 1);
        notifier->setEnabled(false);
        endProgram(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int s : {SIGTERM, SIGINT}) ::sigaction(s, &action, nullptr);
}

QString hostName() { return QHostInfo::localHostName(); }

}  // namespace platform
