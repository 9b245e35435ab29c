#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantrel"));
    const int status = app::start(app.arguments());
    if (status != app::kRunEventLoop) {
        app::shutdown();
        return status;
    }
    const int rc = QApplication::exec();
    app::shutdown();
    return rc;
}
