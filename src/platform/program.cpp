#include "platform/program.h"

#include <QApplication>
#include <QHostInfo>
#include <QWidget>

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

QString hostName() { return QHostInfo::localHostName(); }

}  // namespace platform
