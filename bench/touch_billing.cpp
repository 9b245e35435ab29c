// The touch counter at counter scale: 100,000 products in 100 groups of 1,000, 1,000,000 batches,
// 1,000,000 stored bill lines (100,000 bills with their headers and postings) and 100,000 walk-in
// customers. Measured on SQLite with synchronous=FULL and, when VANTREL_TEST_PG* names a server,
// on PostgreSQL over loopback:
//   - a press to the line shown: the item by its code, its batch, the line merged on a 20-line
//     slot, the totals written back and the slot read for the grid, one commit (targets 5 ms and
//     10 ms);
//   - a 10-line touch bill saved with its posting and stock (20 ms and 50 ms);
//   - a group of 1,000 items listed for its buttons (20 ms);
//   - the customer panel's search on each key of a mobile typed (5 ms);
//   - 8 counters saving 500 touch bills each at once, in bills per second.
// Beside each single figure the raw engine running the very statements ours ran (recorded on the
// program's connections, replayed through sqlite3 or libpq, each prepared once): "ours_over_raw".
#include <benchmark/benchmark.h>

#include <QDate>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "company.h"
#include "core/globals.h"
#include "main.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "platform/statementrecord.h"
#include "posting/stock.h"
#include "listshow.h"
#include "raw.h"
#include "sales/customers.h"
#include "sales/save.h"
#include "sales/touchscreen.h"
#include "support/fixture.h"

namespace {

namespace ts = sales::touchscreen;

const int kItems = vt::benchSize(100000, 1000);
constexpr int kGroups = 100;
constexpr int kBatchesPerItem = 10;
const int kLines = vt::benchSize(1000000, 1000);
const int kCustomers = vt::benchSize(100000, 1000);

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto padded = [&](const char* prefix, const QString& expr, int width) {
        return vt::paddedCode(pg, QLatin1String(prefix), expr, width);
    };
    auto series = [&](int n) { return vt::countingSeries(pg, 0, n - 1); };
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, Negative, WPrefix, WPrefix_Size, Item_Length, "
                                        "Qty_Length) VALUES ('0', '0', '21', '2', '5', '6')"));
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("INSERT INTO IGROUP (GCode, GName) SELECT %1, %1 FROM %2")
                             .arg(padded("G", QStringLiteral("n.i"), 3), series(kGroups)));
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, IGroup, STax, SRate, PDID, CurQty) "
                                        "SELECT %1, %2, %3, 'V5', 10 + n.i %% 100, n.i, 0 FROM %4")
                             .arg(padded("I", QStringLiteral("n.i"), 6), padded("ITEM ", QStringLiteral("n.i"), 6),
                                  padded("G", QStringLiteral("n.i %% %1").arg(kGroups), 3), series(kItems))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, NRate, SRate, MRP) "
                                        "SELECT %1, 'B' || (n.i %% %2), 'x', 100000, 0, 'L' || n.i, 8, 10, 12 FROM %3")
                             .arg(padded("I", QStringLiteral("n.i / %1").arg(kBatchesPerItem), 6))
                             .arg(kBatchesPerItem)
                             .arg(series(kItems * kBatchesPerItem))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, CounterNo) "
                                        "SELECT 'S', %1, %2, 'B' || ((n.i * 7) %% %3), 'S', 1, 0, 10, 10, 'B' FROM %4")
                             .arg(padded("S", QStringLiteral("n.i / 10 + 1"), 9),
                                  padded("I", QStringLiteral("(n.i * 7919) %% %1").arg(kItems), 6))
                             .arg(kBatchesPerItem)
                             .arg(series(kLines))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    vt::fillStoredBills(c, kLines / 10, QDate(2026, 3, 1));
    platform::execute(c, QStringLiteral("INSERT INTO CUSTOMER (MOBILE, FNAME, LNAME, FLATNO, ROADNO, AREA, CITY, EMAIL) "
                                        "SELECT %1, %2, %3, 'F' || n.i, 'R' || (n.i %% 500), 'AREA' || (n.i %% 50), "
                                        "'CITY' || (n.i %% 20), 'c' || n.i || '@mail.in' FROM %4")
                             .arg(padded("98", QStringLiteral("n.i * 7"), 8), padded("NAME", QStringLiteral("n.i"), 6),
                                  padded("SUR", QStringLiteral("n.i %% 977"), 4), series(kCustomers))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    for (auto [no, name] : {std::pair{"CSALE", "COUNTER SALE"}, std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"},
                            std::pair{"BANK", "Bank A/c"}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name)});
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"));
    tx.commit();
    modTime::RecalcAllBatchStock(c);
    vt::settleCompany(c);
}

// The company of one engine, held open on two connections of its own.
vt::OpenCompany* company(bool server) { return vt::openDocumentCompany(QStringLiteral("bench_touch"), server, fill); }

QString itemCode(int i) { return QStringLiteral("I%1").arg(i % kItems, 6, 10, QLatin1Char('0')); }
// The twenty items of a bill, spread over the products.
QString billItem(int bill, int line) { return itemCode((bill * 131 + line * 4999) % kItems); }

