#pragma once
// What a helper counter program reads from the environment its test gives it
// (vt::CompanyTest::counterEnvironment): VT_ENGINE "pg" or "sqlite", the server's VT_PGHOST,
// VT_PGPORT, VT_PGUSER, VT_PGPASSWORD and database names, or the files of the embedded engine.
#include <QString>
#include <QtGlobal>

#include "platform/db.h"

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

}  // namespace helpers
