#pragma once
// Outside commands that a test starts through the program and then waits for.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vt {

// A command (program and arguments, "{file}" for the file the program hands it) that writes
// that file's name into `record`. The record is written beside it and moved into place, so it is
// whole once it exists. Give every run its own record: two runs on one record would truncate
// each other's.
QStringList recordingCommand(const QString& record);

// Waits until `path` exists (at most `timeoutMs`) and returns its bytes; empty if it never came.
QByteArray waitForFile(const QString& path, int timeoutMs = 60000);

}  // namespace vt
