#include <QApplication>
#include <memory>

#include "app/startup.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // A command that opens no window gets no GUI application, so that it runs without a display
    // (preparing a server over a plain remote shell).
    std::unique_ptr<QCoreApplication> app;
    if (app::opensNoWindow(args))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantrel"));
    // Only a window's event loop takes the request up; a command without one ends at once.
    if (!app::opensNoWindow(args)) platform::endOnTerminationRequests();
    const int status = app::start(QCoreApplication::arguments());
    if (status != app::kRunEventLoop) {
        app::shutdown();
        return status;
    }
    const int rc = QCoreApplication::exec();
    app::shutdown();
    return rc;
}
