// The database map: the companies to take a row from, the checks of a save in order, the rules of
// content (three rows, one row per database of a server, one master per server) held by one
// transaction under the map's lock, and the passwords kept in the saving computer's store.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <thread>

#include "branch/databasemap.h"
#include "branch/frmmulticompanymargeforHO.h"
#include "core/globals.h"
#include "core/headoffice.h"
#include "platform/credentials.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

namespace {
class MapTest : public vt::FormTest<frmmulticompanymargeforHO> {
protected:
    void SetUp() override {
        vt::FormTest<frmmulticompanymargeforHO>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        platform::setCredentialStorePath(folder() + QStringLiteral("/credentials.json"));
        master("DELETE FROM MAPDATABASE");
    }
    void TearDown() override {
        platform::setCredentialStorePath(QString());
        vt::FormTest<frmmulticompanymargeforHO>::TearDown();
    }
    // Fills every box of the form; `master` ticks the master box.
    void fill(const QString& server, const QString& database, bool asMaster = false, const QString& password = QStringLiteral("pw1")) {
        form->txtServerName->setText(server);
        form->txtUserID->setText(QStringLiteral("shop"));
        form->txtPassword->setText(password);
        form->txtDatabase->setText(database);
        form->txtServerMode->setText(QStringLiteral("Server"));
        form->txtCompany->setText(QStringLiteral("Shop of ") + database);
        form->txtFY->setText(QStringLiteral("2025-2026"));
        form->txtShortName->setText(database.left(3).toUpper());
        form->ChkAsMasterCompany->setChecked(asMaster);
    }
    // Presses the save button; the box it showed ("" for none).
    QString save() {
        const auto before = dialogs.shown().size();
        vt::click(form->cmdUpdate);
        return dialogs.shown().size() > before ? dialogs.shown().back().prompt : QString();
    }
    QStringList gridRows() const {
        QStringList out;
        for (int r = 1; r < form->MSGrid1->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < 10; ++c) cells << form->MSGrid1->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QString stored(const QString& server, const QString& database) const {
        return platform::readCredential(multicompanyclass::MapPasswordName(server, database)).value_or(QStringLiteral("<none>"));
    }
    QStringList boxes() const {
        return {form->txtServerName->text(), form->txtUserID->text(), form->txtPassword->text(), form->txtDatabase->text(),
                form->txtServerMode->text(), form->txtCompany->text(), form->txtFY->text(), form->txtShortName->text()};
    }
};

// The six checks in their order, each with its focus; a box of blanks passes.
TEST_P(MapTest, TheBoxChecksComeInOrderWithTheirFocus) {
    open();
    const std::pair<QLineEdit*, const char*> checks[] = {
        {form->txtServerName, "Invalid Server  !!"},    {form->txtDatabase, "Invalid Database  !!"},
        {form->txtUserID, "Invalid User ID !!"},         {form->txtPassword, "Invalid Password !!"},
        {form->txtServerMode, "Invalid Server Mode !!"}, {form->txtShortName, "Invalid Company Short Name!!"},
    };
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        SCOPED_TRACE(checks[i].second);
        fill(QStringLiteral("ho:5432"), QStringLiteral("hodata"));
        // This box and every later one empty: this box's message comes first.
        for (std::size_t k = i; k < std::size(checks); ++k) checks[k].first->clear();
        EXPECT_EQ(save(), QString::fromLatin1(checks[i].second));
        EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical);
        EXPECT_EQ(dialogs.shown().back().title, platform::versionCompany());
        EXPECT_TRUE(vt::focusIsOn(checks[i].first));
    }
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT COUNT(*) FROM MAPDATABASE").toInt(), 0);
    // Blanks pass; the company and the year are not checked.
    fill(QStringLiteral(" "), QStringLiteral(" "));
    form->txtCompany->clear();
    form->txtFY->clear();
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT COUNT(*) FROM MAPDATABASE").toInt(), 1);
}

