// Sale save speed on a company of 100,000 items, 1,000,000 batches and 1,000,000 stored bill
// lines: one 10-line bill saved whole (number, lines, header, posting, stock) on SQLite with
// synchronous=FULL (target under 20 ms) and on PostgreSQL over loopback (target under 50 ms,
// when VANTREL_TEST_PG* names a server), each beside the raw engine doing the same writes in
// hand-written statements; and 8 counters saving bills at once on one company, in bills per
// second, followed by the checks of the several-counter test.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>

#include "core/globals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "sales/save.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"

namespace {

constexpr int kItems = 100000;
constexpr int kBatchesPerItem = 10;
constexpr int kLines = 1000000;

struct Company {
    platform::ConnectionSettings company, master;
    bool ready = false;
};

QTemporaryDir& folder() {
    static QTemporaryDir d;
    return d;
}

// Fills a built company in a few set statements (a counting CTE in both engines).
void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto code = [&](const QString& expr, int width) {
        return pg ? QStringLiteral("('I' || lpad((%1)::text, %2, '0'))").arg(expr).arg(width)
                  : QStringLiteral("('I' || printf('%0") + QString::number(width) + QStringLiteral("d', ") + expr +
                        QStringLiteral("))");
    };
    auto series = [&](int n) {
        return pg ? QStringLiteral("(SELECT g::bigint AS i FROM generate_series(0, %1) g) n").arg(n - 1)
                  : QStringLiteral("(WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                                   "SELECT i FROM k) n")
                        .arg(n - 1);
    };
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')"));
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, PRate, CurQty) SELECT %1, %1, 40, 0 FROM %2")
                             .arg(code(QStringLiteral("n.i"), 6), series(kItems)));
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) "
                                        "SELECT %1, 'B' || (n.i %% %2), 'x', 100000, 0, 'L' || n.i FROM %3")
                             .arg(code(QStringLiteral("n.i / %1").arg(kBatchesPerItem), 6))
                             .arg(kBatchesPerItem)
                             .arg(series(kItems * kBatchesPerItem))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, CounterNo) "
                                        "SELECT 'H', 'H' || (n.i / 10), %1, 'B' || ((n.i * 7) %% %2), 'S', 1, 0, 10, 10, 'B' "
                                        "FROM %3")
                             .arg(code(QStringLiteral("(n.i * 7919) %% %1").arg(kItems), 6))
                             .arg(kBatchesPerItem)
                             .arg(series(kLines))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    for (auto [no, name] : {std::pair{"CSALE", "COUNTER SALE"}, std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    tx.commit();
    platform::execute(c, pg ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE"));
}

Company& sqliteCompany() {
    static Company co;
    if (co.ready) return co;
    vt::ensureApp();
    schema::installColumnCatalog();
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    for (auto [s, file, db] : {std::tuple{&co.company, "Fenwarp.mdb", schema::Db::Company},
                               std::tuple{&co.master, "MComp.mdb", schema::Db::Master}}) {
        s->file = QDir(folder().path()).filePath(QString::fromLatin1(file));
        s->createIfMissing = true;
        platform::Connection c;
        vt::openAndBuild(c, *s, db);
        c.close();
    }
    platform::Connection c, m;
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    fill(c, m);
    co.ready = true;
    return co;
}

Company* pgCompany() {
    static Company co;
    if (co.ready) return &co;
    if (!vt::pgAvailable()) return nullptr;
    vt::ensureApp();
    schema::installColumnCatalog();
    const QString cdb = vt::createPgDatabase(), mdb = vt::createPgDatabase();
    co.company = vt::pgSettings(cdb);
    co.master = vt::pgSettings(mdb);
    platform::Connection c, m;
    vt::openAndBuild(c, co.company, schema::Db::Company);
    vt::openAndBuild(m, co.master, schema::Db::Master);
    fill(c, m);
    co.ready = true;
    return &co;
}

void park(platform::Connection& c, const QString& counter, int bill, int lines) {
    platform::Transaction tx(c);
    QStringList rows;
    platform::Params p;
    for (int l = 1; l <= lines; ++l) {
        rows << QStringLiteral("(?, '1', 'S', ?, 'B3', 1, 0, 10, 10, ?)");
        p.push_back(counter);
        p.push_back(QStringLiteral("I%1").arg((bill * 131 + l * 977) % kItems, 6, 10, QLatin1Char('0')));
        p.push_back(double(l));
    }
    platform::execute(c, QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, BhNo, Qnty, Free, Rate, "
                                        "Total, SRNO) VALUES ") + rows.join(','),
                      p);
    tx.commit();
}

sales::SaleBill bill(const QString& counter, int lines) {
    sales::SaleBill b;
    b.form = sales::SaleForm::Sale2;
    b.counterId = counter;
    b.slot = QStringLiteral("1");
    b.series = QStringLiteral("S");
    b.dateText = QStringLiteral("05/03/2026");
    b.acNo = QStringLiteral("CSALE");
    b.payType = QStringLiteral("Cash");
    b.sAmt = b.bAmt = b.cashAmt = QString::number(lines * 10);
    return b;
}

void saveBills(benchmark::State& state, const Company& co) {
    platform::Connection c(QStringLiteral("bench_save")), m(QStringLiteral("bench_save_m")), st;
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        park(c, QStringLiteral("BENCH"), ++n, 10);
        sales::SaleBill b = bill(QStringLiteral("BENCH"), 10);
        state.ResumeTiming();
        const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
        if (r.outcome != sales::SaveOutcome::Saved) state.SkipWithError(qPrintable(r.detail));
    }
}

