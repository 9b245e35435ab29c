#pragma once
// The audit log VIEWLOG of the master database: one row per save or deletion of a trading
// document, written by the documents' save and delete (and by the maintenance runs: a query, a
// code change, a bulk delete, ...), listed and emptied by the log's viewer in src/admin.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace documents {

// The actions written into Disc.
inline const QString kAuditCreate = QStringLiteral("Create");
inline const QString kAuditModify = QStringLiteral("Modify");
inline const QString kAuditRemove = QStringLiteral("Remove");

// What a document form knows when it saves or deletes.
struct AuditEntry {
    QString billNo;    // as the number box shows it, without the series
    QString billDate;  // the text of the form's date box (or the statement date form)
    double amount = 0;
    QString action;    // kAuditCreate, kAuditModify or kAuditRemove
    QString type;      // "Sale", "Sale Return", "Sale Order", "Sale Order:", "PerForma", "Performa",
                       // "Purchase", "Pur Return", "Purchase Order"
    QString acName;    // sale orders: the customer's name
    QString remark;    // sale orders: the customer's mobile number
};

// Inserts one VIEWLOG row on `master` (normally AccLib::gMasterConn) with the time of `now` and
// the logged-in user AccLib::gUserName. Joins the caller's transaction when it runs on the
// same connection.
void writeAuditRow(platform::Connection& master, const AuditEntry& entry,
                   const QDateTime& now = QDateTime::currentDateTime());

// The same with the whole statement a query-window run is about to run, kept in QUERYTEXT.
void writeAuditRow(platform::Connection& master, const AuditEntry& entry, const QString& statement,
                   const QDateTime& now = QDateTime::currentDateTime());

// One row for each entry, as writeAuditRow writes it, all with the time of `now`, several rows to
// a statement: a failing row fails the call (inside the caller's transaction).
void writeAuditRows(platform::Connection& master, const std::vector<AuditEntry>& entries,
                    const QDateTime& now = QDateTime::currentDateTime());

// "HH:MM AM/PM": 03:05 PM.
QString auditTime(const QTime& t);
// The system's general date-and-time text of a moment (short date, then the time).
QString generalDateTime(const QDateTime& t);
// The amount as stored: plain digits and a decimal point.
QString auditAmount(double amount);

// One row of the viewer, its cells in the viewer's column order.
struct AuditRow {
    QString userName, billNo, billDate, time, amount, editDate, editTime, type, action;
};

// The rows whose UserName, Type or Disc begins with `filter` (all rows for a blank filter),
// ordered by EditDate, whose bill date lies within from..upto (both included). A bill date that
// is not a date keeps its row out of any range.
std::vector<AuditRow> auditRows(platform::Connection& master, const QString& filter, const QDate& from, const QDate& upto);
// The stored bill date as a date: ISO text, the program's short date, or d/M/yyyy.
QDate auditBillDate(const QString& stored);
// Empties the whole log.
void removeAuditLog(platform::Connection& master);
// A range of the viewer's two date boxes: both must be dates.
enum class AuditRange { Ok, BadFrom, BadUpto };
AuditRange checkAuditRange(const QString& from, const QString& upto);

}  // namespace documents