// Three rows at most, one per database of a server, one master per server; the password in the
// store, the column empty, the grid masked; the master's company cell light red.
TEST_P(MapTest, TheRulesOfContentAndWherePasswordsGo) {
    open();
    fill(QStringLiteral("ho:5432"), QStringLiteral("hodata"), true, QStringLiteral("p'1"));
    EXPECT_EQ(save(), QString());
    // The boxes are emptied and the form stays in add mode.
    EXPECT_EQ(boxes(), QStringList(8, QString()));
    EXPECT_FALSE(form->ChkAsMasterCompany->isChecked());
    fill(QStringLiteral("ho:5432"), QStringLiteral("HODATA"));
    EXPECT_EQ(save(), QStringLiteral(" Database  : HODATA already mapped  !!!"));
    EXPECT_EQ(boxes()[3], QStringLiteral("HODATA"));  // refused: the boxes stay
    fill(QStringLiteral("ho:5432"), QStringLiteral("branch1"), true);
    EXPECT_EQ(save(), QStringLiteral("DUPLICATE MASTER SERVER NOT ALLOWED !!"));
    form->ChkAsMasterCompany->setChecked(false);
    EXPECT_EQ(save(), QString());
    // The same database name on another server, as its master.
    fill(QStringLiteral("other:5432"), QStringLiteral("hodata"), true, QStringLiteral("pw3"));
    EXPECT_EQ(save(), QString());
    fill(QStringLiteral("third:5432"), QStringLiteral("more"));
    EXPECT_EQ(save(), QStringLiteral("Maximum three server u can configure!!"));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT COUNT(*) FROM MAPDATABASE").toInt(), 3);

    EXPECT_EQ(gridRows(), QStringList({"Shop of hodata|ho:5432|hodata|shop|********|Server|2025-2026|HOD|1",
                                       "Shop of branch1|ho:5432|branch1|shop|********|Server|2025-2026|BRA|0",
                                       "Shop of hodata|other:5432|hodata|shop|********|Server|2025-2026|HOD|1", "||||||||"}));
    EXPECT_EQ(form->MSGrid1->CellBackColor(1, 1), QColor(255, 100, 100));
    EXPECT_FALSE(form->MSGrid1->CellBackColor(2, 1).isValid());
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT COUNT(*) FROM MAPDATABASE WHERE PASSWORD = ''").toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("ho:5432"), QStringLiteral("hodata")), QStringLiteral("p'1"));
    EXPECT_EQ(stored(QStringLiteral("other:5432"), QStringLiteral("hodata")), QStringLiteral("pw3"));

    // An edit of the master row itself keeps it the master; an edit works with three rows.
    form->MSGrid1->setRow(1);
    vt::click(form->Command2);
    EXPECT_EQ(form->cmdUpdate->text(), QStringLiteral("&Update"));
    EXPECT_EQ(boxes(), QStringList({"ho:5432", "shop", "p'1", "hodata", "Server", "Shop of hodata", "2025-2026", "HOD"}));
    EXPECT_TRUE(form->ChkAsMasterCompany->isChecked());
    form->txtCompany->setText(QStringLiteral("Head Office"));
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(form->cmdUpdate->text(), QStringLiteral("&Save"));
    EXPECT_EQ(gridRows()[0], QStringLiteral("Head Office|ho:5432|hodata|shop|********|Server|2025-2026|HOD|1"));

    // An edit whose row is gone (another computer deleted it) says so, keeps its boxes, writes nothing.
    form->MSGrid1->setRow(2);
    vt::click(form->Command2);
    master("DELETE FROM MAPDATABASE WHERE DATABASENAME = 'branch1'");
    const QStringList typed = boxes();
    EXPECT_EQ(save(), QStringLiteral(" Database  : branch1 not mapped on this server  !!!"));
    EXPECT_EQ(boxes(), typed);
    EXPECT_EQ(form->cmdUpdate->text(), QStringLiteral("&Update"));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT COUNT(*) FROM MAPDATABASE").toInt(), 2);

    // Delete asks; No keeps the row, Yes takes it with its stored password.
    form->MSGrid1->setRow(2);
    dialogs.answer(platform::vbNo);
    vt::click(form->Command3);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Do you want to delete  this records ?"));
    EXPECT_EQ(dialogs.shown().back().style, platform::vbYesNo | platform::vbCritical);
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT COUNT(*) FROM MAPDATABASE").toInt(), 2);
    form->MSGrid1->setRow(2);
    dialogs.answer(platform::vbYes);
    vt::click(form->Command3);
    EXPECT_EQ(gridRows(), QStringList({"Head Office|ho:5432|hodata|shop|********|Server|2025-2026|HOD|1", "||||||||"}));
    EXPECT_EQ(stored(QStringLiteral("other:5432"), QStringLiteral("hodata")), QStringLiteral("<none>"));
}