// The same writes by hand: the number, the lines moved, the header, two ledger rows, the
// stock of the ten batches and their items, in one transaction.
void rawBills(benchmark::State& state, const Company& co) {
    platform::Connection c(QStringLiteral("bench_raw"));
    c.setSettings(co.company);
    c.open();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        park(c, QStringLiteral("RAW"), ++n, 10);
        state.ResumeTiming();
        platform::Transaction tx(c);
        c.dialect().lockKey(c, QStringLiteral("DOCNO:SALE:R"));
        const QString no = QStringLiteral("R%1").arg(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SALE WHERE Sr = 'R'"))
                                                             .toInt() + 1,
                                                     9, 10, QLatin1Char('0'));
        platform::execute(c, QStringLiteral("INSERT INTO SLD (Sr, BillNo, CounterNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, SRNO) "
                                            "SELECT 'R', ?, 'B', ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, SRNO FROM SLDPARK "
                                            "WHERE COUNTERID = 'RAW' AND SLOT = '1'"),
                          {no});
        const auto keys = platform::select(c, QStringLiteral("SELECT ICode, BhNo FROM SLDPARK WHERE COUNTERID = 'RAW' AND SLOT = '1'"));
        platform::execute(c, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = 'RAW' AND SLOT = '1'"));
        platform::execute(c, QStringLiteral("INSERT INTO SALE (Sr, BillNo, AcNo, BAmt, CASHAMT) VALUES ('R', ?, 'CSALE', 100, 100)"), {no});
        platform::execute(c, QStringLiteral("INSERT INTO LEDTBL (BILLNO, ACNO, DRAMT, CRAMT) VALUES (?, 'CASH', 100, 0), (?, 'SALE', 0, 100)"),
                          {no, no});
        QStringList terms, items;
        platform::Params bp, ip;
        for (const QSqlRecord& r : keys) {
            terms << QStringLiteral("(ICode = ? AND Bhno = ?)");
            bp.push_back(r.value(0));
            bp.push_back(r.value(1));
            items << QStringLiteral("?");
            ip.push_back(r.value(0));
        }
        platform::execute(c, QStringLiteral("UPDATE BATCH SET CurQty = COALESCE(OpQty,0) - (SELECT COALESCE(SUM(s.Qnty),0) FROM SLD s "
                                            "WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno) WHERE ") + terms.join(" OR "),
                          bp);
        platform::execute(c, QStringLiteral("UPDATE PRODUCT SET CurQty = (SELECT SUM(b.CurQty) FROM BATCH b WHERE b.ICode = PRODUCT.Icode) "
                                            "WHERE Icode IN (%1)").arg(items.join(',')),
                          ip);
        tx.commit();
    }
}

void BM_SaveBill_SQLite(benchmark::State& state) { saveBills(state, sqliteCompany()); }
void BM_RawBill_SQLite(benchmark::State& state) { rawBills(state, sqliteCompany()); }
void BM_SaveBill_PostgreSQL(benchmark::State& state) {
    Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    saveBills(state, *co);
}
void BM_RawBill_PostgreSQL(benchmark::State& state) {
    Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    rawBills(state, *co);
}

// Eight counters, each on connections of its own, saving bills on one series at once.
void counters(benchmark::State& state, const Company& co) {
    constexpr int kCounters = 8;
    const int bills = qEnvironmentVariableIntValue("VT_BENCH_BILLS") > 0 ? qEnvironmentVariableIntValue("VT_BENCH_BILLS") : 1000;
    for (auto _ : state) {
        std::atomic<int> saved{0}, failed{0};
        std::vector<std::thread> threads;
        for (int k = 0; k < kCounters; ++k)
            threads.emplace_back([&, k] {
                const QString counter = QStringLiteral("Q%1").arg(k);
                platform::Connection c(counter), m(counter + QStringLiteral("_m")), st;
                c.setSettings(co.company);
                m.setSettings(co.master);
                try {
                    c.open();
                    m.open();
                    for (int i = 0; i < bills; ++i) {
                        park(c, counter, i + k * bills, 3);
                        sales::SaleBill b = bill(counter, 3);
                        b.series = QStringLiteral("Q");
                        const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
                        (r.outcome == sales::SaveOutcome::Saved ? saved : failed)++;
                    }
                } catch (const std::exception&) {
                    ++failed;
                }
            });
        for (std::thread& t : threads) t.join();
        state.counters["bills"] = double(saved.load());
        state.counters["failed"] = double(failed.load());
        state.counters["bills_per_s"] = benchmark::Counter(double(saved.load()), benchmark::Counter::kIsRate);
    }
    platform::Connection c(QStringLiteral("bench_check"));
    c.setSettings(co.company);
    c.open();
    auto one = [&](const char* sql) { return platform::scalar(c, QString::fromLatin1(sql)).toLongLong(); };
    state.counters["dup_numbers"] = double(one("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM SALE WHERE Sr = 'Q'"));
    state.counters["unbalanced"] = double(one("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL WHERE BILLNO LIKE 'Q%' GROUP BY BILLNO "
                                              "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"));
    state.counters["left_in_slots"] = double(one("SELECT COUNT(*) FROM SLDPARK WHERE COUNTERID LIKE 'Q%'"));
    state.counters["bills_without_3_lines"] = double(
        one("SELECT COUNT(*) FROM SALE h WHERE h.Sr = 'Q' AND (SELECT COUNT(*) FROM SLD s WHERE s.BillNo = h.BillNo AND s.Sr = 'Q') <> 3"));
}

void BM_EightCounters_SQLite(benchmark::State& state) { counters(state, sqliteCompany()); }
void BM_EightCounters_PostgreSQL(benchmark::State& state) {
    Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    counters(state, *co);
}

BENCHMARK(BM_SaveBill_SQLite)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RawBill_SQLite)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SaveBill_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RawBill_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_EightCounters_SQLite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EightCounters_PostgreSQL)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

VT_BENCHMARK_MAIN()
