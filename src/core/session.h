#pragma once
// Start-up's small routines that other modules call too: reading "Sql.txt" and "sqlftp.txt",
// existence checks on the master database, the computer name, and the company session.
#include <QString>
#include <array>

#include "platform/db.h"

#include "platform/db.h"

namespace AccLib {

// A server as "Sql.txt", "sqlftp.txt" and the database map name it: "host" or "host:port" (the
// port after the last colon; 5432 when none is given), on the server engine. The text is taken
// as it stands: blanks around it stay part of the host. Database and login are the caller's.
platform::ConnectionSettings ServerAt(const QString& server);

// Reads "Sql.txt" line by line into gSqlCfg (entries 1..6, those the file lacks left empty) and
// sets gSqlMode to "YES"; returns how many of the six lines the file has.
// Throws std::runtime_error when the file cannot be read.
int ReadSqlConfig(const QString& path);
void ReadFtpConfig(const QString& path);
// The same reading of another folder's "Sql.txt" into `into` (entries 1..6), leaving gSqlCfg and
// gSqlMode as they are; returns how many of the six lines the file has.
int ReadConfigFile(const QString& path, std::array<QString, 7>& into);
// Creates an empty embedded company database file; throws when it exists or cannot be made.
void CreateJetDatabase(const QString& path);
// "True" or "False": existence checks on the master connection, ignoring letter case.
QString ColumnExists(const QString& table, const QString& column);
QString TableExists(const QString& table);
void GetUserAndComputer();
int DateFormatEnumProc(const QString& format);
// Copies the company record into the globals and answers which window the session opens with:
// the login when any user is stored, else the main menu.
enum class FirstWindow { Login, MainMenu };
FirstWindow LoadCompanySession();
// Fills the company globals from the first MCOMP row; each column on its own.
void LoadCompanyGlobals();

}  // namespace AccLib
