#pragma once
// Test fixtures: a fresh program folder with empty company, master and staging databases in
// either engine, connected through the program's globals, and message boxes answered by script.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QString>
#include <Qt>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>


#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "schema/tabledefs.h"

class QAbstractButton;
class QWidget;
namespace platform {
class ListView;
}

namespace vt {

// The QApplication the widgets need (offscreen); made once per test program.
void ensureApp();

// PostgreSQL test server from VANTREL_TEST_PG* (started by the test command).
bool pgAvailable();
platform::ConnectionSettings pgSettings(const QString& database);
// Opens `c` on `s` and lays down every table of one database (company, master or staging).
void openAndBuild(platform::Connection& c, const platform::ConnectionSettings& s, schema::Db db);
// A new empty database (optionally a copy of `templ`); dropped at the end of the test program.
QString createPgDatabase(const QString& templ = QString());
// Settings of an empty scratch database of the engine: a new server database, or the file
// `fileName` in `folder`, made on open.
platform::ConnectionSettings scratchSettings(platform::Engine e, const QString& folder,
                                             const QString& fileName = QStringLiteral("t.db"));
// Skips (locally) or fails (under CI) when no PostgreSQL test server is configured.
#define VT_REQUIRE_PG()                                                                   \
    do {                                                                                  \
        if (!vt::pgAvailable()) {                                                         \
            if (qEnvironmentVariableIsSet("CI")) FAIL() << "no PostgreSQL test server";   \
            GTEST_SKIP() << "no PostgreSQL test server";                                  \
        }                                                                                 \
    } while (0)

inline const char* engineName(platform::Engine e) { return e == platform::Engine::SQLite ? "SQLite" : "PostgreSQL"; }

// A program folder with the company ("Fenwarp.mdb" or a server database with "Sql.txt"),
// master and staging databases, every table built, and the globals pointing at them.
class CompanyTest : public ::testing::TestWithParam<platform::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::Engine engine() const { return GetParam(); }
    bool server() const { return GetParam() == platform::Engine::PostgreSQL; }
    QString folder() const { return dir_->path(); }
    // Runs a statement on the company or master database (test data).
    void company(const QString& sql, const platform::Params& p = {});
    void master(const QString& sql, const platform::Params& p = {});
    // A statement made to fail halfway through a save: every insert into the company's (with
    // `onMaster`, the master database's) `table` fails from now on, or (with a column) only the
    // insert of a row whose `column` holds `value`, until stopFailing(table).
    void failInserts(const char* table, const char* column = nullptr, const char* value = nullptr, bool onMaster = false);
    void stopFailing(const char* table, bool onMaster = false);
    // The environment of a helper counter program on this company: the engine, the company and
    // the master databases; with a counter's name, also a staging database of its own
    // ("staging-<name>.db" in the program folder, a copy of the empty one made the first time).
    QProcessEnvironment counterEnvironment(const QString& stagingOf = QString()) const;

    // Another program folder `folder` with a company of its own, empty, in this test's engine: its
    // "Fenwarp.mdb", or a server database named by its "Sql.txt" (the company's line 2, the login
    // of this company's). Returns the file an operator names for it, and the settings that reach it.
    QString otherCompany(const QString& folder, platform::ConnectionSettings& settings) const {
        return otherCompany(folder, settings, engine());
    }
    // The same in the engine `e` (a company of the other engine than this test's).
    QString otherCompany(const QString& folder, platform::ConnectionSettings& settings, platform::Engine e) const;

    platform::DialogScript dialogs;
    QString companyDb, masterDb;  // server database names
private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Both engines for a CompanyTest-derived suite.
#define VT_BOTH_ENGINES(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                           \
                             ::testing::Values(platform::Engine::SQLite, platform::Engine::PostgreSQL), \
                             [](const auto& info) { return std::string(vt::engineName(info.param)); })

// One engine for a CompanyTest-derived suite whose cases hold for that engine only (the embedded
// file's own tools, the server's own catalog): a skipped case always means something is missing.
#define VT_EMBEDDED_ONLY(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(platform::Engine::SQLite),                 \
                             [](const auto& info) { return std::string(vt::engineName(info.param)); })
#define VT_SERVER_ONLY(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(platform::Engine::PostgreSQL),             \
                             [](const auto& info) { return std::string(vt::engineName(info.param)); })

// A benchmark program's own company: gConn and gMasterConn (and gConn5's settings) point at new,
// fully built embedded databases in a temporary folder, and message boxes are answered by an
// empty script. Made on the first call, which returns true so that the caller fills it in bulk.
bool openBenchCompanyOnce();

// Deletes every open window (the forms a test left open). Windows owned by a control (a combo
// box's drop-down) go with their owner.
void deleteWindows();

// Helpers that FormTest and other window tests share.
void waitActive(QWidget* window);
// Focuses the control and types the text, key by key (the text it held stays unless selected).
void type(QWidget* control, const QString& text);
// Replaces the control's text by typing (selects everything first).
void retype(QWidget* control, const QString& text);
void key(QWidget* control, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
void enter(QWidget* control);
// Presses the button with the mouse.
void click(QAbstractButton* button);
// Clicks, then double-clicks the row of a list in its first column (a row can be wider than the
// list, so its centre may lie outside it).
void doubleClickRow(platform::ListView* list, int row);
// Clicks the check box of a list's row, as the operator ticks or clears it with the mouse.
void clickCheckBox(platform::ListView* list, int row);
// Makes the row current by a click on its second column and presses Space, as the operator ticks
// or clears it by key.
void pressSpaceOnRow(platform::ListView* list, int row);
// Moves the focus from the control to `to` (the control's lost-focus handling runs).
void leave(QWidget* control, QWidget* to);
// Whether the focus is on the control (an editable combo box or its edit part).
bool focusIsOn(QWidget* control);
// The first column of the first row of a query of the company database ("" for none).
QString one(const QString& sql, const platform::Params& p = {});
int count(const QString& table, const QString& where = {}, const platform::Params& p = {});

// Another counter's save that holds its transaction open: `work` runs in a transaction on
// connections of its own to the company and the master databases (those of gConn and
// gMasterConn), which stays open for `hold` after it and then commits. Returns once `work` has
// run (or failed, a test failure); join the thread to wait for the commit.
std::thread holdAtAnotherCounter(std::function<void(platform::Connection& company, platform::Connection& master)> work,
                                 std::chrono::milliseconds hold = std::chrono::milliseconds(600));

// A form of type T opened as the operator opens it, with the helpers that drive it: typing,
// keys, clicks and leaving a field, and queries of the company database.
template <class T>
class FormTest : public CompanyTest {
protected:
    // Opens (loads and shows) the form's default instance and waits until it is active.
    T* open() {
        form = platform::showForm<T>();
        EXPECT_NE(form, nullptr);
        if (form) waitActive(form);
        return form;
    }
    T* form = nullptr;
};


// Writes a text file in the folder.
void writeFile(const QString& path, const QByteArray& content);
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);

}  // namespace vt
