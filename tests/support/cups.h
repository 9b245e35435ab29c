#pragma once
// The CUPS test scheduler that the test command starts (tests/cupsd.sh): a queue prints into a
// device file, which each job rewrites; each test program adds a queue of its own there (its
// default destination too), so that programs print at once. Tests reach that scheduler only,
// through CUPS_SERVER.
#include <QByteArray>
#include <QString>

namespace vt {

// Whether the test scheduler is configured (VANTREL_TEST_CUPS_QUEUE and CUPS_SERVER set).
bool cupsAvailable();
QString cupsQueue();
QString cupsDevice();
// Empties the device file before a job.
void clearCupsDevice();
// Waits (bounded) until the queue has no pending job and the device file holds something,
// then returns its bytes (empty after the wait ran out).
QByteArray waitForCupsJob(int timeoutMs = 30000);
// The number of jobs the queue has completed.
int completedCupsJobs();
// Waits for the queue's turn and holds it to the end of the running test, when the test programs
// share one queue and its one device file (a scheduler not started by tests/cupsd.sh); nothing to
// wait for on a queue of the program's own. Every helper above takes it, and so does
// VT_REQUIRE_CUPS.
void takeCupsTurn();

#define VT_REQUIRE_CUPS()                                                                    \
    do {                                                                                     \
        if (!vt::cupsAvailable()) {                                                          \
            if (qEnvironmentVariableIsSet("CI")) FAIL() << "no CUPS test scheduler";         \
            GTEST_SKIP() << "no CUPS test scheduler (tests/cupsd.sh start sets it up)";      \
        }                                                                                    \
        vt::takeCupsTurn();                                                                  \
    } while (0)

}  // namespace vt
