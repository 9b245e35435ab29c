// Data backups: the folder layout other installations read, copies taken while counters write
// that restore by the README's steps to whole bills, and the backup on leaving with its mail.
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSqlRecord>

#include "admin/backup.h"
#include "core/globals.h"
#include "platform/dbbackup.h"
#include "support/fixture.h"

namespace {

using platform::ConnectionSettings;

// The single-digit hour, minute and second show the zero padding in the names checked below: the
// day becomes 17122026 and the time 090507.
const QDateTime kNow(QDate(2026, 12, 17), QTime(9, 5, 7));

// Sets up a program folder and a plain directory standing in for the drive, so a test can compare
// everything a backup leaves there with a full expected list.
class BackupTest : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone, so it is
        // asked for here before the company is touched.
        if (HasFatalFailure() || IsSkipped()) return;
        // The company's database name goes into slot 2 and the master's into slot 6. The embedded
        // engine works with files, so both slots are emptied there.
        AccLib::gSqlCfg[2] = server() ? companyDb : QString();
        AccLib::gSqlCfg[6] = server() ? masterDb : QString();
        // The nested folder makes the embedded backup prove that it copies Report with its
        // subfolders, not just its top level.
        QDir(folder()).mkpath(QStringLiteral("Report/sub"));
        vt::writeFile(AccLib::programFile(QStringLiteral("Report/Bill.rpt")), "bill");
        vt::writeFile(AccLib::programFile(QStringLiteral("Report/sub/Label.rpt")), "label");
        // This file appears in no expected list, so a backup that swept up the whole program
        // folder would fail the layout cases.
        vt::writeFile(AccLib::programFile(QStringLiteral("DEV.txt")), "");
        drive = QDir(folder()).filePath(QStringLiteral("drive"));
        QDir().mkpath(drive);
        company(QStringLiteral("INSERT INTO SALE (Billno, Sr, BAmt) VALUES ('1', 'A', 10)"));
    }
    // Every entry below the drive, folders ending in "/", sorted.
    QStringList listing() const {
        // Hidden entries are listed too, so a temporary file left by a backup would show. The
        // closing slash tells a folder from a file of the same name, which the case with a file at
        // the location depends on.
        QStringList out;
        QDirIterator it(drive, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            out << QDir(drive).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
        }
        // QDirIterator promises no order, so sorting is what makes two listings comparable.
        out.sort();
        return out;
    }
    // What one backup folder holds in this mode.
    QStringList backupOf(const QString& folderName) const {
        const QString f = folderName + QLatin1Char('/');
        // On the server a backup is its folder and one archive per database, named after it. The
        // Report tree is expected for the embedded engine alone.
        if (server()) return {f, f + companyDb, f + masterDb};
        return {f, f + QStringLiteral("Fenwarp.MDB"), f + QStringLiteral("Mcomp.MDB"), f + QStringLiteral("Report/"),
                f + QStringLiteral("Report/Bill.rpt"), f + QStringLiteral("Report/sub/"), f + QStringLiteral("Report/sub/Label.rpt")};
    }
    // Returns the folder really made, which differs from the requested location when that name is
    // already taken. Going through kNow keeps the time suffix predictable.
    QString backup(const QString& location) {
        return admin::takeBackup(drive, location, admin::backupSet(AccLib::gConn, AccLib::gMasterConn), kNow);
    }
    QString drive;
};

