// The maintenance windows as an operator drives them: backups (with the mail of the day's lists
// on leaving), the compact window, the year closing, the query window, the delete and change
// utilities and the record verification.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include "admin/FrmCompactAndRepairDatabase.h"
#include "admin/frmAutoBackup.h"
#include "admin/frmBackup.h"
#include "admin/frmDeleteUtility.h"
#include "admin/frmFYClosing.h"
#include "admin/backup.h"
#include "admin/frmVerifyRecords.h"
#include "admin/frmqueryAnalyzer.h"
#include "admin/queryrun.h"
#include "admin/yearclosing.h"
#include "platform/dbbackup.h"
#include "core/globals.h"
#include "platform/credentials.h"
#include "platform/program.h"
#include "platform/smtp.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "support/fixture.h"
#include "support/smtppeer.h"
#include "support/workbook.h"

namespace {

using platform::vbNo;
using platform::vbYes;

// Gives bare names, not paths, in QDir's default name order, with hidden files left out. A folder
// that does not exist gives an empty list too, so an empty result means "nothing there" in both
// cases.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Shared ground for the tests of both engines: one product, one batch and one sale line, whose
// figures disagree on purpose so that a recompute or a correction can be seen. The home folder is
// moved into the test folder, and the program's end is only recorded in ended.
class MaintenanceWindows : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before the databases are used.
        if (HasFatalFailure() || IsSkipped()) return;
        // Slots 2 and 6 hold the company and master database names in the server run and are empty
        // in the embedded one.
        AccLib::gSqlCfg[2] = server() ? companyDb : QString();
        AccLib::gSqlCfg[6] = server() ? masterDb : QString();
        home = QDir(folder()).filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        // QDir::homePath() follows HOME on Unix, so from here the first backup drive is an empty
        // folder of this test. The old value is kept for TearDown, because the environment belongs
        // to the whole process.
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.toUtf8());
        vt::writeFile(AccLib::programFile(QStringLiteral("DEV.txt")), "");
        company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES ('A1', 'Soap', 0)");
        // The stored 99 is wrong on purpose: opening 10 less the 2 sold below is 8. A test that
        // reads 99 knows no recompute ran, and one that reads 8 knows it did.
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES ('A1', 'X', 'Soap', 10, 99)");
        // The line is dated 4 January and its bill, below, 5 January. This one mismatch is what
        // the verification test finds and corrects.
        company("INSERT INTO SLD (Billno, ICode, BhNo, Qnty, Rate, Total, Rec_Type, VDate) VALUES ('1', 'A1', 'X', 2, 5, 10, 'S', ?)",
                {QDate(2026, 1, 4)});
        company("INSERT INTO SALE (Billno, Sr, BAmt, VDate) VALUES ('1', 'A', 10, ?)", {QDate(2026, 1, 5)});
        // The hook notes the request instead of ending the test process, so a window can still be
        // examined after it has asked for the end.
        platform::setEndProgramHook([this](int) { ended = true; });
    }
    void TearDown() override {
        // The hook set in SetUp captures this, so it is replaced before the fixture object goes
        // away.
        platform::setEndProgramHook([](int) {});
        qputenv("HOME", oldHome);
        vt::CompanyTest::TearDown();
    }
    // Day, month and year without separators, as the backup folders are named: 4 January 2026
    // gives 04012026.
    QString today() const { return QDate::currentDate().toString(QStringLiteral("ddMMyyyy")); }
    QString home;
    QByteArray oldHome;
    // Stays true once set; a test that checks a second ending has to reset it itself.
    bool ended = false;
};

