// Sale orders at counter scale: a company of 100,000 items, 1,000,000 batches, 100,000 stored
// bills and 1,000,000 stored lines, of which 100,000 are order lines of 5,000 orders over 100
// accounts and 200,000 sale lines import them. Timed: a 20-line order saved (target under 20 ms
// on SQLite with synchronous=FULL, 50 ms on PostgreSQL over loopback); the totals of a 100-line
// order (5 ms); an account's pending list, its balances grouped once (100 ms, 200 ms). Argument
// "server": 0 SQLite, 1 PostgreSQL (when VANTREL_TEST_PG* names a server). Beside each, "raw":
// the same statements with the same values, recorded from the program's own run and run again
// through the engine's C interface (sqlite3, libpq). VT_BENCH_PLAN prints how the engine runs the
// pending list's statement.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "company.h"
#include "core/globals.h"
#include "core/parking.h"
#include "main.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "raw.h"
#include "sales/orderlist.h"
#include "sales/saleorder.h"
#include "support/fixture.h"

using namespace sales::order;
using vt::Recorded;

namespace {

// Fills a large company through set-based inserts, then times saving, totalling and listing orders
// against it, each either through the program or as a replay of the statements that the program
// issued. Every benchmark gets its company from company() and passes its work to timed(), which
// records before it measures. The saving and totalling cases share one parking slot, so fillOrder
// empties it before adding lines. The sizes depend on each other: kOrderLines must be 20 times
// kOrders, kImported twice kOrderLines, and kLines counts order lines, importing lines and plain
// sales together.
constexpr int kItems = 100000, kBatches = 1000000, kBills = 100000, kOrderLines = 100000, kOrders = 5000,
              kImported = 200000, kLines = 1000000, kAccounts = 100;

using Company = vt::OpenCompany;

// Runs on both engines from the same SQL text, with the differences confined to series, text and
// padded. The order of the SLD inserts matters, because the importing lines find their order lines
// by ID.
void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    // Both ends are included: series(0, kImported - 1) gives 200,000 rows, read in the statements
    // as n.i.
    auto series = [&](int from, int to) { return vt::countingSeries(pg, from, to); };
    const QString text = pg ? QStringLiteral("::text") : QString();
    auto padded = [pg](const char* prefix, const QString& e, int width) {
        return vt::paddedCode(pg, QLatin1String(prefix), e, width);
    };
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, Weighingscale) "
                                        "SELECT 'I' || n.i%1, 'ITEM ' || n.i%1, 120, 80, 'V5', 0 FROM %2")
                             .arg(text, series(1, kItems)));
    // Batch n belongs to item n % 100000 + 1, so each item gets ten batches; batch 104730 is of
    // item I4731. lineOf repeats this formula and must change with it.
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, OpQty, CurQty) "
                                        "SELECT 'I' || (n.i %% %1 + 1)%2, 'B' || n.i%2, 'ITEM', (90000000 + n.i)%2, 150, 120, "
                                        "80, 1000, 1000 FROM %3")
                             .arg(kItems)
                             .arg(text, series(1, kBatches))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // The orders: 20 lines each, of 5 ordered; the accounts in turn. (The padded codes go in
    // last, by name: their printf formats read as place markers to QString::arg.)
    auto named = [](QString sql, std::initializer_list<std::pair<const char*, QString>> codes) {
        // Plain text replacement, run after every arg() call, so a % inside a padded code is never
        // taken for a place marker.
        for (const auto& [name, code] : codes) sql.replace(QLatin1String(name), code);
        return sql;
    };
    // Order n goes to account n % 100 + 1, so order 1 is under C0002 and order 100 under C0001.
    // Each account gets 50 orders.
    const QString account = padded("C", QStringLiteral("n.i % %1 + 1").arg(kAccounts), 4);
    platform::execute(c, named(QStringLiteral("INSERT INTO SORD (Sr, BillNo, VDate, AcNo, AcName, PONO, CustName, Mobile, "
                                              "EMAIL, BAmt, CounterNo, DELIVERYSTATUS) SELECT 'SO', @BILL@, '2026-01-01', "
                                              "@ACCOUNT@, 'CUSTOMER', 'WEB', 'Ravi', '98' || n.i%1, 'r@x.in', 12000, 'B', "
                                              "'Pending' FROM %2")
                                   .arg(text, series(1, kOrders)),
                               {{"@BILL@", padded("SO", QStringLiteral("n.i"), 8)}, {"@ACCOUNT@", account}}));
    const QString orderAccount = padded("C", QStringLiteral("((n.i - 1) / 20 + 1) % %1 + 1").arg(kAccounts), 4);
    platform::execute(c, named(QStringLiteral("INSERT INTO SLD (Sr, BillNo, VDate, AcNo, AcName, Rec_Type, SRNO, ICode, "
                                              "IName, BhNo, Qnty, Free, Rate, Total, Tax, CounterNo) SELECT 'SO', @BILL@, "
                                              "'2026-01-01', @ACCOUNT@, 'CUSTOMER', 'O', (n.i - 1) %% 20 + 1, "
                                              "'I' || ((n.i * 7) %% %1 + 1)%2, 'ITEM', 'B' || n.i%2, 5, 0, 120, 600, 'V5', "
                                              "'B' FROM %3")
                                   .arg(kItems)
                                   .arg(text, series(1, kOrderLines))
                                   .replace(QStringLiteral("%%"), QStringLiteral("%")),
                               {{"@BILL@", padded("SO", QStringLiteral("(n.i - 1) / 20 + 1"), 8)}, {"@ACCOUNT@", orderAccount}}));
    // Must be read while SLD holds nothing but order lines. The next insert counts up from this
    // ID, which relies on the order lines having consecutive IDs.
    const qint64 firstOrderLine = platform::scalar(c, QStringLiteral("SELECT MIN(ID) FROM SLD")).toLongLong();
    // Two sale lines import 1 each of every order line; the rest of the lines are plain sales.
    const QString saleBill = padded("S", QStringLiteral("n.i / 10 + 1"), 9);
    // n.i / 2 gives each order line two importers: rows 0 and 1 point at the first order line,
    // rows 199,998 and 199,999 at the last. At one piece each they leave 3 of the 5 ordered.
    platform::execute(c, named(QStringLiteral("INSERT INTO SLD (Sr, BillNo, VDate, Rec_Type, SRNO, ICode, IName, BhNo, Qnty, "
                                              "Free, Rate, Total, Tax, CounterNo, POID, PONO) SELECT 'S', @BILL@, "
                                              "'2026-01-02', 'S', n.i %% 10 + 1, 'I1', 'ITEM', 'B1', 1, 0, 120, 120, 'V5', "
                                              "'B', %1 + n.i / 2, 'WEB' FROM %2")
                                   .arg(firstOrderLine)
                                   .arg(series(0, kImported - 1))
                                   .replace(QStringLiteral("%%"), QStringLiteral("%")),
                               {{"@BILL@", saleBill}}));
    // Counting goes on from kImported, so the bill numbers do too: the last importing line is in
    // bill 20000 and the first plain one in 20001. These 700,000 rows bring SLD up to kLines.
    platform::execute(c, named(QStringLiteral("INSERT INTO SLD (Sr, BillNo, VDate, Rec_Type, SRNO, ICode, IName, BhNo, Qnty, "
                                              "Free, Rate, Total, Tax, CounterNo) SELECT 'S', @BILL@, '2026-01-02', 'S', "
                                              "n.i %% 10 + 1, 'I' || (n.i %% %1 + 1)%2, 'ITEM', 'B' || n.i%2, 1, 0, 120, 120, "
                                              "'V5', 'B' FROM %3")
                                   .arg(kItems)
                                   .arg(text, series(kImported, kLines - kOrderLines - 1))
                                   .replace(QStringLiteral("%%"), QStringLiteral("%")),
                               {{"@BILL@", saleBill}}));
    vt::fillStoredBills(c, kBills, QDate(2026, 1, 2));
    // Codes C0001 to C0100, the same range and width that the padded account expressions produce.
    for (int a = 1; a <= kAccounts; ++a)
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType, Status) VALUES (?, 'CUSTOMER', 'C', '0')"),
                          {QStringLiteral("C%1").arg(a, 4, 10, QLatin1Char('0'))});
    platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')"));
    platform::execute(c, QStringLiteral("INSERT INTO GND (CODE, NAME) VALUES ('ST1', 'North Store')"));
    platform::execute(c, QStringLiteral("INSERT INTO DELIVERYSCH (SCHNAME, SCHINDEX) VALUES ('Morning', 1)"));
    // At 5 percent, the 20 lines of 600 that make 12,000 come to the 12,600 that orderDoc carries.
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnInclusive) "
                                        "VALUES ('V5', 'Sale', 5, 0, '0', '0')"));
    tx.commit();
    // Gives the engine's planner statistics about the filled tables, so that it doesn't choose
    // plans as if they were unmeasured.
    platform::execute(c, QStringLiteral("ANALYZE"));
    platform::execute(m, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY) VALUES (0)"));
    // 100,000 order lines, 200,000 importing lines and 700,000 plain ones must add up; a changed
    // constant or series range that breaks the sum stops the run here.
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD")).toInt() != kLines)
        throw std::runtime_error("SLD was not filled");
}

