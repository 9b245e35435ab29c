// Sale return speed on a company of 100,000 items, 1,000,000 batches, 1,000,000 stored lines and
// 100,000 stored returns: one 20-line return saved whole (number, lines, header, stock, posting)
// on SQLite with synchronous=FULL (target under 20 ms) and on PostgreSQL over loopback (target
// under 50 ms, when VANTREL_TEST_PG* names a server), each beside the raw engine running the very
// statements the save ran (recorded on its connections) through its own C interface; an Add on a
// 100-line return with its list and totals (under 10 ms); an account's open credit notes (under
// 2 ms); and 8 counters saving returns at once on one series, in returns per second, followed by
// the checks of the several-counter test.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "company.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "platform/statementrecord.h"
#include "raw.h"
#include "sales/credit.h"
#include "sales/salereturn.h"
#include "schema/builder.h"
#include "main.h"
#include "support/fixture.h"

namespace {

// Under VT_BENCH_SMALL (the test command's exit run) the company is a few hundred rows and every
// case runs a couple of times.
bool small() { return qEnvironmentVariableIsSet("VT_BENCH_SMALL"); }
// Every size goes through here, so a small run shrinks the data and the iteration counts together.
int sized(int full, int smallSize) { return small() ? smallSize : full; }

const int kItems = sized(100000, 200);
constexpr int kBatchesPerItem = 10;
// Ten lines go to each stored return, so this must stay ten times kReturns: 1,000,000 to 100,000,
// or 2000 to 200.
const int kLines = sized(1000000, 2000);
const int kReturns = sized(100000, 200);
// Must stay above 7, since the documents below are made out to account C0007, and a multiple of
// 10, so that the sales in fill name the same account as the note they use.
const int kAccounts = sized(1000, 20);

using Company = vt::DocumentCompany;

// Fills a built company in a few set statements (a counting CTE in both engines).
void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto code = [&](const QString& prefix, const QString& expr, int width) { return vt::paddedCode(pg, prefix, expr, width); };
    // Counts from 0 to n - 1, which the statements read as n.i.
    auto series = [&](int n) { return vt::countingSeries(pg, 0, n - 1); };
    // QString::arg leaves a doubled percent sign alone, so the statements write the SQL modulo as
    // %% and it is halved here, once all the values are in place.
    auto run = [&](QString sql) { platform::execute(c, sql.replace(QStringLiteral("%%"), QStringLiteral("%"))); };
    // Leaves exactly one settings row. Its tax account TAX is one of the HEAD accounts added
    // below.
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, TaxAcNo, TaxAcName) VALUES ('0', 'TAX', 'Output Tax')"));
    // One transaction covers all the company's rows. The two statements on the master connection
    // stand outside it.
    platform::Transaction tx(c);
    run(QStringLiteral("INSERT INTO PRODUCT (Icode, IName, STax, SRate, CurQty) SELECT %1, %1, 'V5', 50, 0 FROM %2")
            .arg(code(QStringLiteral("I"), QStringLiteral("n.i"), 6), series(kItems)));
    // Integer division picks the item and the remainder picks the batch: n.i = 12345 gives item
    // I001234, batch B5, lot L12345. Every item thus has batches B0 to B9, and the parked lines
    // count on B1 and B3 being there.
    run(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, MRP, SRate) "
                       "SELECT %1, 'B' || (n.i %% %2), 'x', 1000, 0, 'L' || n.i, 60, 50 FROM %3")
            .arg(code(QStringLiteral("I"), QStringLiteral("n.i / %1").arg(kBatchesPerItem), 6))
            .arg(kBatchesPerItem)
            .arg(series(kItems * kBatchesPerItem)));
    run(QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, CounterNo) "
                       "SELECT 'H', %1, %2, 'B' || ((n.i * 7) %% %3), 'L', 1, 0, 10, 10, 'B' FROM %4")
            .arg(code(QStringLiteral("H"), QStringLiteral("n.i / 10"), 7),
                 code(QStringLiteral("I"), QStringLiteral("(n.i * 7919) %% %1").arg(kItems), 6))
            .arg(kBatchesPerItem)
            .arg(series(kLines)));
    // Returns go round the accounts in turn, so each account holds 100 notes in the full company
    // and 10 in the small one.
    run(QStringLiteral("INSERT INTO SALR (Sr, BillNo, VDate, AcNo, AcName, BAmt, Pamt_Type, CounterNo) "
                       "SELECT 'H', %1, '2026-01-05', %2, 'x', 100, 'Credit', 'B' FROM %3")
            .arg(code(QStringLiteral("H"), QStringLiteral("n.i"), 7),
                 code(QStringLiteral("C"), QStringLiteral("n.i %% %1").arg(kAccounts), 4))
            .arg(series(kReturns)));
    // A sale took part of every tenth note.
    run(QStringLiteral("INSERT INTO SALE (Sr, BillNo, AcNo, DRCRNO, DrCr) SELECT 'H', %1, %2, %3, 40 FROM %4")
            .arg(code(QStringLiteral("S"), QStringLiteral("n.i"), 9), code(QStringLiteral("C"), QStringLiteral("(n.i * 10) %% %1").arg(kAccounts), 4),
                 code(QStringLiteral("H"), QStringLiteral("n.i * 10"), 7))
            .arg(series(kReturns / 10)));
    run(QStringLiteral("INSERT INTO HEAD (AcNo, AcName) SELECT %1, %1 FROM %2")
            .arg(code(QStringLiteral("C"), QStringLiteral("n.i"), 4), series(kAccounts)));
    for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"}, std::pair{"TAX", "Output Tax"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    // The code V5 is shared by the products, the parked lines and the Add request, so it has to
    // exist under this name.
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('V5', 5, 5, '0', '0')"));
    tx.commit();
    // Run after the commit, so the planner's statistics describe the filled tables.
    platform::execute(c, QStringLiteral("ANALYZE"));
}

