/*
 * Lists the companies of MCOMP and keeps the MAPDATABASE rows, each addressed by server and
 * database name together. For an add, a row of companyList goes through selectedCompany into a
 * MapEntry, then through checkMapEntry to saveMapEntry, which does not repeat the box checks. The
 * password takes another way than the row: it is written to the credential store and read back
 * through MapPassword. Functions given the master connection open it themselves, so callers need
 * not.
 */
#include "branch/databasemap.h"

#include <QSqlRecord>
#include <exception>
#include <optional>

#include "admin/companyrecord.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/headoffice.h"
#include "platform/credentials.h"
#include "platform/rows.h"

namespace branch {

namespace {

const QString kTable = QStringLiteral("MAPDATABASE");

// A date of the company record as the list shows it; a text that is no date stays as it is.
QString listDate(const QVariant& v) {
    const QDate d = admin::storedDate(v);
    return d.isValid() ? AccLib::FormatMDY(d) : AccLib::NullToStr(v);
}

// The four-digit year of a list date ("mm/dd/yyyy"); empty when the cell is no date.
QString yearOf(const QString& cell) {
    // "04/01/2024" gives "2024"; a text that listDate passed through because it was no date gives
    // an empty year.
    const QDate d = QDate::fromString(cell.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? QString::number(d.year()) : QString();
}

// Both columns are needed: the same database name may be mapped on two servers.
platform::Row keyOf(const QString& server, const QString& database) {
    return platform::Row{{QStringLiteral("DATABASENAME"), database}, {QStringLiteral("SERVERNAME"), server}};
}

}  // namespace

std::vector<QStringList> companyList(platform::Connection& master) {
    master.ensureOpen();
    std::vector<QStringList> out;
    const std::vector<QSqlRecord> rows =
        platform::select(master, QStringLiteral("SELECT Company, UserName, FromDate, UpToDate, MOBILE FROM MCOMP"));
    // The positions are looked up once for all rows; the names must stand in the same order as the
    // variables on the left.
    const auto [company, userName, fromDate, upToDate, mobile] =
        platform::columnPositions(rows, "Company", "UserName", "FromDate", "UpToDate", "MOBILE");
    // selectedCompany reads these cells by index (0 name, 1 contact, 2 from, 3 upto), so a change
    // of order here must be made there too.
    for (const QSqlRecord& r : rows)
        out.push_back({AccLib::NullToStr(r.value(company)), AccLib::NullToStr(r.value(userName)), listDate(r.value(fromDate)),
                       listDate(r.value(upToDate)), AccLib::NullToStr(r.value(mobile))});
    return out;
}

QStringList MappedRow::cells() const {
    return {company, server, database, userId, hasPassword ? kPasswordMask : QString(), serverType, fy, shortName, masterServer};
}

std::vector<MappedRow> mappedRows(platform::Connection& master) {
    master.ensureOpen();
    std::vector<MappedRow> out;
    const std::vector<QSqlRecord> rows = platform::select(master, QStringLiteral(
                                                                      "SELECT COMPANYNAME, SERVERNAME, DATABASENAME, USERID, PASSWORD, "
                                                                      "SERVERTYPE, FY, SNAME, MASTERSERVER FROM MAPDATABASE ORDER BY id"));
    const auto [companyName, serverName, databaseName, userId, password, serverType, fy, sName, masterServer] =
        platform::columnPositions(rows, "COMPANYNAME", "SERVERNAME", "DATABASENAME", "USERID", "PASSWORD", "SERVERTYPE", "FY",
                                  "SNAME", "MASTERSERVER");
    for (const QSqlRecord& r : rows) {
        MappedRow m;
        m.company = AccLib::NullToStr(r.value(companyName));
        m.server = AccLib::NullToStr(r.value(serverName));
        m.database = AccLib::NullToStr(r.value(databaseName));
        m.userId = AccLib::NullToStr(r.value(userId));
        // Only whether a password exists is kept, so the grid rows never carry the text itself;
        // mappedPassword fetches it when it is needed.
        m.hasPassword = !multicompanyclass::MapPassword(m.server, m.database, AccLib::NullToStr(r.value(password))).isEmpty();
        m.serverType = AccLib::NullToStr(r.value(serverType));
        m.fy = AccLib::NullToStr(r.value(fy));
        m.shortName = AccLib::NullToStr(r.value(sName));
        m.masterServer = AccLib::NullToStr(r.value(masterServer));
        // The column is kept twice: as text for the grid cell, and as a flag for code that must
        // decide.
        m.isMaster = AccLib::NullToNum(r.value(masterServer)) == 1;
        out.push_back(std::move(m));
    }
    return out;
}

QString mappedPassword(platform::Connection& master, const QString& server, const QString& database) {
    master.ensureOpen();
    const std::optional<platform::Row> row = platform::selectRow(master, kTable, keyOf(server, database));
    // Without a row the column's part is an empty text, and MapPassword is still asked, so a
    // password in the store can be found for an unmapped database.
    return multicompanyclass::MapPassword(server, database, row ? row->text(QStringLiteral("PASSWORD")) : QString());
}

MapEntry selectedCompany(const QStringList& company) {
    using AccLib::gSqlCfg;
    // The short name and the master flag stay at their defaults, so checkMapEntry answers
    // ShortName until the operator fills that box. QStringList::value gives an empty text for a
    // missing cell, so a short row does no harm.
    MapEntry e;
    e.company = company.value(0);
    e.instDir = company.value(1);
    e.server = gSqlCfg[1];
    e.database = gSqlCfg[2];
    e.userId = gSqlCfg[3];
    e.password = gSqlCfg[4];
    e.serverType = gSqlCfg[5];
    const QString from = yearOf(company.value(2)), upto = yearOf(company.value(3));
    // "04/01/2024" and "03/31/2025" give "2024-2025". If either date cannot be read, the year
    // stays empty, which checkMapEntry lets pass.
    if (!from.isEmpty() && !upto.isEmpty()) e.fy = from + QLatin1Char('-') + upto;
    return e;
}

MapCheck checkMapEntry(const MapEntry& e) {
    // The first empty box decides the answer: with both server and user empty, Server is returned.
    if (e.server.isEmpty()) return MapCheck::Server;
    if (e.database.isEmpty()) return MapCheck::Database;
    if (e.userId.isEmpty()) return MapCheck::UserId;
    if (e.password.isEmpty()) return MapCheck::Password;
    if (e.serverType.isEmpty()) return MapCheck::ServerMode;
    if (e.shortName.isEmpty()) return MapCheck::ShortName;
    return MapCheck::Ok;
}

MapSave saveMapEntry(platform::Connection& master, const MapEntry& e, bool edit) {
    master.ensureOpen();
    platform::Transaction tx(master);
    // The lock comes before the first read, so the checks below still hold when the row is
    // written. Each early return leaves the transaction uncommitted.
    master.dialect().lockKey(master, kTable);
    // The entry's own database is left out, so the present master can be saved again. With A the
    // master on a server, saving B there as master is refused; a master on another server does not
    // count.
    if (e.master &&
        platform::scalar(master, QStringLiteral("SELECT 1 FROM MAPDATABASE WHERE DATABASENAME <> ? AND SERVERNAME = ? AND MASTERSERVER = 1"),
                         {e.database, e.server})
            .isValid())
        return MapSave::DuplicateMaster;
    platform::Row row{{QStringLiteral("COMPANYNAME"), e.company}, {QStringLiteral("SERVERNAME"), e.server},
                      {QStringLiteral("USERID"), e.userId},       {QStringLiteral("PASSWORD"), QStringLiteral("")},
                      {QStringLiteral("SERVERTYPE"), e.serverType}, {QStringLiteral("FY"), e.fy},
                      {QStringLiteral("SNAME"), e.shortName},     {QStringLiteral("MASTERSERVER"), e.master ? 1 : 0}};
    if (edit) {
        row.set(QStringLiteral("INSTDIR"), QStringLiteral(""));
        // The update's row count tells whether the pair was mapped; no separate look-up is needed.
        if (platform::updateRows(master, kTable, row, keyOf(e.server, e.database)) == 0) return MapSave::NotMapped;
    } else {
        // Two rows let a third in; three refuse a fourth. The count comes first, so a full map
        // answers TooMany even for a database that is already mapped.
        if (platform::scalar(master, QStringLiteral("SELECT COUNT(*) FROM MAPDATABASE")).toInt() >= 3) return MapSave::TooMany;
        if (platform::selectRow(master, kTable, keyOf(e.server, e.database))) return MapSave::AlreadyMapped;
        row.set(QStringLiteral("DATABASENAME"), e.database).set(QStringLiteral("INSTDIR"), e.instDir);
        platform::insertRow(master, kTable, row);
    }
    // The password goes to this computer's store last before the commit; a failed commit puts the
    // store back as it was.
    const QString name = multicompanyclass::MapPasswordName(e.server, e.database);
    // An empty optional means nothing was stored, so undoing must remove the entry rather than
    // write one back. If storing fails, the exception leaves before the commit and the row is not
    // saved.
    const std::optional<QString> before = platform::readCredential(name);
    platform::storeCredential(name, e.password);
    try {
        tx.commit();
    } catch (...) {
        // An error while restoring is swallowed so that the caller gets the commit's own
        // exception.
        try {
            if (before) platform::storeCredential(name, *before);
            else platform::removeCredential(name);
        } catch (const std::exception&) {
        }
        throw;
    }
    return MapSave::Saved;
}

void deleteMapRows(platform::Connection& master, const QString& server, const QString& database) {
    master.ensureOpen();
    // The rows go first: if that fails, the exception leaves the stored password in place. When no
    // row matches, the password is removed all the same.
    platform::deleteRows(master, kTable, keyOf(server, database));
    platform::removeCredential(multicompanyclass::MapPasswordName(server, database));
}

}  // namespace branch