// Null means that the PostgreSQL server isn't available, so each benchmark tests the result before
// using it.
Company* company(bool pg) {
    AccLib::gUserName = QStringLiteral("BENCH");
    return vt::openDocumentCompany(QStringLiteral("bench_sord"), pg, fill);
}

platform::Row lineOf(int i, int round) {
    const int k = (i * 7919 + round * 104729) % kBatches + 1;
    return platform::Row{{"Rec_Type", kLineKind}, {"ICode", QStringLiteral("I%1").arg(k % kItems + 1)},
                         {"IName", QStringLiteral("ITEM")}, {"BhNo", QStringLiteral("B%1").arg(k)},
                         {"Qnty", 5.0}, {"Free", 0.0}, {"Rate", 120.0}, {"Total", 600.0}, {"Tax", QStringLiteral("V5")}};
}

// Leaves exactly `lines` lines in the slot, whatever an earlier benchmark left there. The round
// goes up before the lines are made, so successive orders touch different batches.
parking::Slot fillOrder(Company& co, int lines) {
    const parking::Slot s = slotFor(QStringLiteral("BENCH"), QStringLiteral("1"));
    parking::emptySlot(co.c, s);
    ++co.round;
    for (int i = 0; i < lines; ++i) parking::addLine(co.c, s, lineOf(i, co.round));
    return s;
}