// Takes the backup window through four runs: no drive chosen, a location typed over, a drive typed
// in, and a location that cannot be made. The prompts are cleared between the runs so that each
// comparison sees its own messages only.
TEST_P(MaintenanceWindows, DataBackupByKeyboardAndMouse) {
    auto* f = platform::showForm<frmBackup>();
    vt::waitActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Data Backup . ."));
    EXPECT_TRUE(vt::focusIsOn(f->aBackDrive));
    // No drive: the window says why Ok cannot go on, the focus goes to the list, nothing is made.
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdOk);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Choose a Backup Drive first: the backup goes into its Backup folder.")});
    dialogs.clear();
    EXPECT_TRUE(vt::focusIsOn(f->aDrive));
    EXPECT_TRUE(entries(home).isEmpty());
    // The list offers real volumes that can be written to, the home folder first.
    const QStringList drives = admin::backupDrives();
    EXPECT_EQ(drives.value(0), QDir::homePath());
    for (const QString& d : drives) {
        EXPECT_TRUE(QFileInfo(d).isWritable()) << d.toStdString();
        // The home folder is exempt from the file system check because here it lies in the test
        // folder, which may itself be on tmpfs.
        const QByteArray type = QStorageInfo(d).fileSystemType();
        EXPECT_TRUE(d == QDir::homePath() || (type != "tmpfs" && type != "proc" && type != "sysfs" && type != "devtmpfs"))
            << d.toStdString() << " " << type.toStdString();
    }
    vt::key(f->aDrive, Qt::Key_Down);  // the home folder, the list's first place
    // Choosing the drive fills the location: drive, then /Backup/, then the date, for example
    // <home>/Backup/04012026.
    EXPECT_EQ(f->aBackDrive->text(), home + QStringLiteral("/Backup/") + today());
    // The location typed over stays as typed when the focus passes the drive list again.
    const QString typed = home + QStringLiteral("/Backup/") + today() + QStringLiteral(" shop");
    vt::retype(f->aBackDrive, typed);
    vt::key(f->aBackDrive, Qt::Key_Tab);
    ASSERT_TRUE(vt::focusIsOn(f->aDrive));
    vt::key(f->aDrive, Qt::Key_Tab);
    ASSERT_TRUE(vt::focusIsOn(f->cmdOk));
    EXPECT_EQ(f->aBackDrive->text(), typed);
    dialogs.answer(platform::vbOK);
    vt::key(f->cmdOk, Qt::Key_Space);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Backup Process Complete !!")});
    dialogs.clear();
    QStringList want = server() ? QStringList({companyDb, masterDb}) : QStringList({"Fenwarp.MDB", "Mcomp.MDB"});
    // entries() returns its names sorted, so the expected pair is sorted as well; the order of the
    // database names is not fixed here.
    want.sort();
    EXPECT_EQ(entries(typed), want);
    EXPECT_EQ(platform::findForm<frmBackup>(), nullptr);  // success says so and unloads

    // A removable disk the list does not offer is typed in as the drive: its Backup folder is
    // made and holds the day's backup.
    const QString stick = QDir(folder()).filePath(QStringLiteral("media/USB STICK"));
    QDir().mkpath(stick);
    // The successful backup unloaded the previous window, so f has to be fetched again before it
    // is used.
    f = platform::showForm<frmBackup>();
    vt::waitActive(f);
    vt::type(f->aDrive, stick);
    EXPECT_EQ(f->aBackDrive->text(), stick + QStringLiteral("/Backup/") + today());
    EXPECT_EQ(f->aDrive->count(), drives.size());  // nothing typed joins the list
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdOk);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Backup Process Complete !!")});
    dialogs.clear();
    EXPECT_EQ(entries(stick + QStringLiteral("/Backup/") + today()), want);
    EXPECT_EQ(platform::findForm<frmBackup>(), nullptr);

    // A location whose parent is missing: "Error :", the window stays, the bar stops at its end.
    f = platform::showForm<frmBackup>();
    // The drive is chosen first and the location set after it, since choosing a drive writes the
    // location box.
    f->aDrive->setCurrentIndex(0);
    f->aBackDrive->setText(home + QStringLiteral("/missing/x"));
    dialogs.expectError();
    vt::click(f->cmdOk);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Error :Path not found"))) << dialogs.prompts()[0].toStdString();
    EXPECT_NE(platform::findForm<frmBackup>(), nullptr);
    // Lets the event loop run for a while before the bar is read, so a bar that was still being
    // moved would have a chance to leave 100.
    QTest::qWait(200);
    EXPECT_EQ(f->PBar->value(), 100);
}