// The SQLite company is dereferenced at once, while the server's may be null and stays a pointer
// that pgOrSkip tests.
const Company& sqliteCompany() { return *vt::documentCompany(false, fill); }

const Company* pgCompany() { return vt::documentCompany(true, fill); }

// Wraps at kItems, so any non-negative n names a stored item: 1108 gives I001108 in the full
// company and I000108 among 200 items.
QString itemCode(int n) { return QStringLiteral("I%1").arg(n % kItems, 6, 10, QLatin1Char('0')); }

// The lines of a return parked as the screen's Add parks them, in one statement.
void park(platform::Connection& c, const QString& counter, int seed, int lines) {
    // Each line adds three placeholders, so the values must be pushed in the order counter, item,
    // line number. `lines` must be at least 1, or the VALUES list would be empty.
    QStringList rows;
    platform::Params p;
    for (int l = 1; l <= lines; ++l) {
        rows << QStringLiteral("(?, 'LN', 'L', ?, 'B3', 1, 0, 50, 50, 'V5', ?, 47.5, 5)");
        p.push_back(counter);
        // The seed shifts the whole set of items from one return to the next. Within a return the
        // items differ, because 977 shares no factor with kItems: seed 1 starts with items 1108,
        // 2085 and 3062.
        p.push_back(itemCode(seed * 131 + l * 977));
        // Numbers run from 1 to `lines`. The Add benchmark depends on this when it deletes
        // everything above 100.
        p.push_back(double(l));
    }
    platform::execute(c, QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, "
                                        "Tax, SRNO, IRate, IDisc) VALUES ") + rows.join(','),
                      p);
}

