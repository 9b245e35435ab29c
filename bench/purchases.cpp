// A wholesaler's delivery of 200 lines, half on new batches, saved with its batches, stock and
// posting (target under 200 ms on SQLite with synchronous=FULL, under 400 ms on PostgreSQL over
// loopback), and one Add on such a bill with its list and totals read again (target under 10 ms),
// on a company of 100,000 items, 1,000,000 batches and 1,000,000 stored lines. Argument "server":
// 0 SQLite, 1 PostgreSQL (when VANTREL_TEST_PG* names a server). Beside each, "raw": the same
// statements, with the same values, recorded from the program's own run and run again through the
// engine's C interface (sqlite3, libpq), each prepared once. Google Benchmark shows wall and CPU
// time. And the same 200-line delivery on ten batches that already hold 1,000 and 100,000 lines
// each (the second within 1.2x of the first, "over_1000_lines"), with the time its stock rows'
// locks were held ("batch_lock_ms"). The company's 20,000 purchase lines were stored after its
// statistics were taken over its sales, as a server's may be.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "company.h"
#include "core/globals.h"
#include "main.h"
#include <functional>
#include <memory>
#include "documents/purchasetotals.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "documents/batchrule.h"
#include "purchases/frmPurchase.h"
#include "core/parking.h"
#include "purchases/lines.h"
#include "purchases/save.h"
#include "posting/stock.h"
#include "purchases/totals.h"
#include "raw.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace purchases;
using Recorded = std::vector<platform::RecordedStatement>;

namespace {

constexpr int kItems = 100000, kBatches = 1000000, kLines = 1000000, kBillLines = 200, kStoredPurchases = 20000;
// Ten batches (of the first ten items) whose history a delivery meets: "W1K" holding 1,000 lines
// each, "W100K" 100,000 each.
constexpr int kHistoryBatches = 10, kWarmLines = 1000, kHotLines = 100000;
QString historyBatch(int lines) { return lines == kHotLines ? QStringLiteral("W100K") : QStringLiteral("W1K"); }

using Company = vt::OpenCompany;

// Fills a built company in a few set statements (a counting series in both engines).
void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto series = [&](int n) { return vt::countingSeries(pg, 1, n); };
    const QString text = pg ? QStringLiteral("::text") : QString();
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, PTax, Weighingscale, CurQty) "
                                        "SELECT 'I' || n.i%1, 'ITEM ' || n.i%1, 120, 80, 'ST', 'V5', 0, 0 FROM %2")
                             .arg(text, series(kItems)));
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, OpQty, CurQty) "
                                        "SELECT 'I' || (n.i %% %1 + 1)%2, 'OLD' || n.i%2, 'ITEM', (90000000 + n.i)%2, 100, 5, 5 "
                                        "FROM %3")
                             .arg(kItems)
                             .arg(text, series(kBatches))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, VDate) "
                                        "SELECT 'X' || (n.i / 50)%1, 'X', 'S', 'I' || (n.i %% %2 + 1)%1, 'OLD' || n.i%1, 1, 0, "
                                        "100, 100, '2026-01-01' FROM %3")
                             .arg(text)
                             .arg(kItems)
                             .arg(series(kLines))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    for (const int lines : {kWarmLines, kHotLines}) {
        platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, OpQty, CurQty) "
                                            "SELECT 'I' || n.i%1, ?, 'ITEM', ? || n.i%1, 100, 10000000, 0 FROM %2")
                                 .arg(text, series(kHistoryBatches)),
                          {historyBatch(lines), historyBatch(lines)});
        platform::execute(c, QStringLiteral("INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, VDate) "
                                            "SELECT 'H' || (n.i / 50)%1, 'H', 'S', 'I' || (n.i %% %2 + 1)%1, ?, 1, 0, 100, 100, "
                                            "'2026-01-01' FROM %3")
                                 .arg(text)
                                 .arg(kHistoryBatches)
                                 .arg(series(kHistoryBatches * lines))
                                 .replace(QStringLiteral("%%"), QStringLiteral("%")),
                          {historyBatch(lines)});
    }
    platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S001', 'Mehta Traders', 'S'), "
                                        "('PUR', 'Purchase A/c', ''), ('CASH', 'Cash A/c', ''), ('PD', 'Disc', ''), ('PR', 'Roff', ''), "
                                        "('PO', 'Other', ''), ('TX', 'Tax', '')"));
    platform::execute(c, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                                        "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')"));
    tx.commit();
    // The stock the company's lines leave, as a shop's company holds it.
    modTime::RecalcAllBatchStock(c);
    platform::execute(c, QStringLiteral("ANALYZE"));
    // Then the shop's purchases: 20,000 lines on stored batches, stored after the statistics were
    // taken over its sales (the planner believes the company holds no purchase line).
    {
        platform::Transaction purchases(c);
        platform::execute(c, QStringLiteral("INSERT INTO SLD (Billno, Sr, Rec_Type, ICode, BhNo, Qnty, Free, Rate, Total, VDate) "
                                            "SELECT 'Q' || (n.i / 50)%1, 'Q', 'P', 'I' || (n.i %% %2 + 1)%1, 'OLD' || n.i%1, 1, 0, "
                                            "80, 80, '2026-01-01' FROM %3")
                                 .arg(text)
                                 .arg(kItems)
                                 .arg(series(kStoredPurchases))
                                 .replace(QStringLiteral("%%"), QStringLiteral("%")));
        purchases.commit();
    }
    modTime::RecalcAllBatchStock(c);
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m,
                      QStringLiteral("INSERT INTO PMETER (PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, "
                                     "POtherAcName, TaxAcNo, TaxAcName, BARGEN) VALUES ('PD','Disc','PR','Roff','PO','Other','TX','Tax', "
                                     "'ICODE+MRP')"));
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD")).toInt() !=
        kLines + kHistoryBatches * (kWarmLines + kHotLines) + kStoredPurchases)
        throw std::runtime_error("SLD was not filled");
}

