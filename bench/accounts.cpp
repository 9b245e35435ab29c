// Vouchers, party ledger and trial balance over 1,000,000 ledger rows and 10,000 accounts:
// the party ledger of an account holding 100,000 rows shows its first page (target under
// 100 ms), the group trial balance (under 1 s), a voucher save figuring both balances,
// each account holding 100,000 rows, with synchronous=FULL (under 50 ms), and a day's voucher
// list (under 20 ms). Each is measured beside the raw engine running the statements the program's
// own run ran, with their values, through its own C interface ("raw" 1: sqlite3 or libpq),
// embedded and, with a PostgreSQL test server configured (VANTREL_TEST_PGHOST), in server mode
// ("server" 1).
#include <benchmark/benchmark.h>

#include <memory>

#include <QDate>
#include <functional>
#include <stdexcept>

#include "accounts/frmLedSchreen.h"
#include "accounts/partyledger.h"
#include "accounts/trialbalance.h"
#include "accounts/vouchers.h"
#include "core/globals.h"
#include "main.h"
#include "raw.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

const int kRows = vt::benchSize(1000000, 10000);
const QString kBusy = QStringLiteral("A00007");  // 100,000 rows; "CASH" holds the next 100,000

void fillSqlite(platform::Connection& c) {
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        "INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) SELECT printf('A%05d', i), printf('ACCOUNT %05d', i), "
        "printf('G%02d', i % 20), i % 7, i % 5 FROM n"));
    platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES ('CASH', 'CASH BOOK', 'CASH', 0, 0)"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19) "
        "INSERT INTO GRP (GName) SELECT printf('G%02d', i) FROM n"));
    platform::execute(c, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO LEDTBL (VNo, VDate, AcNo, Name, VMode, DrAmt, CrAmt, VType, Sts, Narr1, SacNo, SacName) "
        "SELECT printf('V%07d', i / 2 + 1), date('2020-01-01', '+' || (i % 1500) || ' days'), "
        "CASE WHEN i < 100000 THEN 'A00007' WHEN i < 200000 THEN 'CASH' ELSE printf('A%05d', i % 10000) END, 'N', "
        "CASE i % 2 WHEN 0 THEN 'D' ELSE 'C' END, CASE i % 2 WHEN 0 THEN 10.5 ELSE 0 END, "
        "CASE i % 2 WHEN 0 THEN 0 ELSE 10.5 END, "
        "(CASE i % 6 WHEN 0 THEN 'Sale' WHEN 1 THEN 'Purchase' WHEN 2 THEN 'Payment' WHEN 3 THEN 'Received' "
        "WHEN 4 THEN 'Deposit' ELSE 'Withdrawal' END), 'S', 'bench', 'CASH', 'CASH BOOK' FROM n").arg(kRows - 1));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
}

void fillServer(platform::Connection& c) {
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral(
        "INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) SELECT 'A' || lpad(i::text, 5, '0'), "
        "'ACCOUNT ' || lpad(i::text, 5, '0'), 'G' || lpad((i % 20)::text, 2, '0'), i % 7, i % 5 "
        "FROM generate_series(0, 9999) AS i"));
    platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES ('CASH', 'CASH BOOK', 'CASH', 0, 0)"));
    platform::execute(c, QStringLiteral(
        "INSERT INTO GRP (GName) SELECT 'G' || lpad(i::text, 2, '0') FROM generate_series(0, 19) AS i"));
    platform::execute(c, QStringLiteral(
        "INSERT INTO LEDTBL (VNo, VDate, AcNo, Name, VMode, DrAmt, CrAmt, VType, Sts, Narr1, SacNo, SacName) "
        "SELECT 'V' || lpad((i / 2 + 1)::text, 7, '0'), date '2020-01-01' + (i % 1500), "
        "CASE WHEN i < 100000 THEN 'A00007' WHEN i < 200000 THEN 'CASH' ELSE 'A' || lpad((i % 10000)::text, 5, '0') END, "
        "'N', CASE i % 2 WHEN 0 THEN 'D' ELSE 'C' END, CASE i % 2 WHEN 0 THEN 10.5 ELSE 0 END, "
        "CASE i % 2 WHEN 0 THEN 0 ELSE 10.5 END, "
        "(ARRAY['Sale','Purchase','Payment','Received','Deposit','Withdrawal'])[i % 6 + 1], 'S', 'bench', 'CASH', "
        "'CASH BOOK' FROM generate_series(0, %1) AS i").arg(kRows - 1));
    tx.commit();
    platform::execute(c, QStringLiteral("ANALYZE"));
}

