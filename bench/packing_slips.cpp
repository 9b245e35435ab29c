// Packing slips at counter scale: 100,000 sale bills of 10 lines each (1,000,000 stored lines)
// under 200 accounts, 200,000 lines already packed. Timed: "Select from Invoice" for an account
// with 5,000 invoice lines (target under 50 ms on SQLite, 100 ms on PostgreSQL) and a 50-line
// slip saved with its balances checked under the lock (20 ms with synchronous=FULL, 50 ms on
// PostgreSQL over loopback). Argument "server": 0 SQLite, 1 PostgreSQL (when VANTREL_TEST_PG*
// names a server). Beside each, "raw": the same statements with the same values, recorded from
// the program's own run and run again through the engine's C interface (sqlite3, libpq).
#include <benchmark/benchmark.h>

#include <QSqlRecord>
#include <memory>
#include <stdexcept>

#include "company.h"
#include "core/globals.h"
#include "core/parking.h"
#include "main.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "raw.h"
#include "sales/packingslip.h"
#include "support/fixture.h"

using vt::Recorded;

namespace {

constexpr int kBills = 100000, kLinesPerBill = 10, kAccounts = 200;

using Company = vt::OpenCompany;

void fill(platform::Connection& c, platform::Connection& m) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto series = [&](int n) { return vt::countingSeries(pg, 1, n); };
    const QString text = pg ? QStringLiteral("::text") : QString();
    const QString bill = vt::paddedCode(pg, QLatin1String("S"), QStringLiteral("n.i"), 7);
    const QString lineBill = vt::paddedCode(pg, QLatin1String("S"), QStringLiteral("((n.i - 1) / %1 + 1)").arg(kLinesPerBill), 7);
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, Mobile) SELECT 'S', %1, '2026-03-01', "
                                        "'C' || (n.i %% %2)%3, '98200' FROM %4")
                             .arg(bill)
                             .arg(kAccounts)
                             .arg(text, series(kBills))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    platform::execute(c, QStringLiteral("INSERT INTO SLD (Sr, BillNo, VDate, AcNo, ICode, IName, BhNo, Qnty, Free, Rate, Disc, "
                                        "Tax, Total, Rec_Type, PONO) SELECT 'S', %1, '2026-03-01', 'C', 'I' || (n.i %% 1000)%2, "
                                        "'ITEM', 'B1', 2, 0, 10, 0, 'V5', 20, 'S', 'PO' FROM %3")
                             .arg(lineBill, text, series(kBills * kLinesPerBill))
                             .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // Every fifth line packed once (one of its two pieces), ten lines a slip.
    platform::execute(c, QStringLiteral("INSERT INTO PSLIP (IID, SLIPNO, SLIPDATE, BILLNO, ICODE, QNTY, X, Y, Z) "
                                        "SELECT n.i * 5, n.i / 10 + 1, '2026-03-02', 'S', 'I', 1, '30', '20', '5' FROM %1")
                             .arg(series(kBills * kLinesPerBill / 5)));
    platform::execute(c, QStringLiteral("INSERT INTO DOCNUMBERS (KIND, BILLNO) SELECT DISTINCT 'PSLIP', SLIPNO%1 FROM PSLIP")
                             .arg(pg ? QStringLiteral("::text") : QString()));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
    (void)m;
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD")).toInt() != kBills * kLinesPerBill)
        throw std::runtime_error("SLD was not filled");
}

Company* company(bool pg) {
    AccLib::gUserName = QStringLiteral("BENCH");
    return vt::openDocumentCompany(QStringLiteral("bench_pslip"), pg, fill);
}

sales::SlipHeader header(const QString& acNo) {
    sales::SlipHeader h;
    h.slipDate = QStringLiteral("05/03/2026");
    h.acNo = acNo;
    h.acName = QStringLiteral("ACCOUNT");
    h.x = QStringLiteral("30");
    h.y = QStringLiteral("20");
    h.z = QStringLiteral("5");
    h.weight = QStringLiteral("2");
    h.airway = QStringLiteral("AWB");
    h.cod = QStringLiteral("COD");
    h.boxes = QStringLiteral("1");
    return h;
}

#define PSLIP_ARGS ->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)

// The invoice's lines as the list shows them; the raw engine reads every value.
void BM_SelectFromInvoice5000(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<vt::RawCompany> raw = state.range(1) == 1 ? std::make_unique<vt::RawCompany>(*co, true) : nullptr;
    const parking::Slot s = sales::slipSlot(QStringLiteral("BENCH"), false);
    for (auto _ : state)
        vt::timedOrRaw(state, *co, raw.get(), [&] {
            if (sales::linesToPack(co->c, s, QStringLiteral("C7")).size() != size_t(kBills / kAccounts * kLinesPerBill))
                state.SkipWithError("wrong list");
        });
}
BENCHMARK(BM_SelectFromInvoice5000) PSLIP_ARGS->Iterations(10);

void BM_SaveSlip50(benchmark::State& state) {
    Company* co = company(state.range(0) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    std::unique_ptr<vt::RawCompany> raw = state.range(1) == 1 ? std::make_unique<vt::RawCompany>(*co) : nullptr;
    const parking::Slot s = sales::slipSlot(QStringLiteral("BENCH"), false);
    for (auto _ : state) {
        state.PauseTiming();
        // Fifty lines of another account each round, each with a piece left to pack.
        const QString acNo = QStringLiteral("C%1").arg(++co->round % kAccounts);
        parking::emptySlot(co->c, s);
        const std::vector<sales::InvoiceLine> offered = sales::linesToPack(co->c, s, acNo);
        const sales::SlipHeader h = header(acNo);
        for (std::size_t i = 0; i < 50 && i < offered.size(); ++i) sales::addSlipLine(co->c, s, h, offered[i].id);
        sales::SlipSave save{h, s, {}, {}};
        state.ResumeTiming();
        vt::timedOrRaw(state, *co, raw.get(), [&] {
            if (sales::saveSlip(co->c, co->m, save).number.isEmpty()) state.SkipWithError("not saved");
        });
    }
    parking::emptySlot(co->c, s);
}
BENCHMARK(BM_SaveSlip50) PSLIP_ARGS->Iterations(10);

}  // namespace

VT_BENCHMARK_MAIN()
