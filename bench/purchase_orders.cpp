// Purchase orders and the reorder list at counter scale: a company of 100,000 items (20,000 below
// their minimum), 1,000,000 batches and 1,000,000 stored order lines under 5,000 orders. Timed: a
// 200-line order saved (target under 120 ms on SQLite with synchronous=FULL, 250 ms on PostgreSQL
// over loopback); one Add on a 200-line order with its list and totals (10 ms); "&Show" under
// "Min Level" (300 ms); a 5,000-row reorder list saved (200 ms, 400 ms). Argument "server": 0
// SQLite, 1 PostgreSQL (when VANTREL_TEST_PG* names a server). Beside each, "raw": the same
// statements with the same values, recorded from the program's own run and run again through the
// engine's C interface (sqlite3, libpq).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "company.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/purchasetotals.h"
#include "main.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "purchases/order.h"
#include "purchases/reorder.h"
#include "raw.h"
#include "support/fixture.h"

using namespace purchases;
using vt::Recorded;

namespace {

// The figures depend on each other: kItems / kBelow = 5 is the step between low items in fill(),
// and kLines / kOrders = 200 is the divisor written out in the order numbers there.
constexpr int kItems = 100000, kBelow = 20000, kBatches = 1000000, kLines = 1000000, kOrders = 5000;

using Company = vt::OpenCompany;

void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    // Counting starts at 1 here, so items run from I1 to I100000 without leading zeros.
    auto series = [&](int n) { return vt::countingSeries(pg, 1, n); };
    const QString text = pg ? QStringLiteral("::text") : QString();
    auto numbered = [&](const char* letter, const QString& e) { return vt::paddedCode(pg, QLatin1String(letter), e, 5); };
    platform::Transaction tx(c);
    // Every fifth item below its minimum of 10.
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, PTax, Weighingscale, MinQty, "
                                        "MaxQty, CurQty) SELECT 'I' || n.i%1, 'ITEM ' || n.i%1, 120, 80, 'ST', 'V5', 0, 10, 50, "
                                        "CASE WHEN n.i %% %2 = 0 THEN 3 ELSE 20 END FROM %3")
                             .arg(text)
                             .arg(kItems / kBelow)
                             .arg(series(kItems))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // arg() has no escape for a percent sign, so the remainder operator is written doubled and the
    // final replace() halves it. n.i = 1 gives item I2, batch OLD1 and lot 90000001; lineOf()
    // repeats this pairing and must follow any change to it.
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty, BillNo) "
                                        "SELECT 'I' || (n.i %% %1 + 1)%2, 'OLD' || n.i%2, 'ITEM', (90000000 + n.i)%2, 100, 80, "
                                        "1000, 1000, 'Q00001' FROM %3")
                             .arg(kItems)
                             .arg(text, series(kBatches))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO RSLD (BillNo, SR, Rec_Type, AcNo, SrNo, ICode, IName, BhNo, Qnty, Free, "
                                        "Rate, Total, VDate) SELECT %1, 'Q', 'P', 'S001', (n.i %% 200 + 1)%2, "
                                        "'I' || (n.i %% %3 + 1)%2, 'ITEM', 'OLD' || n.i%2, 1, 0, 80, 80, '2026-01-01' FROM %4")
                             .arg(numbered("Q", QStringLiteral("n.i / 200 + 1")), text)
                             .arg(kItems)
                             .arg(series(kLines))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // Both values go in with a single arg() call, so the padding expression inserted for the first
    // is not searched for the second place holder.
    platform::execute(c, QStringLiteral("INSERT INTO PORD (Billno, Sr, AcNo, AcName, BAmt, VDate, PBillNo) "
                                        "SELECT %1, 'Q', 'S001', 'Mehta Traders', 16000, '2026-01-01', 'R' FROM %2")
                             .arg(numbered("Q", QStringLiteral("n.i")), series(kOrders)));
    platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S001', 'Mehta Traders', 'S')"));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                                        "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    (void)m;
    // Stops before anything is timed if the counting series came out short on either engine, as
    // the figures would then describe a smaller company.
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM RSLD")).toInt() != kLines)
        throw std::runtime_error("RSLD was not filled");
}

// May return null for PostgreSQL; the cases test for that and report the missing server instead of
// running.
Company* company(bool pg) {
    AccLib::gUserName = QStringLiteral("BENCH");
    return vt::openDocumentCompany(QStringLiteral("bench_pord"), pg, fill);
}

platform::Row lineOf(int i, int round) {
    // k lies between 1 and kBatches, so the line always names a batch from fill(): i = 1 in round
    // 1 gives k = 112649, item I12650 and batch OLD112649. Within a round, 7919 shares no factor
    // with kBatches, so lines do not repeat a batch. The products are plain int, which keeps round
    // below about 20,000.
    const int k = (i * 7919 + round * 104729) % kBatches + 1;
    return platform::Row{{"Rec_Type", kOrderLine},       {"ICode", QStringLiteral("I%1").arg(k % kItems + 1)},
                         {"IName", QStringLiteral("ITEM")}, {"BhNo", QStringLiteral("OLD%1").arg(k)},
                         {"Qnty", 10.0},                 {"Free", 0.0},
                         {"Rate", 80.0},                 {"Total", 800.0},
                         {"Mrp", 100.0},                 {"Tax", QStringLiteral("V5")},
                         {"STKIN", 10.0},                {"NETPAMT", 800.0}};
}

// Emptying first clears whatever an earlier case left under this counter. The round advances once
// per order, before the lines, so one order shares a round and the next moves to other batches.
Slot fillOrder(Company& co, int lines) {
    const Slot s{QStringLiteral("BENCH"), kNewOrderSlot};
    parking::emptySlot(co.c, s);
    ++co.round;
    for (int i = 0; i < lines; ++i) parking::addLine(co.c, s, lineOf(i, co.round));
    return s;
}