platform::Connection* company(bool server) {
    if (!server) {
        if (vt::openBenchCompanyOnce()) fillSqlite(AccLib::gConn);
        return &AccLib::gConn;
    }
    static platform::Connection c(QStringLiteral("bench-server"));
    static bool tried = false;
    if (tried) return c.configured() ? &c : nullptr;
    tried = true;
    vt::openBenchCompanyOnce();  // the application and the program folder
    if (qEnvironmentVariableIsEmpty("VANTREL_TEST_PGHOST")) return nullptr;
    vt::openAndBuild(c, vt::pgSettings(vt::createPgDatabase()), schema::Db::Company);
    fillServer(c);
    return &c;
}

// A case's raw side: the statements the program's own run ran, recorded once with their values,
// then run again through the engine's interface at every iteration.
// A read timed as ours or (`raw`) as the raw engine's replay of the statements it ran, recorded
// from one run of it first, which ours makes as well (not timed), so that both meet the database
// alike. A list's raw side (`list`) reads every value of its rows, as the list that shows them.
void readCase(benchmark::State& state, platform::Connection& c, bool raw, const std::function<void()>& work, bool list) {
    std::vector<platform::RecordedStatement> statements;
    platform::recordStatements(c, &statements);
    work();
    platform::recordStatements(c, nullptr);
    if (!raw) {
        for (auto _ : state) work();
        return;
    }
    rawdb::Replay replay(c.settings(), list);
    for (auto _ : state) replay.run(statements);
    state.SetLabel(std::to_string(statements.size()) + " statements");
}

#define COMPANY_OR_SKIP()                                             \
    platform::Connection* c = company(state.range(0) == 1);           \
    if (!c) return state.SkipWithError("no PostgreSQL test server");  \
    const bool raw = state.range(1) == 1

void BM_PartyLedgerFirstPage(benchmark::State& state) {
    COMPANY_OR_SKIP();
    const QDate from(2020, 1, 1), upto(2024, 12, 31);
    const auto firstPage = [&] {
        if (state.range(0) == 1) {
            accounts::PartyLedger ledger(*c, kBusy, from, upto);
            benchmark::DoNotOptimize(ledger.next(200));
        } else {
            // The screen itself: its first page in the grid.
            frmLedSchreen f;
            f.Party_ledger(from, upto, kBusy);
            benchmark::DoNotOptimize(f.isFilling());
        }
    };
    readCase(state, *c, raw, firstPage, true);
}
BENCHMARK(BM_PartyLedgerFirstPage)->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_GroupTrialBalance(benchmark::State& state) {
    COMPANY_OR_SKIP();
    const QDate upto(2023, 6, 30);
    const auto report = [&] {
        accounts::writeTrialReport(*c, accounts::TrialReport::GroupTrial, upto, {}, {QStringLiteral("CO"), QStringLiteral("ADDR")});
    };
    readCase(state, *c, raw, report, false);
}
BENCHMARK(BM_GroupTrialBalance)->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VoucherSave(benchmark::State& state) {
    COMPANY_OR_SKIP();
    accounts::VoucherLine line{{}, QDate(2024, 3, 1), QStringLiteral("CASH"), QStringLiteral("CASH BOOK"), kBusy,
                                     QStringLiteral("ACCOUNT 00007"), QStringLiteral("12.5"), QStringLiteral("bench"), {}, {}};
    const auto save = [&] {
        accounts::VoucherLine l = line;
        benchmark::DoNotOptimize(accounts::saveVoucher(*c, accounts::cashPayment(), l));
    };
    // Each save made first rolled back (not timed, so that its number is drawn again), the raw
    // engine's recording of what it ran; then ours, or the raw engine running the recording.
    std::unique_ptr<rawdb::Replay> replay = raw ? std::make_unique<rawdb::Replay>(c->settings()) : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        const auto statements = rawdb::recordRolledBack({c}, save);
        state.ResumeTiming();
        if (replay) replay->run(statements[0]);
        else save();
    }
}
BENCHMARK(BM_VoucherSave)->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_DayVoucherList(benchmark::State& state) {
    COMPANY_OR_SKIP();
    // A day of the fill's cash payments (about 670 of them).
    const QDate day(2021, 6, 2);
    size_t rows = 0;
    const auto list = [&] { rows = accounts::readDayList(*c, accounts::cashPayment(), day).rows.size(); };
    readCase(state, *c, raw, list, true);
    if (!raw) state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_DayVoucherList)->ArgNames({"server", "raw"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

VT_BENCHMARK_MAIN()