// The totals must agree with what park() stores: quantity 1 at rate 50, with 5 percent tax, makes
// 2.5 tax and 52.5 in all per line. Twenty lines give 1000, 50 and 1050. The shown number is the
// same for every return of a series.
salereturn::ReturnDocument document(const QString& counter, const QString& series, int lines) {
    salereturn::ReturnDocument d;
    d.counter = counter;
    d.series = series;
    d.shownNumber = series + QStringLiteral("0000001");
    d.dateText = QStringLiteral("05/03/2026");
    d.acNo = QStringLiteral("C0007");
    d.acName = QStringLiteral("C0007");
    d.payType = QStringLiteral("Credit");
    d.sAmt = QString::number(lines * 50);
    d.taxAmt = QString::number(lines * 2.5);
    d.bAmt = QString::number(lines * 52.5);
    return d;
}

using Recorded = std::vector<platform::RecordedStatement>;

// Times saveReturn alone. Each iteration needs freshly parked lines, and both the parking and the
// rehearsal run while the clock is stopped.
void saveReturns(benchmark::State& state, const Company& co) {
    platform::Connection c(QStringLiteral("bench_ret")), m(QStringLiteral("bench_ret_m"));
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        park(c, QStringLiteral("BENCH"), ++n, 20);
        salereturn::ReturnDocument d = document(QStringLiteral("BENCH"), QStringLiteral("R"), 20);
        // The same rolled-back run that the raw variant records first.
        vt::recordOnBoth(c, m, [&] {
            // The rehearsal works on a copy, so the timed save starts from the document as it was
            // built.
            salereturn::ReturnDocument first = d;
            salereturn::saveReturn(first, c, m);
        });
        state.ResumeTiming();
        const salereturn::SaveResult r = salereturn::saveReturn(d, c, m);
        if (r.outcome != salereturn::SaveOutcome::Saved) state.SkipWithError(qPrintable(r.detail));
    }
}

// Times the replay of a save's statements. The save itself runs untimed, on c and m, and the
// replay objects are opened from the same settings.
void rawReturns(benchmark::State& state, const Company& co) {
    platform::Connection c(QStringLiteral("bench_rawret")), m(QStringLiteral("bench_rawret_m"));
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    const bool pg = co.company.engine == platform::Engine::PostgreSQL;
    // One pair is filled, according to the engine, and the loop below must test the same flag
    // before using it.
    std::unique_ptr<rawdb::SqliteReplay> lc, lm;
    std::unique_ptr<rawdb::PostgresReplay> pc, pm;
    if (pg) {
        pc = std::make_unique<rawdb::PostgresReplay>(co.company);
        pm = std::make_unique<rawdb::PostgresReplay>(co.master);
    } else {
        lc = std::make_unique<rawdb::SqliteReplay>(co.company.file);
        lm = std::make_unique<rawdb::SqliteReplay>(co.master.file);
    }
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Parked before the recording begins, so the rollback of the recorded save does not take
        // these lines away.
        park(c, QStringLiteral("RAW"), ++n, 20);
        salereturn::ReturnDocument d = document(QStringLiteral("RAW"), QStringLiteral("W"), 20);
        // Recorded anew at each iteration, because the parked items change with n. `first` holds
        // the company's statements and `second` the master's.
        const auto statements = vt::recordOnBoth(c, m, [&] {
            const salereturn::SaveResult r = salereturn::saveReturn(d, c, m);
            if (r.outcome != salereturn::SaveOutcome::Saved) state.SkipWithError(qPrintable(r.detail));
        });
        state.ResumeTiming();
        if (pg) {
            pc->run(statements.first);
            pm->run(statements.second);
        } else {
            lc->run(statements.first);
            lm->run(statements.second);
        }
    }
    // The parked lines the rolled-back runs left.
    platform::execute(c, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = 'RAW'"));
}

