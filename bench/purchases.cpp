// A wholesaler's delivery of 200 lines, half on new batches, saved with its batches, stock and
// posting, and one Add on such a bill with its list and totals refreshed, on a company of 100,000
// items, 1,000,000 batches and 1,000,000 stored lines (SQLite, synchronous=FULL). Beside each:
// the raw engine's figure for the same rows written by plain statements.
#include <benchmark/benchmark.h>

#include <QString>
#include <stdexcept>

#include "core/globals.h"
#include "platform/db.h"
#include "purchases/batchrule.h"
#include "purchases/parked.h"
#include "purchases/save.h"
#include "purchases/totals.h"
#include "support/fixture.h"

using namespace purchases;

namespace {

constexpr int kItems = 100000, kBatches = 1000000, kLines = 1000000, kBillLines = 200;
int gRound = 0;

platform::Connection& company() {
    platform::Connection& c = AccLib::gConn;
    if (!vt::openBenchCompanyOnce()) return c;
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, PTax, Weighingscale, CurQty) "
        "SELECT 'I' || i, 'ITEM ' || i, 120, 80, 'ST', 'V5', 0, 0 FROM n"), {kItems});
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO BATCH (ICode, Bhno, LotNo, Mrp, OpQty, CurQty) "
        "SELECT 'I' || (i % ?), 'OLD' || i, CAST(90000000 + i AS TEXT), 100, 5, 5 FROM n"), {kBatches, kItems});
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, VDate) "
        "SELECT 'X' || (i / 50), 'X', 'S', 'I' || (i % ?), 'OLD' || i, 1, 0, 100, 100, '2026-01-01' FROM n"),
        {kLines, kItems});
    platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S001', 'Mehta Traders', 'S'), "
                                        "('PUR', 'Purchase A/c', ''), ('CASH', 'Cash A/c', '')"));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                                        "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(AccLib::gMasterConn,
                      QStringLiteral("INSERT INTO PMETER (PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, "
                                     "POtherAcName, TaxAcNo, TaxAcName) VALUES ('PD','Disc','PR','Roff','PO','Other','TX','Tax')"));
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD")).toInt() != kLines)
        throw std::runtime_error("SLD was not filled");
    return c;
}

// One line of the delivery: even lines on a stored batch, odd ones on a batch of this round.
LineEntry deliveryLine(int i) {
    LineEntry l;
    l.icode = QStringLiteral("I%1").arg((i * 37 + gRound * 11) % kItems + 1);
    l.iname = QStringLiteral("ITEM");
    l.qty = 10;
    l.rate = 80;
    l.total = 800;
    l.srate = 120;
    l.nrate = 84;
    l.tax = QStringLiteral("V5");
    l.mrp = i % 2 == 0 ? 100 : 1000 + gRound;
    l.size = l.colour = QStringLiteral("NILL");
    return l;
}

Slot fillSlot(platform::Connection& c, int lines) {
    const Slot s{QStringLiteral("BENCH"), kNewBillSlot};
    clearSlot(c, s);
    ++gRound;
    for (int i = 0; i < lines; ++i) {
        LineEntry l = deliveryLine(i);
        const BatchResult b = makeBatch(c, QStringLiteral("ICODE+MRP"), l,
                                        {QStringLiteral("P"), QStringLiteral("P00001"), QStringLiteral("S001"), {}});
        l.bhno = b.bhno;
        parkLine(c, s, purchaseLineRow(l, QStringLiteral("P"), b.lotNo, i + 1, 0));
    }
    return s;
}

PurchaseBill billOf(platform::Connection& c, const Slot& s) {
    PurchaseBill b;
    b.slot = s;
    b.series = QStringLiteral("P");
    b.shownNo = QStringLiteral("P00001");
    b.vdate = b.pdate = QStringLiteral("2026-03-05");
    b.acNo = QStringLiteral("S001");
    b.acName = QStringLiteral("Mehta Traders");
    b.pBillNo = QStringLiteral("INV");
    const BillTotals t = computeBillTotals(slotTotalsLines(c, s), {});
    b.sAmt = t.sAmt;
    b.taxAmt = t.taxAmt;
    b.discAmt = t.discAmt;
    b.bamt = t.bamt;
    return b;
}

void BM_SavePurchase200(benchmark::State& state) {
    platform::Connection& c = company();
    for (auto _ : state) {
        state.PauseTiming();
        const PurchaseBill b = billOf(c, fillSlot(c, kBillLines));
        state.ResumeTiming();
        const SaveOutcome out = savePurchase(c, AccLib::gMasterConn, b);
        if (out.refusal != SaveRefusal::None) state.SkipWithError("refused");
    }
}
BENCHMARK(BM_SavePurchase200)->Unit(benchmark::kMillisecond)->Iterations(5);

// The raw engine: the same 200 lines and one header written by plain statements in one transaction.
void BM_RawSave200(benchmark::State& state) {
    platform::Connection& c = company();
    int round = 0;
    for (auto _ : state) {
        ++round;
        platform::Transaction tx(c);
        platform::execute(c, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty, Rate, Total) "
            "SELECT ?, 'R', 'P', 'I' || i, 'RAW' || i, 10, 80, 800 FROM n"), {QStringLiteral("RAW%1").arg(round)});
        platform::execute(c, QStringLiteral("INSERT INTO PUR (Sr, Billno, BAmt) VALUES ('R', ?, 1)"),
                          {QStringLiteral("RAW%1").arg(round)});
        tx.commit();
    }
}
BENCHMARK(BM_RawSave200)->Unit(benchmark::kMillisecond)->Iterations(5);

// One more Add on a 200-line bill: the batch, the parked line, the list and the totals.
void BM_AddOn200LineBill(benchmark::State& state) {
    platform::Connection& c = company();
    const Slot s = fillSlot(c, kBillLines);
    int n = kBillLines;
    for (auto _ : state) {
        LineEntry l = deliveryLine(++n);
        platform::Transaction tx(c);
        const BatchResult b = makeBatch(c, QStringLiteral("ICODE+MRP"), l,
                                        {QStringLiteral("P"), QStringLiteral("P00001"), QStringLiteral("S001"), {}});
        l.bhno = b.bhno;
        parkLine(c, s, purchaseLineRow(l, QStringLiteral("P"), b.lotNo, nextLineSrNo(c, s), 0));
        tx.commit();
        benchmark::DoNotOptimize(parkedLines(c, s).size());
        benchmark::DoNotOptimize(computeBillTotals(slotTotalsLines(c, s), {}).bamt);
        state.PauseTiming();
        removeParkedLine(c, s, n);
        state.ResumeTiming();
    }
    clearSlot(c, s);
}
BENCHMARK(BM_AddOn200LineBill)->Unit(benchmark::kMillisecond)->Iterations(50);

// The raw engine: one line inserted and the 200 lines read back.
void BM_RawAdd(benchmark::State& state) {
    platform::Connection& c = company();
    for (auto _ : state) {
        platform::Transaction tx(c);
        platform::execute(c, QStringLiteral("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, SRNO) VALUES ('RAW', 'PN', 'P', 'I1', 1)"));
        tx.commit();
        benchmark::DoNotOptimize(platform::select(c, QStringLiteral("SELECT * FROM SLDPARK WHERE COUNTERID = 'RAW'")).size());
    }
}
BENCHMARK(BM_RawAdd)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
