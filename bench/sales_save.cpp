// Sale save speed on a company of 100,000 items, 1,000,000 batches and 1,000,000 stored bill
// lines (100,000 bills with their headers and postings): one 10-line bill saved whole (number,
// lines, header, posting, stock) on SQLite with synchronous=FULL (target under 20 ms) and on
// PostgreSQL over loopback (target under 50 ms, when VANTREL_TEST_PG* names a server), each
// beside the raw engine running the very statements the save ran (recorded on its connections)
// through its own C interface, and the time the save held the write lock per bill ("lock_ms":
// from the number lock, or the embedded engine's write transaction, to the end of the commit) and
// the batch locks ("batch_lock_ms": from the stock rows' lock to the end of the commit); the same
// bill on ten batches that already hold 1,000 and 100,000 lines each (a save's cost does not grow
// with a batch's history: the second within 1.2x of the first, "over_1000_lines"); and 8 counters
// saving bills at once on one company, in bills per second with the lock held per bill, followed
// by the checks of the several-counter test, also on batches of 100,000 lines beside the same
// batches of a company without stored lines (at least as fast).
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "company.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "platform/statementrecord.h"
#include "posting/stock.h"
#include "raw.h"
#include "sales/save.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"

namespace {

const int kItems = vt::benchSize(100000, 100);
constexpr int kBatchesPerItem = 10;
const int kLines = vt::benchSize(1000000, 1000);
// Ten batches (of the first ten items) whose history a save meets: "W1K" holding 1,000 lines
// each, "W100K" 100,000 each.
constexpr int kHistoryBatches = 10;
const int kWarmLines = vt::benchSize(1000, 10), kHotLines = vt::benchSize(100000, 100);
QString historyBatch(int lines) { return lines == kHotLines ? QStringLiteral("W100K") : QStringLiteral("W1K"); }

using Company = vt::DocumentCompany;

// Fills a built company in a few set statements (a counting CTE in both engines).
void fill(platform::Connection& c, platform::Connection& m, bool withLines = true) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto padded = [&](const char* prefix, const QString& expr, int width) { return vt::paddedCode(pg, QLatin1String(prefix), expr, width); };
    auto code = [&](const QString& expr, int width) { return padded("I", expr, width); };
    auto series = [&](int n) { return vt::countingSeries(pg, 0, n - 1); };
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
    // The batches of a shop's history, their stock what their opening and lines leave.
    for (const int lines : {kWarmLines, kHotLines})
        platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) "
                                            "SELECT %1, ?, 'x', 10000000, ?, ? || n.i FROM %2")
                                 .arg(code(QStringLiteral("n.i"), 6), series(kHistoryBatches)),
                          {historyBatch(lines), double(10000000 - (withLines ? lines : 0)), historyBatch(lines)});
    if (!withLines) {
        for (auto [no, name] : {std::pair{"CSALE", "COUNTER SALE"}, std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"}})
            platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                              {QString::fromLatin1(no), QString::fromLatin1(name)});
        tx.commit();
        modTime::RecalcAllBatchStock(c);
        platform::execute(c, QStringLiteral("ANALYZE"));
        return;
    }
    for (const int lines : {kWarmLines, kHotLines})
        platform::execute(c, QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, CounterNo) "
                                            "SELECT 'H', %1, %2, ?, 'S', 1, 0, 10, 10, 'B' FROM %3")
                                 .arg(padded("H", QStringLiteral("n.i / 10 + 1"), 9),
                                      code(QStringLiteral("n.i %% %1").arg(kHistoryBatches), 6), series(kHistoryBatches * lines))
                                 .replace(QStringLiteral("%%"), QStringLiteral("%")),
                          {historyBatch(lines)});
    platform::execute(c, QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, CounterNo) "
                                        "SELECT 'S', %4, %1, 'B' || ((n.i * 7) %% %2), 'S', 1, 0, 10, 10, 'B' "
                                        "FROM %3")
                             .arg(code(QStringLiteral("(n.i * 7919) %% %1").arg(kItems), 6))
                             .arg(kBatchesPerItem)
                             .arg(series(kLines), padded("S", QStringLiteral("n.i / 10 + 1"), 9))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // The stored lines' bills, of the series the single bills are saved on: their headers and
    // their postings (a cash and a sale row each), as a company in use holds them, so that the
    // statistics the engine gathers below describe tables of a shop's size.
    vt::fillStoredBills(c, kLines / 10, QDate(2026, 3, 1));
    for (auto [no, name] : {std::pair{"CSALE", "COUNTER SALE"}, std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    tx.commit();
    // The stock the company's lines leave, as a shop's company holds it.
    modTime::RecalcAllBatchStock(c);
    platform::execute(c, QStringLiteral("ANALYZE"));
}

// The company with the shop's history, or (withLines false) its items and batches alone.
const Company& sqliteCompany(bool withLines = true) {
    return *vt::documentCompany(false, [withLines](platform::Connection& c, platform::Connection& m) { fill(c, m, withLines); },
                                withLines ? 0 : 1);
}

const Company* pgCompany(bool withLines = true) {
    return vt::documentCompany(true, [withLines](platform::Connection& c, platform::Connection& m) { fill(c, m, withLines); },
                               withLines ? 0 : 1);
}

// A bill's lines in this counter's slot "1", one unit each of the item and batch `line` names.
void parkLines(platform::Connection& c, const QString& counter, int lines,
               const std::function<std::pair<QString, QString>(int line)>& batchOf) {
    platform::Transaction tx(c);
    QStringList rows;
    platform::Params p;
    for (int l = 1; l <= lines; ++l) {
        const auto [icode, bhno] = batchOf(l);
        rows << QStringLiteral("(?, '1', 'S', ?, ?, 1, 0, 10, 10, ?)");
        p.insert(p.end(), {counter, icode, bhno, double(l)});
    }
    platform::execute(c, QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, BhNo, Qnty, Free, Rate, "
                                        "Total, SRNO) VALUES ") + rows.join(','),
                      p);
    tx.commit();
}

