#pragma once
// The link from a branch to its head office's master database server.
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "platform/db.h"
#include "platform/notice.h"

namespace multicompanyclass {

// The head-office row of MAPDATABASE as read: the last row (in Databasename order) whose
// masterServer is 1.
struct HeadOfficeRow {
    QString serverName, databaseName, userId, password, serverType, sName;
};

// The name under which this computer's credential store keeps the password of the map row of
// `serverName` and `databaseName` (the row's key, letter case ignored as the key compares).
QString MapPasswordName(const QString& serverName, const QString& databaseName);
// The password of a map row: this computer's credential store first, else the row's own
// PASSWORD column (rows saved before the store kept it, or on another computer).
QString MapPassword(const QString& serverName, const QString& databaseName, const QString& column);

// Reads the map on `master`; no head-office row gives nullopt. Throws std::runtime_error
// ("Invalid use of Null") when one of the six texts of a head-office row is Null.
std::optional<HeadOfficeRow> ReadHeadOfficeRow(platform::Connection& master);

// Where the head-office connection points: ServerName is "host" or "host:port";
// ServerType "Local" logs in as the operating-system user, anything else with UserID/PassWord.
platform::ConnectionSettings HeadOfficeSettings(const HeadOfficeRow& row);

// Opens gHoConn on the head-office master catalog from the map of `master`; leaves it closed
// when the map names no head-office server. The first failure stops it and is answered as the
// "Error :" box with its description, for the calling form to show; nullopt otherwise.
[[nodiscard]] std::optional<platform::Notice> ConnectMasterServer(platform::Connection& master);

}  // namespace multicompanyclass
