/*
 * Gives each company test a program folder and databases of its own, copied from templates that
 * are built once per engine and test program. SetUp points the global connections at the copies,
 * and TearDown checks the dialog script, releases the connections and hands server copies over for
 * dropping. Server copies are made and dropped on two background threads, and names not yet
 * confirmed as dropped stay in one locked list that finishProgram works through at the end. The
 * rest drives widgets as a user would, reads the test's data, makes inserts fail on purpose and
 * plays a second counter holding a transaction open.
 */
#include "support/fixture.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QUuid>
#include <QTest>
#include <QAbstractButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "app/startup.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "platform/widgets.h"
#include "schema/builder.h"

namespace vt {

using platform::Connection;
using platform::ConnectionSettings;
using platform::Engine;

// Can be called repeatedly: the application is made only when none exists, while the forms and the
// hook are set on each call. The arguments are static because QApplication keeps references to
// argc and argv for as long as it lives.
void ensureApp() {
    static int argc = 1;
    static char arg0[] = "vantrel-tests";
    static char* argv[] = {arg0, nullptr};
    if (!QCoreApplication::instance()) {
        // Without a platform chosen in the environment, Qt draws offscreen, so the tests need no
        // display.
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
        new QApplication(argc, argv);
    }
    app::registerForms();
    platform::setEndProgramHook([](int) {});
}

bool pgAvailable() { return qEnvironmentVariableIsSet("VANTREL_TEST_PGHOST"); }

// For the server this creates an empty database at once and ignores the folder and file name. For
// SQLite nothing exists until the settings are opened, hence createIfMissing.
ConnectionSettings scratchSettings(Engine e, const QString& folder, const QString& fileName) {
    if (e == Engine::PostgreSQL) return pgSettings(createPgDatabase());
    ConnectionSettings s;
    s.file = QDir(folder).filePath(fileName);
    s.createIfMissing = true;
    return s;
}

// Host, port and user come from the environment, with 5432 and "vantrel" as fallbacks; the host
// has none, and no password is set.
ConnectionSettings pgSettings(const QString& database) {
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = qEnvironmentVariable("VANTREL_TEST_PGHOST");
    s.port = qEnvironmentVariable("VANTREL_TEST_PGPORT", "5432").toInt();
    s.user = qEnvironmentVariable("VANTREL_TEST_PGUSER", "vantrel");
    s.database = database;
    return s;
}

namespace {

// The server databases made for this program and not dropped yet (made and dropped on the
// threads below too).
std::mutex createdLock;
// Reached by the test thread and both copy threads, so additions and removals go through remember
// and forget, which take the lock. finishProgram reads it without the lock, but only after those
// threads are joined.
std::vector<QString>& createdDatabases() {
    static std::vector<QString> dbs;
    return dbs;
}
void remember(const QString& db) {
    std::lock_guard<std::mutex> hold(createdLock);
    createdDatabases().push_back(db);
}
void forget(const QString& db) {
    std::lock_guard<std::mutex> hold(createdLock);
    auto& dbs = createdDatabases();
    dbs.erase(std::remove(dbs.begin(), dbs.end(), db), dbs.end());
}

Connection& adminConnection();
QString uniqueName(const QString& prefix);

// A libpq login to the test server's "postgres" database, for work on threads of its own.
QByteArray adminInfo() {
    const ConnectionSettings s = pgSettings(QStringLiteral("postgres"));
    return QStringLiteral("host=%1 port=%2 dbname=postgres user=%3 connect_timeout=10").arg(s.host).arg(s.port).arg(s.user).toUtf8();
}

// Each server test works on copies of the company and master templates of its own, and a copy
// takes the server a fraction of a second to make and as long to drop (longer on a busy disk):
// waited for in every test, that was most of a short server test's time and minutes at the end
// of a program of a few hundred. The next tests' copies are made on a thread of their own while
// a test runs, and a test's copies are dropped on another once it is done.
class CopiesAhead {
public:
    // One instance serves the whole program, since copies made ahead during one test are meant for
    // the next.
    static CopiesAhead& instance() {
        static CopiesAhead a;
        return a;
    }
    // The next pair of fresh copies of the company and master templates, or the server's error.
    bool take(const QString& companyTemplate, const QString& masterTemplate, std::pair<QString, QString>& copies,
              std::string& error) {
        std::unique_lock<std::mutex> lock(m_);
        // The threads start with the first server test, so a run with only SQLite tests never logs
        // in here. The template names of that first call are kept; those passed by later calls are
        // not looked at.
        if (!maker_.joinable()) {
            companyTemplate_ = companyTemplate;
            masterTemplate_ = masterTemplate;
            maker_ = std::thread([this] { make(); });
            dropper_ = std::thread([this] { dropAll(); });
        }
        // Copies already made are handed out even after the maker has failed. Once they are used
        // up, every further call returns the stored error at once instead of waiting for a thread
        // that has ended.
        changed_.wait(lock, [this] { return !ready_.empty() || !error_.empty(); });
        if (ready_.empty()) {
            error = error_;
            return false;
        }
        copies = ready_.front();
        ready_.pop_front();
        // Wakes the maker, which sleeps while the queue is full.
        changed_.notify_all();
        return true;
    }
    // Only queues the name. It stays in the list of created databases until the server has
    // confirmed the drop.
    void drop(const QString& db) {
        std::lock_guard<std::mutex> lock(m_);
        drops_.push_back(db);
        changed_.notify_all();
    }
    // Ends both threads: the drops not made yet, and the copies made ahead and never taken,
    // stay in the list of databases to drop.
    void stop() {
        {
            // The lock is given up before the joins, because both threads need it to see
            // stopping_. When nothing was started, or everything is joined already, there is
            // nothing to do.
            std::lock_guard<std::mutex> lock(m_);
            if (!maker_.joinable()) return;
            stopping_ = true;
            changed_.notify_all();
        }
        maker_.join();
        dropper_.join();
    }

private:
    // Pairs kept in stock: with two ready the maker sleeps, and when a test takes one it makes a
    // single new pair.
    static constexpr size_t kAhead = 2;

