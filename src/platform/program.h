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

QString hostName();

}  // namespace platform