// Adds to the base fixture what the mail on leaving needs: a credential store inside the test
// folder, plain SMTP transport for a local peer, and an empty parameter table that each test fills
// through parameters().
class LeavingBackup : public MaintenanceWindows {
protected:
    void SetUp() override {
        MaintenanceWindows::SetUp();
        // The same check again, as the return in the base SetUp does not leave this one.
        if (HasFatalFailure() || IsSkipped()) return;
        platform::setCredentialStorePath(QDir(folder()).filePath(QStringLiteral("credentials.json")));
        platform::setSmtpPlainTransportForTests(true);
        // Leaves the row that parameters() inserts as the only one in the table.
        master("DELETE FROM PMETER");
    }
    void TearDown() override {
        // The transport and the store path are set outside the fixture object, so they are put
        // back here or later tests would inherit them.
        platform::setSmtpPlainTransportForTests(false);
        platform::setCredentialStorePath(QString());
        MaintenanceWindows::TearDown();
    }
    // The port is stored as text. The backup location has to end in a slash, because the window
    // puts the date straight after it: <home>/keep/ becomes <home>/keep/04012026.
    void parameters(int port, const QString& to, const QString& autoBackup) {
        master("INSERT INTO PMETER (Email_Id, Email_outgoingserver, Email_smtp, Email_UserId, IncomingEmail, AutoBackup) "
               "VALUES ('shop@example.test', '127.0.0.1', ?, 'shop', ?, ?)",
               {QString::number(port), to, autoBackup});
    }
};

TEST_P(LeavingBackup, MailsTheDaysListsThenBacksUpAndEnds) {
    // The peer comes first, because its port goes into the parameters, and those have to be stored
    // before the window is shown.
    vt::SmtpPeer peer;
    const QString keep = home + QStringLiteral("/keep/");
    QDir().mkpath(keep);
    parameters(peer.port, QStringLiteral("owner@example.test"), keep);
    auto* f = platform::showForm<frmAutoBackup>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Backup"));
    EXPECT_FALSE(f->aDrive->isEnabled());
    EXPECT_EQ(f->aBackDrive->text(), keep + today());
    EXPECT_TRUE(f->Check1->isChecked());
    vt::click(f->cmdBackup);
    // The received data is read only after the peer has finished.
    peer.finish();
    const QString data = QString::fromStdString(peer.data);
    EXPECT_TRUE(data.contains(QStringLiteral("Subject: Daily sale & Purchase  Date :"))) << peer.data;
    EXPECT_TRUE(data.contains(QStringLiteral(" Dear sir"))) << peer.data;
    EXPECT_TRUE(data.contains(QStringLiteral("filename=\"DEV.txt\""))) << peer.data;
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Backup Process Complete !!")});
    EXPECT_TRUE(ended);
    EXPECT_EQ(entries(keep + today()).size(), 2);
    // The root is still made on the drive of the disabled list.
    EXPECT_TRUE(QDir(f->aDrive->currentText() + QStringLiteral("/Backup")).exists() ||
                QDir(f->aDrive->currentText() + QStringLiteral("/BACKUP")).exists());
}

TEST_P(LeavingBackup, RefusedMailThenBackupAndEmptyAddressSendsNothing) {
    {
        // This peer refuses the mail. The error box must come first and the completion message
        // second, which shows that a failed mail does not hold up the backup.
        vt::SmtpPeer peer(true);
        parameters(peer.port, QStringLiteral("owner@example.test"), home + QStringLiteral("/"));
        auto* f = platform::showForm<frmAutoBackup>();
        dialogs.expectError();
        vt::click(f->cmdBackup);
        peer.finish();
        ASSERT_EQ(dialogs.prompts().size(), 2);
        EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Error :")));
        EXPECT_EQ(dialogs.prompts()[1], QStringLiteral("Backup Process Complete !!"));
        EXPECT_TRUE(QDir(home + QLatin1Char('/') + today()).exists());
    }
    // No address: no lists, no mail; the backup runs (a second one of the day gets the time).
    master("UPDATE PMETER SET IncomingEmail = NULL");
    // Known content in the list file: had the lists been written again, this text would be gone.
    vt::writeFile(AccLib::programFile(QStringLiteral("DEV.txt")), "untouched");
    // showForm brings back a window that is already loaded, so the old one is unloaded to have the
    // changed parameters read.
    platform::findForm<frmAutoBackup>()->Unload();
    dialogs.clear();
    auto* f = platform::showForm<frmAutoBackup>();
    vt::waitActive(f);
    f->aBackDrive->setFocus();
    for (int i = 0; i < 3; ++i) vt::key(f->aBackDrive, Qt::Key_Tab);  // past the two boxes
    ASSERT_TRUE(vt::focusIsOn(f->cmdBackup));
    vt::key(f->cmdBackup, Qt::Key_Space);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Backup Process Complete !!")});
    EXPECT_EQ(vt::readFile(AccLib::programFile(QStringLiteral("DEV.txt"))), QByteArray("untouched"));
    // One folder comes from the backup after the refused mail and one from this run. Both names
    // begin with the date, and the second has the time added, so the first backup is not
    // overwritten.
    EXPECT_EQ(QDir(home).entryList({today() + QStringLiteral("*")}, QDir::Dirs).size(), 2);
}