// An Add on a return of 100 lines, then its list and its totals, as the screen runs them.
// The raw variant replays the statements of the same Add, list and totals (recorded on a run
// that is rolled back).
void addOn100Lines(benchmark::State& state, const Company& co, bool raw) {
    platform::Connection c(QStringLiteral("bench_add"));
    c.setSettings(co.company);
    c.open();
    // Separate counters keep the parked lines of the two variants apart.
    const QString counter = raw ? QStringLiteral("RAWADD") : QStringLiteral("ADD");
    const parking::Slot slot = salereturn::slotOf(counter, false);
    // Lines left under this counter by an earlier run would add to the 100 that are parked next.
    parking::emptySlot(c, slot);
    park(c, counter, 1, 100);
    std::unique_ptr<rawdb::Replay> engine;
    if (raw) engine = std::make_unique<rawdb::Replay>(co.company);
    // recordOnBoth takes two connections. The work below uses the company alone, so the second
    // list of statements is not replayed.
    platform::Connection unusedMaster(QStringLiteral("bench_add_m"));
    unusedMaster.setSettings(co.master);
    unusedMaster.open();
    int n = 0;
    for (auto _ : state) {
        salereturn::AddRequest r;
        r.row.iCode = itemCode(++n * 31);
        // The parked lines are all of batch B3, so an added B1 line differs from each of them even
        // when the item is the same.
        r.row.bhNo = QStringLiteral("B1");
        r.row.qty = 1;
        r.row.rate = 50;
        r.row.taxCode = QStringLiteral("V5");
        r.dateText = QStringLiteral("05/03/2026");
        r.acNo = QStringLiteral("C0007");
        // Declared outside the lambda so that the outcome can be checked after the clock stops, in
        // the raw variant too, where the recording sets it.
        salereturn::AddResult a;
        auto work = [&] {
            a = salereturn::addLine(c, slot, r);
            benchmark::DoNotOptimize(salereturn::lines(c, slot));
            benchmark::DoNotOptimize(salereturn::calcTotals(c, slot, QString(), 0));
        };
        // The three calls run untimed to be recorded, and then the replay alone is timed.
        if (raw) {
            state.PauseTiming();
            const auto statements = vt::recordOnBoth(c, unusedMaster, work);
            state.ResumeTiming();
            engine->run(statements.first);
        } else {
            work();
        }
        // The check and the clean-up stay out of the measured time.
        state.PauseTiming();
        if (a.outcome != salereturn::AddOutcome::Added && a.outcome != salereturn::AddOutcome::Merged)
            state.SkipWithError("the line was not added");
        // Back to 100 lines for the next Add.
        platform::execute(c, QStringLiteral("DELETE FROM SLDPARK WHERE COUNTERID = ? AND SRNO > 100"), {counter});
        state.ResumeTiming();
    }
    parking::emptySlot(c, slot);
}

// Each iteration asks for another account. Since the first listing is made in both variants, both
// meet data that has just been read.
void openNotes(benchmark::State& state, const Company& co, bool raw) {
    platform::Connection c(QStringLiteral("bench_notes")), m(QStringLiteral("bench_notes_m"));
    c.setSettings(co.company);
    c.open();
    m.setSettings(co.master);
    m.open();
    // The raw engine reads every value of the listed notes; both first list them once (not timed),
    // the raw engine's recording.
    std::unique_ptr<rawdb::Replay> engine;
    if (raw) engine = std::make_unique<rawdb::Replay>(co.company, true);
    int n = 0;
    for (auto _ : state) {
        // Starts at C0001 and wraps to C0000 when n reaches kAccounts, so the account is one that
        // fill created.
        const QString acNo = QStringLiteral("C%1").arg(++n % kAccounts, 4, 10, QLatin1Char('0'));
        QStringList notes;
        state.PauseTiming();
        const auto statements = vt::recordOnBoth(c, m, [&] { notes = sales::openCreditNotes(c, acNo); });
        state.ResumeTiming();
        if (raw) engine->run(statements.first);
        else notes = sales::openCreditNotes(c, acNo);
        // In the raw variant this tests the list from the recording, otherwise the one from the
        // timed call. Every account was given notes, so an empty list means the wrong thing was
        // measured.
        if (notes.isEmpty()) state.SkipWithError("no open note");
    }
}

