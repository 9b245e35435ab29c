/*
 * Removes or replaces tables in a test company, runs the re-indexing window on it, and checks the
 * dialogs, whether the program was told to end, and the tables that result. Start must rebuild
 * what is missing, Cancel must change nothing, and a failing statement must be reported; all three
 * end the program. The last test uses no window: it starts the application with a command-line
 * switch on two new server databases.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "admin/frmReIndexing.h"
#include "app/startup.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class ReIndexing : public vt::CompanyTest {};

// An old company gets its missing table; the bars end full; the run ends the program.
TEST_P(ReIndexing, StartBringsCompanyUpToDateAndEndsTheProgram) {
    company("DROP TABLE PSLIP");
    // The server engine has its own form class derived from the common one, so one pointer type
    // serves both runs.
    frmReIndexing* f = server() ? showForm<frmReIndexingSql>() : showForm<frmReIndexing>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Re-Indexing database"));
    // The window says so before Start.
    EXPECT_TRUE(f->lblEnds->isVisible() && f->lblEnds->text().contains(QStringLiteral("then ends the program")));
    vt::click(f->cmdStart);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Process Complete ")});
    EXPECT_EQ(dialogs.shown().front().title, kAppTitle);
    EXPECT_EQ(dialogs.shown().front().style & 0x70, int(vbInformation));
    EXPECT_EQ(f->pb1->value(), 3);
    EXPECT_TRUE(programEnded());
    // The connection is opened again before the table look-up, because the window's run has ended
    // the program's normal use of it.
    AccLib::gConn.open();
    EXPECT_TRUE(tableExists(AccLib::gConn, QStringLiteral("PSLIP")));
}

TEST_P(ReIndexing, CancelEndsWithoutTouchingTheDatabase) {
    company("DROP TABLE PSLIP");
    auto* f = showForm<frmReIndexing>();
    ASSERT_NE(f, nullptr);
    vt::click(f->cmdCancel);
    EXPECT_TRUE(programEnded());
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    AccLib::gConn.open();
    EXPECT_FALSE(tableExists(AccLib::gConn, QStringLiteral("PSLIP")));
}

// A failure names the table and the engine's words, and the program ends without crashing.
TEST_P(ReIndexing, FailedStatementIsReported) {
    company("DROP TABLE Color");
    // A view now holds the table's name, so bringing Color up to date as a table has to fail on
    // both engines.
    company("CREATE VIEW Color AS SELECT 1 AS x");
    auto* f = showForm<frmReIndexing>();
    ASSERT_NE(f, nullptr);
    vt::click(f->cmdStart);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // Case is ignored because the name may be reported in lower case, as PostgreSQL does with
    // unquoted names.
    EXPECT_TRUE(dialogs.prompts().first().contains(QStringLiteral("Color"), Qt::CaseInsensitive));
    EXPECT_EQ(dialogs.shown().front().style & 0x70, int(vbCritical));
    EXPECT_TRUE(programEnded());
}

VT_BOTH_ENGINES(ReIndexing);

// "--prepare-server" lays down every table of empty server databases from "Sql.txt".
TEST(PrepareServer, CreatesMasterAndCompanyTables) {
    vt::ensureApp();
    VT_REQUIRE_PG();
    QTemporaryDir dir;
    const QString company = vt::createPgDatabase(), master = vt::createPgDatabase();
    const ConnectionSettings s = vt::pgSettings(company);
    // The file gives host and port, company database, user, a blank line, the word Server and the
    // master database, in that order with CRLF line ends.
    vt::writeFile(QDir(dir.path()).filePath("Sql.txt"), QStringLiteral("%1:%2\r\n%3\r\n%4\r\n\r\nServer\r\n%5\r\n")
                                                            .arg(s.host).arg(s.port).arg(company, s.user, master).toLatin1());
    EXPECT_EQ(app::start({"vantrel", "--folder", dir.path(), "--prepare-server"}), 0);
    Connection m, c;
    m.setSettings(vt::pgSettings(master));
    c.setSettings(vt::pgSettings(company));
    for (const char* t : {"MCOMP", "USERMASTER", "PMETER", "BARCODEFORMAT", "TblColour"}) EXPECT_TRUE(tableExists(m, t)) << t;
    for (const char* t : {"SALE", "SLD", "BATCH", "SORD", "TEMPREP"}) EXPECT_TRUE(tableExists(c, t)) << t;
    // A second schema run finds nothing left to do, which covers the tables and columns not named
    // above.
    EXPECT_EQ(schema::runSchema({&c, &m, nullptr}).statements, 0);
}

}  // namespace
