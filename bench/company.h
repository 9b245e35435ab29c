#pragma once
// The benchmarks' companies, made the first time a case asks for one and kept for the program's
// run: an embedded file in a folder of the run's own, or a database on the test server (none when
// no test server is set). The report benchmarks' companies: one per size and engine, made, filled
// and settled. The document benchmarks' companies: a company and a master database per engine,
// filled by the benchmark in a few set statements, with what their cases share around them.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "raw.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace vt {

// A company as a shop's server keeps it in use: the rows its bulk fill and recomputes left behind
// cleared and its pages marked visible to every transaction (what the server's autovacuum does
// some time after such a load, at a moment of its own choosing), and fresh statistics. The
// embedded engine keeps nothing of the kind: there the statistics alone.
inline void settleCompany(platform::Connection& c) {
    if (c.engine() != platform::Engine::PostgreSQL) return c.dialect().gatherStatistics(c);
    QStringList names;
    for (const QString& t : c.dialect().tables(c)) names << c.dialect().ident(t);
    if (!names.isEmpty()) platform::execute(c, QStringLiteral("VACUUM (ANALYZE) ") + names.join(QStringLiteral(", ")));
}

inline platform::Connection* benchCompany(const QString& name, int scale, bool server,
                                          const std::function<void(platform::Connection&)>& fill) {
    static std::map<std::tuple<QString, int, bool>, std::unique_ptr<platform::Connection>> made;
    static QTemporaryDir dir;
    const auto key = std::make_tuple(name, scale, server);
    if (auto it = made.find(key); it != made.end()) return it->second.get();
    ensureApp();
    std::unique_ptr<platform::Connection> c;
    if (server) {
        if (pgAvailable()) {
            c = std::make_unique<platform::Connection>(QStringLiteral("bench-%1-pg-%2").arg(name).arg(scale));
            openAndBuild(*c, pgSettings(createPgDatabase()), schema::Db::Company);
        }
    } else {
        platform::ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("%1%2.mdb").arg(name).arg(scale));
        s.createIfMissing = true;
        c = std::make_unique<platform::Connection>(QStringLiteral("bench-%1-%2").arg(name).arg(scale));
        openAndBuild(*c, s, schema::Db::Company);
    }
    if (c) {
        fill(*c);
        settleCompany(*c);
    }
    return (made[key] = std::move(c)).get();
}

// A report case, ours: the report run on its company once per iteration; the label names the
// report and the rows it gave. It is run once first, untimed, as its raw side (replayReport) runs
// it once to record its statements: both sides time a report whose pages the engine has read.
// `between`, where given, runs before each iteration outside the timing.
inline void runReport(benchmark::State& state, platform::Connection* c,
                      const std::function<size_t(platform::Connection&)>& report, const char* name,
                      const std::function<void(platform::Connection&)>& between = {}) {
    if (!c) return state.SkipWithError("no PostgreSQL test server");
    report(*c);
    size_t rows = 0;
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between(*c);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(rows = report(*c));
    }
    state.SetLabel(QStringLiteral("%1: %2 rows").arg(QString::fromLatin1(name)).arg(rows).toStdString());
}

// ---- The document benchmarks ----------------------------------------------------------------

// The whole numbers `from` to `to` as the rows of a FROM item `n` (column i), in either engine.
inline QString countingSeries(bool server, int from, int to) {
    return server ? QStringLiteral("(SELECT g::bigint AS i FROM generate_series(%1, %2) g) n").arg(from).arg(to)
                  : QStringLiteral("(WITH RECURSIVE k(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM k WHERE i < %2) "
                                   "SELECT i FROM k) n")
                        .arg(from)
                        .arg(to);
}
// A code: `prefix`, then the whole number `expr` padded with zeros to `width` digits.
inline QString paddedCode(bool server, const QString& prefix, const QString& expr, int width) {
    return server ? QStringLiteral("('") + prefix + QStringLiteral("' || lpad((") + expr + QStringLiteral(")::text, ") +
                        QString::number(width) + QStringLiteral(", '0'))")
                  : QStringLiteral("('") + prefix + QStringLiteral("' || printf('%0") + QString::number(width) +
                        QStringLiteral("d', ") + expr + QStringLiteral("))");
}

// The headers and postings (a cash and a sale row each) of `bills` stored counter-sale bills
// numbered from "S000000001" on `day`, as a company in use holds them beside their lines.
inline void fillStoredBills(platform::Connection& c, int bills, const QDate& day) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto padded = [&](const char* prefix, const char* expr, int width) {
        return paddedCode(pg, QLatin1String(prefix), QLatin1String(expr), width);
    };
    platform::execute(c, QStringLiteral("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, AcName, SAmt, BAmt, CASHAMT, CounterNo) "
                                        "SELECT 'S', %1, ?, 'CSALE', 'COUNTER SALE', 100, 100, 100, 'B' FROM %2")
                             .arg(padded("S", "n.i + 1", 9), countingSeries(pg, 0, bills - 1)),
                      {day});
    platform::execute(c, QStringLiteral("INSERT INTO LEDTBL (VNo, VDate, AcNo, VMode, Sts, DrAmt, CrAmt, VType, BillNo, SrNo) "
                                        "SELECT %1, ?, CASE WHEN n.i % 2 = 0 THEN 'CASH' ELSE 'SALE' END, "
                                        "CASE WHEN n.i % 2 = 0 THEN 'D' ELSE 'C' END, 'S', "
                                        "CASE WHEN n.i % 2 = 0 THEN 100 ELSE 0 END, CASE WHEN n.i % 2 = 0 THEN 0 ELSE 100 END, "
                                        "'SALE', %2, n.i / 2 + 1 FROM %3")
                             .arg(padded("V", "n.i / 2 + 1", 7), padded("S", "n.i / 2 + 1", 9), countingSeries(pg, 0, 2 * bills - 1)),
                      {day});
}

