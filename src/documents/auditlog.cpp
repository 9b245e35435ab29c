/*
 * Writes, lists and empties the rows of VIEWLOG. Both ways of writing go through auditRow, so
 * single and bulk inserts store the same texts for the same entry. Dates and amounts are stored as
 * text, which is why listing narrows by name in SQL but parses the bill date and applies the range
 * here, row by row. The user name and the short date format come from program globals, which must
 * be set before a row is written.
 */
#include "documents/auditlog.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/rows.h"

namespace documents {

using platform::Connection;

QString auditTime(const QTime& t) {
    int h = t.hour() % 12;
    // Midnight and noon both leave remainder 0: 00:05 gives "12:05 AM" and 12:30 gives "12:30 PM".
    if (h == 0) h = 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString generalDateTime(const QDateTime& t) {
    // With AP in the format, hh counts in twelve hours, so 15:05:09 reads "03:05:09 PM".
    return t.date().toString(AccLib::gShortDateFormat) + QLatin1Char(' ') + t.time().toString(QStringLiteral("hh:mm:ss AP"));
}

// Rounds to two decimals, then drops trailing zeros together with a bare point: 12.50 gives "12.5"
// and 100.00 gives "100". The zeros of "100" survive because the pattern must reach the end of the
// text, and two decimals always stand there first.
QString auditAmount(double amount) { return QString::number(amount, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

void writeAuditRow(Connection& master, const AuditEntry& e, const QDateTime& now) { writeAuditRow(master, e, QString(), now); }

namespace {
platform::Row auditRow(const AuditEntry& e, const QString& statement, const QDateTime& now) {
    // One text fills both Timex and EditTime, so the two columns agree.
    const QString time = auditTime(now.time());
    platform::Row row{{"Billno", e.billNo},
                         {"BillDate", e.billDate},
                         {"Timex", time},
                         {"BillAmt", auditAmount(e.amount)},
                         {"Disc", e.action},
                         {"Type", e.type},
                         {"EditDate", generalDateTime(now)},
                         {"EditTime", time},
                         {"UserName", AccLib::gUserName},
                         {"AcName", e.acName.isEmpty() ? QVariant() : QVariant(e.acName)},
                         {"Remark", e.remark.isEmpty() ? QVariant() : QVariant(e.remark)}};
    // The column is named only when there is a statement, so the ordinary overload leaves
    // QUERYTEXT out of its insert.
    if (!statement.isEmpty()) row.set(QStringLiteral("QUERYTEXT"), statement);
    return row;
}
}  // namespace

void writeAuditRow(Connection& master, const AuditEntry& e, const QString& statement, const QDateTime& now) {
    platform::insertRow(master, QStringLiteral("VIEWLOG"), auditRow(e, statement, now));
}

void writeAuditRows(Connection& master, const std::vector<AuditEntry>& entries, const QDateTime& now) {
    std::vector<platform::Row> rows;
    rows.reserve(entries.size());
    // With no statement passed, all rows of the batch carry the same columns.
    for (const AuditEntry& e : entries) rows.push_back(auditRow(e, QString(), now));
    platform::insertRows(master, QStringLiteral("VIEWLOG"), rows);
}

QDate auditBillDate(const QString& stored) {
    const QString s = stored.trimmed();
    if (s.isEmpty()) return {};
    // Ten characters cover yyyy-MM-dd, so an ISO text with a time behind it still reads as a date.
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (d.isValid()) return d;
    // The program's own format goes before d/M/yyyy: a text that fits both is read the way the
    // program writes it.
    d = QDate::fromString(s, AccLib::gShortDateFormat);
    if (d.isValid()) return d;
    return QDate::fromString(s, QStringLiteral("d/M/yyyy"));
}

std::vector<AuditRow> auditRows(Connection& master, const QString& filter, const QDate& from, const QDate& upto) {
    std::vector<QSqlRecord> rows;
    if (filter.trimmed().isEmpty()) {
        rows = platform::select(master, QStringLiteral("SELECT * FROM VIEWLOG ORDER BY EditDate"));
    } else {
        // The "%" is added after likeLiteral has treated the typed text, so it remains the
        // wildcard that makes this a begins-with match.
        const QString pattern = platform::likeLiteral(filter) + QLatin1Char('%');
        const auto& d = master.dialect();
        rows = platform::select(master,
                                QStringLiteral("SELECT * FROM VIEWLOG WHERE %1 OR %2 OR %3 ORDER BY EditDate")
                                    .arg(d.likeEscaped(QStringLiteral("UserName")), d.likeEscaped(d.ident(QStringLiteral("Type"))),
                                         d.likeEscaped(QStringLiteral("Disc"))),
                                {pattern, pattern, pattern});
    }
    auto text = [](const QSqlRecord& r, const char* col) {
        const QVariant v = r.value(QString::fromLatin1(col));
        return v.isNull() ? QString() : v.toString();
    };
    std::vector<AuditRow> out;
    for (const QSqlRecord& r : rows) {
        const QDate billDate = auditBillDate(text(r, "BillDate"));
        // The range can only be tested on the parsed date, as the stored texts may be in any of
        // the forms auditBillDate reads.
        if (!billDate.isValid() || billDate < from || billDate > upto) continue;
        const QVariant amt = r.value(QStringLiteral("BillAmt"));
        bool isNumber = false;
        // A stored "12.5" is shown as "12.50"; a text that is no number is shown as it stands, and
        // Null as an empty cell.
        const double amount = amt.isNull() ? 0 : amt.toString().trimmed().toDouble(&isNumber);
        // Filled by position: the fields of AuditRow are all strings, so a swapped pair would
        // compile and show under the wrong headings.
        out.push_back({text(r, "UserName"), text(r, "Billno"), text(r, "BillDate"), text(r, "Timex"),
                       amt.isNull() ? QString() : isNumber ? QString::number(amount, 'f', 2) : amt.toString(),
                       text(r, "EditDate"), text(r, "EditTime"), text(r, "Type"), text(r, "Disc")});
    }
    return out;
}

void removeAuditLog(Connection& master) {
    platform::Transaction tx(master);
    // The empty condition selects every row.
    platform::deleteRows(master, QStringLiteral("VIEWLOG"), {});
    tx.commit();
}

AuditRange checkAuditRange(const QString& from, const QString& upto) {
    // When both texts are bad, the first box is the one reported. The order of the dates is not
    // compared; a range that ends before it starts passes as Ok and matches no row in auditRows.
    if (!AccLib::ParseDate(from).isValid()) return AuditRange::BadFrom;
    if (!AccLib::ParseDate(upto).isValid()) return AuditRange::BadUpto;
    return AuditRange::Ok;
}

}  // namespace documents
