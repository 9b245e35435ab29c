#pragma once
// The run-time globals every form reads: connections, mode, company record, user and the
// shared work areas. Process-wide, as the forms of a single-window desktop program expect.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/db.h"

namespace AccLib {

// Connections.
extern platform::Connection gConn;        // company
extern platform::Connection gConn5;       // company, a second result set
extern platform::Connection gMasterConn;  // master: company record, users, rights, parameters
extern platform::Connection gTempConn;    // print staging "tempTbl.mdb"
extern platform::Connection gConn2;       // optional second company file "Fenwarp1.mdb"
extern platform::Connection gImportConn;  // source of a data import

extern QString gDataConnStr;
extern QString gDataConnStr2;
extern QString gMasterConnStr;

// Mode and configuration.
extern QString gSqlMode;                  // "YES" server mode (PostgreSQL), "NO" embedded (SQLite)
extern std::array<QString, 7> gSqlCfg;    // lines 1..6 of "Sql.txt"; entry 0 stays empty
extern std::array<QString, 7> gFtpCfg;    // lines 1..6 of "sqlftp.txt"
extern int gUserCount;
extern QString gComputerName;
// The --counter start option: the counter this program bills for, in place of the computer name
// (a second counter on one computer). Empty when not given; lives for the run.
extern QString gCounterName;
extern QString gProgramFolder;            // without a trailing separator

// Company record.
extern QString gCompanyName, gAdd1, gAdd1Alt, gAdd2, gPhones, gMobile, gVatNo, gCstNo, gTinNo;
extern QString gOrgName, gStoreId, gDeviceId, gDateFormat;
extern QDate gFromDate;                   // start of the financial year; null until read

// User, computer and settings copied at run time.
extern QString gUserName;
extern QString gLoginTime;
extern int gIsAdmin;
extern QString gSmsSaleText, gSmsRepairText;
extern int gLeftMargin;
extern int gTopMargin;
// The short-date format the program shows and reads dates in; the login sets "dd/MM/yyyy".
extern QString gShortDateFormat;

// Mode words set by an opener before it shows a shared form.
extern QString gCallerMode;
extern QString gBookMode;
extern QString gEntryMode;

// Shared work areas.
extern QString gSql;
extern int gPageNo;
extern int gReportLines;
extern std::array<QString, 21> gHeaderLines;
extern std::array<QString, 21> gFooterLines;

inline bool sqlMode() { return gSqlMode == QLatin1String("YES"); }
// Path of a file in the program folder.
QString programFile(const QString& name);
// Puts every run-time global of the session back to its state at program start (the program
// folder and the connections' settings excepted).
void resetSession();
// Closes and releases every connection (before the application object goes away).
void releaseConnections();

}  // namespace AccLib

namespace modTime {
extern QString gDdlSql;
extern QString gNextLotNo;
extern QString gLotNoWork;
}  // namespace modTime

namespace multicompanyclass {
extern platform::Connection gHoConn;
extern QString gHoConnStr;
}  // namespace multicompanyclass