// The company of one engine, made on first use; nullptr for the server when none is configured.
Company* company(bool pg) {
    AccLib::gUserName = QStringLiteral("BENCH");
    return vt::openDocumentCompany(QStringLiteral("bench_pur"), pg, fill);
}

// One line of the delivery: even lines on a stored batch, odd ones on a batch of this round.
LineEntry deliveryLine(int i, int round) {
    LineEntry l;
    l.icode = QStringLiteral("I%1").arg((i * 37 + round * 11) % kItems + 1);
    l.iname = QStringLiteral("ITEM");
    l.qty = 10;
    l.rate = 80;
    l.total = 800;
    l.srate = 120;
    l.nrate = 84;
    l.tax = QStringLiteral("V5");
    l.mrp = i % 2 == 0 ? 100 : 1000 + round;
    l.size = l.colour = QStringLiteral("NILL");
    return l;
}

const documents::BatchContext kContext{QStringLiteral("P"), QStringLiteral("P00001"), QStringLiteral("S001"), QStringLiteral("ST")};

// One Add as the purchase screen makes it: the item and the stored batch's MRP checked, the
// inclusive tax and the line margin read, the batch found or made with the parked line in one
// transaction, then the list and the totals read again.
void addLine(platform::Connection& c, const Slot& s, LineEntry l) {
    platform::select(c, QStringLiteral("SELECT IName, SRate FROM PRODUCT WHERE Icode = ? ORDER BY IName"), {l.icode});
    platform::select(c, QStringLiteral("SELECT Mrp FROM BATCH WHERE ICode = ? AND Bhno = ?"), {l.icode, l.bhno});
    platform::select(c, QStringLiteral("SELECT OnInclusive, STax FROM TAX WHERE TaxCode = ?"), {l.tax});
    MarginInput in;
    in.qty = l.qty;
    in.rate = l.rate;
    in.srate = l.srate;
    in.lineMrp = l.mrp;
    in.taxCode = l.tax;
    in.icode = l.icode;
    in.bhno = l.bhno;
    computeLineMargin(c, in);
    {
        platform::Transaction tx(c);
        const documents::BatchResult b = documents::makeBatch(c, QStringLiteral("ICODE+MRP"), l, kContext);
        l.bhno = b.bhno;
        const int srNo = parking::nextSrNo(c, s, kPurchaseLine);
        parking::addLine(c, s, purchaseLineRow(l, QStringLiteral("P"), b.lotNo, srNo, 0));
        tx.commit();
    }
    benchmark::DoNotOptimize(parking::lines(c, s, {kPurchaseLine}, kListColumns, parking::Order::NewestFirst).size());
    benchmark::DoNotOptimize(documents::computePurchaseTotals(documents::purchaseSlotLines(c, s), {}).bamt);
}

Slot fillSlot(Company& co, int lines) {
    const Slot s{QStringLiteral("BENCH"), kNewBillSlot};
    parking::emptySlot(co.c, s);
    ++co.round;
    for (int i = 0; i < lines; ++i) {
        LineEntry l = deliveryLine(i, co.round);
        const documents::BatchResult b = documents::makeBatch(co.c, QStringLiteral("ICODE+MRP"), l, kContext);
        l.bhno = b.bhno;
        parking::addLine(co.c, s, purchaseLineRow(l, QStringLiteral("P"), b.lotNo, i + 1, 0));
    }
    return s;
}

