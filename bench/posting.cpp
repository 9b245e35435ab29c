// Ledger posting and stock recomputation speed: all batch stock over 1,000,000 lines and
// 100,000 batches (target under 5 s), and the posting of one sale bill with every kind of row
// on a ledger of 1,000,000 rows, beside the raw engine doing the same statements on the same
// database (within 1.5 times on the embedded engine, 2 times on the server). With a PostgreSQL
// test server (VANTREL_TEST_PGHOST) the posting is measured there too (argument server:1).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/globals.h"
#include "main.h"
#include "raw.h"
#include "platform/dialogs.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

// The first figure of each pair gives the sizes named above: 10000 items with kBatchesPerItem
// batches each are 100,000 batches. With the second, 100 items give 1,000 batches for 10,000
// lines.
const int kItems = vt::benchSize(10000, 100);
constexpr int kBatchesPerItem = 10;
const int kLines = vt::benchSize(1000000, 10000);
const int kLedgerRows = vt::benchSize(1000000, 10000);

// The ledger a shop has after some years: four voucher types, four rows per voucher.
const char* const kLedgerFill =
    "INSERT INTO LEDTBL (VNo, VDate, AcNo, Name, VMode, BCode, Sts, CrAmt, DrAmt, Narr1, VType, SacNo, SacName, BillNo, SRNO) "
    "SELECT 'V' || substr('0000000' || (i / 4), -7), '2025-04-01', 'C001', 'Ravi', CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, "
    "'SALE', CASE i % 3 WHEN 0 THEN 'S' WHEN 1 THEN 'P' ELSE 'V' END, 10, 10, 'To Bill No  B' || (i / 4), "
    "CASE (i / 4) % 4 WHEN 0 THEN 'SALE' WHEN 1 THEN 'PURCHASE' WHEN 2 THEN 'Receipt' ELSE 'Payment' END, "
    "'SALE', 'Sales A/c', 'B' || (i / 4), i / 16 + 1 FROM %1";

// The only placeholder is the date. No amount is zero, and 500 + 200 + 100 + 50 + 150 (cash, card,
// cheque, VDisc, CredtAmt) add up to BAmt 1000, so keep them in step when changing one.
const char* const kSaleRow =
    "INSERT INTO SALE (BillNo, Sr, VDate, AcNo, AcName, SAmt, Discount, TaxAmt, AddAmt, BAmt, "
    "CashAmt, CardAmt, ChqAmt, VDisc, DrCr, CredtAmt) "
    "VALUES ('S1', 'S', ?, 'C001', 'Ravi', 1000, 50, 60.4, 10, 1000, 500, 200, 100, 50, 20, 150)";

