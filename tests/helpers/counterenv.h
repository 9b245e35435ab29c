#pragma once
// What a helper counter program reads from the environment its test gives it
// (vt::CompanyTest::counterEnvironment): VT_ENGINE "pg" or "sqlite", the server's VT_PGHOST,
// VT_PGPORT, VT_PGUSER, VT_PGPASSWORD and database names, or the files of the embedded engine;
// and the main every such program runs its work in.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/globals.h"
#include "platform/db.h"
#include "platform/statementrecord.h"
#include "schema/builder.h"

namespace helpers {

inline QString env(const char* name) { return qEnvironmentVariable(name); }

// The settings of one database: on the server the database named by `pgDbVar`; otherwise (or
// when `pgDbVar` is null, as for a staging file) the file named by `fileVar`.
inline platform::ConnectionSettings settingsFor(const char* fileVar, const char* pgDbVar) {
    platform::ConnectionSettings s;
    if (env("VT_ENGINE") == QLatin1String("pg") && pgDbVar) {
        s.engine = platform::Engine::PostgreSQL;
        s.host = env("VT_PGHOST");
        s.port = env("VT_PGPORT").toInt();
        s.user = env("VT_PGUSER");
        s.password = env("VT_PGPASSWORD");
        s.database = env(pgDbVar);
    } else {
        s.file = env(fileVar);
    }
    return s;
}

// A helper counter program: its name (for its messages), its arguments as its usage message
// shows them and how many it needs at least, the databases it works on besides the company, the
// argument that names the counter whose user it works as (none: -1), and whether it draws
// (pages staged for printing: a screen-less window system then).
struct Program {
    const char* name;
    const char* usage;
    int arguments;
    bool master = true;
    bool staging = false;
    int userArgument = 0;
    bool draws = false;
};

// The main of a helper counter program: the application, the usage check (exit code 2), the
// program's settings, the databases the environment names opened, then `work` with the
// arguments; a failure is printed as "<name>: <what>" and ends the program with exit code 1,
// otherwise the databases are let go and `work`'s answer is the exit code.
inline int runCounter(int argc, char** argv, const Program& p, const std::function<int(const QStringList&)>& work) {
    if (p.draws) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (p.draws) app = std::make_unique<QGuiApplication>(argc, argv);
    else app = std::make_unique<QCoreApplication>(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < p.arguments) {
        std::fprintf(stderr, "usage: %s %s\n", p.name, p.usage);
        return 2;
    }
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    if (p.userArgument >= 0) AccLib::gUserName = args[p.userArgument];
    schema::installColumnCatalog();
    std::vector<platform::Connection*> open{&AccLib::gConn};
    AccLib::gConn.setSettings(settingsFor("VT_COMPANY", "VT_PGCOMPANY"));
    if (p.master) {
        AccLib::gMasterConn.setSettings(settingsFor("VT_MASTER", "VT_PGMASTER"));
        open.push_back(&AccLib::gMasterConn);
    }
    if (p.staging) {
        AccLib::gTempConn.setSettings(settingsFor("VT_STAGING", nullptr));
        open.push_back(&AccLib::gTempConn);
    }
    // VT_STATEMENT_PROFILE=<file>: the company statements' times summed by their text, written
    // to the file when the work ends (a benchmark's look at what a counter beside it spends).
    const QString profile = env("VT_STATEMENT_PROFILE");
    std::vector<platform::RecordedStatement> recorded;
    if (!profile.isEmpty()) platform::recordStatements(AccLib::gConn, &recorded);
    int code = 0;
    try {
        for (platform::Connection* c : open) c->open();
        code = work(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", p.name, e.what());
        return 1;
    }
    if (!profile.isEmpty()) {
        platform::recordStatements(AccLib::gConn, nullptr);
        std::map<QString, std::pair<double, int>> sums;
        for (const platform::RecordedStatement& r : recorded) {
            auto& e = sums[r.sql.left(100)];
            e.first += std::chrono::duration<double, std::milli>(r.finished - r.started).count();
            e.second++;
        }
        std::vector<std::pair<QString, std::pair<double, int>>> sorted(sums.begin(), sums.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
        if (FILE* f = std::fopen(qPrintable(profile), "w")) {
            for (size_t i = 0; i < sorted.size() && i < 25; ++i)
                std::fprintf(f, "%10.1f ms %7d x  %s\n", sorted[i].second.first, sorted[i].second.second, qPrintable(sorted[i].first));
            std::fclose(f);
        }
    }
    for (platform::Connection* c : open) c->close();
    platform::shutdownDatabases();
    return code;
}

}  // namespace helpers
