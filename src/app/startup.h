#pragma once
// The program's start: program folder, engine, connections, the first window.
#include <QStringList>

namespace app {

constexpr int kRunEventLoop = -1;

// True for a command line that opens no window (--prepare-server): it runs without a display
// and reports on the terminal.
bool opensNoWindow(const QStringList& args);
// Registers every module's forms with the form registry (idempotent).
void registerForms();
// Resolves the program folder: --folder DIR, else $VANTREL_HOME, else the XDG data folder.
QString resolveProgramFolder(const QStringList& args);
// The counter name of "--counter NAME" (a second counter on one computer); empty when not given.
QString counterOption(const QStringList& args);
// Runs start-up; returns kRunEventLoop when a window is shown, else the exit status.
int start(const QStringList& args);
// Start-up proper, once the folder is known (AccLib.Main).
int Main();
// Prepares an empty server master database from "Sql.txt" ("--prepare-server").
int prepareServer();
void shutdown();

}  // namespace app
