/*
 * Finds the head office in the master database's map and points gHoConn at it. ConnectMasterServer
 * drives the steps: ReadHeadOfficeRow picks the row, with its password settled by MapPassword, and
 * HeadOfficeSettings turns it into connection settings. The steps report failure by throwing, and
 * ConnectMasterServer turns that into a notice.
 */
#include "core/headoffice.h"

#include <exception>
#include <stdexcept>

#include "core/globals.h"
#include "core/session.h"
#include "platform/credentials.h"

namespace multicompanyclass {

namespace {

QString text(const QSqlRecord& r, const char* column) {
    const int i = r.indexOf(QString::fromLatin1(column));
    if (i < 0) throw std::runtime_error(QStringLiteral("Item not found in this collection: %1").arg(QLatin1String(column)).toStdString());
    if (r.isNull(i)) throw std::runtime_error("Invalid use of Null");
    return r.value(i).toString();
}

// A Null or a text that is no number counts as 0.
double number(const QSqlRecord& r, const char* column) {
    const int i = r.indexOf(QString::fromLatin1(column));
    // A missing column also counts as 0, whereas text() throws for one.
    if (i < 0 || r.isNull(i)) return 0;
    bool ok = false;
    const double v = r.value(i).toString().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// The connection text kept for display: it never carries the password.
QString describe(const platform::ConnectionSettings& s) {
    // One arg call fills all four places, so a "%1" inside a database name is not replaced in
    // turn.
    return QStringLiteral("host=%1 port=%2 dbname=%3%4")
        .arg(s.host, QString::number(s.port), s.database, s.osLogin ? QString() : QStringLiteral(" user=") + s.user);
}

}  // namespace

// "HO1" and "Master" give "MAPDATABASE/ho1/master"; saving and reading must both build the name
// here to meet.
QString MapPasswordName(const QString& serverName, const QString& databaseName) {
    return QStringLiteral("MAPDATABASE/%1/%2").arg(serverName.toLower(), databaseName.toLower());
}

QString MapPassword(const QString& serverName, const QString& databaseName, const QString& column) {
    if (const std::optional<QString> stored = platform::readCredential(MapPasswordName(serverName, databaseName)))
        return *stored;
    return column;
}

std::optional<HeadOfficeRow> ReadHeadOfficeRow(platform::Connection& master) {
    master.ensureOpen();
    std::optional<HeadOfficeRow> found;
    for (const QSqlRecord& r : platform::select(master, QStringLiteral("Select *  from mapdatabase order by Databasename"))) {
        // Tested before the texts are read, so a Null in a row that is not the head office's does
        // no harm.
        if (number(r, "masterServer") != 1) continue;
        HeadOfficeRow h;
        h.serverName = text(r, "ServerName");
        h.databaseName = text(r, "DatabaseName");
        h.userId = text(r, "UserID");
        // The column is read even when the credential store has the password, so a Null there
        // throws all the same.
        h.password = MapPassword(h.serverName, h.databaseName, text(r, "PassWord"));
        h.serverType = text(r, "ServerType");
        h.sName = text(r, "SName");
        // No break: of two flagged rows "A" and "B", "B" is returned, though a Null in "A" still
        // throws.
        found = h;
    }
    return found;
}

platform::ConnectionSettings HeadOfficeSettings(const HeadOfficeRow& row) {
    platform::ConnectionSettings s = AccLib::ServerAt(row.serverName.trimmed());
    s.database = row.databaseName;
    // The comparison heeds letter case: "local" logs in with the user and password.
    if (row.serverType == QLatin1String("Local")) {
        s.osLogin = true;
    } else {
        s.user = row.userId;
        s.password = row.password;
    }
    return s;
}

std::optional<platform::Notice> ConnectMasterServer(platform::Connection& master) {
    try {
        master.ensureOpen();
        // Read before gHoConn is closed, so a failure in reading the map leaves an open
        // head-office connection as it was.
        const std::optional<HeadOfficeRow> row = ReadHeadOfficeRow(master);
        if (gHoConn.isOpen()) gHoConn.close();
        if (!row || row->serverName.isEmpty()) return std::nullopt;
        const platform::ConnectionSettings s = HeadOfficeSettings(*row);
        // Set before opening, so after a failed open it describes the server that was tried.
        gHoConnStr = describe(s);
        gHoConn.setSettings(s);
        gHoConn.open();
    } catch (const std::exception& e) {
        return platform::errorNotice(e);
    }
    return std::nullopt;
}

}  // namespace multicompanyclass