// Compares the two ways out through the batch quantity: after Cancel the stored 99 stays, while
// closing the window without Cancel recomputes it in the server run.
TEST_P(LeavingBackup, CancelEndsAtOnceAndClosingRecomputesOnTheServer) {
    parameters(1, QString(), QString());
    auto* f = platform::showForm<frmAutoBackup>();
    vt::click(f->cmdCancel);
    EXPECT_TRUE(ended);
    f->Unload();  // the program's end: no recompute on this path
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH")), QStringLiteral("99"));
    f = platform::showForm<frmAutoBackup>();
    f->Unload();
    // The server run gives 10 - 2 = 8; the embedded run keeps 99. Comparing as a number makes the
    // way an engine writes the quantity irrelevant.
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH")).toDouble(), server() ? 8 : 99);
    EXPECT_TRUE(entries(home).isEmpty());
}

TEST_P(MaintenanceWindows, CompactWindowOffersTheBackupAndEndsTheProgram) {
    // The answer is queued before the form is shown, since the question comes up while it opens.
    dialogs.answer(vbYes);
    auto* f = platform::showForm<FrmCompactAndRepairDatabase>();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Software Hardly Recommended for Backup!!\rDo your want Continue for Backup ?"));
    EXPECT_NE(platform::findForm<frmBackup>(), nullptr);
    EXPECT_FALSE(f->cmdSelect->isEnabled());
    EXPECT_FALSE(f->txtDatabase->isEnabled());
    EXPECT_FALSE(f->Command2->isEnabled());
    vt::waitActive(f);
    EXPECT_TRUE(vt::focusIsOn(f->Command1));  // the one control that takes the focus
    vt::key(f->Command1, Qt::Key_Space);
    EXPECT_TRUE(ended);
    // Unloaded so that the second half loads the window afresh and the question is asked again.
    f->Unload();

    // No: no backup window; Close by the mouse ends the program too.
    platform::findForm<frmBackup>()->Unload();
    ended = false;
    dialogs.clear();
    dialogs.answer(vbNo);
    f = platform::showForm<FrmCompactAndRepairDatabase>();
    EXPECT_EQ(platform::findForm<frmBackup>(), nullptr);
    vt::click(f->Command1);
    EXPECT_TRUE(ended);
}