QString itemCode(int i) { return QStringLiteral("I%1").arg(i, 6, 10, QLatin1Char('0')); }

// Lines spread over the company's items.
void park(platform::Connection& c, const QString& counter, int bill, int lines) {
    parkLines(c, counter, lines, [bill](int l) { return std::pair{itemCode((bill * 131 + l * 977) % kItems), QStringLiteral("B3")}; });
}

// A bill's lines on the history batches of one size, one unit from each.
void parkOnHistory(platform::Connection& c, const QString& counter, int lines, int history) {
    parkLines(c, counter, lines, [history](int l) { return std::pair{itemCode((l - 1) % kHistoryBatches), historyBatch(history)}; });
}

using Parker = std::function<void(platform::Connection& c, const QString& counter, int bill, int lines)>;
const Parker kSpread = [](platform::Connection& c, const QString& counter, int bill, int lines) { park(c, counter, bill, lines); };
Parker onHistory(int history) {
    return [history](platform::Connection& c, const QString& counter, int, int lines) { parkOnHistory(c, counter, lines, history); };
}

sales::SaleBill bill(const QString& counter, int lines) {
    sales::SaleBill b;
    b.form = documents::SaleForm::Sale2;
    b.counterId = counter;
    b.slot = QStringLiteral("1");
    b.series = QStringLiteral("S");
    b.dateText = QStringLiteral("05/03/2026");
    b.acNo = QStringLiteral("CSALE");
    b.payType = QStringLiteral("Cash");
    b.sAmt = b.bAmt = b.cashAmt = QString::number(lines * 10);
    return b;
}

using Recorded = std::vector<platform::RecordedStatement>;

// How long the save held the write lock: from the number lock taken (the embedded engine: the
// write transaction begun) to the end of the commit, in milliseconds; the wait for it is not counted.
double lockHeld(const Recorded& statements, const platform::Connection& c) {
    const bool embedded = c.dialect().rowLockSuffix().isEmpty();
    std::optional<std::chrono::steady_clock::time_point> from;
    for (const platform::RecordedStatement& s : statements) {
        if (!from && (embedded ? s.sql == c.dialect().beginWrite()
                               : s.sql.contains(QLatin1String("pg_advisory_xact_lock")) && !s.params.empty() &&
                                     s.params.front().toString().startsWith(QLatin1String("DOCNO:SALE"))))
            from = s.finished;
        if (from && s.sql == QLatin1String("COMMIT"))
            return std::chrono::duration<double, std::milli>(s.finished - *from).count();
    }
    return 0;
}

