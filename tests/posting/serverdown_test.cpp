// The counter while its server is down: a save and a look-up tried while the server is stopped and
// while it is starting up are refused in the program's words (the server's own text goes to the
// log), nothing is stored, and once the server answers again the same save stores the bill once.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/globals.h"
#include "documents/lookups.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "sales/save.h"
#include "support/fixture.h"
#include "support/ownserver.h"

namespace {

// Puts one cash bill through a save three times, twice against a server that cannot answer and
// once after it is back, with a look-up of the same product beside each save. The bill's only line
// is parked in SLDPARK before the first stop, so each try works from the same slot and the row
// counts at the end tell what was stored. The three global connections are not opened again by the
// test: that the last look-up and save succeed shows that they recover by themselves.
TEST(ServerDown, ASaveAndALookUpAreToldInTheProgramsWords) {
    VT_REQUIRE_PG();
    vt::ensureApp();
    vt::OwnServer server;
    ASSERT_NE(server.port, 0) << "the test's own server did not start";
    QTemporaryDir dir;
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    AccLib::gUserName = QStringLiteral("ANIL");
    server.buildProgramCompany(dir.path());
    const QString log = dir.filePath(QStringLiteral("vantrel.log"));
    platform::setLogFile(log);
    platform::DialogScript dialogs;
    platform::setDialogScript(&dialogs);
    auto exec = [](const QString& sql) { platform::execute(AccLib::gConn, sql); };
    exec(QStringLiteral("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES ('CSALE', 'COUNTER SALE', 0, 0), ('SALE', 'Sales A/c', 0, 0), "
                        "('CASH', 'Cash A/c', 0, 0)"));
    exec(QStringLiteral("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES ('I1', 'Soap', 10)"));
    exec(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES ('I1', 'B1', 'Soap', 10, 10)"));
    // The parked line and the bill belong together by counter K1 and slot 1, and 2 x 10 = 20 is
    // the amount the bill gives below.
    platform::insertRow(AccLib::gConn, QStringLiteral("SLDPARK"),
                        {{"COUNTERID", QStringLiteral("K1")}, {"SLOT", QStringLiteral("1")}, {"Rec_Type", QStringLiteral("S")},
                         {"ICode", QStringLiteral("I1")}, {"IName", QStringLiteral("Soap")}, {"BhNo", QStringLiteral("B1")},
                         {"Qnty", 2.0}, {"Free", 0.0}, {"Rate", 10.0}, {"Total", 20.0}, {"SRNO", 1.0}});
    sales::SaleBill bill;
    bill.form = documents::SaleForm::Sale2;
    bill.counterId = QStringLiteral("K1");
    bill.slot = QStringLiteral("1");
    bill.series = QStringLiteral("S");
    bill.dateText = QStringLiteral("05/03/2026");
    bill.acNo = QStringLiteral("CSALE");
    bill.userName = AccLib::gUserName;
    bill.payType = QStringLiteral("Cash");
    bill.sAmt = bill.bAmt = bill.cashAmt = QStringLiteral("20");
    // What the operator reads.
    const QString told = QStringLiteral("Error :") + platform::kServerNotReachedText;

    // Each state is entered through a pointer to a member of OwnServer, so one loop body serves
    // both.
    struct State {
        const char* name;
        bool (vt::OwnServer::*enter)();
        const char* serverText;  // what the server (or the client library) said, in the log
    };
    // Stopped, then started and held in its start-up.
    for (const State& state : {State{"stopped", &vt::OwnServer::stop, "Connection refused"},
                               State{"starting", &vt::OwnServer::holdStarting, "the database system is starting up"}}) {
        SCOPED_TRACE(state.name);
        // Starts each round without a log, so the server text found below was written in this
        // round.
        QFile::remove(log);
        ASSERT_TRUE((server.*state.enter)());
        const sales::SaveResult r = sales::saveSaleBill(bill, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
        EXPECT_EQ(r.outcome, sales::SaveOutcome::Failed);
        // A failed save hands its text back in the result, while the look-up below throws and
        // guarded turns that into a dialog; both must read the same.
        EXPECT_EQ(r.detail.toStdString(), told.toStdString());
        // The error dialog is announced before the look-up that raises it; the check of
        // unexpected() at the end covers the dialogs that were not announced.
        dialogs.expectError();
        EXPECT_FALSE(platform::guarded([] { documents::productByCode(AccLib::gConn, QStringLiteral("I1")); }));
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().prompt.toStdString(), told.toStdString());
        EXPECT_TRUE(QString::fromUtf8(vt::readFile(log)).contains(QLatin1String(state.serverText))) << vt::readFile(log).toStdString();
    }
    // The last round leaves the server held in its start-up, so it is stopped before the ordinary
    // start.
    ASSERT_TRUE(server.stop());
    ASSERT_TRUE(server.start());
    EXPECT_EQ(vt::count("SALE"), 0);
    // The parked line has outlived both refused saves; the save below needs it.
    EXPECT_EQ(vt::count("SLDPARK"), 1);
    ASSERT_TRUE(documents::productByCode(AccLib::gConn, QStringLiteral("I1")).has_value());
    const sales::SaveResult saved = sales::saveSaleBill(bill, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    ASSERT_EQ(saved.outcome, sales::SaveOutcome::Saved) << saved.detail.toStdString();
    EXPECT_EQ(vt::count("SALE"), 1);
    EXPECT_EQ(vt::count("SLD"), 1);
    EXPECT_TRUE(dialogs.unexpected().empty());
    // The script is a local handed over by address, so it is taken out before it goes out of
    // scope.
    platform::setDialogScript(nullptr);
    platform::setLogFile(QString());
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    AccLib::gTempConn.close();
}

}  // namespace