// Closes a year into a new folder through the window, then opens the new databases on connections
// of their own to check the carried stock and dates.
TEST_P(MaintenanceWindows, YearClosingWindow) {
    // A quotation of 3 that the closing clears, and last year's dates.
    company("INSERT INTO PERFORMA (BillNo, Sr, BAmt) VALUES ('M00001', 'S', 15)");
    company("INSERT INTO SLD (Billno, ICode, BhNo, Qnty, Rec_Type) VALUES ('M00001', 'A1', 'X', 3, 'M')");
    master("DELETE FROM MCOMP");
    master("INSERT INTO MCOMP (COMPANY, FROMDATE, UPTODATE) VALUES ('Acme', ?, ?)", {QDate(2026, 4, 1), QDate(2027, 3, 31)});
    auto* f = platform::showForm<frmFYClosing>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("F.Y. Closing"));
    EXPECT_EQ(f->txtLastYear->text(), AccLib::gProgramFolder);
    EXPECT_TRUE(f->txtNewYear->text().contains(QStringLiteral("QELDadiza")));
    vt::waitActive(f);
    vt::retype(f->txtNewYear, home + QStringLiteral("/next"));
    vt::key(f->txtNewYear, Qt::Key_Tab);
    ASSERT_TRUE(vt::focusIsOn(f->cmdOk));
    vt::key(f->cmdOk, Qt::Key_Space);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Process Done")});
    // The server run leaves Sql.txt in the new folder, the embedded run the database file itself.
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/next/") + (server() ? QStringLiteral("Sql.txt") : QStringLiteral("Fenwarp.mdb"))));
    EXPECT_NE(platform::findForm<frmFYClosing>(), nullptr);
    // The new year: the batch opens at 10 less the 2 sold, the quoted 3 still in stock, and the
    // company record reads the new year's dates.
    {
        // Copies of the live settings with only the database or file changed, so the new year is
        // opened in the same way as the old one.
        platform::ConnectionSettings c = AccLib::gConn.settings(), m = AccLib::gMasterConn.settings();
        const QString suffix = admin::newYearSuffix(QDate::currentDate());
        // The comma makes both assignments one statement, so each branch redirects company and
        // master together without braces.
        if (server()) c.database = companyDb + suffix, m.database = masterDb + suffix;
        else c.file = home + QStringLiteral("/next/Fenwarp.mdb"), m.file = home + QStringLiteral("/next/MComp.mdb");
        platform::Connection nc(QStringLiteral("new-company")), nm(QStringLiteral("new-master"));
        nc.setSettings(c);
        nm.setSettings(m);
        // 10 - 2 = 8. Had the quoted 3 been taken off as well, the batch would open at 5.
        EXPECT_EQ(platform::scalar(nc, QStringLiteral("SELECT OpQty FROM BATCH")).toDouble(), 8.0);
        const QSqlRecord r = platform::select(nm, QStringLiteral("SELECT FROMDATE, UPTODATE FROM MCOMP"))[0];
        // Only the first ten characters are compared, which leaves out a time of day if the engine
        // returns one. Both dates move on by one year: 2026-04-01 becomes 2027-04-01.
        EXPECT_EQ(r.value(0).toString().left(10), QStringLiteral("2027-04-01"));
        EXPECT_EQ(r.value(1).toString().left(10), QStringLiteral("2028-03-31"));
        // Closed before the clean-up below, because PostgreSQL does not drop a database that still
        // has sessions open.
        nc.close();
        nm.close();
    }
    vt::click(f->cmdCancel);
    EXPECT_EQ(platform::findForm<frmFYClosing>(), nullptr);
    // The server's new databases live outside the test folder, so they have to be dropped by name.
    if (server()) {
        for (const QString& db : {companyDb, masterDb})
            platform::dropDatabase(AccLib::gConn.settings(), db + admin::newYearSuffix(QDate::currentDate()));
    }
}

TEST_P(MaintenanceWindows, QueryWindow) {
    auto* f = platform::showForm<frmqueryAnalyzer>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Query Analyzer"));
    vt::waitActive(f);
    // Execute on an empty box; its message is checked further down as the first of the three.
    vt::click(f->cmdExecute);
    vt::type(f->txtQuery, QStringLiteral("DELETE FROM SLD"));
    vt::key(f->txtQuery, Qt::Key_Tab);  // the box passes Tab on to Execute
    ASSERT_TRUE(vt::focusIsOn(f->cmdExecute));
    vt::key(f->cmdExecute, Qt::Key_Space);
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 0);
    EXPECT_EQ(frmqueryAnalyzer::boxText(f->Text1), admin::preparedAlterList());
    vt::click(f->Command1);  // the prepared list: another server's dialect, which neither engine takes
    EXPECT_EQ(frmqueryAnalyzer::boxText(f->txtQuery), admin::preparedAlterList());
    dialogs.expectError();
    vt::click(f->cmdExecute);
    EXPECT_FALSE(f->txtQuery->toPlainText().isEmpty());  // the text stays as typed
    const QStringList shown = dialogs.prompts();
    // One prompt for each Execute so far: the empty box, the DELETE that ran, and the prepared
    // list that the engine rejected.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("Invalid Query !!"));
    EXPECT_EQ(shown[1], QStringLiteral("Query Executed "));
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("Error :")));
    // Several statements on the embedded engine are refused whole, none of them run.
    vt::retype(f->txtQuery, QStringLiteral("DELETE FROM PRODUCT; DELETE FROM BATCH"));
    vt::click(f->cmdExecute);
    // The server runs both statements, so no product is left; the embedded engine still has its
    // one.
    EXPECT_EQ(vt::count(QStringLiteral("PRODUCT")), server() ? 0 : 1);
    vt::click(f->Command2);
    EXPECT_TRUE(f->txtQuery->toPlainText().isEmpty());
}

