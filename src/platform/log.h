#pragma once
// The program's log file: what failed, with the statement and the engine's text, for whoever
// looks after the installation. The operator sees only the short description.
#include <QString>

namespace platform {

// Where the log goes; empty (the default) writes to standard error.
void setLogFile(const QString& path);
QString logFile();
// Appends one time-stamped entry.
void logLine(const QString& text);

}  // namespace platform