// Eight counters, each on connections of its own, saving returns on one series at once.
void counters(benchmark::State& state, const Company& co) {
    constexpr int kCounters = 8;
    // A positive VT_BENCH_RETURNS sets the returns per counter. Unset, zero, negative or not a
    // number, it falls back to 500, or 3 in a small run: 8 * 500 = 4000 returns in all.
    const int each = qEnvironmentVariableIntValue("VT_BENCH_RETURNS") > 0 ? qEnvironmentVariableIntValue("VT_BENCH_RETURNS") : sized(500, 3);
    for (auto _ : state) {
        // All the threads add to these, hence the atomics.
        std::atomic<int> saved{0}, failed{0};
        std::vector<std::thread> threads;
        for (int k = 0; k < kCounters; ++k)
            threads.emplace_back([&, k] {
                // The name serves as the parking counter and as the connection name, so no two
                // threads share either. Both connections are made, opened and used within the one
                // thread.
                const QString counter = QStringLiteral("Q%1").arg(k);
                platform::Connection c(counter), m(counter + QStringLiteral("_m"));
                c.setSettings(co.company);
                m.setSettings(co.master);
                try {
                    c.open();
                    m.open();
                    for (int i = 0; i < each; ++i) {
                        // No two returns of a run share a seed: with 500 each, counter 0 takes 0
                        // to 499 and counter 1 takes 500 to 999.
                        park(c, counter, i + k * each, 3);
                        // All the threads name the same series, Q, so they compete for its
                        // numbers. That is the load being measured.
                        salereturn::ReturnDocument d = document(counter, QStringLiteral("Q"), 3);
                        const salereturn::SaveResult r = salereturn::saveReturn(d, c, m);
                        (r.outcome == salereturn::SaveOutcome::Saved ? saved : failed)++;
                    }
                } catch (const std::exception&) {
                    // An exception leaving a thread would end the program. It counts as one
                    // failure however many returns that counter still had to save, so saved and
                    // failed need not add up to the number planned.
                    ++failed;
                }
            });
        // The threads hold references to the two totals, so all must finish before these are read
        // or go out of scope.
        for (std::thread& t : threads) t.join();
        state.counters["returns"] = double(saved.load());
        state.counters["failed"] = double(failed.load());
        state.counters["returns_per_s"] = benchmark::Counter(double(saved.load()), benchmark::Counter::kIsRate);
    }
    // The checks run after the timed loop, on a connection of their own. In a good run all four
    // figures are zero. The stored returns are of series H, so the Q filters leave them out.
    platform::Connection c(QStringLiteral("bench_check"));
    c.setSettings(co.company);
    c.open();
    // The text is passed on as it is, without arg or the halving done in fill, so LIKE takes a
    // single percent sign here.
    auto one = [&](const char* sql) { return platform::scalar(c, QString::fromLatin1(sql)).toLongLong(); };
    // Rows less distinct numbers: 4000 returns with 3999 different numbers give 1.
    state.counters["dup_numbers"] = double(one("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM SALR WHERE Sr = 'Q'"));
    // Sums debits and credits per bill, with null as zero, and counts the bills whose sides differ
    // by more than 0.001, a margin that absorbs rounding in the sums.
    state.counters["unbalanced"] = double(one("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL WHERE BILLNO LIKE 'Q%' GROUP BY BILLNO "
                                              "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x"));
    // Matches the counters Q0 to Q7, whose parked lines should be gone once their returns are
    // saved.
    state.counters["left_in_slots"] = double(one("SELECT COUNT(*) FROM SLDPARK WHERE COUNTERID LIKE 'Q%'"));
    // The 3 here is the line count passed to park() and document() above, so change them together.
    // A return with no lines at all is counted too.
    state.counters["returns_without_3_lines"] = double(
        one("SELECT COUNT(*) FROM SALR h WHERE h.Sr = 'Q' AND (SELECT COUNT(*) FROM SLD s WHERE s.BillNo = h.BillNo AND s.Sr = 'Q') <> 3"));
}

