// Copies of live databases: checked before they take their name, restorable, and refused when
// damaged; the embedded file's sole-access probe and its compact.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/globals.h"
#include "platform/dbbackup.h"
#include "support/fixture.h"

namespace {

using platform::ConnectionSettings;
using platform::TableCounts;

// Every test starts from a company database with known content, 25 lines in SLD and one account in
// HEAD, and makes its copies in the subfolder "copy", which the test creates itself.
class DatabaseCopyTest : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // The remark holds a line break, a tab and quotes, characters that a copy passing through
        // a text form could easily garble.
        for (int i = 1; i <= 25; ++i)
            company(QStringLiteral("INSERT INTO SLD (Billno, Sr, ICode, Qnty, Rec_Type, Remark) VALUES (?, 'A', ?, ?, 'S', ?)"),
                    {QString::number(i), QStringLiteral("I%1").arg(i % 4), i, QStringLiteral("line\nwith a break, a tab\t and 'quote'")});
        company(QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('C1', 'Ram', 'C')"));
    }
    void TearDown() override {
        // The hook is set for the whole process, so it is taken out after each test; left in
        // place, it would damage the copies of the tests that follow.
        platform::setBeforeCopyCheckHook({});
        vt::CompanyTest::TearDown();
    }
    QString target() const { return QDir(folder()).filePath(QStringLiteral("copy/Fenwarp.MDB")); }
    // Lists folders and hidden entries too, so that a temporary file left beside the copy shows
    // up.
    QStringList copyFolder() const { return QDir(QDir(folder()).filePath(QStringLiteral("copy"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); }
};

TEST_P(DatabaseCopyTest, BackupHoldsEverySnapshotRowAndRestores) {
    QDir(folder()).mkdir(QStringLiteral("copy"));
    const TableCounts live = platform::countRows(AccLib::gConn);
    const TableCounts copied = platform::backupDatabase(AccLib::gConn.settings(), target());
    EXPECT_EQ(copied, live);
    EXPECT_EQ(copied.at(QStringLiteral("sld")), 25);
    EXPECT_EQ(copyFolder(), QStringList{QStringLiteral("Fenwarp.MDB")});  // no temporary name, no journal

    // Restored as the README says, the copy gives back every row.
    platform::Connection back(QStringLiteral("restored"));
    ConnectionSettings s = AccLib::gConn.settings();
    // On the server the copy is an archive, restored into a database of another name beside the
    // live one; otherwise the copy is itself a database file and copying it back is enough.
    if (server()) {
        EXPECT_EQ(platform::archiveCounts(target()), live);
        s.database = companyDb + QStringLiteral("_back");
        platform::restoreArchive(s, target(), s.database);
    } else {
        s.file = AccLib::programFile(QStringLiteral("restored.mdb"));
        ASSERT_TRUE(QFile::copy(target(), s.file));
    }
    back.setSettings(s);
    back.open();
    EXPECT_EQ(platform::countRows(back), live);
    EXPECT_EQ(platform::scalar(back, QStringLiteral("SELECT Remark FROM SLD WHERE Billno = '7'")).toString(),
              QStringLiteral("line\nwith a break, a tab\t and 'quote'"));
    // The connection has to be closed first, as a server does not drop a database that is in use.
    back.close();
    if (server()) platform::dropDatabase(s, s.database);
}

TEST_P(DatabaseCopyTest, CopyDamagedBeforeItsCheckFails) {
    QDir(folder()).mkdir(QStringLiteral("copy"));
    // Cuts the copy to half its size after it is written and before it is checked. The check must
    // notice this, and the empty folder shows that the damaged file is removed as well.
    platform::setBeforeCopyCheckHook([](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);
    });
    EXPECT_THROW(platform::backupDatabase(AccLib::gConn.settings(), target()), platform::CopyFailed);
    EXPECT_TRUE(copyFolder().isEmpty());
}

TEST_P(DatabaseCopyTest, NeverWritesOverAnEarlierCopy) {
    QDir(folder()).mkdir(QStringLiteral("copy"));
    vt::writeFile(target(), "earlier");
    EXPECT_THROW(platform::backupDatabase(AccLib::gConn.settings(), target()), platform::CopyFailed);
    EXPECT_EQ(vt::readFile(target()), QByteArray("earlier"));
}

TEST_P(DatabaseCopyTest, DuplicateTakesItsNameOnlyWhenRenamed) {
    // The duplicate is built under a provisional name and gets its final one by the rename.
    ConnectionSettings part = AccLib::gConn.settings(), named = part;
    if (server()) {
        part.database = companyDb + QStringLiteral("_part");
        named.database = companyDb + QStringLiteral("_24_25");
    } else {
        part.file = AccLib::programFile(QStringLiteral("new.part"));
        named.file = AccLib::programFile(QStringLiteral("new.mdb"));
    }
    const TableCounts counts = platform::duplicateDatabase(AccLib::gConn.settings(), part, folder());
    EXPECT_EQ(counts.at(QStringLiteral("sld")), 25);
    platform::renameDatabase(part, named);
    platform::Connection c(QStringLiteral("named"));
    c.setSettings(named);
    c.open();
    EXPECT_EQ(platform::countRows(c), counts);
    c.close();
    if (server()) platform::dropDatabase(named, named.database);
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(part.database + QStringLiteral(".dump"))));
}

VT_BOTH_ENGINES(DatabaseCopyTest);

class FileCompactTest : public DatabaseCopyTest {};

TEST_P(FileCompactTest, RefusedWhileAnotherProcessHoldsTheFileElseEveryRowKept) {
    // The program's own connections are closed, so that the shell started below is the only other
    // holder of the file.
    AccLib::gConn.close();
    AccLib::gConn5.close();
    const ConnectionSettings s = AccLib::gConn.settings();
    const QString work = AccLib::programFile(QStringLiteral("repairedDB.mdb"));
    ASSERT_TRUE(platform::soleAccess(s));

    // A second counter: the engine's own shell with the file open.
    QProcess other;
    other.start(QStringLiteral("sqlite3"), {s.file});
    ASSERT_TRUE(other.waitForStarted());
    other.write("SELECT COUNT(*) FROM SLD;\n");
    // The query makes the shell really read the file, and waiting for its answer ensures that it
    // holds the file before the probe.
    ASSERT_TRUE(other.waitForReadyRead(10000));
    EXPECT_EQ(other.readAllStandardOutput().trimmed(), QByteArray("25"));
    const QByteArray before = vt::readFile(s.file);
    EXPECT_FALSE(platform::soleAccess(s));
    EXPECT_FALSE(platform::compactDatabase(s, work));
    EXPECT_EQ(vt::readFile(s.file), before);
    EXPECT_FALSE(QFile::exists(work));
    // The end of its input makes the shell quit and let go of the file.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(10000));

    // Alone: a leftover work file goes, the compacted copy takes the file's place.
    vt::writeFile(work, "left by a failed run");
    AccLib::gConn.open();
    // Billno is compared as text: '4' to '9' are greater than '3', while '10' to '25' begin with 1
    // or 2 and stay. Six of the 25 lines go and 19 remain, which also leaves free space to
    // compact.
    company(QStringLiteral("DELETE FROM SLD WHERE Billno > '3'"));
    const TableCounts rows = platform::countRows(AccLib::gConn);
    AccLib::gConn.close();
    ASSERT_TRUE(platform::compactDatabase(s, work));
    EXPECT_FALSE(QFile::exists(work));
    AccLib::gConn.open();
    EXPECT_EQ(platform::countRows(AccLib::gConn), rows);
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 19);
}

VT_EMBEDDED_ONLY(FileCompactTest);

}  // namespace