// How long the save held the stock rows of its batches: from their lock (the embedded engine: the
// write transaction begun) to the end of the commit, in milliseconds.
double batchLockHeld(const Recorded& statements, const platform::Connection& c) {
    const QString lock = c.dialect().rowLockSuffix();
    std::optional<std::chrono::steady_clock::time_point> from;
    for (const platform::RecordedStatement& s : statements) {
        if (!from && (lock.isEmpty() ? s.sql == c.dialect().beginWrite()
                                     : s.sql.startsWith(QLatin1String("SELECT 1 FROM BATCH ")) && s.sql.endsWith(lock)))
            from = s.finished;
        if (from && s.sql == QLatin1String("COMMIT"))
            return std::chrono::duration<double, std::milli>(s.finished - *from).count();
    }
    return 0;
}

// Our save's wall time per bill, per engine and case, kept for the raw variant's ratio (ours /
// raw) and for the comparison of the history sizes.
double& oursMs(const Company& co, int history = 0) {
    static std::map<std::pair<bool, int>, double> kept;
    return kept[{co.company.engine == platform::Engine::PostgreSQL, history}];
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void saveBills(benchmark::State& state, const Company& co, const Parker& parker = kSpread, int history = 0) {
    platform::Connection c(QStringLiteral("bench_save")), m(QStringLiteral("bench_save_m")), st;
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    int n = 0;
    double locked = 0, batchLocked = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parker(c, QStringLiteral("BENCH"), ++n, 10);
        sales::SaleBill b = bill(QStringLiteral("BENCH"), 10);
        // The same rolled-back run that the raw variant records first, so that both meet the same
        // database (on a server: the same dead row versions of that run).
        vt::recordOnBoth(c, m, [&] {
            sales::SaleBill first = b;
            sales::saveSaleBill(first, c, m, st);
        });
        Recorded statements;
        platform::recordStatements(c, &statements);
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
        wall += msSince(t0);
        state.PauseTiming();
        platform::recordStatements(c, nullptr);
        locked += lockHeld(statements, c);
        batchLocked += batchLockHeld(statements, c);
        if (n == 100 && qEnvironmentVariableIsSet("VT_BENCH_LIST")) rawdb::listStatements(statements);
        state.ResumeTiming();
        if (r.outcome != sales::SaveOutcome::Saved) state.SkipWithError(qPrintable(r.detail));
    }
    state.counters["lock_ms"] = benchmark::Counter(locked, benchmark::Counter::kAvgIterations);
    state.counters["batch_lock_ms"] = benchmark::Counter(batchLocked, benchmark::Counter::kAvgIterations);
    if (n > 0) oursMs(co, history) = wall / n;
    // The same bill on batches of 100,000 lines beside batches of 1,000.
    if (history == kHotLines && oursMs(co, kWarmLines) > 0) state.counters["over_1000_lines"] = oursMs(co, history) / oursMs(co, kWarmLines);
}

