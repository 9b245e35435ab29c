/*
 * Hands typed statement text to the company database and supplies a ready-made list of column
 * changes. runQuery passes the text through gates in a fixed order: not empty, permitted user,
 * audit row on the master database, and only then a separate connection that is closed after the
 * run, also when the run throws. The prepared list is the one value kept between calls.
 */
#include "admin/queryrun.h"

#include <QStringList>

#include "admin/bulkdelete.h"
#include "core/globals.h"
#include "documents/auditlog.h"
#include "platform/dbbackup.h"

namespace admin {

const QString& preparedAlterList() {
    // Built on the first call and then kept, so the returned reference stays usable. The first
    // entry becomes "ALTER TABLE PUR ALTER COLUMN VDATE DATE;" plus CR LF.
    static const QString list = [] {
        const char* const lines[][3] = {
            {"PUR", "VDATE", "DATE"},        {"PUR", "PDATE", "DATE"},       {"SLD", "VDATE", "DATE"},
            {"SALE", "VDATE", "DATE"},       {"SALR", "VDATE", "DATE"},      {"LEDTBL", "VDATE", "DATE"},
            {"LEDTBL", "REFDATE", "DATE"},   {"PURR", "VDATE", "DATE"},      {"PSLIP", "VDATE", "DATE"},
            {"PORD", "VDATE", "DATE"},       {"LBILL", "VDATE", "DATE"},     {"LBILL", "INVTIME", "NVARCHAR(100)"},
            {"PURA", "VDATE", "DATE"},       {"RECV", "VDATE", "DATE"},      {"RORDER", "ORDERDATE", "DATE"},
            {"RSLD", "VDATE", "DATE"},       {"SALEA", "VDATE", "DATE"},     {"SCHEME", "SFROM", "DATE"},
            {"SCHEME", "SUPTO", "DATE"},     {"SORD", "VDATE", "DATE"},      {"ATEND", "VDATE", "DATE"},
            {"ORD", "VDATE", "DATE"},        {"PAYM", "VDATE", "DATE"},      {"PERFORMA", "VDATE", "DATE"},
            {"PSLIP", "PONO", "NVARCHAR(100)"},
        };
        QString out;
        for (const auto& l : lines)
            out += QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3;\r\n").arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]));
        return out;
    }();
    return list;
}

QueryOutcome runQuery(const platform::ConnectionSettings& company, platform::Connection& master, const QString& text) {
    if (text.isEmpty()) return QueryOutcome::Empty;
    if (!mayMaintain(master, AccLib::gUserName)) return QueryOutcome::NotAllowed;
    // Passes the first 150 characters as the short text and the whole statement beside it. A throw
    // here leaves before the company connection is opened.
    documents::writeAuditRow(master, {QString(), QString(), 0, QStringLiteral("Execute"), kQueryCaption, QString(), text.left(150)}, text);
    platform::Connection own(QStringLiteral("query-window"));
    own.setSettings(company);
    own.open();
    bool ran = false;
    try {
        ran = platform::executeTypedText(own, text);
    } catch (...) {
        // The failed run closes its connection as well, then the caller gets the same exception.
        own.close();
        throw;
    }
    own.close();
    return ran ? QueryOutcome::Executed : QueryOutcome::SeveralCommands;
}

}  // namespace admin