Document orderDoc() {
    Document d;
    // The counter and box must be those fillOrder passes to slotFor, since saveOrder gets no slot
    // and has only the document to find the lines by.
    d.counter = QStringLiteral("BENCH");
    d.slotBox = QStringLiteral("1");
    Header& h = d.header;
    h.series = QStringLiteral("SO");
    h.dateText = QStringLiteral("2026-03-05");
    h.acNo = QStringLiteral("C0001");
    h.acName = QStringLiteral("CUSTOMER");
    h.poNo = QStringLiteral("WEB-1");
    h.poBy = QStringLiteral("Online");
    h.store = QStringLiteral("ST1");
    h.schedule = QStringLiteral("Morning");
    h.mobile = QStringLiteral("9876543210");
    // Fits an order of 20 lines only: 20 x 600 plus 5 percent.
    h.sAmt = h.bAmt = QStringLiteral("12600");
    return d;
}

// The two databases' raw engines.
struct Raw {
    rawdb::Replay company, master;
    // `readValues`: a list's raw side reads every value of its rows.
    explicit Raw(Company& co, bool readValues = false)
        : company(co.c.settings(), readValues), master(co.m.settings(), readValues) {}
    // The pair is in the order recordOnBoth was given its connections, company then master. All
    // company statements run before the first master one, so any interleaving between the two
    // isn't reproduced.
    void run(const std::pair<Recorded, Recorded>& r) {
        company.run(r.first);
        master.run(r.second);
    }
};

// Runs `work` timed, or the raw engine's replay of its statements.
template <class Work>
void timed(benchmark::State& state, Company& co, Raw* raw, Work work) {
    // The recording is made untimed in both modes, though only the raw one uses it, so that both
    // reach the timed part after the same preparation. `work` therefore has to bear being run more
    // than once per iteration.
    state.PauseTiming();
    const auto statements = vt::recordOnBoth(co.c, co.m, [&] { work(); });
    state.ResumeTiming();
    if (raw) raw->run(statements);
    else work();
}

// Starts with an arrow because it continues a BENCHMARK(...) expression. The pairs are {server,
// raw}, read back as state.range(0) and state.range(1).
#define SORD_ARGS ->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)

void BM_SaveOrder20(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    // Created before the loop, so that setting up the raw engines isn't measured.
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co) : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        fillOrder(*co, 20);
        Document d = orderDoc();
        // timed() pauses the timer itself and needs it running when called.
        state.ResumeTiming();
        timed(state, *co, raw.get(), [&] {
            if (saveOrder(d, co->c, co->m).outcome != SaveOutcome::Saved) state.SkipWithError("refused");
        });
    }
}
// A fixed count limits how many orders are written to the database; otherwise the library would
// choose the number of iterations.
BENCHMARK(BM_SaveOrder20) SORD_ARGS->Iterations(20);

void BM_OrderTotals100(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co) : nullptr;
    // Filled once, as totals works on the same 100 lines in every iteration.
    const parking::Slot s = fillOrder(*co, 100);
    documents::BillInputs in;
    int run = 0;
    // Runs through 1 to 9 and then 0, so two successive iterations never have the same discount.
    for (auto _ : state) {
        // Another bill discount each run, so that every line's values are written again.
        in.discRate = QString::number(++run % 10);
        timed(state, *co, raw.get(), [&] { benchmark::DoNotOptimize(totals(co->c, s, in).bAmt); });
    }
    parking::emptySlot(co->c, s);
}
BENCHMARK(BM_OrderTotals100) SORD_ARGS->Iterations(50);

void BM_PendingListOfAnAccount(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co, true) : nullptr;
    // Set by the recording run as well, so the raw case also reports the program's count. 1,000 is
    // expected: 50 orders of 20 lines. Orders saved by BM_SaveOrder20 are under C0001 and don't
    // add to those of C0007.
    std::size_t listed = 0;
    // Done before the loop and so outside the measurement; only the company's statements are
    // explained.
    if (qEnvironmentVariableIsSet("VT_BENCH_PLAN"))
        rawdb::listPlans(co->c, vt::recordOnBoth(co->c, co->m, [&] { sales::orderlist::pendingLines(co->c, QStringLiteral("C0007")); }).first);
    for (auto _ : state)
        timed(state, *co, raw.get(), [&] { listed = sales::orderlist::pendingLines(co->c, QStringLiteral("C0007")).size(); });
    // The account's 1,000 order lines, each with 3 of 5 left.
    state.counters["lines"] = double(listed);
}
BENCHMARK(BM_PendingListOfAnAccount) SORD_ARGS->Iterations(20);

}  // namespace

VT_BENCHMARK_MAIN()