TEST_P(MaintenanceWindows, DeleteUtilityAsksTwice) {
    // The mode word is read when the window loads, so it has to be set before showForm.
    AccLib::gCallerMode = QStringLiteral("Delete");
    auto* f = platform::showForm<frmDeleteUtility>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Delete Records"));
    EXPECT_TRUE(f->deleteFrame->isVisible());
    EXPECT_FALSE(f->Change->isVisible());
    vt::waitActive(f);
    vt::key(f->Inventry, Qt::Key_Space);
    EXPECT_TRUE(f->Inventry->isChecked());
    // The first round answers Yes and then No and must leave the sale line; only Yes to both
    // questions deletes.
    dialogs.answer(vbYes);
    dialogs.answer(vbNo);
    vt::click(f->cmdOk);
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 1);
    dialogs.answer(vbYes);
    dialogs.answer(vbYes);
    vt::click(f->cmdOk);
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Are you Delete Records ?", "Are you sure ?", "Are you Delete Records ?", "Are you sure ?"}));
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 0);
    EXPECT_EQ(vt::count(QStringLiteral("BATCH")), 0);
    // The product record itself outlives the deletion, with a quantity of 0, while its sale lines
    // and batches are gone.
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM PRODUCT")), QStringLiteral("0"));
    // A loaded window keeps its mode.
    AccLib::gCallerMode = QStringLiteral("Item");
    // Shows the window already loaded, which is why f still points to it and the new mode word
    // changes nothing.
    platform::showForm<frmDeleteUtility>();
    EXPECT_TRUE(f->deleteFrame->isVisible());
}

TEST_P(MaintenanceWindows, ChangeUtilityByKeyboard) {
    AccLib::gCallerMode = QStringLiteral("delete");  // any other word: the change mode
    auto* f = platform::showForm<frmDeleteUtility>();
    vt::waitActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Change Utility"));
    EXPECT_TRUE(f->Change->isVisible());
    f->txtSelect->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself to have the item list filled.
    emit f->txtSelect->activated(2);  // "Product"
    EXPECT_EQ(f->ListofItem->count(), 1);
    // The name is typed in two parts: "So" is enough to open the list, and the full "Soap" brings
    // the old code.
    vt::type(f->aName, QStringLiteral("So"));
    EXPECT_TRUE(f->ListofItem->isVisible());
    vt::type(f->aName, QStringLiteral("ap"));
    EXPECT_EQ(f->aOldCode->text(), QStringLiteral("A1"));
    vt::enter(f->aName);
    EXPECT_TRUE(vt::focusIsOn(f->aNewCode));
    vt::enter(f->aNewCode);  // empty new code
    EXPECT_TRUE(vt::focusIsOn(f->cmdChange));
    vt::click(f->cmdChange);
    EXPECT_EQ(dialogs.prompts().value(0), QStringLiteral("Invalid Code"));
    EXPECT_EQ(f->aOldCode->text(), QStringLiteral("A1"));  // nothing reset
    vt::type(f->aNewCode, QStringLiteral("N1"));
    dialogs.answer(vbYes);
    vt::click(f->cmdChange);
    // The second prompt, because "Invalid Code" from the empty try has not been cleared.
    EXPECT_EQ(dialogs.prompts().value(1), QStringLiteral("Do you want to Change ? "));
    EXPECT_EQ(vt::count(QStringLiteral("PRODUCT"), QStringLiteral("Icode = 'N1'")), 1);
    EXPECT_EQ(vt::count(QStringLiteral("SLD"), QStringLiteral("ICode = 'N1'")), 1);
    EXPECT_TRUE(f->aOldCode->text().isEmpty());
    EXPECT_EQ(f->PBar->value(), 0);
    EXPECT_TRUE(vt::focusIsOn(f->aName));

    // A change the database refuses: "Error :", nothing written, the window and its boxes kept.
    if (server()) {
        // PostgreSQL triggers call a function, so one that raises an error is made first; SQLite
        // can raise it inside the trigger. In both runs the next update of SLD fails.
        company("CREATE FUNCTION refuse_change() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'refused'; END$$");
        company("CREATE TRIGGER refuse BEFORE UPDATE ON SLD FOR EACH STATEMENT EXECUTE FUNCTION refuse_change()");
    } else {
        company("CREATE TRIGGER refuse BEFORE UPDATE ON SLD BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    dialogs.clear();
    vt::type(f->aName, QStringLiteral("Soap"));
    EXPECT_EQ(f->aOldCode->text(), QStringLiteral("N1"));
    vt::enter(f->aName);
    ASSERT_TRUE(vt::focusIsOn(f->aNewCode));
    vt::type(f->aNewCode, QStringLiteral("Z9"));
    dialogs.answer(vbYes);
    dialogs.expectError();
    vt::click(f->cmdChange);
    // The confirmation and then the error, in the order in which they were prepared above.
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QStringLiteral("Error :"))) << dialogs.prompts()[1].toStdString();
    // Only SLD refuses the update, yet PRODUCT and BATCH must keep N1 too: the change of code is
    // written in all the tables or in none.
    EXPECT_EQ(vt::count(QStringLiteral("PRODUCT"), QStringLiteral("Icode = 'N1'")), 1);
    EXPECT_EQ(vt::count(QStringLiteral("BATCH"), QStringLiteral("ICode = 'N1'")), 1);
    EXPECT_EQ(f->aNewCode->text(), QStringLiteral("Z9")) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ended);
}

