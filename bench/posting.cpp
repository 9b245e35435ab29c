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

const char* const kSaleRow =
    "INSERT INTO SALE (BillNo, Sr, VDate, AcNo, AcName, SAmt, Discount, TaxAmt, AddAmt, BAmt, "
    "CashAmt, CardAmt, ChqAmt, VDisc, DrCr, CredtAmt) "
    "VALUES ('S1', 'S', ?, 'C001', 'Ravi', 1000, 50, 60.4, 10, 1000, 500, 200, 100, 50, 20, 150)";

// One prepared INSERT run for many rows.
void bulkInsert(platform::Connection& c, const QString& sql, int rows, const std::function<QVariantList(int)>& values) {
    QSqlQuery q(c.db());
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (int i = 0; i < rows; ++i) {
        const QVariantList v = values(i);
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
}

void ensureCompany() {
    if (!vt::openBenchCompanyOnce()) return;
    platform::Connection& c = AccLib::gConn;
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(AccLib::gMasterConn,
                      QStringLiteral("INSERT INTO PMETER (SDiscAcno, SRoffAcNo, SOtherAcNo, TaxAcNo, SRetAcno) "
                                     "VALUES ('SDISC', 'ROFF', 'SOTH', 'TAX', 'SRET')"));
    QRandomGenerator rng(7);
    static const char* kinds[] = {"P", "P", "S", "S", "S", "L", "R", "A", "X", "Y", "M", "K", "O"};
    platform::Transaction tx(c);
    bulkInsert(c, QStringLiteral("INSERT INTO PRODUCT (Icode, CurQty) VALUES (?, 0)"), kItems,
               [](int i) { return QVariantList{QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0'))}; });
    bulkInsert(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty, AvgRate) VALUES (?, ?, ?, 0, 0)"),
               kItems * kBatchesPerItem, [](int i) {
                   return QVariantList{QStringLiteral("I%1").arg(i / kBatchesPerItem, 5, 10, QLatin1Char('0')),
                                       QStringLiteral("B%1").arg(i % kBatchesPerItem), double(i % 7)};
               });
    bulkInsert(c, QStringLiteral("INSERT INTO SLD (ICode, BhNo, Rec_Type, Qnty, Free, Total, BillNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               kLines, [&rng](int i) {
                   const int batch = int(rng.bounded(kItems * kBatchesPerItem));
                   const double q = double(rng.bounded(1, 20));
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
    platform::execute(c, QString::fromLatin1(kLedgerFill)
                             .arg(QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                                 "SELECT i FROM n)")
                                      .arg(kLedgerRows - 1)));
    tx.commit();
    c.dialect().gatherStatistics(c);
    // The fill's log goes into the file now, not into the first measured posting.
    platform::execute(c, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The same ledger on the PostgreSQL test server: company and master databases of their own.
struct ServerCompany {
    platform::Connection company{QStringLiteral("bench-pg-company")}, master{QStringLiteral("bench-pg-master")};
};
ServerCompany* serverCompany() {
    static ServerCompany s;
    static bool tried = false;
    if (tried) return s.company.configured() ? &s : nullptr;
    tried = true;
    if (!vt::pgAvailable()) return nullptr;
    vt::openAndBuild(s.company, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    vt::openAndBuild(s.master, vt::pgSettings(vt::createPgDatabase()), schema::Db::Master);
    platform::execute(s.master, QStringLiteral("INSERT INTO PMETER (SDiscAcno, SRoffAcNo, SOtherAcNo, TaxAcNo, SRetAcno) "
                                               "VALUES ('SDISC', 'ROFF', 'SOTH', 'TAX', 'SRET')"));
    platform::Connection& c = s.company;
    platform::Transaction tx(c);
    for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash A/c"}, std::pair{"BANK", "Bank A/c"},
                            std::pair{"C001", "Ravi"}, std::pair{"SDISC", "Sale Discount"}, std::pair{"ROFF", "Round Off"},
                            std::pair{"SOTH", "Sale Other"}, std::pair{"TAX", "Tax"}, std::pair{"SRET", "Sale Ret Adj"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    platform::execute(c, QString::fromLatin1(kSaleRow), {QDate(2026, 3, 5)});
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
        return {&AccLib::gConn, &AccLib::gMasterConn};
    }
    ServerCompany* s = serverCompany();
    return s ? std::pair{&s->company, &s->master} : std::pair<platform::Connection*, platform::Connection*>{};
}

void BM_RecalcAllBatchStock(benchmark::State& state) {
    ensureCompany();
    for (auto _ : state) modTime::RecalcAllBatchStock(AccLib::gConn);
}
BENCHMARK(BM_RecalcAllBatchStock)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PostSale(benchmark::State& state) {
    auto [c, master] = connections(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    posting::MissingAccounts missing;
    for (auto _ : state) QelLib::PostSale(QStringLiteral("S1"), QDate(2026, 3, 5), *c, *master, missing);
    state.SetLabel(QStringLiteral("%1 ledger rows").arg(platform::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM LEDTBL")).toInt()).toStdString());
}
BENCHMARK(BM_PostSale)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The statements the posting runs: the parameters, then under the write lock the bill's voucher
// number, the removal of its rows, its header, the voucher account, the fixed accounts, the
// next serial number of the voucher type and the rows, each statement prepared once.
const char* const kPosting[] = {
    "SELECT SDiscAcno, SDiscAcname, SRoffAcNo, SRoffAcName, SOtherAcNo, SOtherAcName, TaxAcNo, TaxAcName, SRetAcno, "
    "SRetAcName, PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, POtherAcName, PRetAcno, PRetAcName "
    "FROM PMETER LIMIT 1",
    "SELECT VNo FROM LEDTBL WHERE BILLNO = $1 AND STS = $2 AND VNo IS NOT NULL AND VNo <> '' LIMIT 1",
    "DELETE FROM LEDTBL WHERE BILLNO = $1 AND STS = $2",
    "SELECT BillNo, VDate, AcNo, AcName, SAmt, Discount, AddAmt, TaxAmt, IDiscAmt, DrCr, BAmt, CashAmt, CardAmt, ChqAmt, "
    "VDisc FROM SALE WHERE BillNo = $1 ORDER BY VDate",
    "SELECT AcNo FROM HEAD WHERE AcNo = $1 LIMIT 1",
    "SELECT AcNo, AcName FROM HEAD WHERE AcNo IN ($1,$2,$3,$4)",
    "SELECT MAX(SRNO) FROM LEDTBL WHERE VTYPE = $1",
    // every account the rows name has its head
    "SELECT AcNo, AcName FROM HEAD WHERE AcNo IN ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)",
    "INSERT INTO LEDTBL (BCODE, VDATE, ACNO, VMODE, CRAMT, DRAMT, NARR1, VTYPE, NAME, SACNO, BILLNO, STS, SACNAME, SRNO, VNo) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)",
};

// The accounts the posting of S1 books to, checked for their heads in one look-up.
const char* const kPostedAccounts[] = {"SDISC", "ROFF", "SOTH", "TAX", "SALE", "C001", "CASH", "BANK", "VID", "SRET"};

void BM_PostSaleRawEngine(benchmark::State& state) {
    auto [c, master] = connections(state);
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    // As many rows as the posting writes for the bill.
    posting::MissingAccounts missing;
    QelLib::PostSale(QStringLiteral("S1"), QDate(2026, 3, 5), *c, *master, missing);
    const int rows = platform::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM LEDTBL WHERE BILLNO = 'S1' AND STS = 'S'")).toInt();
    const std::vector<std::string> row = {"SALE", "2026-03-05", "SALE", "C", "100", "0", "To Bill No  S1", "Sale", "Sales A/c",
                                          "C001", "S1", "S", "Ravi", "", ""};
    if (state.range(0) == 0) {
        auto sqlite = [](const char* pg) {  // $n placeholders as ?n
            return QString::fromLatin1(pg).replace(QLatin1Char('$'), QLatin1Char('?')).toStdString();
        };
        rawdb::Sqlite co(c->settings().file), ma(master->settings().file);
        auto params = ma.prepare(sqlite(kPosting[0]).c_str());
        std::vector<rawdb::Sqlite::Stmt> s;
        for (int i = 1; i < 9; ++i) s.push_back(co.prepare(sqlite(kPosting[i]).c_str()));
        for (auto _ : state) {
            params.fetch();
            co.exec("BEGIN IMMEDIATE");
            std::string vno = s[0].text(1, "S1").text(2, "S").step() ? s[0].column(0) : std::string();
            s[0].reset();
            s[1].text(1, "S1").text(2, "S").run();
            s[2].text(1, "S1").fetch();
            s[3].text(1, "VID").fetch();
            s[4].text(1, "SALE").text(2, "CASH").text(3, "BANK").text(4, "VID").fetch();
            const double sr = (s[5].text(1, "SALE").step() ? s[5].columnNumber(0) : 0) + 1;
            s[5].reset();
            int n = 0;
            for (const char* no : kPostedAccounts) s[6].text(++n, no);
            s[6].fetch();
            for (int r = 0; r < rows; ++r) {
                for (int k = 0; k < 15; ++k) s[7].text(k + 1, row[size_t(k)]);
                s[7].number(5, 100).number(6, 0).number(14, sr).text(15, vno.empty() ? "V0000001" : vno).run();
            }
            co.exec("COMMIT");
        }
    } else {
        rawdb::Postgres co(c->settings()), ma(master->settings());
        ma.prepare("p0", kPosting[0], 0);
        const int counts[] = {0, 2, 2, 1, 1, 4, 1, 10, 15};
        for (int i = 1; i < 9; ++i) co.prepare(("p" + std::to_string(i)).c_str(), kPosting[i], counts[i]);
        co.prepare("lock", "SELECT pg_advisory_xact_lock(hashtext($1))", 1);
        for (auto _ : state) {
            ma.run("p0", {});
            co.exec("BEGIN");
            co.run("lock", {"VNO"});
            std::string vno = co.run("p1", {"S1", "S"});
            co.run("p2", {"S1", "S"});
            co.run("p3", {"S1"});
            co.run("p4", {"VID"});
            co.run("p5", {"SALE", "CASH", "BANK", "VID"});
            co.run("lock", {"LEDTBL.SRNO.SALE"});
            const std::string top = co.run("p6", {"SALE"});
            const std::string sr = std::to_string((top.empty() ? 0 : std::stod(top)) + 1);
            std::vector<std::string> values = row;
            values[13] = sr;
            values[14] = vno.empty() ? "V0000001" : vno;
            co.run("p7", std::vector<std::string>(std::begin(kPostedAccounts), std::end(kPostedAccounts)));
            for (int r = 0; r < rows; ++r) co.run("p8", values);
            co.exec("COMMIT");
        }
    }
    state.SetLabel(std::to_string(rows) + " rows per bill");
}
BENCHMARK(BM_PostSaleRawEngine)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()
