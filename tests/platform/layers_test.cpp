// The layers of DEVELOPING.md ("Layers and folders") as the build and the sources hold them: the
// platform, the domain modules and the windows, each building on the layers below it only (the
// libraries' links in CMakeLists.txt and the sources' includes); and only the platform tells the
// two engines apart: outside src/platform no source compares a connection's or a setting's
// engine; whatever differs between them is a dialect's method.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace {

enum Layer { Platform, Domain, Windows, App };

const char* layerName(Layer l) {
    static const char* const names[] = {"the platform", "the domain modules", "the windows", "the start-up"};
    return names[l];
}

// Each library of the build and each folder of src/ in its layer. A new library or folder names
// its layer here.
const std::map<QString, Layer>& libraryLayers() {
    static const std::map<QString, Layer> m = {
        {"platform", Platform},  {"core", Domain},         {"posting", Domain},    {"schema", Domain},
        {"documents", Domain},   {"printing", Domain},     {"reportkit", Domain},  {"admin", Windows},
        {"masters", Windows},    {"picker", Windows},      {"docwindow", Windows}, {"sales", Windows},
        {"purchases", Windows},  {"accounts", Windows},    {"stock", Windows},     {"branch", Windows},
        {"import", Windows},     {"reports", Windows},     {"app", App},
    };
    return m;
}

// The library a source of src/ (its path below src/) belongs to; empty for a folder of none.
QString libraryOf(const QString& path) {
    if (path.startsWith(QLatin1String("documents/window/"))) return QStringLiteral("docwindow");
    if (path.startsWith(QLatin1String("reports/kit/"))) return QStringLiteral("reportkit");
    const QString folder = path.section(QLatin1Char('/'), 0, 0);
    return libraryLayers().count(folder) ? folder : QString();
}

QDir checkout() {
    // The checkout's root: the folder of the tests' cluster script is its "tests".
    QDir root = QFileInfo(QStringLiteral(VANTREL_PGCLUSTER)).dir();
    EXPECT_TRUE(root.cdUp()) << root.path().toStdString();
    return root;
}

QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Every library's links point down: to its own layer's libraries or those below.
TEST(Layers, TheLibrariesLinkDown) {
    const QString lists = readAll(checkout().filePath(QStringLiteral("CMakeLists.txt")));
    ASSERT_FALSE(lists.isEmpty());
    // vantrel_module(name ... DEPS ...) and target_link_libraries(vantrel_name PUBLIC ...), each to
    // its closing parenthesis.
    const QRegularExpression call(
        QStringLiteral(R"((?:^|\n)\s*(?:vantrel_module\((\w+)|target_link_libraries\(vantrel_(\w+))([^)]*)\))"));
    const QRegularExpression dep(QStringLiteral(R"(\bvantrel_(\w+))"));
    int libraries = 0;
    for (auto m = call.globalMatch(lists); m.hasNext();) {
        const auto c = m.next();
        const QString lib = c.captured(1).isEmpty() ? c.captured(2) : c.captured(1);
        ASSERT_TRUE(libraryLayers().count(lib)) << "vantrel_" << lib.toStdString() << " is in no layer of this test";
        ++libraries;
        const Layer own = libraryLayers().at(lib);
        for (auto d = dep.globalMatch(c.captured(3)); d.hasNext();) {
            const QString to = d.next().captured(1);
            ASSERT_TRUE(libraryLayers().count(to))
                << "vantrel_" << lib.toStdString() << " links vantrel_" << to.toStdString() << ", which is in no layer of this test";
            EXPECT_LE(libraryLayers().at(to), own) << "vantrel_" << lib.toStdString() << " (" << layerName(own)
                                                   << ") links vantrel_" << to.toStdString() << " ("
                                                   << layerName(libraryLayers().at(to)) << ")";
        }
    }
    EXPECT_GE(libraries, int(libraryLayers().size()));
}

// No source includes a header of a layer above its own: a domain module includes no window's
// header, the platform no shop's.
TEST(Layers, TheSourcesIncludeDown) {
    const QString src = checkout().filePath(QStringLiteral("src"));
    const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                     QRegularExpression::MultilineOption);
    int read = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(src.size() + 1);
        if (path.startsWith(QLatin1String("platform/xlsread/"))) continue;  // a program of its own
        const QString lib = libraryOf(path);
        ASSERT_FALSE(lib.isEmpty()) << path.toStdString() << " is in no layer of this test";
        const Layer own = libraryLayers().at(lib);
        ++read;
        for (auto m = include.globalMatch(readAll(QDir(src).filePath(path))); m.hasNext();) {
            const QString header = m.next().captured(1);
            if (!QFileInfo::exists(QDir(src).filePath(header))) continue;  // a header beside the source, Qt's, ...
            const QString to = libraryOf(header);
            ASSERT_FALSE(to.isEmpty()) << header.toStdString() << " is in no layer of this test";
            EXPECT_LE(libraryLayers().at(to), own) << path.toStdString() << " (" << layerName(own) << ") includes "
                                                   << header.toStdString() << " (" << layerName(libraryLayers().at(to))
                                                   << ")";
        }
    }
    EXPECT_GT(read, 100);
}

TEST(Layers, OnlyThePlatformComparesTheEngine) {
    const QDir root = checkout();
    const QString src = root.filePath(QStringLiteral("src"));
    const QString platform = QDir(src).filePath(QStringLiteral("platform")) + QLatin1Char('/');
    const QRegularExpression compares(
        QStringLiteral(R"(\bengine(\(\))?\s*[!=]=|[!=]=\s*(platform::)?Engine::|\bEngine::\w+\s*[!=]=)"));
    int read = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(platform)) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        int lineNo = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            ++lineNo;
            const QString text = QString::fromUtf8(line);
            if (text.trimmed().startsWith(QLatin1String("//"))) continue;
            EXPECT_FALSE(text.contains(compares)) << path.mid(src.size() + 1).toStdString() << ":" << lineNo << ": "
                                                  << text.trimmed().toStdString();
        }
    }
    EXPECT_GT(read, 100);
}

}  // namespace