TEST_P(MaintenanceWindows, VerificationShowsCorrectsAndExports) {
    auto* f = platform::showForm<frmVerifyRecords>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Verify Records"));
    vt::waitActive(f);
    ASSERT_TRUE(vt::focusIsOn(f->cmdShow));
    vt::key(f->cmdShow, Qt::Key_Backtab);  // round to the last box, "Varify Date"
    ASSERT_TRUE(vt::focusIsOn(f->chkDate));
    vt::key(f->chkDate, Qt::Key_Space);
    vt::key(f->chkDate, Qt::Key_Tab);
    ASSERT_TRUE(vt::focusIsOn(f->cmdShow));
    vt::key(f->cmdShow, Qt::Key_Space);
    // The one line found is the seeded sale, dated 4 January against its bill's 5 January.
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->headerItem()->text(1), QStringLiteral("Bill Date"));
    QStringList opened;
    // Catches the path of the exported workbook instead of opening it. The hook refers to the
    // local list, so it is taken off again right after the export.
    platform::setSpreadsheetOpenHook([&](const QString& path) {
        opened << path;
        return true;
    });
    vt::click(f->cmdExport);
    platform::setSpreadsheetOpenHook(nullptr);
    ASSERT_EQ(opened.size(), 1);
    const auto cells = vt::sheetCells(opened[0]);
    // The cell is looked for before at() is called, since at() throws for a missing key and would
    // end the test without a useful message.
    EXPECT_EQ(cells.count(QStringLiteral("A1")) ? cells.at(QStringLiteral("A1")) : QString(), QStringLiteral("Billno"));
    // Row 1 holds the headings, row 2 stays empty and the records begin in row 3.
    EXPECT_EQ(cells.count(QStringLiteral("A2")), 0u);
    EXPECT_EQ(cells.count(QStringLiteral("D3")) ? cells.at(QStringLiteral("D3")) : QString(), QStringLiteral("A1"));
    vt::click(f->cmdDelete);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Process done")});
    // The bill's date wins: the sale line now carries 5 January instead of 4 January.
    EXPECT_EQ(vt::count(QStringLiteral("SLD"), QStringLiteral("VDate = ?"), {QDate(2026, 1, 5)}), 1);
}

// A TEST_P body runs only for a fixture that is instantiated, and a derived fixture does not take
// this over from its base, so each class has its own line here.
VT_BOTH_ENGINES(MaintenanceWindows);
VT_BOTH_ENGINES(LeavingBackup);

}  // namespace
