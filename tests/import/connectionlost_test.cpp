// The imports and a line's Add with their server session gone: ended while the work waits for a
// row another session holds, or ended while the connection stood idle before the work began (a
// server restarted between two presses). Nothing is written, and the operator is told in the
// program's own words that the connection was lost, never in the server's.
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>

#include "documents/batchrule.h"
#include "import/billimport.h"
#include "import/masterimport.h"
#include "import_fixture.h"
#include "platform/guard.h"
#include "posting/documentsave.h"
#include "posting/stock.h"
#include "support/ownserver.h"
#include "support/sessions.h"
#include "support/texts.h"

using platform::Row;

namespace {

class ConnectionLostImport : public vt::ImportTest {
protected:
    void SetUp() override {
        vt::ImportTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (const char* sql : {"INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')",
                                "INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')",
                                "INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash')"})
            company(s(sql));
        here(s("PRODUCT"), Row{{"ICode", s("I1")}, {"IName", s("Soap")}, {"CurQty", 10}, {"Weighingscale", 0}});
        here(s("BATCH"), Row{{"ICode", s("I1")}, {"Bhno", s("B1")}, {"IName", s("Soap")}, {"OpQty", 10}, {"CurQty", 10},
                             {"LotNo", s("L1")}});
        put(s("SALE"), Row{{"BillNo", s("S000000001")}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("CSALE")},
                           {"AcName", s("COUNTER SALE")}, {"SAmt", 10}, {"BAmt", 10}, {"RecAmt", 10}, {"Pamt_Type", s("Cash")}});
        put(s("SLD"), Row{{"BillNo", s("S000000001")}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("CSALE")},
                          {"ICode", s("I1")}, {"IName", s("Soap")}, {"BhNo", s("B1")}, {"Qnty", 1}, {"Rate", 10}, {"Total", 10},
                          {"Rec_Type", s("S")}, {"SRNO", 1}, {"StkOut", 1}});
        openImportSource();
    }
    // What the company holds that any of the imports or the Add would write.
    static std::vector<std::string> written() {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT COUNT(*) FROM SALE", "SELECT COUNT(*) FROM SLD", "SELECT COUNT(*) FROM LEDTBL",
                                "SELECT ICode, Bhno, OpQty, CurQty FROM BATCH ORDER BY ICode, Bhno",
                                "SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"})
            for (const QSqlRecord& r : platform::select(AccLib::gConn, s(sql))) {
                QStringList cells;
                for (int i = 0; i < r.count(); ++i) cells << r.value(i).toString();
                all.push_back(cells.join(QLatin1Char('|')).toStdString());
            }
        return all;
    }
    // The operator's message of the work, run as a window's handler runs it (empty: it ran through).
    static QString told(const std::function<void()>& work) {
        QString out;
        platform::guardedAs(work, [&](const QString& d) { out = d; });
        return out;
    }
};

struct LostPath {
    const char* name;
    std::function<void()> run;
};

std::vector<LostPath> lostPaths() {
    return {
        {"the opening stock's workbook import",
         [] {
             vt::Ticks t;
             dataimport::ListRow r;
             r.key = s("I1");
             r.cells = QStringList{s("Soap"), s("NEW"), s("5"), s("15"), s("12"), s("10"), s("10"), QString(), QString(), s("LN1")};
             r.sheetRow = 2;
             t.add(r);
             const dataimport::ImportResult res = dataimport::importSheet(AccLib::gConn, dataimport::Kind::SheetStock, {t.rows, t.ticked}, {});
             if (res.refusal) throw std::runtime_error(res.refusal->value.toStdString());
         }},
        {"the bill import",
         [] {
             vt::Ticks t;
             dataimport::ListRow r;
             r.key = s("S000000001");
             r.series = s("S");
             t.add(r);
             const dataimport::ImportResult res =
                 dataimport::importBills(dataimport::Kind::SaleBills, {AccLib::gConn, AccLib::gImportConn, AccLib::gMasterConn},
                                         {t.rows, t.ticked}, {}, [](const dataimport::ListRow&) { return false; });
             if (res.refusal) throw std::runtime_error(res.refusal->value.toStdString());
         }},
        {"a line's Add making its batch",
         [] {
             documents::LineEntry l;
             l.icode = s("I1");
             l.iname = s("Soap");
             l.qty = 2;
             l.rate = 10;
             l.mrp = 25;
             l.size = l.colour = s("NILL");
             documents::makeBatch(AccLib::gConn, s("ICODE+MRP"), l, {s("P"), {}, s("S001"), {}});
         }},
    };
}