// A press as the item buttons make it: the item by its code, its batch, the line, the totals.
ts::Pressed press(platform::Connection& c, const parking::Slot& slot, const QString& code) {
    const auto p = documents::productByCode(c, code);
    if (!p) throw std::runtime_error("no item " + code.toStdString());
    const ts::Entry e = ts::entryOf(*p, ts::itemBatch(c, code, QString(), 0));
    return ts::enterLine(c, slot, e, ts::billInputs(QString(), QString()));
}

sales::SaleBill touchBill(platform::Connection& c, const parking::Slot& slot) {
    const documents::BillTotals t =
        documents::CalcBillTotal(c, slot, ts::billInputs(QString(), QString()), documents::SaleForm::Touch);
    sales::SaleBill b;
    b.form = documents::SaleForm::Touch;
    b.counterId = slot.counter;
    b.slot = slot.slot;
    b.series = QStringLiteral("S");
    b.dateText = QStringLiteral("05/03/2026");
    b.acNo = QStringLiteral("CSALE");
    b.acName = QStringLiteral("COUNTER SALE");
    b.sAmt = t.sAmt;
    b.discAmt = t.discAmt;
    b.taxAmt = t.taxAmt;
    b.roundOff = t.roundOff;
    b.bAmt = t.bAmt;
    b.cashAmt = t.bAmt;
    return b;
}

// Ours per case and engine, for the raw case's ratio.
std::map<std::pair<std::string, bool>, double>& ours() {
    static std::map<std::pair<std::string, bool>, double> m;
    return m;
}

struct Raw {
    std::unique_ptr<rawdb::SqliteReplay> lc, lm;
    std::unique_ptr<rawdb::PostgresReplay> pc, pm;
    // `readValues`: the replay reads every value of the rows it reads, as a list that shows them must.
    explicit Raw(vt::OpenCompany& co, bool readValues) {
        if (co.pg) {
            pc = std::make_unique<rawdb::PostgresReplay>(co.c.settings());
            pm = std::make_unique<rawdb::PostgresReplay>(co.m.settings());
            if (readValues) pc->readEveryValue(), pm->readEveryValue();
        } else {
            lc = std::make_unique<rawdb::SqliteReplay>(co.c.settings().file);
            lm = std::make_unique<rawdb::SqliteReplay>(co.m.settings().file);
            if (readValues) lc->readEveryValue(), lm->readEveryValue();
        }
    }
    void run(const std::pair<vt::Recorded, vt::Recorded>& r) {
        if (pc) pc->run(r.first), pm->run(r.second);
        if (lc) lc->run(r.first), lm->run(r.second);
    }
};

// One case, ours (`raw` false) or the raw engine replaying what ours ran: `setUp` outside the
// timing, then `work` recorded and rolled back (not timed, both alike), then `work` timed, or for
// the raw engine its recording replayed, reading every value of its rows where `readValues`.
void runCase(benchmark::State& state, const char* name, bool raw, const std::function<void(vt::OpenCompany&, int)>& setUp,
             const std::function<void(vt::OpenCompany&, int)>& work, bool readValues = false) {
    const bool server = state.range(0) == 1;
    vt::OpenCompany* co = company(server);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> replay = raw ? std::make_unique<Raw>(*co, readValues) : nullptr;
    int n = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int i = ++co->round;
        setUp(*co, i);
        const std::pair<vt::Recorded, vt::Recorded> statements = vt::recordOnBoth(co->c, co->m, [&] { work(*co, i); });
        if (raw && n == 3 && qEnvironmentVariableIsSet("VT_BENCH_LIST")) {
            rawdb::listStatements(statements.first);
            rawdb::listStatements(statements.second);  // the master database's
        }
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        if (raw) replay->run(statements);
        else work(*co, i);
        wall += msSince(t0);
        ++n;
    }
    if (n == 0) return;
    double& mine = ours()[{name, server}];
    if (!raw) mine = wall / n;
    else if (mine > 0 && wall > 0) state.counters["ours_over_raw"] = mine / (wall / n);
}

// ---- A press on a 20-line slot --------------------------------------------------------------

const parking::Slot kPressSlot{QStringLiteral("BENCH"), QStringLiteral("T1")};
void fillPressSlot(vt::OpenCompany& co, int) {
    if (parking::lineCount(co.c, kPressSlot) == 20) return;
    parking::emptySlot(co.c, kPressSlot);
    for (int l = 0; l < 20; ++l) press(co.c, kPressSlot, billItem(0, l));
}
void pressWork(vt::OpenCompany& co, int i) {
    benchmark::DoNotOptimize(press(co.c, kPressSlot, billItem(0, i % 20)).shown.lines.size());
}
void BM_TouchPress(benchmark::State& state) { runCase(state, "press", false, fillPressSlot, pressWork); }
void BM_TouchPressRaw(benchmark::State& state) { runCase(state, "press", true, fillPressSlot, pressWork, true); }
BENCHMARK(BM_TouchPress)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchPressRaw)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- A 10-line bill saved -------------------------------------------------------------------