// The delivery's lines on the history batches of one size, twenty on each.
Slot fillHistorySlot(Company& co, int history) {
    const Slot s{QStringLiteral("BENCH"), kNewBillSlot};
    parking::emptySlot(co.c, s);
    platform::Transaction tx(co.c);
    for (int i = 0; i < kBillLines; ++i) {
        LineEntry l = deliveryLine(i, 0);
        l.icode = QStringLiteral("I%1").arg(i % kHistoryBatches + 1);
        l.mrp = 100;
        l.bhno = historyBatch(history);
        parking::addLine(co.c, s, purchaseLineRow(l, QStringLiteral("P"), historyBatch(history) + QString::number(i % kHistoryBatches + 1),
                                                  i + 1, 0));
    }
    tx.commit();
    return s;
}

// How long the save held the stock rows of its batches: from their lock (the embedded engine: the
// write transaction begun) to the end of the commit, in milliseconds.
double batchLockHeld(const Recorded& statements, const platform::Connection& c) {
    const QString lock = c.dialect().rowLockSuffix();
    std::optional<std::chrono::steady_clock::time_point> from;
    for (const platform::RecordedStatement& st : statements) {
        if (!from && (lock.isEmpty() ? st.sql == c.dialect().beginWrite()
                                     : st.sql.startsWith(QLatin1String("SELECT 1 FROM BATCH ")) && st.sql.endsWith(lock)))
            from = st.finished;
        if (from && st.sql == QLatin1String("COMMIT")) return std::chrono::duration<double, std::milli>(st.finished - *from).count();
    }
    return 0;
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
    const documents::PurchaseTotals t = documents::computePurchaseTotals(documents::purchaseSlotLines(c, s), {});
    b.sAmt = t.sAmt;
    b.taxAmt = t.taxAmt;
    b.discAmt = t.discAmt;
    b.bamt = t.bamt;
    return b;
}

// The statements of `work` on both connections, run inside a transaction that is then rolled
// back, so that the raw engine finds the database as the program found it; the work's own
// transaction (a savepoint in there) becomes the raw engine's transaction again.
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