// Ended while it waits for the item's row, which another session holds.
TEST_P(ConnectionLostImport, EndedWhileWaitingForARowTellsTheProgramsWords) {
    for (const LostPath& p : lostPaths()) {
        SCOPED_TRACE(p.name);
        AccLib::gConn.ensureOpen();
        const std::vector<std::string> before = written();
        vt::SessionEnder ender(AccLib::gConn.settings(), s("SELECT 1 FROM PRODUCT WHERE Icode = 'I1' FOR UPDATE"), {},
                               vt::sessionOf(AccLib::gConn));
        EXPECT_EQ(told(p.run), platform::kConnectionLostText);
        EXPECT_TRUE(ender.ended());
        EXPECT_EQ(written(), before);
    }
}

// Ended while the connection stood idle (a server restarted between two presses): the work opens
// the connection again and goes through, as a save does.
TEST_P(ConnectionLostImport, EndedWhileIdleOpensTheConnectionAgain) {
    for (const LostPath& p : lostPaths()) {
        SCOPED_TRACE(p.name);
        AccLib::gConn.ensureOpen();
        vt::endSession(AccLib::gConn);
        EXPECT_EQ(told(p.run), QString());
    }
    // The batch of the stock import and of the Add, the bill with its line.
    EXPECT_EQ(written(), (std::vector<std::string>{"1", "1", "2", "I1|B1|10|9", "I1|I125.00|0|0", "I1|NEW|5|5", "I1|14"}));
}

VT_SERVER_ONLY(ConnectionLostImport);

}  // namespace

namespace {

// The server restarted between two presses: the work opens the dropped connection again and
// goes through, as a save does; restarted while the work waits in a statement: nothing is
// written and the operator reads the program's words.
TEST(ImportAcrossServerRestart, OpensTheConnectionAgainOrTellsTheProgramsWords) {
    VT_REQUIRE_PG();
    vt::ensureApp();
    vt::OwnServer server;
    ASSERT_NE(server.port, 0) << "the test's own server did not start";
    QTemporaryDir dir;
    server.buildProgramCompany(dir.path());
    platform::execute(AccLib::gConn, s("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES ('I1', 'Soap', 0)"));
    const std::vector<LostPath> paths = lostPaths();
    for (const LostPath& p : {paths[0], paths[2]}) {
        SCOPED_TRACE(p.name);
        AccLib::gConn.ensureOpen();
        ASSERT_TRUE(server.restart());
        QString out;
        platform::guardedAs(p.run, [&](const QString& d) { out = d; });
        EXPECT_EQ(out, QString()) << "between presses";
        EXPECT_EQ(vt::one(s("SELECT COUNT(*) FROM BATCH")), s("1"));
        platform::execute(AccLib::gConn, s("DELETE FROM BATCH"));
        // Inside: the batch's insert held up while the server restarts.
        out.clear();
        ASSERT_TRUE(server.restartWhileHeld(AccLib::gConn, s("batch"),
                                            [&] { platform::guardedAs(p.run, [&](const QString& d) { out = d; }); }));
        EXPECT_EQ(out, platform::kConnectionLostText) << "inside";
        EXPECT_EQ(vt::one(s("SELECT COUNT(*) FROM BATCH")), s("0"));
    }
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    AccLib::gTempConn.close();
}

}  // namespace