// A row saved before the store kept passwords works as it stands and moves at its next save; a
// computer that knows no password for a row is given it once.
TEST_P(MapTest, AnOldPlainPasswordMovesToTheStoreAtItsNextSave) {
    master("INSERT INTO MAPDATABASE (COMPANYNAME, DATABASENAME, SERVERNAME, USERID, PASSWORD, SERVERTYPE, FY, SNAME, MASTERSERVER) "
           "VALUES ('Old', 'olddb', 'ho:5432', 'shop', 'plain-pw', 'Server', '2024-2025', 'OLD', NULL)");
    master("INSERT INTO MAPDATABASE (COMPANYNAME, DATABASENAME, SERVERNAME, USERID, PASSWORD, SERVERTYPE, FY, SNAME, MASTERSERVER) "
           "VALUES ('Elsewhere', 'otherdb', 'ho:5432', 'shop', '', 'Server', '2024-2025', 'ELS', 0)");
    open();
    // A Null master flag shows empty and counts as a mapped row.
    EXPECT_EQ(gridRows(), QStringList({"Old|ho:5432|olddb|shop|********|Server|2024-2025|OLD|",
                                       "Elsewhere|ho:5432|otherdb|shop||Server|2024-2025|ELS|0", "||||||||"}));
    form->MSGrid1->setRow(1);
    vt::click(form->Command2);
    EXPECT_EQ(form->txtPassword->text(), QStringLiteral("plain-pw"));
    EXPECT_FALSE(form->ChkAsMasterCompany->isChecked());
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT PASSWORD FROM MAPDATABASE WHERE DATABASENAME = 'olddb'").toString(), QString(""));
    EXPECT_EQ(stored(QStringLiteral("ho:5432"), QStringLiteral("olddb")), QStringLiteral("plain-pw"));
    EXPECT_EQ(multicompanyclass::MapPassword(QStringLiteral("ho:5432"), QStringLiteral("olddb"), QString()), QStringLiteral("plain-pw"));

    // No password known here: the box comes empty, the update asks for it and keeps it.
    form->MSGrid1->setRow(2);
    vt::click(form->Command2);
    EXPECT_EQ(form->txtPassword->text(), QString());
    EXPECT_EQ(save(), QStringLiteral("Invalid Password !!"));
    form->txtPassword->setText(QStringLiteral("typed-once"));
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(stored(QStringLiteral("ho:5432"), QStringLiteral("otherdb")), QStringLiteral("typed-once"));
    EXPECT_EQ(gridRows()[1], QStringLiteral("Elsewhere|ho:5432|otherdb|shop|********|Server|2024-2025|ELS|0"));
}