// One prepared INSERT run for many rows.
void bulkInsert(platform::Connection& c, const QString& sql, int rows, const std::function<QVariantList(int)>& values) {
    // Values bind by position from 0, so each list must hold as many as the statement has question
    // marks, in the same order.
    QSqlQuery q(c.db());
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    // Calls values once per row, in ascending order; a generator that draws random numbers relies
    // on this to give the same rows again.
    for (int i = 0; i < rows; ++i) {
        const QVariantList v = values(i);
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
}

void ensureCompany() {
    // Only the call that opens the company goes on to fill it; later benchmarks find the rows in
    // place.
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    // Leaves PMETER with the one row inserted next. Its account codes must match the HEAD rows
    // added below.
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(AccLib::gMasterConn,
                      QStringLiteral("INSERT INTO PMETER (SDiscAcno, SRoffAcNo, SOtherAcNo, TaxAcNo, SRetAcno) "
                                     "VALUES ('SDISC', 'ROFF', 'SOTH', 'TAX', 'SRET')"));
    // The fixed seed repeats the same lines in every run, as long as the order of the draws below
    // stays the same.
    QRandomGenerator rng(7);
    // Repeated letters weight the draw: of 13 entries three are S and two are P. The bound 13 used
    // below must follow the length of this list.
    static const char* kinds[] = {"P", "P", "S", "S", "S", "L", "R", "A", "X", "Y", "M", "K", "O"};
    // One transaction holds the whole fill, since SQLite would otherwise commit each inserted row
    // by itself.
    platform::Transaction tx(c);
    bulkInsert(c, QStringLiteral("INSERT INTO PRODUCT (Icode, CurQty) VALUES (?, 0)"), kItems,
               [](int i) { return QVariantList{QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0'))}; });
    // The row number splits into item and batch: 1234 gives item I00123, batch B4 and an opening
    // quantity of 1234 % 7 = 2.
    bulkInsert(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty, AvgRate) VALUES (?, ?, ?, 0, 0)"),
               kItems * kBatchesPerItem, [](int i) {
                   return QVariantList{QStringLiteral("I%1").arg(i / kBatchesPerItem, 5, 10, QLatin1Char('0')),
                                       QStringLiteral("B%1").arg(i % kBatchesPerItem), double(i % 7)};
               });
    bulkInsert(c, QStringLiteral("INSERT INTO SLD (ICode, BhNo, Rec_Type, Qnty, Free, Total, BillNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               kLines, [&rng](int i) {
                   // Draws a batch number and splits it as the BATCH fill does, so each line
                   // belongs to a batch that exists.
                   const int batch = int(rng.bounded(kItems * kBatchesPerItem));
                   // The upper bound is exclusive, so quantities run from 1 to 19; a quantity of 4
                   // gives a total of 50.
                   const double q = double(rng.bounded(1, 20));
                   // Values in braces are evaluated left to right, which fixes the order of the
                   // two draws inside the list. Five lines in a row share a bill number.
                   return QVariantList{QStringLiteral("I%1").arg(batch / kBatchesPerItem, 5, 10, QLatin1Char('0')),
                                       QStringLiteral("B%1").arg(batch % kBatchesPerItem),
                                       QString::fromLatin1(kinds[rng.bounded(13)]), q, double(rng.bounded(2)), q * 12.5,
                                       QStringLiteral("B%1").arg(i / 5)};
               });
    for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash A/c"}, std::pair{"BANK", "Bank A/c"},
                            std::pair{"C001", "Ravi"}, std::pair{"SDISC", "Sale Discount"}, std::pair{"ROFF", "Round Off"},
                            std::pair{"SOTH", "Sale Other"}, std::pair{"TAX", "Tax"}, std::pair{"SRET", "Sale Ret Adj"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    platform::execute(c, QString::fromLatin1(kSaleRow), {QDate(2026, 3, 5)});
    // The recursion adds rows while i is below its limit, so a limit of 9999 gives i = 0 to 9999,
    // 10,000 rows. Row 9, for one, is a credit row of bill B2 with type Receipt. In the fill text
    // the blank in "i % 2" matters: without it, arg would take the sign and digit for a place
    // marker.
    platform::execute(c, QString::fromLatin1(kLedgerFill)
                             .arg(QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                                 "SELECT i FROM n)")
                                      .arg(kLedgerRows - 1)));
    // Must come before the checkpoint, which SQLite refuses while this connection has a write
    // transaction open.
    tx.commit();
    c.dialect().gatherStatistics(c);
    // The fill's log goes into the file now, not into the first measured posting.
    platform::execute(c, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The same ledger on the PostgreSQL test server: company and master databases of their own.
struct ServerCompany {
    platform::Connection company{QStringLiteral("bench-pg-company")}, master{QStringLiteral("bench-pg-master")};
};
// Builds both databases on the first call and keeps them for later cases; gives nullptr when there
// is no server.
ServerCompany* serverCompany() {
    static ServerCompany s;
    static bool tried = false;
    // After a first call that found no server, company was never configured, so later calls give
    // nullptr without looking again.
    if (tried) return s.company.configured() ? &s : nullptr;
    tried = true;
    if (!vt::pgAvailable()) return nullptr;
    vt::openAndBuild(s.company, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    vt::openAndBuild(s.master, vt::pgSettings(vt::createPgDatabase()), schema::Db::Master);
    // The database was just created, so there is no earlier row to delete as in the embedded
    // company.
    platform::execute(s.master, QStringLiteral("INSERT INTO PMETER (SDiscAcno, SRoffAcNo, SOtherAcNo, TaxAcNo, SRetAcno) "
                                               "VALUES ('SDISC', 'ROFF', 'SOTH', 'TAX', 'SRET')"));
    platform::Connection& c = s.company;
    // Fills only what posting the bill needs here; products, batches and stock lines are left out
    // because the stock recomputation is measured on the embedded company alone.
    platform::Transaction tx(c);
    for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash A/c"}, std::pair{"BANK", "Bank A/c"},
                            std::pair{"C001", "Ravi"}, std::pair{"SDISC", "Sale Discount"}, std::pair{"ROFF", "Round Off"},
                            std::pair{"SOTH", "Sale Other"}, std::pair{"TAX", "Tax"}, std::pair{"SRET", "Sale Ret Adj"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    platform::execute(c, QString::fromLatin1(kSaleRow), {QDate(2026, 3, 5)});
    // generate_series includes both ends, hence the - 1. The replace looks for the exact quoted
    // date in kLedgerFill; if that text changes, it silently replaces nothing.
    platform::execute(c, QString::fromLatin1(kLedgerFill)
                             .arg(QStringLiteral("generate_series(0, %1) AS g(i)").arg(kLedgerRows - 1))
                             .replace(QStringLiteral("'2025-04-01'"), QStringLiteral("DATE '2025-04-01'")));
    tx.commit();
    c.dialect().gatherStatistics(c);
    s.master.dialect().gatherStatistics(s.master);
    return &s;
}

// The connections of the embedded (server:0) or server (server:1) company.
std::pair<platform::Connection*, platform::Connection*> connections(const benchmark::State& state) {
    if (state.range(0) == 0) {
        ensureCompany();
        // Company first, master second; callers unpack the pair in this order.
        return {&AccLib::gConn, &AccLib::gMasterConn};
    }
    ServerCompany* s = serverCompany();
    // The empty pair holds two null pointers, so callers need to test only the first.
    return s ? std::pair{&s->company, &s->master} : std::pair<platform::Connection*, platform::Connection*>{};
}

void BM_RecalcAllBatchStock(benchmark::State& state) {
    // Stands outside the timed loop, so the fill is never counted.
    ensureCompany();
    for (auto _ : state) modTime::RecalcAllBatchStock(AccLib::gConn);
}
// The count is fixed at three passes instead of letting the library repeat until it has enough
// time.
BENCHMARK(BM_RecalcAllBatchStock)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PostSale(benchmark::State& state) {
    auto [c, master] = connections(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    posting::MissingAccounts missing;
    // Posts the same bill again in each iteration, with the date its SALE row was stored with.
    for (auto _ : state) QelLib::PostSale(QStringLiteral("S1"), QDate(2026, 3, 5), *c, *master, missing);
    // Counted after the loop, so the label includes the posted rows and the count costs no
    // measured time.
    state.SetLabel(QStringLiteral("%1 ledger rows").arg(platform::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM LEDTBL")).toInt()).toStdString());
}
BENCHMARK(BM_PostSale)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The raw engine: the statements one posting of the bill ran on the company and master
// databases, recorded with their values (its transaction, locks and writes included) and run
// again through the engine's own interface (sqlite3, libpq), each prepared once.
void BM_PostSaleRawEngine(benchmark::State& state) {
    auto [c, master] = connections(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    posting::MissingAccounts missing;
    // Runs one real, untimed posting. The results follow the order of the connections: recorded[0]
    // is the company's, recorded[1] the master's.
    const auto recorded =
        rawdb::recordOn({c, master}, [&] { QelLib::PostSale(QStringLiteral("S1"), QDate(2026, 3, 5), *c, *master, missing); });
    rawdb::Replay company(c->settings()), parameters(master->settings());
    for (auto _ : state) {
        // The master's statements all run before the company's, whatever their order was across
        // the two databases; both count in the time.
        parameters.run(recorded[1]);
        company.run(recorded[0]);
    }
    // The filled ledger also has rows with Sts S, but its bill numbers start with B, so only the
    // posted bill is counted.
    const int rows = platform::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM LEDTBL WHERE BILLNO = 'S1' AND STS = 'S'")).toInt();
    state.SetLabel(std::to_string(rows) + " rows per bill, " + std::to_string(recorded[0].size() + recorded[1].size()) +
                   " statements");
}
// Takes the same arguments as BM_PostSale, so each result has its counterpart to compare with.
BENCHMARK(BM_PostSaleRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()