// Each case rebuilds the drive, takes one backup and compares the whole drive, so both a missing
// and a surplus entry fail it.
TEST_P(BackupTest, LayoutCases) {
    struct Case {
        const char* name;
        QStringList before;    // entries made first ("/" at the end: a folder)
        QString location;      // below the drive
        QString made;          // the folder the backup makes, below the drive; empty: it fails
        QStringList extra;     // entries besides the backup, after it
    };
    // In the second case Backup/17122026 is taken, so the copy goes to Backup/17122026 090507. The
    // drive then holds the two earlier folders plus 3 entries on the server or 7 on the embedded
    // engine. Backup/ is expected even where the copy lands elsewhere or fails, but an existing
    // BACKUP/ is used instead of making a second root.
    const Case cases[] = {
        {"first of the day", {}, "Backup/17122026", "Backup/17122026", {"Backup/"}},
        {"second of the day", {"Backup/17122026/"}, "Backup/17122026", "Backup/17122026 090507", {"Backup/", "Backup/17122026/"}},
        {"root in other letters", {"BACKUP/"}, "backup/17122026", "BACKUP/17122026", {"BACKUP/"}},
        {"location naming a file", {"Backup/", "Backup/17122026"}, "Backup/17122026", "Backup/17122026 090507",
         {"Backup/", "Backup/17122026"}},
        {"location on another place", {"elsewhere/"}, "elsewhere/x", "elsewhere/x", {"Backup/", "elsewhere/"}},
        {"missing parent", {}, "nowhere/at/all", "", {"Backup/"}},
        {"quote, blanks and a command", {}, "Backup/it's a $(touch pwned) `id` folder", "Backup/it's a $(touch pwned) `id` folder",
         {"Backup/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh drive, the folder made by one case would count as taken in the next and
        // change the name it gets.
        QDir(drive).removeRecursively();
        QDir().mkpath(drive);
        // Entries are made in the order given, so a case that puts a file inside Backup must name
        // the folder first.
        for (const QString& e : c.before) {
            if (e.endsWith(QLatin1Char('/'))) QDir(drive).mkpath(e);
            else vt::writeFile(QDir(drive).filePath(e), "x");
        }
        const QString location = QDir(drive).filePath(c.location);
        QStringList want = c.extra;
        if (c.made.isEmpty()) {
            // The listing is compared after the exception as well, so a failed backup may leave
            // nothing behind except the Backup root.
            EXPECT_THROW(backup(location), admin::BackupError);
        } else {
            EXPECT_EQ(backup(location), QDir(drive).filePath(c.made));
            want << backupOf(c.made);
        }
        want.removeDuplicates();
        want.sort();
        EXPECT_EQ(listing(), want);
    }
    // Had the location passed through a shell, the touch inside its name would have created this
    // file in the working directory. The program folder and the current directory are both looked
    // at.
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    // No drive at all.
    EXPECT_THROW(admin::takeBackup(QDir(folder()).filePath(QStringLiteral("no drive")), QStringLiteral("x"),
                                   admin::backupSet(AccLib::gConn, AccLib::gMasterConn), kNow),
                 admin::BackupError);
}

TEST_P(BackupTest, LocationsOfTheTwoWindows) {
    EXPECT_EQ(admin::driveLocation(QStringLiteral("/media/usb"), kNow.date()), QStringLiteral("/media/usb/Backup/17122026"));
    // A drive that already ends in a slash must not give a doubled one.
    EXPECT_EQ(admin::driveLocation(QStringLiteral("/"), kNow.date()), QStringLiteral("/Backup/17122026"));
    EXPECT_EQ(admin::leavingLocation(QStringLiteral("/srv/keep/"), QStringLiteral("/"), kNow.date()), QStringLiteral("/srv/keep/17122026"));
    // The date is appended to the configured text as it stands: without the closing slash the
    // result is a neighbour of keep, not a folder inside it.
    EXPECT_EQ(admin::leavingLocation(QStringLiteral("/srv/keep"), QStringLiteral("/"), kNow.date()), QStringLiteral("/srv/keep17122026"));
    // With no configured place, the second argument takes over and gets the Backup level that a
    // configured place does without.
    EXPECT_EQ(admin::leavingLocation(QString(), QStringLiteral("/home/a"), kNow.date()), QStringLiteral("/home/a/Backup/17122026"));
    // HOME is pointed at the test folder so that the first drive offered can be foretold on
    // whatever machine runs the test.
    qputenv("HOME", folder().toUtf8());
    EXPECT_EQ(admin::backupDrives().value(0), folder());
}

VT_BOTH_ENGINES(BackupTest);

// ---- Backups while counters save bills --------------------------------------------------------

class BackupUnderLoad : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The row from the base SetUp has no lines in SLD, so the whole-bill check would count it
        // as a broken bill in every copy.
        company(QStringLiteral("DELETE FROM SALE"));
        // Emptied first so that the row inserted next is the one settings row the counters can
        // find.
        master(QStringLiteral("DELETE FROM PMETER"));
        master(QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')"));
        for (const char* h : {"CSALE", "SALE", "CASH"})
            company(QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"), {QString::fromLatin1(h), QString::fromLatin1(h)});
        // Product and batch start at the same 1000, so the stock agrees before the first sale.
        for (int i = 1; i <= 5; ++i) {
            const QString code = QStringLiteral("I%1").arg(i);
            company(QStringLiteral("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 1000)"), {code, code});
            company(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES (?, 'B1', ?, 1000, 1000, ?)"),
                    {code, code, QStringLiteral("L%1").arg(i)});
        }
    }
    // Starts a separate process that saves the given number of bills, so the backup competes with
    // real outside writers. The caller owns it, and destroying a QProcess that still runs kills
    // it.
    std::unique_ptr<QProcess> counter(const QString& name, int bills) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = counterEnvironment(name);
        p->setProcessEnvironment(e);
        p->start(QStringLiteral(VT_SALES_COUNTER), {name, QString::number(bills), QStringLiteral("S")});
        // An ASSERT needs a function returning void, so a failed start is recorded here and the
        // process is still returned.
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // Restores the company copy in `backupFolder` by the README's steps and opens it.
    void restore(const QString& backupFolder, platform::Connection& c, int round) {
        ConnectionSettings s = AccLib::gConn.settings();
        if (server()) {
            // The round goes into the name so that each copy gets a database of its own, which the
            // caller drops after closing the connection.
            s.database = companyDb + QStringLiteral("_r%1").arg(round);
            platform::restoreArchive(s, QDir(backupFolder).filePath(companyDb), s.database);
        } else {
            const QString home = QDir(folder()).filePath(QStringLiteral("restored%1").arg(round));
            QDir().mkpath(home);
            s.file = QDir(home).filePath(QStringLiteral("Fenwarp.mdb"));
            // Puts a foreign journal beside the place of the restored file. SQLite looks for a
            // -wal file by the database's name, so the steps below must remove it before the open.
            vt::writeFile(s.file + QStringLiteral("-wal"), "stale journal of the counter's file");
            // QFile::copy does not overwrite, so a file already at the target would make the copy
            // fail.
            QFile::remove(s.file);
            ASSERT_TRUE(QFile::copy(QDir(backupFolder).filePath(QStringLiteral("Fenwarp.MDB")), s.file));
            QFile::remove(s.file + QStringLiteral("-wal"));
            QFile::remove(s.file + QStringLiteral("-shm"));
        }
        c.setSettings(s);
        c.open();
    }
};

// Four counters save 40 bills each while copies are taken, restored and checked one after another,
// and a last copy is compared with the live company.
TEST_P(BackupUnderLoad, EveryCopyRestoresToWholeBills) {
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int i = 1; i <= 4; ++i) counters.push_back(counter(QStringLiteral("K%1").arg(i), 40));
    int round = 0, withBills = 0;
    auto running = [&] {
        for (auto& p : counters)
            if (p->state() != QProcess::NotRunning) return true;
        return false;
    };
    // At least one round runs even if the counters finish at once, and 12 is the limit however
    // long they take.
    while ((running() || round == 0) && round < 12) {
        ++round;
        SCOPED_TRACE(round);
        const QString made = backup(QDir(drive).filePath(QStringLiteral("Backup/r%1").arg(round)));
        platform::Connection c(QStringLiteral("restored"));
        restore(made, c, round);
        // The server's copy is measured against the row counts in its own archive, since the live
        // tables move on while the counters write.
        if (server()) EXPECT_EQ(platform::countRows(c), platform::archiveCounts(QDir(made).filePath(companyDb)));
        else EXPECT_EQ(platform::scalar(c, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // Whole bills: each header with its two lines, no line without its header.
        EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SALE h WHERE (SELECT COUNT(*) FROM SLD s "
                                                     "WHERE s.BillNo = h.BillNo AND s.Sr = h.Sr) <> 2")).toInt(), 0);
        // This is the other direction of the check above. A copy cut between a bill's header and
        // its lines shows up in one of the two queries, whichever part was written first.
        EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD s WHERE s.Rec_Type = 'S' AND NOT EXISTS "
                                                     "(SELECT 1 FROM SALE h WHERE h.BillNo = s.BillNo AND h.Sr = s.Sr)")).toInt(), 0);
        // Empty copies would pass both bill checks without proving anything, so the test later
        // demands at least one copy that caught a bill.
        if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SALE")).toInt() > 0) ++withBills;
        // PostgreSQL refuses to drop a database that still has a connection, so the close comes
        // first.
        c.close();
        if (server()) platform::dropDatabase(c.settings(), c.settings().database);
    }
    for (auto& p : counters) {
        // The last copy can be compared with the live company only once no counter writes any
        // more.
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_GT(withBills, 0);
    // The last copy, taken after the counters, holds every bill.
    const QString last = backup(QDir(drive).filePath(QStringLiteral("Backup/last")));
    platform::Connection c(QStringLiteral("restored"));
    // Number 99 lies beyond the 12 rounds, so the name cannot meet one used in the loop.
    restore(last, c, 99);
    EXPECT_EQ(platform::countRows(c), platform::countRows(AccLib::gConn));
    // Four counters with 40 bills each make 160.
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SALE")).toInt(), 160);
    c.close();
    if (server()) platform::dropDatabase(c.settings(), c.settings().database);
}