// The raw engine running the statements the save ran, on the same company.
void rawBills(benchmark::State& state, const Company& co, const Parker& parker = kSpread, int history = 0) {
    platform::Connection c(QStringLiteral("bench_raw")), m(QStringLiteral("bench_raw_m")), st;
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    const bool pg = co.company.engine == platform::Engine::PostgreSQL;
    std::unique_ptr<rawdb::SqliteReplay> lc, lm;
    std::unique_ptr<rawdb::PostgresReplay> pc, pm;
    if (pg) {
        pc = std::make_unique<rawdb::PostgresReplay>(co.company);
        pm = std::make_unique<rawdb::PostgresReplay>(co.master);
        if (qEnvironmentVariableIsSet("VT_BENCH_TRACE")) pc->startTrace();
        if (qEnvironmentVariableIsSet("VT_BENCH_PLAN_EACH_RUN")) pc->planEachRun();
    } else {
        lc = std::make_unique<rawdb::SqliteReplay>(co.company.file);
        lm = std::make_unique<rawdb::SqliteReplay>(co.master.file);
    }
    int n = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parker(c, QStringLiteral("RAW"), ++n, 10);
        sales::SaleBill b = bill(QStringLiteral("RAW"), 10);
        const auto statements = vt::recordOnBoth(c, m, [&] {
            const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
            if (r.outcome != sales::SaveOutcome::Saved) state.SkipWithError(qPrintable(r.detail));
        });
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        if (pg) {
            pc->run(statements.first);
            pm->run(statements.second);
        } else {
            lc->run(statements.first);
            lm->run(statements.second);
        }
        wall += msSince(t0);
    }
    // Our save of the same bill beside this replay (when the save's row ran first).
    if (n > 0 && wall > 0 && oursMs(co, history) > 0) state.counters["ours_over_raw"] = oursMs(co, history) / (wall / n);
}

void BM_SaveBill_SQLite(benchmark::State& state) { saveBills(state, sqliteCompany()); }
void BM_RawBill_SQLite(benchmark::State& state) { rawBills(state, sqliteCompany()); }
void BM_SaveBill_PostgreSQL(benchmark::State& state) {
    const Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    saveBills(state, *co);
}
void BM_RawBill_PostgreSQL(benchmark::State& state) {
    const Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    rawBills(state, *co);
}

// The bill on ten batches of a history of the argument's size (lines per batch).
int historyOf(const benchmark::State& state) { return state.range(0) == 0 ? kWarmLines : kHotLines; }
void BM_SaveBillOnHistory_SQLite(benchmark::State& state) {
    saveBills(state, sqliteCompany(), onHistory(historyOf(state)), historyOf(state));
}
void BM_RawBillOnHistory_SQLite(benchmark::State& state) {
    rawBills(state, sqliteCompany(), onHistory(historyOf(state)), historyOf(state));
}
void BM_SaveBillOnHistory_PostgreSQL(benchmark::State& state) {
    const Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    saveBills(state, *co, onHistory(historyOf(state)), historyOf(state));
}
void BM_RawBillOnHistory_PostgreSQL(benchmark::State& state) {
    const Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    rawBills(state, *co, onHistory(historyOf(state)), historyOf(state));
}

