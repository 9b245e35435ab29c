// The windows of these tests are laid out on a shop's screen, 1280 x 1000 pixels at 96 dpi, and
// not on the offscreen platform's small default one: a window enlarged, or one that opens beside
// the screen's edge, then behaves as it does at the counter. Set before the application starts.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace {

const bool shopScreen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return false;  // a real display keeps its screen
    const QString path = QDir::temp().filePath(QStringLiteral("vantrel-app-screen.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(R"({"screens": [{"name": "shop", "x": 0, "y": 0, "width": 1280, "height": 1000,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    return true;
}();

}  // namespace
