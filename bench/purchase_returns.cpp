// Purchase returns at counter scale: a company of 100,000 items, 1,000,000 batches, 1,000,000
// stored lines, 100,000 purchase bills and 100,000 return vouchers. Timed: a 50-line voucher
// saved with its stock and posting (target under 40 ms on SQLite with synchronous=FULL, 80 ms on
// PostgreSQL over loopback); a 200-line purchase bill with 50 return lines saved (200 ms, 400 ms);
// one Add on a 100-line voucher with its list and totals (10 ms); one keystroke of the filter of
// a 200-line bill's lines (5 ms); the first page of the voucher list (20 ms). Argument "server":
// 0 SQLite, 1 PostgreSQL (when VANTREL_TEST_PG* names a server). Beside each, "raw": the same
// statements with the same values, recorded from the program's own run and run again through the
// engine's C interface (sqlite3, libpq).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <stdexcept>

#include "company.h"
#include "core/globals.h"
#include "core/linelist.h"
#include "core/parking.h"
#include "main.h"
#include "documents/purchasetotals.h"
#include "platform/db.h"
#include "documents/batchrule.h"
#include "purchases/inbillreturn.h"
#include "purchases/lines.h"
#include "purchases/purreturn.h"
#include "purchases/save.h"
#include "purchases/totals.h"
#include "listshow.h"
#include "raw.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace purchases;
using Recorded = std::vector<platform::RecordedStatement>;

namespace {

constexpr int kItems = 100000, kBatches = 1000000, kLines = 1000000, kBills = 100000, kVouchers = 100000;

using Company = vt::OpenCompany;

void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto series = [&](int n) { return vt::countingSeries(pg, 1, n); };
    const QString text = pg ? QStringLiteral("::text") : QString();
    auto numbered = [&](const char* letter, const QString& e) { return vt::paddedCode(pg, QLatin1String(letter), e, 5); };
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, PTax, Weighingscale, CurQty) "
                                        "SELECT 'I' || n.i%1, 'ITEM ' || n.i%1, 120, 80, 'ST', 'V5', 0, 0 FROM %2")
                             .arg(text, series(kItems)));
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, PRate, OpQty, CurQty, BillNo) "
                                        "SELECT 'I' || (n.i %% %1 + 1)%2, 'OLD' || n.i%2, 'ITEM', (90000000 + n.i)%2, 100, 80, "
                                        "1000, 1000, 'Q00001' FROM %3")
                             .arg(kItems)
                             .arg(text, series(kBatches))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO SLD (Billno, Sr, Rec_Type, AcNo, SRNO, ICode, IName, BhNo, LotNo, Qnty, "
                                        "Free, Rate, Total, Disc, Tax, STYLE, VDate) SELECT %1, 'Q', 'P', 'S001', "
                                        "n.i %% 200 + 1, 'I' || (n.i %% %2 + 1)%3, 'ITEM ' || n.i%3, 'OLD' || n.i%3, "
                                        "(90000000 + n.i)%3, 1, 0, 80, 80, 0, 'V5', 'ST' || (n.i %% 50)%3, '2026-01-01' FROM %4")
                             .arg(numbered("Q", QStringLiteral("n.i / 200 + 1")))
                             .arg(kItems)
                             .arg(text, series(kLines))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO PUR (Billno, Sr, AcNo, AcName, BAmt, DiscRate, VDate) "
                                        "SELECT %1, 'Q', 'S001', 'Mehta Traders', 1000, 5, '2026-01-01' FROM %2")
                             .arg(numbered("Q", QStringLiteral("n.i")), series(kBills - 1)));
    platform::execute(c, QStringLiteral("INSERT INTO PURR (BillNo, Sr, AcNo, AcName, RefNo, SAmt, Other, BAmt, Pamt_Type, "
                                        "VDate) SELECT %1, 'V', 'S001', 'Mehta Traders', 'Q00001', 100, 0, 100, "
                                        "'Credit', '2026-01-01' FROM %2")
                             .arg(numbered("V", QStringLiteral("n.i")), series(kVouchers - 1)));
    platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S001', 'Mehta Traders', 'S'), "
                                        "('PUR', 'Purchase A/c', ''), ('CASH', 'Cash A/c', ''), ('PD', 'Disc', ''), "
                                        "('PR', 'Roff', ''), ('PO', 'Other', ''), ('TX', 'Tax', '')"));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                                        "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')"));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m,
                      QStringLiteral("INSERT INTO PMETER (PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, "
                                     "POtherAcName, TaxAcNo, TaxAcName, BARGEN) VALUES ('PD','Disc','PR','Roff','PO','Other',"
                                     "'TX','Tax', 'ICODE+MRP')"));
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD")).toInt() != kLines)
        throw std::runtime_error("SLD was not filled");
}