// Eight counters, each on connections of its own, saving bills at once on the series that holds
// the company's stored bills, as a shop's counters go on with its one series; the checks read
// the bills numbered above the series' highest before the run.
void counters(benchmark::State& state, const Company& co, const Parker& parker = kSpread) {
    constexpr int kCounters = 8;
    const int bills = qEnvironmentVariableIntValue("VT_BENCH_BILLS") > 0 ? qEnvironmentVariableIntValue("VT_BENCH_BILLS")
                                                                         : vt::benchSize(1000, 10);
    platform::Connection c(QStringLiteral("bench_check"));
    c.setSettings(co.company);
    c.open();
    const QString before =
        platform::scalar(c, QStringLiteral("SELECT MAX(BillNo) FROM SALE WHERE Sr = 'S' AND BillNo <= 'S999999999'")).toString();
    for (auto _ : state) {
        std::atomic<int> saved{0}, failed{0};
        std::vector<double> lockedPerCounter(kCounters, 0.0);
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
                        parker(c, counter, i + k * bills, 3);
                        sales::SaleBill b = bill(counter, 3);
                        Recorded statements;
                        platform::recordStatements(c, &statements);
                        const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
                        platform::recordStatements(c, nullptr);
                        lockedPerCounter[k] += lockHeld(statements, c);
                        if (k == 0 && i == bills / 2 && qEnvironmentVariableIsSet("VT_BENCH_LIST")) rawdb::listStatements(statements);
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
        double locked = 0;
        for (double l : lockedPerCounter) locked += l;
        if (saved.load() > 0) state.counters["lock_ms"] = locked / saved.load();
    }
    // The run's bills: numbered above the highest before it.
    const platform::Params run{before};
    auto one = [&](const char* sql) { return platform::scalar(c, QString::fromLatin1(sql), run).toLongLong(); };
    state.counters["dup_numbers"] = double(one("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM SALE WHERE Sr = 'S' AND BillNo > ?"));
    state.counters["unbalanced"] = double(one("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL WHERE BILLNO > ? AND BILLNO LIKE 'S%' "
                                              "GROUP BY BILLNO HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"));
    state.counters["left_in_slots"] = double(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLDPARK WHERE COUNTERID LIKE 'Q%'")).toLongLong());
    state.counters["bills_without_3_lines"] = double(
        one("SELECT COUNT(*) FROM SALE h WHERE h.Sr = 'S' AND h.BillNo > ? AND (SELECT COUNT(*) FROM SLD s WHERE s.BillNo = h.BillNo "
            "AND s.Sr = 'S') <> 3"));
    // The run's numbers follow the highest before it without a gap.
    std::vector<qint64> numbers;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT BillNo FROM SALE WHERE Sr = 'S' AND BillNo > ?"), run))
        numbers.push_back(r.value(0).toString().mid(1).toLongLong());
    std::sort(numbers.begin(), numbers.end());
    const qint64 first = before.isEmpty() ? (numbers.empty() ? 0 : numbers.front()) : before.mid(1).toLongLong() + 1;
    state.counters["skipped_numbers"] = numbers.empty() ? 0.0 : double(numbers.back() - first + 1) - double(numbers.size());
    // Every batch the counters sold from holds its opening and its lines, and its item the sum of
    // its batches.
    state.counters["batches_off_lines"] = double(platform::scalar(c,
        QStringLiteral("SELECT COUNT(*) FROM BATCH b WHERE EXISTS (SELECT 1 FROM SLD q WHERE q.Sr = 'S' AND q.BillNo > ? "
                       "AND q.ICode = b.ICode AND q.BhNo = b.Bhno) AND ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                       "COALESCE((SELECT SUM(%1) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno),0)) > 0.001")
            .arg(modTime::stockMove(QStringLiteral("s"))), run).toLongLong());
    state.counters["items_off_batches"] = double(one(
        "SELECT COUNT(*) FROM PRODUCT p WHERE EXISTS (SELECT 1 FROM SLD q WHERE q.Sr = 'S' AND q.BillNo > ? AND q.ICode = p.Icode) "
        "AND ABS(COALESCE(p.CurQty,0) - COALESCE((SELECT SUM(COALESCE(b.CurQty,0)) FROM BATCH b WHERE b.ICode = p.Icode),0)) > 0.001"));
}

void BM_EightCounters_SQLite(benchmark::State& state) { counters(state, sqliteCompany()); }
void BM_EightCounters_PostgreSQL(benchmark::State& state) {
    const Company* co = pgCompany();
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    counters(state, *co);
}

// Eight counters selling from the batches of 100,000 lines, on the company that holds them and on
// one without stored lines ("lines": 0 empty, 1 with the shop's 2,000,000 lines).
void BM_EightCountersOnHistory_SQLite(benchmark::State& state) {
    counters(state, sqliteCompany(state.range(0) == 1), onHistory(kHotLines));
}
void BM_EightCountersOnHistory_PostgreSQL(benchmark::State& state) {
    const Company* co = pgCompany(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    counters(state, *co, onHistory(kHotLines));
}

const int kSaves = vt::benchSize(200, 5);
BENCHMARK(BM_SaveBill_SQLite)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_RawBill_SQLite)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_SaveBill_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_RawBill_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_SaveBillOnHistory_SQLite)->ArgName("lines_100000")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_RawBillOnHistory_SQLite)->ArgName("lines_100000")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_SaveBillOnHistory_PostgreSQL)->ArgName("lines_100000")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_RawBillOnHistory_PostgreSQL)->ArgName("lines_100000")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kSaves);
BENCHMARK(BM_EightCounters_SQLite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EightCounters_PostgreSQL)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EightCountersOnHistory_SQLite)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EightCountersOnHistory_PostgreSQL)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

VT_BENCHMARK_MAIN()