const parking::Slot kSaveSlot{QStringLiteral("BENCH"), QStringLiteral("T2")};
void fillSaveSlot(vt::OpenCompany& co, int i) {
    parking::emptySlot(co.c, kSaveSlot);
    for (int l = 0; l < 10; ++l) press(co.c, kSaveSlot, billItem(i, l));
}
void saveWork(vt::OpenCompany& co, int) {
    sales::SaleBill b = touchBill(co.c, kSaveSlot);
    platform::Connection staging;
    const sales::SaveResult r = sales::saveSaleBill(b, co.c, co.m, staging);
    if (r.outcome != sales::SaveOutcome::Saved) throw std::runtime_error(r.detail.toStdString());
}
void BM_TouchSave10Lines(benchmark::State& state) { runCase(state, "save", false, fillSaveSlot, saveWork); }
void BM_TouchSave10LinesRaw(benchmark::State& state) { runCase(state, "save", true, fillSaveSlot, saveWork); }
BENCHMARK(BM_TouchSave10Lines)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchSave10LinesRaw)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- A group of 1,000 items ----------------------------------------------------------------

void noSetUp(vt::OpenCompany&, int) {}
void groupWork(vt::OpenCompany& co, int i) {
    benchmark::DoNotOptimize(ts::groupItems(co.c, QStringLiteral("G%1").arg(i % kGroups, 3, 10, QLatin1Char('0'))).size());
}
void BM_TouchGroup1000Items(benchmark::State& state) { runCase(state, "group", false, noSetUp, groupWork); }
void BM_TouchGroup1000ItemsRaw(benchmark::State& state) { runCase(state, "group", true, noSetUp, groupWork, true); }
BENCHMARK(BM_TouchGroup1000Items)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchGroup1000ItemsRaw)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- The customer search per key -------------------------------------------------------------

// The filter after each key of a mobile typed: "9", "98", ... "9800001".
QString typedFilter(int i) { return QStringLiteral("9800001").left(1 + i % 7); }
void searchWork(vt::OpenCompany& co, int i) {
    benchmark::DoNotOptimize(vt::showInList(sales::touchCustomerRows(co.c, typedFilter(i))));
}
void BM_TouchCustomerSearch(benchmark::State& state) { runCase(state, "search", false, noSetUp, searchWork); }
void BM_TouchCustomerSearchRaw(benchmark::State& state) { runCase(state, "search", true, noSetUp, searchWork, true); }
BENCHMARK(BM_TouchCustomerSearch)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchCustomerSearchRaw)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- 8 counters at once ---------------------------------------------------------------------

// Each counter on connections of its own presses three lines into its slot and saves the bill,
// `bills` times; then the several-counter checks: no number twice, every posting balanced.
void BM_TouchCounters(benchmark::State& state) {
    const bool server = state.range(0) == 1;
    vt::OpenCompany* co = company(server);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    constexpr int kCounters = 8;
    const int bills = vt::benchSize(500, 5);
    const QString from = platform::scalar(co->c, QStringLiteral("SELECT MAX(BillNo) FROM SALE WHERE Sr = 'S'")).toString();
    std::atomic<int> saved{0}, failed{0};
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int k = 0; k < kCounters; ++k)
            threads.emplace_back([&, k] {
                const QString counter = QStringLiteral("TC%1").arg(k);
                platform::Connection c(counter), m(counter + QStringLiteral("_m")), st;
                c.setSettings(co->c.settings());
                m.setSettings(co->m.settings());
                c.open();
                m.open();
                const parking::Slot slot{counter, QStringLiteral("T1")};
                for (int i = 0; i < bills; ++i) {
                    try {
                        for (int l = 0; l < 3; ++l) press(c, slot, billItem(i + k * bills, l));
                        sales::SaleBill b = touchBill(c, slot);
                        const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
                        (r.outcome == sales::SaveOutcome::Saved ? saved : failed)++;
                    } catch (const std::exception&) {
                        failed++;
                        parking::emptySlot(c, slot);
                    }
                }
            });
        for (std::thread& t : threads) t.join();
    }
    state.counters["bills"] = double(saved.load());
    state.counters["failed"] = double(failed.load());
    state.counters["bills_per_s"] = benchmark::Counter(double(saved.load()), benchmark::Counter::kIsRate);
    auto one = [&](const char* sql) { return platform::scalar(co->c, QString::fromLatin1(sql), {from}).toDouble(); };
    state.counters["dup_numbers"] = one("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM SALE WHERE Sr = 'S' AND BillNo > ?");
    state.counters["unbalanced"] = one("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL WHERE BILLNO > ? AND BILLNO LIKE 'S%' "
                                       "GROUP BY BILLNO HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x");
}
BENCHMARK(BM_TouchCounters)->ArgName("server")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

VT_BENCHMARK_MAIN()
