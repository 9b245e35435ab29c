/*
 * Defines the program's shared state and the two functions that wind it down. resetSession puts
 * texts, numbers and arrays back to their starting values but leaves the connection objects,
 * gProgramFolder and gCounterName alone; releaseConnections closes the connections and touches no
 * text. A global added here keeps its value across a reset until resetSession lists it too.
 */
#include "core/globals.h"

#include <QDir>

namespace AccLib {

platform::Connection gConn(QStringLiteral("gConn"));
platform::Connection gConn5(QStringLiteral("gConn5"));
platform::Connection gMasterConn(QStringLiteral("gMasterConn"));
platform::Connection gTempConn(QStringLiteral("gTempConn"));
platform::Connection gConn2(QStringLiteral("gConn2"));
platform::Connection gImportConn(QStringLiteral("gImportConn"));

QString gDataConnStr, gDataConnStr2, gMasterConnStr;
QString gSqlMode;
std::array<QString, 7> gSqlCfg;
std::array<QString, 7> gFtpCfg;
int gUserCount = 0;
QString gComputerName;
QString gCounterName;
QString gProgramFolder;

QString gCompanyName, gAdd1, gAdd1Alt, gAdd2, gPhones, gMobile, gVatNo, gCstNo, gTinNo;
QString gOrgName, gStoreId, gDeviceId, gDateFormat;
QDate gFromDate;

QString gUserName, gLoginTime;
int gIsAdmin = 0;
QString gSmsSaleText, gSmsRepairText;
int gLeftMargin = 0;
int gTopMargin = 0;
QString gShortDateFormat = QStringLiteral("dd/MM/yyyy");

QString gCallerMode, gBookMode, gEntryMode;
QString gSql;
int gPageNo = 0;
int gReportLines = 0;
std::array<QString, 21> gHeaderLines;
std::array<QString, 21> gFooterLines;

// An absolute name comes back unchanged; while gProgramFolder is empty, the path is relative to
// the current directory.
QString programFile(const QString& name) { return QDir(gProgramFolder).filePath(name); }

void resetSession() {
    gDataConnStr.clear(); gDataConnStr2.clear(); gMasterConnStr.clear();
    gSqlMode.clear();
    gSqlCfg = {};
    gFtpCfg = {};
    gUserCount = 0;
    // Once this is empty, the next counterName call without a --counter name asks the system
    // again.
    gComputerName.clear();
    for (QString* s : {&gCompanyName, &gAdd1, &gAdd1Alt, &gAdd2, &gPhones, &gMobile, &gVatNo, &gCstNo, &gTinNo, &gOrgName,
                       &gStoreId, &gDeviceId, &gDateFormat, &gUserName, &gLoginTime, &gSmsSaleText, &gSmsRepairText,
                       &gCallerMode, &gBookMode, &gEntryMode, &gSql})
        s->clear();
    gFromDate = QDate();
    gIsAdmin = 0;
    gLeftMargin = 0;
    gTopMargin = 0;
    // Must match the initial value at the definition above, or a reset session would show dates
    // differently from a fresh start.
    gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    gPageNo = 0;
    gReportLines = 0;
    gHeaderLines = {};
    gFooterLines = {};
    modTime::gDdlSql.clear();
    modTime::gNextLotNo.clear();
    modTime::gLotNoWork.clear();
    multicompanyclass::gHoConnStr.clear();
}

// The connections are static objects, destroyed only after main returns; closing them here lets
// the database drivers finish while the application object still exists.
void releaseConnections() {
    for (platform::Connection* c : {&gConn, &gConn5, &gMasterConn, &gTempConn, &gConn2, &gImportConn,
                                    &multicompanyclass::gHoConn})
        c->close();
}

}  // namespace AccLib

namespace modTime {
QString gDdlSql;
QString gNextLotNo;
QString gLotNoWork;
}  // namespace modTime

namespace multicompanyclass {
platform::Connection gHoConn(QStringLiteral("gHoConn"));
QString gHoConnStr;
}  // namespace multicompanyclass