    void make() {
        // A libpq connection must not be used by two threads at once, so each thread logs in for
        // itself. A failed login surfaces at the first PQexec, whose status is then not
        // PGRES_COMMAND_OK.
        PGconn* pg = PQconnectdb(adminInfo().constData());
        for (;;) {
            {
                // The lock covers only the wait. Holding it during CREATE DATABASE would block
                // take and drop for as long as the server works.
                std::unique_lock<std::mutex> lock(m_);
                changed_.wait(lock, [this] { return stopping_ || ready_.size() < kAhead; });
                if (stopping_) break;
            }
            std::pair<QString, QString> copies;
            std::string failed;
            // The pointers let one loop fill both halves of the pair, company first and master
            // second.
            for (auto [name, templ] : {std::pair{&copies.first, companyTemplate_}, std::pair{&copies.second, masterTemplate_}}) {
                *name = uniqueName(QStringLiteral("vt_"));
                // Noted before the server is asked, so that a database can't exist without being
                // listed. A name whose creation failed does no harm, as the drop says IF EXISTS.
                remember(*name);
                PGresult* r = PQexec(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(*name, templ).toUtf8().constData());
                // Keeps the first error only; the second copy is still tried after the first has
                // failed.
                if (PQresultStatus(r) != PGRES_COMMAND_OK && failed.empty())
                    failed = std::string("CREATE DATABASE ") + name->toStdString() + ": " + PQerrorMessage(pg);
                PQclear(r);
            }
            std::lock_guard<std::mutex> lock(m_);
            if (!failed.empty()) {
                // One failure ends the maker for good, and the error stays set for all later calls
                // of take.
                error_ = failed;
                changed_.notify_all();
                break;
            }
            ready_.push_back(copies);
            changed_.notify_all();
        }
        PQfinish(pg);
    }
    // Works through the queue one name at a time, outside the lock while the server is busy.
    void dropAll() {
        PGconn* pg = PQconnectdb(adminInfo().constData());
        for (;;) {
            QString db;
            {
                std::unique_lock<std::mutex> lock(m_);
                changed_.wait(lock, [this] { return stopping_ || !drops_.empty(); });
                // At the end the drops left join the program's last ones, made on several
                // connections at once.
                if (stopping_) break;
                db = drops_.front();
                drops_.pop_front();
            }
            // FORCE ends sessions still connected to the database, which would otherwise make the
            // server refuse the drop.
            PGresult* r = PQexec(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db).toUtf8().constData());
            // A drop that failed keeps its name in the list, so finishProgram tries it once more.
            if (PQresultStatus(r) == PGRES_COMMAND_OK) forget(db);
            PQclear(r);
        }
        PQfinish(pg);
    }