// The raw engine's connections to one company.
struct Raw {
    std::unique_ptr<rawdb::SqliteReplay> lc, lm;
    std::unique_ptr<rawdb::PostgresReplay> pc, pm;
    explicit Raw(Company& co) {
        if (co.pg) {
            pc = std::make_unique<rawdb::PostgresReplay>(co.c.settings());
            pm = std::make_unique<rawdb::PostgresReplay>(co.m.settings());
            if (qEnvironmentVariableIsSet("VT_BENCH_TRACE")) pc->startTrace();
            if (qEnvironmentVariableIsSet("VT_BENCH_PLAN_EACH_RUN")) pc->planEachRun();
            if (qEnvironmentVariableIsSet("VT_BENCH_LITERALS")) pc->valuesAsLiterals();
        } else {
            lc = std::make_unique<rawdb::SqliteReplay>(co.c.settings().file);
            lm = std::make_unique<rawdb::SqliteReplay>(co.m.settings().file);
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

void BM_SavePurchase200(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    const bool raw = state.range(1) == 1;
    std::unique_ptr<Raw> engine = raw ? std::make_unique<Raw>(*co) : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseBill b = billOf(co->c, fillSlot(*co, kBillLines));
        // Both variants time the save after the same rolled-back run of it, so that they meet the
        // same database (on a server: the same dead row versions of that run).
        const auto statements = record(*co, [&] { savePurchase(co->c, co->m, b); });
        state.ResumeTiming();
        if (raw) {
            engine->run(statements);
        } else {
            const SaveOutcome out = savePurchase(co->c, co->m, b);
            if (out.refusal != SaveRefusal::None) state.SkipWithError("refused");
        }
    }
}
BENCHMARK(BM_SavePurchase200)
    ->ArgNames({"server", "raw"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The delivery on ten batches of a history of the argument's size (lines per batch), ours and the
// raw engine's run of the same statements.
void BM_SavePurchaseOnHistory(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    const int history = state.range(1) == 1 ? kHotLines : kWarmLines;
    const bool raw = state.range(2) == 1;
    std::unique_ptr<Raw> engine = raw ? std::make_unique<Raw>(*co) : nullptr;
    static std::map<std::tuple<bool, int, bool>, double> kept;  // ms per save, by engine, history and variant
    double wall = 0, batchLocked = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseBill b = billOf(co->c, fillHistorySlot(*co, history));
        const auto statements = record(*co, [&] { savePurchase(co->c, co->m, b); });
        batchLocked += batchLockHeld(statements.first, co->c);
        // The save's slowest statements with their times (VT_BENCH_LIST), to see where it spends them.
        if (n == 0 && qEnvironmentVariableIsSet("VT_BENCH_LIST"))
            for (const platform::RecordedStatement& st : statements.first)
                if (const double ms = std::chrono::duration<double, std::milli>(st.finished - st.started).count(); ms >= 1)
                    std::fprintf(stderr, "%7.2f ms  %s\n", ms, qPrintable(st.sql.left(200)));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        if (raw) {
            engine->run(statements);
        } else {
            const SaveOutcome out = savePurchase(co->c, co->m, b);
            if (out.refusal != SaveRefusal::None) state.SkipWithError("refused");
        }
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    if (n == 0) return;
    kept[{co->pg, history, raw}] = wall / n;
    if (!raw) state.counters["batch_lock_ms"] = batchLocked / n;
    if (history == kHotLines && kept.count({co->pg, kWarmLines, raw}))
        state.counters["over_1000_lines"] = kept[{co->pg, history, raw}] / kept[{co->pg, kWarmLines, raw}];
    if (raw && kept.count({co->pg, history, false})) state.counters["ours_over_raw"] = kept[{co->pg, history, false}] / (wall / n);
}
BENCHMARK(BM_SavePurchaseOnHistory)
    ->ArgNames({"server", "lines_100000", "raw"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->Args({0, 1, 1})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One more Add on a 200-line bill, half of them on new batches.
void BM_AddOn200LineBill(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    const bool raw = state.range(1) == 1;
    std::unique_ptr<Raw> engine = raw ? std::make_unique<Raw>(*co) : nullptr;
    const Slot s = fillSlot(*co, kBillLines);
    int n = kBillLines;
    for (auto _ : state) {
        const LineEntry l = deliveryLine(++n, co->round);
        state.PauseTiming();
        const auto statements = record(*co, [&] { addLine(co->c, s, l); });  // as for the save
        state.ResumeTiming();
        if (raw) engine->run(statements);
        else addLine(co->c, s, l);
        state.PauseTiming();
        parking::removeLine(co->c, s, parking::bySrNo(kPurchaseLine, parking::nextSrNo(co->c, s, kPurchaseLine) - 1));
        state.ResumeTiming();
    }
    parking::emptySlot(co->c, s);
}
BENCHMARK(BM_AddOn200LineBill)
    ->ArgNames({"server", "raw"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The same Add through the purchase screen itself, on the embedded company: the item, the
// checks, the batch and the parked line, then the line list of 201 rows and the totals shown.
void BM_FormAddOn200LineBill(benchmark::State& state) {
    Company* co = company(false);
    AccLib::gConn.setSettings(co->c.settings());
    AccLib::gConn.open();
    AccLib::gMasterConn.setSettings(co->m.settings());
    AccLib::gMasterConn.open();
    static platform::DialogScript dialogs;
    platform::setDialogScript(&dialogs);
    AccLib::gComputerName = QStringLiteral("BENCHFORM");
    frmPurchase* f = platform::showForm<frmPurchase>();
    f->cmdNew_Click();
    f->txtAcNo->setText(QStringLiteral("S001"));
    const Slot s{AccLib::gComputerName, kNewBillSlot};
    parking::emptySlot(co->c, s);
    ++co->round;
    for (int i = 0; i < kBillLines; ++i) {
        LineEntry l = deliveryLine(i, co->round);
        const documents::BatchResult b = documents::makeBatch(co->c, QStringLiteral("ICODE+MRP"), l, kContext);
        l.bhno = b.bhno;
        parking::addLine(co->c, s, purchaseLineRow(l, QStringLiteral("P"), b.lotNo, i + 1, 0));
    }
    f->LoadLines();
    int n = kBillLines;
    for (auto _ : state) {
        state.PauseTiming();
        const LineEntry l = deliveryLine(++n, co->round);
        f->txtICode->setText(l.icode);
        f->txtIName->setText(QStringLiteral("ITEM ") + l.icode.mid(1));
        f->txtQty->setText(QStringLiteral("10"));
        f->txtRate->setText(QStringLiteral("80"));
        f->txtSRate->setText(QStringLiteral("120"));
        f->txtMRP->setText(QString::number(l.mrp));
        f->txtTax->setEditText(QStringLiteral("V5"));
        state.ResumeTiming();
        f->cmdAdd_Click();
        state.PauseTiming();
        if (f->lv1->count() != kBillLines + 1) state.SkipWithError("the line was not added");
        parking::removeLine(co->c, s, parking::bySrNo(kPurchaseLine, parking::nextSrNo(co->c, s, kPurchaseLine) - 1));
        state.ResumeTiming();
    }
    parking::emptySlot(co->c, s);
    f->LoadLines();
    f->close();
    platform::setDialogScript(nullptr);
}
BENCHMARK(BM_FormAddOn200LineBill)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

VT_BENCHMARK_MAIN()
