#pragma once
// The CUPS test scheduler that the test command starts (tests/cupsd.sh): its queue prints into
// a device file, which each job rewrites. Tests reach that scheduler only, through CUPS_SERVER.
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
// Waits for the scheduler's turn and holds it to the end of the running test: the test programs
// share one queue and its one device file. Every helper above takes it, and so does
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