PurchaseOrder orderOf(const Slot& s) {
    PurchaseOrder o;
    o.slot = s;
    o.series = QStringLiteral("P");
    o.vdate = o.pdate = QStringLiteral("2026-03-05");
    o.acNo = QStringLiteral("S001");
    o.acName = QStringLiteral("Mehta Traders");
    o.refNo = QStringLiteral("REF");
    // Fixed for an order of 200 lines at 800 each from lineOf(); another line count or price needs
    // another amount here.
    o.sAmt = o.bamt = 160000;
    return o;
}

// The list the order screen shows after an Add: every line, newest first, and the totals.
const QStringList kListColumns = {"SRNO", "ICode", "IName", "BhNo", "Qnty", "Free", "Rate", "Total", "Disc", "Tax", "Mrp",
                                  "NetSRate", "SSize", "Colour", "STYLE", "COMPANY", "FIT", "LotNo", "NETPRATE", "NETPAMT", "ID"};
// The slot is read twice after the insert, once with the columns of the list and once for the
// totals, so the cost grows with the lines already parked and not just with the one added.
void addOne(platform::Connection& c, const Slot& s, const platform::Row& l) {
    parking::addLine(c, s, l);
    benchmark::DoNotOptimize(parking::lines(c, s, {kOrderLine}, kListColumns, parking::Order::NewestFirst).size());
    benchmark::DoNotOptimize(documents::computePurchaseTotals(documents::purchaseSlotLines(c, s), {}).bamt);
}

// The order of the names is the order of the ranges: range(0) picks the engine and range(1) the
// raw run. Starting with an arrow, the macro must directly follow a BENCHMARK(...) registration.
#define PORD_ARGS ->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)

void BM_SaveOrder200(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<vt::RawCompany> raw = state.range(1) == 1 ? std::make_unique<vt::RawCompany>(*co) : nullptr;
    for (auto _ : state) {
        // Parking 200 lines one by one is kept off the clock. It is repeated in every pass, so
        // each save starts from a freshly filled slot.
        state.PauseTiming();
        PurchaseOrder o = orderOf(fillOrder(*co, 200));
        state.ResumeTiming();
        vt::timedOrRaw(state, *co, raw.get(), [&] {
            if (!saveOrder(co->c, co->m, o).saved()) state.SkipWithError("refused");
        });
    }
}
BENCHMARK(BM_SaveOrder200) PORD_ARGS->Iterations(10);

void BM_AddOn200LineOrder(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<vt::RawCompany> raw = state.range(1) == 1 ? std::make_unique<vt::RawCompany>(*co) : nullptr;
    const Slot s = fillOrder(*co, 200);
    // The order took indexes 0 to 199, and the first Add uses 201 in the same round, so an added
    // line never repeats a parked batch.
    int n = 200;
    for (auto _ : state) {
        const platform::Row l = lineOf(++n, co->round);
        vt::timedOrRaw(state, *co, raw.get(), [&] { addOne(co->c, s, l); });
        state.PauseTiming();
        // The number before the next free one is that of the line just added. Removing it off the
        // clock brings the order back to 200 lines; otherwise the fiftieth Add would work on 249.
        parking::removeLine(co->c, s, parking::bySrNo(kOrderLine, parking::nextSrNo(co->c, s, kOrderLine) - 1));
        state.ResumeTiming();
    }
    parking::emptySlot(co->c, s);
}
BENCHMARK(BM_AddOn200LineOrder) PORD_ARGS->Iterations(50);

// The items below their minimum level, as the grid lists them; the raw engine reads every value.
void BM_ShowMinLevel(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<vt::RawCompany> raw = state.range(1) == 1 ? std::make_unique<vt::RawCompany>(*co, true) : nullptr;
    for (auto _ : state)
        vt::timedOrRaw(state, *co, raw.get(), [&] {
            // The expected count follows from fill(), which gives every fifth item a stock of 3
            // against a minimum of 10. A case that changed those stocks in the same company would
            // make this check fail.
            if (loadStockLevels(co->c, ReorderLevel::Min).size() != size_t(kBelow)) state.SkipWithError("wrong list");
        });
}
BENCHMARK(BM_ShowMinLevel) PORD_ARGS->Iterations(10);

void BM_SaveReorder5000(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<vt::RawCompany> raw = state.range(1) == 1 ? std::make_unique<vt::RawCompany>(*co) : nullptr;
    std::vector<ReorderRow> rows = loadStockLevels(co->c, ReorderLevel::Min);
    // Cuts the 20,000 low items to 5,000 before the values are worked out. resize() would pad a
    // shorter list with blank rows, so kBelow must not fall under 5,000.
    rows.resize(5000);
    recalcValues(rows);
    for (auto _ : state) {
        ReorderList l;
        l.acNo = QStringLiteral("S001");
        l.acName = QStringLiteral("Mehta Traders");
        l.vdate = l.ddate = QStringLiteral("2026-03-05");
        // The rows are copied, so every pass saves the same 5,000 whatever the previous save did
        // with its own list.
        l.rows = rows;
        vt::timedOrRaw(state, *co, raw.get(), [&] {
            // An empty number is how a list that was not saved shows itself here.
            if (saveReorderList(co->c, co->m, l).number.isEmpty()) state.SkipWithError("not saved");
        });
    }
}
// The count is fixed because nothing removes the saved lists between passes; a count chosen by the
// library would let the tables grow by a varying amount.
BENCHMARK(BM_SaveReorder5000) PORD_ARGS->Iterations(10);

}  // namespace

VT_BENCHMARK_MAIN()
