#pragma once
// The report benchmarks' companies: one per size and engine, made, filled and settled the first
// time a case asks for it and kept for the program's run: an embedded file in a folder of the
// run's own, or a database on the test server (none when no test server is set).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "platform/db.h"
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
// report and the rows it gave.
// `between`, where given, runs before each iteration outside the timing.
inline void runReport(benchmark::State& state, platform::Connection* c,
                      const std::function<size_t(platform::Connection&)>& report, const char* name,
                      const std::function<void(platform::Connection&)>& between = {}) {
    if (!c) return state.SkipWithError("no PostgreSQL test server");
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

}  // namespace vt
