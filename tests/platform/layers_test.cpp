// Only the platform tells the two engines apart: outside src/platform no source compares a
// connection's or a setting's engine; whatever differs between them is a dialect's method.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

TEST(Layers, OnlyThePlatformComparesTheEngine) {
    // The checkout's root: the folder of the tests' cluster script is its "tests".
    QDir root = QFileInfo(QStringLiteral(VANTREL_PGCLUSTER)).dir();
    ASSERT_TRUE(root.cdUp());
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