// The company is fetched as an argument, before the timed loop starts, so building it is not
// measured.
void BM_SaveReturn_SQLite(benchmark::State& state) { saveReturns(state, sqliteCompany()); }
void BM_RawReturn_SQLite(benchmark::State& state) { rawReturns(state, sqliteCompany()); }
void BM_AddOn100Lines_SQLite(benchmark::State& state) { addOn100Lines(state, sqliteCompany(), false); }
void BM_RawAddOn100Lines_SQLite(benchmark::State& state) { addOn100Lines(state, sqliteCompany(), true); }
void BM_OpenCreditNotes_SQLite(benchmark::State& state) { openNotes(state, sqliteCompany(), false); }
void BM_RawOpenCreditNotes_SQLite(benchmark::State& state) { openNotes(state, sqliteCompany(), true); }
void BM_EightCounters_SQLite(benchmark::State& state) { counters(state, sqliteCompany()); }
// Marks the case as skipped when there is no server. The caller must then return without entering
// its loop, which the null result tells it.
const Company* pgOrSkip(benchmark::State& state) {
    const Company* co = pgCompany();
    if (!co) state.SkipWithError("no PostgreSQL test server");
    return co;
}
void BM_SaveReturn_PostgreSQL(benchmark::State& state) {
    if (const Company* co = pgOrSkip(state)) saveReturns(state, *co);
}
void BM_RawReturn_PostgreSQL(benchmark::State& state) {
    if (const Company* co = pgOrSkip(state)) rawReturns(state, *co);
}
void BM_AddOn100Lines_PostgreSQL(benchmark::State& state) {
    if (const Company* co = pgOrSkip(state)) addOn100Lines(state, *co, false);
}
void BM_RawAddOn100Lines_PostgreSQL(benchmark::State& state) {
    if (const Company* co = pgOrSkip(state)) addOn100Lines(state, *co, true);
}
void BM_OpenCreditNotes_PostgreSQL(benchmark::State& state) {
    if (const Company* co = pgOrSkip(state)) openNotes(state, *co, false);
}
void BM_RawOpenCreditNotes_PostgreSQL(benchmark::State& state) {
    if (const Company* co = pgOrSkip(state)) openNotes(state, *co, true);
}
void BM_EightCounters_PostgreSQL(benchmark::State& state) {
    if (const Company* co = pgOrSkip(state)) counters(state, *co);
}

// With a fixed count the library does not rerun the case to find one, so the number of returns it
// adds to the shared company is known: 100, or 2 in a small run.
BENCHMARK(BM_SaveReturn_SQLite)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
BENCHMARK(BM_RawReturn_SQLite)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
BENCHMARK(BM_AddOn100Lines_SQLite)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
BENCHMARK(BM_RawAddOn100Lines_SQLite)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
// 200 iterations visit C0001 to C0200 once each. The small run visits C0001 and C0002.
BENCHMARK(BM_OpenCreditNotes_SQLite)->Unit(benchmark::kMillisecond)->Iterations(sized(200, 2));
BENCHMARK(BM_RawOpenCreditNotes_SQLite)->Unit(benchmark::kMillisecond)->Iterations(sized(200, 2));
BENCHMARK(BM_SaveReturn_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
BENCHMARK(BM_RawReturn_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
BENCHMARK(BM_AddOn100Lines_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
BENCHMARK(BM_RawAddOn100Lines_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(sized(100, 2));
BENCHMARK(BM_OpenCreditNotes_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(sized(200, 2));
BENCHMARK(BM_RawOpenCreditNotes_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(sized(200, 2));
// The main thread mostly waits in join, so its processor time says little. Real time makes
// returns_per_s a rate by the clock on the wall.
BENCHMARK(BM_EightCounters_SQLite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EightCounters_PostgreSQL)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

VT_BENCHMARK_MAIN()