// Select takes a company of the list with the server and login of "Sql.txt"; the company list
// shows its dates as mm/dd/yyyy.
TEST_P(MapTest, SelectTakesTheCompanyAndTheServerOfSqlTxt) {
    master("DELETE FROM MCOMP");
    master("INSERT INTO MCOMP (COMPANY, USERNAME, FROMDATE, UPTODATE, MOBILE) VALUES ('Shop One', 'Anil', '2025-04-01', '2026-03-31', '98450')");
    AccLib::gSqlCfg = {QString(), "db.local:5433", "shopdata", "shop", "sqlpw", "Server", "shopmaster"};
    open();
    EXPECT_EQ(form->MSGRID->Rows(), 2);
    QStringList cells;
    for (int c = 1; c < 6; ++c) cells << form->MSGRID->TextMatrix(1, c);
    EXPECT_EQ(cells, QStringList({"Shop One", "Anil", "04/01/2025", "03/31/2026", "98450"}));
    form->MSGrid1->setRow(1);
    vt::click(form->Command2);  // the empty row: empties the boxes, edit mode
    form->MSGRID->setRow(1);
    vt::click(form->Command1);
    EXPECT_EQ(form->cmdUpdate->text(), QStringLiteral("&Save"));
    EXPECT_EQ(boxes(), QStringList({"db.local:5433", "shop", "sqlpw", "shopdata", "Server", "Shop One", "2025-2026", ""}));
    EXPECT_EQ(form->mInstDir, QStringLiteral("Anil"));
    form->txtShortName->setText(QStringLiteral("S1"));
    EXPECT_EQ(save(), QString());
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT INSTDIR FROM MAPDATABASE").toString(), QStringLiteral("Anil"));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT PASSWORD FROM MAPDATABASE").toString(), QString(""));
    EXPECT_EQ(stored(QStringLiteral("db.local:5433"), QStringLiteral("shopdata")), QStringLiteral("sqlpw"));
}

// Two computers saving at once: the count and the key are checked under the map's lock, so the
// map never holds a fourth row or a database twice.
TEST_P(MapTest, TwoSavesAtOnceKeepTheRules) {
    master("INSERT INTO MAPDATABASE (DATABASENAME, SERVERNAME, USERID, PASSWORD, SERVERTYPE, SNAME, MASTERSERVER) "
           "VALUES ('a', 'ho', 'u', '', 'Server', 'A', 0), ('b', 'ho', 'u', '', 'Server', 'B', 0)");
    for (const bool sameDatabase : {false, true}) {
        SCOPED_TRACE(sameDatabase ? "one database twice" : "a third and a fourth row");
        master("DELETE FROM MAPDATABASE WHERE SNAME NOT IN ('A', 'B')");
        // Room for one more row, or for the one database twice.
        if (sameDatabase) master("DELETE FROM MAPDATABASE WHERE SNAME = 'B'");
        std::vector<branch::MapSave> results(2);
        std::vector<std::thread> savers;
        for (int i = 0; i < 2; ++i)
            savers.emplace_back([&, i] {
                platform::Connection c(QStringLiteral("map-saver-%1").arg(i));
                c.setSettings(AccLib::gMasterConn.settings());
                c.open();
                branch::MapEntry e;
                e.server = QStringLiteral("ho");
                e.database = sameDatabase ? QStringLiteral("c") : QStringLiteral("c%1").arg(i);
                e.userId = e.serverType = e.shortName = QStringLiteral("x");
                e.password = QStringLiteral("p");
                results[size_t(i)] = branch::saveMapEntry(c, e, false);
                c.close();
            });
        for (std::thread& t : savers) t.join();
        std::sort(results.begin(), results.end());
        EXPECT_EQ(results[0], branch::MapSave::Saved);
        EXPECT_EQ(results[1], sameDatabase ? branch::MapSave::AlreadyMapped : branch::MapSave::TooMany);
        EXPECT_EQ(platform::scalar(AccLib::gMasterConn, "SELECT COUNT(*) FROM MAPDATABASE").toInt(), sameDatabase ? 2 : 3);
    }
}

VT_BOTH_ENGINES(MapTest);

}  // namespace