    // Guards the two queues, the error and the stop flag. The template names need no lock in the
    // maker, as they are written before it starts and not changed afterwards.
    std::mutex m_;
    // Shared by take, the maker and the dropper, each waiting for something different. Hence
    // notify_all throughout: notify_one could wake a thread whose condition is still false and
    // leave the right one asleep.
    std::condition_variable changed_;
    QString companyTemplate_, masterTemplate_;
    std::deque<std::pair<QString, QString>> ready_;
    std::deque<QString> drops_;
    std::string error_;
    bool stopping_ = false;
    // Both must be joined before this object is destroyed at program exit, since destroying a
    // joinable std::thread terminates the program. stop does that.
    std::thread maker_, dropper_;
};

}  // namespace

// The end of a test program, and of a benchmark program (declared in bench/main.h): every
// connection is released first, so that dropping the databases cuts none of them off.
void finishProgram() {
    platform::shutdownDatabases();
    // Must come before the list is read: from here on no other thread adds or removes names.
    CopiesAhead::instance().stop();
    if (createdDatabases().empty()) return;
    const QByteArray info = adminInfo();
    // A drop waits on the server for most of its fraction of a second (a checkpoint, every
    // session letting the database's files go): what is left (the templates, the databases tests
    // made besides their copies, the copies not dropped yet or never taken) is dropped on
    // several connections at once.
    const std::vector<QString>& dbs = createdDatabases();
    // Hands out list positions, each to exactly one thread. With three databases and three
    // threads, positions 0, 1 and 2 are taken once each, and whoever then gets 3 or more stops.
    std::atomic<size_t> next{0};
    std::vector<std::thread> droppers;
    // One thread per database, up to eight.
    for (size_t i = 0; i < std::min<size_t>(8, dbs.size()); ++i)
        droppers.emplace_back([&] {
            // A thread that gets no connection takes no position, so the names are left to the
            // threads that did connect.
            PGconn* pg = PQconnectdb(info.constData());
            if (PQstatus(pg) == CONNECTION_OK)
                for (size_t k = next++; k < dbs.size(); k = next++)
                    PQclear(PQexec(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dbs[k]).toUtf8().constData()));
            PQfinish(pg);
        });
    for (std::thread& t : droppers) t.join();
    // A second call then finds an empty list and returns early.
    createdDatabases().clear();
}