// A document benchmark's company of one engine: its company and master databases, built and then
// filled by `fill` (on connections open on both, closed after) the first time a case asks for it.
// A benchmark that compares companies of other contents names each by a `variant` of its own.
struct DocumentCompany {
    platform::ConnectionSettings company, master;
    bool server = false;
};
inline const DocumentCompany* documentCompany(bool server,
                                              const std::function<void(platform::Connection&, platform::Connection&)>& fill,
                                              int variant = 0) {
    static std::map<std::pair<bool, int>, std::unique_ptr<DocumentCompany>> made;
    static QTemporaryDir dir;
    const auto key = std::make_pair(server, variant);
    if (auto it = made.find(key); it != made.end()) return it->second.get();
    std::unique_ptr<DocumentCompany>& co = made[key];
    ensureApp();
    schema::installColumnCatalog();
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    if (server && !pgAvailable()) return nullptr;
    co = std::make_unique<DocumentCompany>();
    co->server = server;
    if (server) {
        co->company = pgSettings(createPgDatabase());
        co->master = pgSettings(createPgDatabase());
    } else {
        for (auto [settings, file] : {std::pair{&co->company, "Fenwarp.mdb"}, std::pair{&co->master, "MComp.mdb"}}) {
            settings->file = QDir(dir.path()).filePath(QString::number(variant) + QString::fromLatin1(file));
            settings->createIfMissing = true;
        }
    }
    platform::Connection c, m;
    openAndBuild(c, co->company, schema::Db::Company);
    openAndBuild(m, co->master, schema::Db::Master);
    fill(c, m);
    return co.get();
}

// The same company held open on two connections of its own for the whole run (the purchase
// benchmarks work on them), with the rounds of lines its cases have taken so far.
struct OpenCompany {
    platform::Connection c, m;
    bool pg = false;
    int round = 0;
    explicit OpenCompany(const QString& name) : c(name), m(name + QStringLiteral("_m")) {}
};
inline OpenCompany* openDocumentCompany(const QString& name, bool server,
                                        const std::function<void(platform::Connection&, platform::Connection&)>& fill) {
    static std::unique_ptr<OpenCompany> open[2];
    std::unique_ptr<OpenCompany>& co = open[server ? 1 : 0];
    if (co) return co.get();
    const DocumentCompany* made = documentCompany(server, fill);
    if (!made) return nullptr;
    co = std::make_unique<OpenCompany>(name + (server ? QStringLiteral("_pg") : QStringLiteral("_lite")));
    co->pg = server;
    co->c.setSettings(made->company);
    co->m.setSettings(made->master);
    co->c.open();
    co->m.open();
    return co.get();
}

using Recorded = std::vector<platform::RecordedStatement>;

// The statements `work` ran on both connections, recorded inside a transaction on each that is
// then rolled back, so that the raw engine finds the databases as the work found them; the work's
// own transactions (savepoints in there) become the raw engine's transactions again.
inline std::pair<Recorded, Recorded> recordOnBoth(platform::Connection& c, platform::Connection& m,
                                                  const std::function<void()>& work) {
    Recorded cs, ms;
    {
        platform::Transaction outerCompany(c), outerMaster(m);
        platform::recordStatements(c, &cs);
        platform::recordStatements(m, &ms);
        work();
        platform::recordStatements(c, nullptr);
        platform::recordStatements(m, nullptr);
    }
    for (auto [record, conn] : {std::pair{&cs, &c}, std::pair{&ms, &m}})
        for (auto& s : *record) {
            if (s.sql == QLatin1String("SAVEPOINT vsp1")) s.sql = conn->dialect().beginWrite();
            else if (s.sql == QLatin1String("RELEASE SAVEPOINT vsp1")) s.sql = QStringLiteral("COMMIT");
        }
    return {std::move(cs), std::move(ms)};
}

// An open company's two databases replayed through their raw engines (raw.h): a case's "raw"
// figure beside its own.
struct RawCompany {
    rawdb::Replay company, master;
    // `readValues`: a list's case, whose raw side reads every value it shows.
    explicit RawCompany(OpenCompany& co, bool readValues = false)
        : company(co.c.settings(), readValues), master(co.m.settings(), readValues) {}
    void run(const std::pair<Recorded, Recorded>& r) {
        company.run(r.first);
        master.run(r.second);
    }
};

// Runs `work` timed, or (with `raw`) the raw engines' replay of the statements it runs.
template <class Work>
void timedOrRaw(benchmark::State& state, OpenCompany& co, RawCompany* raw, Work work) {
    state.PauseTiming();
    const auto statements = recordOnBoth(co.c, co.m, [&] { work(); });
    state.ResumeTiming();
    if (raw) raw->run(statements);
    else work();
}

}  // namespace vt
