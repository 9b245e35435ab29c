// A bill saved across a real server stop: the PostgreSQL server of this test's own is restarted
// between two saves and at points inside a save (while the number, the header, the lines and the
// posting are written). The save reopens the connection; a save cut off before its commit wrote
// nothing, and its retry saves the bill once.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "core/globals.h"
#include "counterbill.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "sales/save.h"
#include "schema/builder.h"
#include "support/fixture.h"
#include "support/ownserver.h"

using namespace sales;

namespace {

QString scalar(const QString& sql) {
    const QVariant v = platform::scalar(AccLib::gConn, sql);
    return v.isValid() ? v.toString() : QString();
}

SaveResult save(SaleBill& b) { return saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn); }

}  // namespace

TEST(SaveAcrossServerRestart, ABillIsSavedOnceOrNotAtAll) {
    VT_REQUIRE_PG();
    vt::ensureApp();
    vt::OwnServer server;
    ASSERT_NE(server.port, 0) << "the test's own server did not start";
    QTemporaryDir dir;
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    AccLib::gSmsSaleText.clear();
    server.buildProgramCompany(dir.path());
    for (const char* sql : {"INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')",
                            "INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')",
                            "INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash'), ('BANK', 'Bank A/c')",
                            "INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty, LotNo) VALUES ('I1', 'B1', 100, 100, 'L1')"})
        platform::execute(AccLib::gConn, QString::fromLatin1(sql));

    SaleBill first = vt::counterBill();
    ASSERT_EQ(save(first).outcome, SaveOutcome::Saved);

    // Between two saves: the next save meets the dropped connection and opens it again.
    ASSERT_TRUE(server.restart());
    SaleBill second = vt::counterBill();
    const SaveResult r2 = save(second);
    ASSERT_EQ(r2.outcome, SaveOutcome::Saved) << r2.detail.toStdString();
    EXPECT_EQ(r2.billNo, QStringLiteral("S000000002"));

    // Inside the save: a statement of the save is held up while the server restarts. The save
    // fails and leaves nothing; the same bill saved again is saved once, under the next number.
    int saved = 2;
    for (const char* table : {"sale", "sld", "ledtbl"}) {
        SCOPED_TRACE(table);
        const auto before = std::make_tuple(scalar("SELECT COUNT(*) FROM SALE"), scalar("SELECT COUNT(*) FROM SLD"),
                                            scalar("SELECT COUNT(*) FROM LEDTBL"), scalar("SELECT CurQty FROM BATCH"));
        SaleBill bill = vt::counterBill();
        SaveResult cut;
        ASSERT_TRUE(server.restartWhileHeld(AccLib::gConn, QString::fromLatin1(table), [&] { cut = save(bill); }));
        EXPECT_EQ(cut.outcome, SaveOutcome::Failed);
        // Nothing of the cut save was written.
        EXPECT_EQ(before, std::make_tuple(scalar("SELECT COUNT(*) FROM SALE"), scalar("SELECT COUNT(*) FROM SLD"),
                                          scalar("SELECT COUNT(*) FROM LEDTBL"), scalar("SELECT CurQty FROM BATCH")));
        const SaveResult retry = save(bill);
        ASSERT_EQ(retry.outcome, SaveOutcome::Saved) << retry.detail.toStdString();
        ++saved;
        EXPECT_EQ(retry.billNo, QStringLiteral("S%1").arg(saved, 9, 10, QLatin1Char('0')));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM SALE").toInt(), saved);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM SLD").toInt(), saved);
        EXPECT_EQ(scalar("SELECT CurQty FROM BATCH").toDouble(), 100 - 2 * saved);
    }
    // Every bill's posting balances.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SALE h WHERE NOT EXISTS (SELECT 1 FROM LEDTBL l WHERE l.BILLNO = h.BillNo)"),
              QStringLiteral("0"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL GROUP BY BILLNO "
                  "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"),
              QStringLiteral("0"));
    // Each save moved the stock by its own lines: a recompute from every line changes no row.
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);
    // And every account's balance by its own ledger rows: a recompute from all of them changes none.
    EXPECT_EQ(modTime::RecalcAllAccountBalances(AccLib::gConn), 0);

    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    AccLib::gTempConn.close();
}