namespace {

// Used by createPgDatabase on the caller's thread; the background threads have libpq logins of
// their own. The settings are given once, while the connection is checked on every call.
Connection& adminConnection() {
    static Connection c(QStringLiteral("vt-admin"));
    if (!c.configured()) c.setSettings(pgSettings(QStringLiteral("postgres")));
    c.ensureOpen();
    return c;
}

// At the end of a test program: drop the server databases made for it, then release every
// connection while the SQL driver is still there.
class CleanUp : public ::testing::Environment {
public:
    void TearDown() override { finishProgram(); }
};
// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// calls its TearDown after the last test.
[[maybe_unused]] ::testing::Environment* const cleanUp = ::testing::AddGlobalTestEnvironment(new CleanUp);

// Takes 16 of the UUID's 32 hexadecimal digits, so "vt_" gives a 19-character name. Lower-case
// letters, digits and an underscore need no quoting in SQL.
QString uniqueName(const QString& prefix) {
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// Templates built once per test program: a fully built database per kind and engine.
struct Templates {
    QString pgCompany, pgMaster;
    QString sqliteDir;
};

// Each engine has its own once flag, so asking for SQLite never touches the server. Both kinds of
// call return the same object, each filling its own fields.
Templates& templates(Engine e) {
    static Templates t;
    static std::once_flag sqliteOnce, pgOnce;
    if (e == Engine::SQLite) {
        std::call_once(sqliteOnce, [] {
            // Static, so the template files outlive this lambda and last until the program exits.
            static QTemporaryDir dir;
            t.sqliteDir = dir.path();
            for (auto [file, db] : {std::pair{"Fenwarp.mdb", schema::Db::Company}, std::pair{"MComp.mdb", schema::Db::Master},
                                    std::pair{"tempTbl.mdb", schema::Db::Staging}}) {
                Connection c;
                ConnectionSettings s;
                s.file = QDir(t.sqliteDir).filePath(QString::fromLatin1(file));
                s.createIfMissing = true;
                c.setSettings(s);
                c.open();
                // Skips waiting for the disk during the build; a template lost in a crash is
                // simply built again by the next run.
                platform::execute(c, QStringLiteral("PRAGMA synchronous=OFF"));
                schema::buildDatabase(c, db);
                // In this journal mode a closed database is one file with no write-ahead log
                // beside it, so copying that file copies everything.
                platform::execute(c, QStringLiteral("PRAGMA journal_mode=DELETE"));
                c.close();
            }
        });
    } else {
        std::call_once(pgOnce, [] {
            t.pgCompany = createPgDatabase();
            t.pgMaster = createPgDatabase();
            for (auto [name, db] : {std::pair{t.pgCompany, schema::Db::Company}, std::pair{t.pgMaster, schema::Db::Master}}) {
                Connection c;
                openAndBuild(c, pgSettings(name), db);
                // The server refuses to copy a template that still has a session connected, so the
                // connection must be gone before the first copy is made.
                c.close();
            }
        });
    }
    return t;
}

}  // namespace

// Leaves the connection open; whoever builds a template has to close it afterwards.
void openAndBuild(Connection& c, const ConnectionSettings& s, schema::Db db) {
    c.setSettings(s);
    c.open();
    schema::buildDatabase(c, db);
}

// Creates the database while the caller waits and lists it for dropping at the end of the program.
// An empty template name gives a database without the program's tables.
QString createPgDatabase(const QString& templ) {
    const QString name = uniqueName(QStringLiteral("vt_"));
    platform::execute(adminConnection(), templ.isEmpty()
                                             ? QStringLiteral("CREATE DATABASE %1").arg(name)
                                             : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templ));
    remember(name);
    // Extensions belong to a single database, so a new one needs citext installed. A copy brings
    // along whatever its template has.
    if (templ.isEmpty()) {
        Connection c;
        c.setSettings(pgSettings(name));
        c.open();
        platform::execute(c, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        c.close();
    }
    return name;
}

// Returns true only for the call that opened the databases; later calls change nothing and return
// false. The folder and the dialog script are static because they are used long after this
// function returns.
bool openBenchCompanyOnce() {
    static QTemporaryDir dir;
    static bool made = false;
    if (made) return false;
    made = true;
    const QString folder = dir.path();
    ensureApp();
    AccLib::gProgramFolder = folder;
    AccLib::gSqlMode = QStringLiteral("NO");
    for (auto [conn, file, db] : {std::tuple{&AccLib::gConn, "Fenwarp.mdb", schema::Db::Company},
                                  std::tuple{&AccLib::gMasterConn, "MComp.mdb", schema::Db::Master}}) {
        ConnectionSettings s;
        s.file = QDir(folder).filePath(QString::fromLatin1(file));
        s.createIfMissing = true;
        openAndBuild(*conn, s, db);
    }
    static platform::DialogScript dialogs;
    platform::setDialogScript(&dialogs);
    // Gets the company's settings but is not opened here, unlike the two connections above.
    AccLib::gConn5.setSettings(AccLib::gConn.settings());
    return true;
}

// Lists the windows afresh after every deletion, since destroying one may destroy others and leave
// dangling pointers in an older list. Windows with a parent are left to that parent.
void deleteWindows() {
    for (;;) {
        QWidget* parentless = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) parentless = w;
        if (!parentless) break;
        delete parentless;
    }
}