// The company of one engine, made on first use; nullptr for the server when none is configured.
Company* company(bool pg) {
    AccLib::gUserName = QStringLiteral("BENCH");
    return vt::openDocumentCompany(QStringLiteral("bench_purr"), pg, fill);
}

// A line of a return on a stored batch of a stored item.
ReturnLine returnLine(int i, int round) {
    const int k = (i * 7919 + round * 104729) % kBatches + 1;
    ReturnLine l;
    l.icode = QStringLiteral("I%1").arg(k % kItems + 1);
    l.iname = QStringLiteral("ITEM");
    l.bhno = QStringLiteral("OLD%1").arg(k);
    l.qty = 1;
    l.rate = 80;
    l.disc = 5;
    l.tax = QStringLiteral("V5");
    return l;
}

VoucherEntry entryOf(const Slot& s) {
    VoucherEntry v;
    v.slot = s;
    v.acNo = QStringLiteral("S001");
    v.acName = QStringLiteral("Mehta Traders");
    v.entering = true;
    v.negative = 1;
    return v;
}

Slot fillVoucher(Company& co, int lines) {
    const Slot s{QStringLiteral("BENCH"), kNewReturnSlot};
    parking::emptySlot(co.c, s);
    ++co.round;
    for (int i = 0; i < lines; ++i)
        if (addReturnLine(co.c, entryOf(s), returnLine(i, co.round)).check != ReturnAddCheck::Ok)
            throw std::runtime_error("a return line was refused");
    return s;
}

ReturnVoucher voucherOf(const Slot& s) {
    ReturnVoucher v;
    v.slot = s;
    v.shownNo = QStringLiteral("R00001");
    v.vdate = v.refDate = QStringLiteral("2026-03-05");
    v.refNo = QStringLiteral("Q00001");
    v.acNo = QStringLiteral("S001");
    v.acName = QStringLiteral("Mehta Traders");
    v.discRate = 5;
    v.negative = 1;
    return v;
}

// The Add as the voucher screen makes it: the line, then the list and the totals again.
void addOne(platform::Connection& c, const Slot& s, const ReturnLine& l) {
    addReturnLine(c, entryOf(s), l);
    benchmark::DoNotOptimize(linelist::lineTexts(c, s, linelist::voucherReturnList()).size());
    benchmark::DoNotOptimize(voucherTotals(c, s, 5).bamt);
}

const documents::BatchContext kContext{QStringLiteral("P"), QStringLiteral("P00001"), QStringLiteral("S001"), QStringLiteral("ST")};

