#pragma once
// Ending the program from anywhere (a schema run, an Exit button) and the host's name.
#include <QString>
#include <functional>

namespace platform {

// Closes every window and stops the event loop; before the loop runs, start-up sees it through
// programEnded() and returns instead of entering the loop. Tests install a hook instead.
void endProgram(int code = 0);
bool programEnded();
int programExitCode();
void resetProgramEnded();
void setEndProgramHook(std::function<void(int)> hook);

// From here on a termination request (SIGTERM, as the desktop sends at log-out; SIGINT, Ctrl+C in
// the terminal that started the program) ends the program as its Exit does, with 0, once the
// event loop takes it up: the statement under way finishes and every connection is let go
// before the program ends. A second request ends it at once. Needs the running application.
void endOnTerminationRequests();

QString hostName();

}  // namespace platform