// A window that does not become active is recorded as a failure, but the test goes on.
void waitActive(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Adds to what the control holds; retype replaces it.
void type(QWidget* control, const QString& text) {
    control->setFocus();
    QTest::keyClicks(control, text);
}

void retype(QWidget* control, const QString& text) {
    control->setFocus();
    platform::selectAllText(control);
    // Typing an empty text would send no key at all and leave the old content, so the selection is
    // deleted instead.
    if (text.isEmpty()) QTest::keyClick(control, Qt::Key_Delete);
    else QTest::keyClicks(control, text);
}

// The focus may sit on a child, such as the line edit inside an editable combo box, and the key
// then goes to that child. With the focus elsewhere, the control gets the key directly.
void key(QWidget* control, Qt::Key k, Qt::KeyboardModifiers m) {
    QWidget* target = QApplication::focusWidget() && focusIsOn(control) ? QApplication::focusWidget() : control;
    QTest::keyClick(target, k, m);
}

void enter(QWidget* control) { key(control, Qt::Key_Return); }

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Item views take mouse events on their viewport, and visualItemRect is in viewport coordinates.
// The point lies eight pixels in from the row's left edge.
void doubleClickRow(platform::ListView* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    const QPoint at(r.left() + 8, r.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Asks the style where it draws the check box instead of assuming a position. The option must
// carry HasCheckIndicator, otherwise the style reserves no room for a box.
void clickCheckBox(platform::ListView* list, int row) {
    QStyleOptionViewItem o;
    o.initFrom(list);
    o.rect = list->visualRect(list->model()->index(row, 0));
    o.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void pressSpaceOnRow(platform::ListView* list, int row) {
    // Clicks the second column, away from a check box in the first. With four columns min(1, 3)
    // gives column 1; with a single column min(1, 0) gives column 0.
    const QRect cell = list->visualRect(list->model()->index(row, std::min(1, list->columnCount() - 1)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(list, Qt::Key_Space);
}

// The control must have the focus before it can lose it, otherwise its focus-out handling would
// not run.
void leave(QWidget* control, QWidget* to) {
    if (!focusIsOn(control)) control->setFocus();
    to->setFocus();
}

// Accepts the control itself or a direct child, not deeper descendants.
bool focusIsOn(QWidget* control) {
    QWidget* now = QApplication::focusWidget();
    return now && (now == control || now->parentWidget() == control);
}

// A NULL and an empty text both come back as an empty string, so a test that must tell them apart
// has to ask in SQL.
QString one(const QString& sql, const platform::Params& p) {
    const QVariant v = platform::scalar(AccLib::gConn, sql, p);
    return v.isNull() ? QString() : v.toString();
}

// Table and condition are pasted into the statement as they are; values belong in the parameters.
int count(const QString& table, const QString& where, const platform::Params& p) {
    return platform::scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                               (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                            p)
        .toInt();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    // A failed assertion leaves only this function: the caller carries on, with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

// A missing file and an empty one give the same result.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CompanyTest::SetUp() {
    ensureApp();
    if (server()) VT_REQUIRE_PG();
    platform::setDialogScript(&dialogs);
    platform::resetProgramEnded();
    dir_ = std::make_unique<QTemporaryDir>();
    AccLib::gProgramFolder = dir_->path();
    templates(Engine::SQLite);  // the staging file is embedded in both modes
    // The same object as in the call above, which is why sqliteDir is filled in for a server test
    // as well.
    const Templates& t = templates(engine());
    auto copy = [&](const char* file) {
        QFile::copy(QDir(t.sqliteDir).filePath(QString::fromLatin1(file)), AccLib::programFile(QString::fromLatin1(file)));
    };
    copy("tempTbl.mdb");
    ConnectionSettings staging;
    staging.file = AccLib::programFile(QStringLiteral("tempTbl.mdb"));
    if (engine() == Engine::SQLite) {
        // The staging template is the SQLite one in both modes.
        copy("Fenwarp.mdb");
        copy("MComp.mdb");
        AccLib::gSqlMode = QStringLiteral("NO");
        ConnectionSettings co, ma;
        co.file = AccLib::programFile(QStringLiteral("Fenwarp.mdb"));
        ma.file = AccLib::programFile(QStringLiteral("MComp.mdb"));
        AccLib::gConn.setSettings(co);
        // A second connection to the same company database, in both modes.
        AccLib::gConn5.setSettings(co);
        AccLib::gMasterConn.setSettings(ma);
    } else {
        std::pair<QString, QString> copies;
        std::string error;
        // On an error the test ends here with the server's message, before any connection is given
        // settings.
        ASSERT_TRUE(CopiesAhead::instance().take(t.pgCompany, t.pgMaster, copies, error)) << error;
        // Kept in members so that TearDown can hand them to the dropper.
        std::tie(companyDb, masterDb) = copies;
        AccLib::gSqlMode = QStringLiteral("YES");
        const ConnectionSettings s = pgSettings(companyDb);
        // Lines in order: host and port, company database, user, an empty line where otherCompany
        // writes the password, "Server", and the master database.
        writeFile(AccLib::programFile(QStringLiteral("Sql.txt")),
                  QStringLiteral("%1:%2\r\n%3\r\n%4\r\n\r\nServer\r\n%5\r\n")
                      .arg(s.host).arg(s.port).arg(companyDb, s.user, masterDb).toLatin1());
        AccLib::gConn.setSettings(s);
        AccLib::gConn5.setSettings(s);
        AccLib::gMasterConn.setSettings(pgSettings(masterDb));
    }
    AccLib::gTempConn.setSettings(staging);
    AccLib::gConn.open();
    AccLib::gConn5.open();
    AccLib::gMasterConn.open();
    AccLib::gTempConn.open();
}

void CompanyTest::TearDown() {
    // Windows go first, while the connections and the dialog script that their destructors may
    // still use are in place.
    vt::deleteWindows();
    platform::setDialogScript(nullptr);
    // The script answers only what the test queued.
    for (const platform::ShownDialog& d : dialogs.unexpected())
        ADD_FAILURE() << "unexpected dialog: " << d.prompt.toStdString();
    // An answer left over means that a question the test expected never appeared, which counts as
    // a failure too.
    if (dialogs.pendingAnswers() > 0)
        ADD_FAILURE() << dialogs.pendingAnswers() << " queued dialog answer(s) were never asked for";
    // The connections must let go of the databases before the folder is deleted and the server
    // copies are dropped.
    AccLib::releaseConnections();
    AccLib::resetSession();
    dir_.reset();
    if (server()) {
        // TearDown also runs after a SetUp that failed or skipped; the names are then still empty
        // and there is nothing to drop.
        for (QString* db : {&companyDb, &masterDb})
            if (!db->isEmpty()) CopiesAhead::instance().drop(*db);
    }
}

// Makes a second company in the given folder and returns the file that stands for it: the database
// itself for SQLite, Sql.txt for the server.
QString CompanyTest::otherCompany(const QString& other, ConnectionSettings& settings, Engine e) const {
    QDir().mkpath(other);
    const Templates& t = templates(e);
    if (e == Engine::SQLite) {
        const QString file = QDir(other).filePath(QStringLiteral("Fenwarp.mdb"));
        // QFile::copy does not overwrite, so a second call with the same folder keeps the database
        // already there.
        QFile::copy(QDir(t.sqliteDir).filePath(QStringLiteral("Fenwarp.mdb")), file);
        settings = ConnectionSettings{};
        settings.file = file;
        return file;
    }
    // Made on the spot rather than taken from the copies ahead, and dropped only at the end of the
    // program, not in TearDown.
    const QString db = createPgDatabase(t.pgCompany);
    settings = pgSettings(db);
    const QString sqlTxt = QDir(other).filePath(QStringLiteral("Sql.txt"));
    writeFile(sqlTxt, QStringLiteral("%1:%2\r\n%3\r\n%4\r\n%5\r\nServer\r\n%6\r\n")
                          .arg(settings.host).arg(settings.port).arg(db, settings.user, settings.password, masterDb)
                          .toLatin1());
    return sqlTxt;
}

void CompanyTest::company(const QString& sql, const platform::Params& p) { platform::execute(AccLib::gConn, sql, p); }
// Installs a trigger that refuses inserts: all of them when column is null, else only rows with
// that value. The trigger name is fixed, so a database takes one at a time and needs stopFailing
// before the next.
void CompanyTest::failInserts(const char* table, const char* column, const char* value, bool onMaster) {
    const QString t = QString::fromLatin1(table), col = QString::fromLatin1(column), v = QString::fromLatin1(value);
    const auto run = [&](const QString& sql) { onMaster ? master(sql) : company(sql); };
    if (server()) {
        const QString raise = QStringLiteral("RAISE EXCEPTION 'refused by the test';");
        // With column "ICode" and value "C3" the body reads IF NEW.icode = 'C3' THEN RAISE
        // EXCEPTION ... END IF; and other rows pass through RETURN NEW.
        run(QStringLiteral("CREATE FUNCTION vt_fail() RETURNS trigger AS $$ BEGIN %1 RETURN NEW; END $$ LANGUAGE plpgsql")
                .arg(column ? QStringLiteral("IF NEW.%1 = '%2' THEN %3 END IF;").arg(col.toLower(), v, raise) : raise));
        run(QStringLiteral("CREATE TRIGGER vt_fail BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION vt_fail()").arg(t.toLower()));
    } else {
        // ABORT undoes the failing statement but leaves the transaction open, whereas on
        // PostgreSQL an exception makes the whole transaction unusable until it is rolled back, or
        // rolled back to a savepoint.
        run(QStringLiteral("CREATE TRIGGER vt_fail BEFORE INSERT ON %1 %2BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                .arg(t, column ? QStringLiteral("WHEN NEW.%1 = '%2' ").arg(col, v) : QString()));
    }
}
void CompanyTest::stopFailing(const char* table, bool onMaster) {
    const auto run = [&](const QString& sql) { onMaster ? master(sql) : company(sql); };
    if (server()) {
        // The trigger goes before the function, because the server refuses to drop a function that
        // a trigger still uses.
        run(QStringLiteral("DROP TRIGGER vt_fail ON %1").arg(QString::fromLatin1(table).toLower()));
        run(QStringLiteral("DROP FUNCTION vt_fail()"));
    } else {
        run(QStringLiteral("DROP TRIGGER vt_fail"));
    }
}
// Describes this test's databases in environment variables, so that a child process given them can
// open the same company and master.
QProcessEnvironment CompanyTest::counterEnvironment(const QString& stagingOf) const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    const platform::ConnectionSettings co = AccLib::gConn.settings(), ma = AccLib::gMasterConn.settings();
    if (server()) {
        e.insert("VT_ENGINE", "pg");
        e.insert("VT_PGHOST", co.host);
        e.insert("VT_PGPORT", QString::number(co.port));
        e.insert("VT_PGUSER", co.user);
        e.insert("VT_PGPASSWORD", co.password);
        e.insert("VT_PGCOMPANY", co.database);
        e.insert("VT_PGMASTER", ma.database);
    } else {
        e.insert("VT_ENGINE", "sqlite");
        e.insert("VT_COMPANY", co.file);
        e.insert("VT_MASTER", ma.file);
    }
    if (!stagingOf.isEmpty()) {
        const QString staging = folder() + QStringLiteral("/staging-") + stagingOf + QStringLiteral(".db");
        // Each name gets its own copy of the staging file, made on first use; a later call with
        // the same name finds it with whatever was written since.
        if (!QFile::exists(staging)) QFile::copy(AccLib::gTempConn.settings().file, staging);
        e.insert("VT_STAGING", staging);
    }
    return e;
}

// Returns once the work has run but is not yet committed, so the caller meets an open transaction.
// The returned thread is still running and must be joined.
std::thread holdAtAnotherCounter(std::function<void(platform::Connection&, platform::Connection&)> work,
                                 std::chrono::milliseconds hold) {
    // Shared with the thread, because this function may return while set_value is still finishing
    // on the promise.
    auto ran = std::make_shared<std::promise<void>>();
    std::future<void> ready = ran->get_future();
    std::thread other([work = std::move(work), hold, ran] {
        bool told = false;
        try {
            platform::Connection c(QStringLiteral("vt_other_counter")), m(QStringLiteral("vt_other_counter_master"));
            c.setSettings(AccLib::gConn.settings());
            m.setSettings(AccLib::gMasterConn.settings());
            c.open();
            m.open();
            {
                // Covers the company connection only; what the work does on the master connection
                // is outside this transaction.
                platform::Transaction tx(c);
                work(c, m);
                // Signals before the pause and the commit: whatever the work has locked stays
                // locked for the whole hold time.
                ran->set_value();
                told = true;
                std::this_thread::sleep_for(hold);
                tx.commit();
            }
            c.close();
            m.close();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the other counter's save: " << e.what();
            // Releases the caller even when the work failed, as it would otherwise wait forever.
            // After a signal already given, a second set_value would throw, hence the flag.
            if (!told) ran->set_value();
        }
    });
    ready.wait();
    return other;
}

void CompanyTest::master(const QString& sql, const platform::Params& p) { platform::execute(AccLib::gMasterConn, sql, p); }

}  // namespace vt