VT_BOTH_ENGINES(BackupUnderLoad);

// ---- Compact ------------------------------------------------------------------------------------

class CompactSelected : public vt::CompanyTest {};

// Runs the compaction through its refusals first and then to success, so that the later checks
// also show what the refused runs left alone.
TEST_P(CompactSelected, ClosesItsOwnConnectionsAndKeepsEveryRow) {
    company(QStringLiteral("INSERT INTO SALE (Billno, Sr, BAmt) VALUES ('1', 'A', 10)"));
    const platform::TableCounts rows = platform::countRows(AccLib::gConn);
    // A copy of the settings, because the file's path is still needed after the run has closed the
    // connection.
    const ConnectionSettings file = AccLib::gConn.settings();
    ConnectionSettings none = file;
    none.file.clear();
    EXPECT_EQ(admin::CompactSelected(none, AccLib::gMasterConn, {&AccLib::gConn, &AccLib::gConn5}), admin::CompactOutcome::NoFile);
    EXPECT_TRUE(AccLib::gConn.isOpen());  // nothing closed for a run that cannot start
    // A leftover under the working name must not stop the next run, and it has to be gone
    // afterwards.
    vt::writeFile(AccLib::programFile(QStringLiteral("REPAIREDdb.MDB")), "left by a failed run");
    // Another connection of this program still has it: refused, nothing changed.
    platform::Connection other(QStringLiteral("other"));
    // This connection is not in the list handed over, so the compaction cannot close it and has to
    // report the file as in use.
    other.setSettings(file);
    other.open();
    EXPECT_EQ(admin::CompactSelected(file, AccLib::gMasterConn, {&AccLib::gConn, &AccLib::gConn5}), admin::CompactOutcome::InUse);
    other.close();
    EXPECT_EQ(admin::CompactSelected(file, AccLib::gMasterConn, {&AccLib::gConn, &AccLib::gConn5}), admin::CompactOutcome::Done);
    // The connections handed over stay closed after success, so a caller has to reopen them, as
    // this test does before counting rows.
    EXPECT_FALSE(AccLib::gConn.isOpen());
    EXPECT_FALSE(QFile::exists(AccLib::programFile(QStringLiteral("REPAIREDdb.MDB"))));
    EXPECT_FALSE(QFile::exists(AccLib::programFile(QStringLiteral("repairedDB.mdb"))));
    // The compacted file takes the place alone: no journal of the old file stands beside it.
    EXPECT_FALSE(QFile::exists(file.file + QStringLiteral("-wal")));
    // The count of one also shows that the run refused as in use wrote no entry for this file.
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Type = ? AND Remark = ?"),
                               {admin::kCompactCaption, file.file})
                  .toInt(),
              1);
    AccLib::gConn.open();
    EXPECT_EQ(platform::countRows(AccLib::gConn), rows);
    // Comes last because the changed user name would have the earlier runs refused as well.
    master(QStringLiteral("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('clerk', '0')"));
    AccLib::gUserName = QStringLiteral("clerk");
    EXPECT_EQ(admin::CompactSelected(file, AccLib::gMasterConn, {&AccLib::gConn, &AccLib::gConn5}), admin::CompactOutcome::NotAllowed);
}

VT_EMBEDDED_ONLY(CompactSelected);

}  // namespace