// A delivery of 200 lines, half on new batches, with 50 return lines on stored batches.
Slot fillBill(Company& co) {
    const Slot s{QStringLiteral("BENCH"), kNewBillSlot};
    parking::emptySlot(co.c, s);
    ++co.round;
    for (int i = 0; i < 200; ++i) {
        LineEntry l;
        l.icode = QStringLiteral("I%1").arg((i * 37 + co.round * 11) % kItems + 1);
        l.iname = QStringLiteral("ITEM");
        l.qty = 10;
        l.rate = 80;
        l.total = 800;
        l.srate = 120;
        l.nrate = 84;
        l.tax = QStringLiteral("V5");
        l.mrp = i % 2 == 0 ? 100 : 1000 + co.round;
        l.size = l.colour = QStringLiteral("NILL");
        const documents::BatchResult b = documents::makeBatch(co.c, QStringLiteral("ICODE+MRP"), l, kContext);
        l.bhno = b.bhno;
        parking::addLine(co.c, s, purchaseLineRow(l, QStringLiteral("P"), b.lotNo, i + 1, 0));
    }
    BillReturnContext ctx;
    ctx.slot = s;
    ctx.billNo = QStringLiteral("P00001");
    ctx.series = QStringLiteral("P");
    ctx.acNo = QStringLiteral("S001");
    ctx.acName = QStringLiteral("Mehta Traders");
    ctx.negative = 1;
    for (int i = 0; i < 50; ++i) {
        const ReturnLine r = returnLine(i, co.round);
        BillReturnLine l;
        l.icode = r.icode;
        l.iname = r.iname;
        l.bhno = r.bhno;
        l.tax = r.tax;
        l.qty = 1;
        l.rate = 80;
        l.mrp = 100;
        if (addBillReturnLine(co.c, ctx, l).check != BillReturnCheck::Ok) throw std::runtime_error("a return was refused");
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
    b.negative = 1;
    documents::PurchaseTotalsOptions o;
    o.debitNote = billReturnTotals(c, s, 0).net;
    b.debitNote = o.debitNote;
    const documents::PurchaseTotals t = documents::computePurchaseTotals(documents::purchaseSlotLines(c, s), o);
    b.sAmt = t.sAmt;
    b.taxAmt = t.taxAmt;
    b.discAmt = t.discAmt;
    b.bamt = t.bamt;
    return b;
}

// The statements of `work` on both connections, inside a transaction then rolled back, so that
// the raw engine meets the database as the program met it.
std::pair<Recorded, Recorded> record(Company& co, const std::function<void()>& work) {
    Recorded cs, ms;
    {
        platform::Transaction outer(co.c);
        platform::recordStatements(co.c, &cs);
        platform::recordStatements(co.m, &ms);
        work();
        platform::recordStatements(co.c, nullptr);
        platform::recordStatements(co.m, nullptr);
    }
    for (auto& s : cs) {
        if (s.sql == QLatin1String("SAVEPOINT vsp1")) s.sql = co.c.dialect().beginWrite();
        else if (s.sql == QLatin1String("RELEASE SAVEPOINT vsp1")) s.sql = QStringLiteral("COMMIT");
    }
    return {std::move(cs), std::move(ms)};
}

struct Raw {
    std::unique_ptr<rawdb::SqliteReplay> lc, lm;
    std::unique_ptr<rawdb::PostgresReplay> pc, pm;
    // `readValues`: the replay reads every value of the rows it reads, as a list that shows them must.
    explicit Raw(Company& co, bool readValues = false) {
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
    void run(const std::pair<Recorded, Recorded>& r) {
        if (pc) {
            pc->run(r.first);
            pm->run(r.second);
        } else {
            lc->run(r.first);
            lm->run(r.second);
        }
    }
};

// Runs `work` timed, or the raw engine's replay of its statements.
template <class Work>
void timed(benchmark::State& state, Company& co, Raw* raw, Work work) {
    state.PauseTiming();
    const auto statements = record(co, [&] { work(); });
    state.ResumeTiming();
    if (raw) raw->run(statements);
    else work();
}

#define PURR_ARGS ->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)

void BM_SaveReturn50(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co) : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        ReturnVoucher v = voucherOf(fillVoucher(*co, 50));
        state.ResumeTiming();
        timed(state, *co, raw.get(), [&] {
            if (saveReturn(co->c, co->m, v).refusal != ReturnRefusal::None) state.SkipWithError("refused");
        });
    }
}
BENCHMARK(BM_SaveReturn50) PURR_ARGS->Iterations(10);

void BM_SaveBill200With50Returns(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co) : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseBill b = billOf(co->c, fillBill(*co));
        state.ResumeTiming();
        timed(state, *co, raw.get(), [&] {
            if (savePurchase(co->c, co->m, b).refusal != SaveRefusal::None) state.SkipWithError("refused");
        });
    }
}
BENCHMARK(BM_SaveBill200With50Returns) PURR_ARGS->Iterations(5);

void BM_AddOn100LineVoucher(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co) : nullptr;
    const Slot s = fillVoucher(*co, 100);
    int n = 100;
    for (auto _ : state) {
        const ReturnLine l = returnLine(++n, co->round);
        timed(state, *co, raw.get(), [&] { addOne(co->c, s, l); });
        state.PauseTiming();
        removeReturnLine(co->c, s, parking::nextSrNo(co->c, s, kReturnLine) - 1);
        state.ResumeTiming();
    }
    parking::emptySlot(co->c, s);
}
BENCHMARK(BM_AddOn100LineVoucher) PURR_ARGS->Iterations(50);

// The bill's lines read into the lines the list shows; the raw engine reads every value of them
// besides stepping its rows.
void BM_GetFilterKeystroke(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co, true) : nullptr;
    for (auto _ : state)
        timed(state, *co, raw.get(), [&] {
            benchmark::DoNotOptimize(
                purchaseLinesOf(co->c, QStringLiteral("Q02500"), QStringLiteral("S001"), QStringLiteral("ST1")).size());
        });
}
BENCHMARK(BM_GetFilterKeystroke) PURR_ARGS->Iterations(50);

// The page read and shown in the list (a screen of its rows written); the raw engine reads every
// value of the page besides stepping its rows.
void BM_VoucherListFirstPage(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<Raw> raw = state.range(1) == 1 ? std::make_unique<Raw>(*co, true) : nullptr;
    for (auto _ : state)
        timed(state, *co, raw.get(), [&] { benchmark::DoNotOptimize(vt::showInList(voucherPage(co->c).rows)); });
}
BENCHMARK(BM_VoucherListFirstPage) PURR_ARGS->Iterations(50);

}  // namespace

VT_BENCHMARK_MAIN()
