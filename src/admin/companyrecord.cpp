#include "admin/companyrecord.h"

#include <QSqlRecord>
#include <QStringList>
#include <stdexcept>

#include "platform/db.h"
#include "platform/guard.h"
#include "platform/log.h"

namespace admin {

QString shortDatePicture(const QString& dateFormat) {
    QString f = dateFormat;
    f.remove(QLatin1Char(' '));
    return f == QLatin1String("DD/MM/YYYY") ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
}

std::optional<QDate> parseBoxDate(const QString& text, const QString& picture) {
    const QDate d = QDate::fromString(text.trimmed(), picture);
    if (!d.isValid()) return std::nullopt;
    return d;
}

namespace {

const QString kTable = QStringLiteral("MCOMP");

// The columns the form fills, in its load order.
const char* const kLoadOrder[] = {"COMPANY", "USERNAME", "ADD1", "ADD2", "STATE", "COUNTRY", "PHONE1", "PHONE2",
                                  "MOBILE", "FAX", "EMAIL", "VATNO", "CSTNO", "TINNO", "DLNO", "UPTODATE",
                                  "InstalDir", "ORGNAME", "STOREID", "DEVICEID", "DATEFORMAT", "FROMDATE", "BRANCHID"};
// The columns the save writes, in the order of the insert.
const char* const kWriteOrder[] = {"COMPANY", "ADD1", "ADD2", "STATE", "COUNTRY", "PHONE1", "PHONE2", "MOBILE",
                                   "FAX", "EMAIL", "VATNO", "CSTNO", "TINNO", "DLNO", "USERNAME", "FROMDATE",
                                   "UPTODATE", "DATEFORMAT", "ORGNAME", "STOREID", "DEVICEID", "BRANCHID"};

bool isDateColumn(const QString& column) {
    return column.compare(QLatin1String("FROMDATE"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("UPTODATE"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QDate storedDate(const QVariant& v) {
    QDate d = v.toDate();
    if (d.isValid()) return d;
    const QString s = v.toString().trimmed();
    d = QDate::fromString(s.left(10), Qt::ISODate);
    if (d.isValid()) return d;
    return QDate::fromString(s, QStringLiteral("MM/dd/yyyy"));
}

CompanyLoad loadCompanyRecord(platform::Connection& c, const QString& shortDate) {
    CompanyLoad load;
    c.ensureOpen();
    const auto rows = platform::select(c, QStringLiteral("SELECT * FROM MCOMP"));
    if (rows.empty()) return load;
    const QSqlRecord& r = rows.front();
    for (const char* name : kLoadOrder) {
        const QString column = QString::fromLatin1(name);
        const int i = r.indexOf(column);
        if (i < 0) break;  // a column the table lacks ends the load here
        if (r.isNull(i)) continue;
        if (isDateColumn(column)) {
            const QDate d = storedDate(r.value(i));
            const QString text = d.isValid() ? d.toString(shortDate) : QString();
            if (text.size() != 10) {
                load.badStoredDate = true;
                break;
            }
            load.shown.set(column, text);
        } else {
            load.shown.set(column, r.value(i).toString());
        }
    }
    return load;
}

CompanyCheck checkCompany(const platform::Row& fields) {
    // The dates are read in the order the chosen date format gives; a box that holds no real
    // date is refused here, before anything is written.
    const QString picture = shortDatePicture(fields.text(QStringLiteral("DATEFORMAT")));
    if (!parseBoxDate(fields.text(QStringLiteral("FROMDATE")), picture)) return CompanyCheck::BadFromDate;
    if (fields.text(QStringLiteral("ORGNAME")).trimmed().isEmpty()) return CompanyCheck::NoOrgName;
    if (!parseBoxDate(fields.text(QStringLiteral("UPTODATE")), picture)) return CompanyCheck::BadToDate;
    return CompanyCheck::Ok;
}

void Company_Write(platform::Connection& c, const platform::Row& fields) {
    const QString picture = shortDatePicture(fields.text(QStringLiteral("DATEFORMAT")));
    platform::Row row;
    for (const char* name : kWriteOrder) {
        const QString column = QString::fromLatin1(name);
        if (!isDateColumn(column)) {
            row.set(column, fields.text(column));
            continue;
        }
        const auto d = parseBoxDate(fields.text(column), picture);
        if (!d) throw std::runtime_error("Type mismatch: the date is not valid");
        row.set(column, *d);
    }
    platform::insertRow(c, kTable, row);
}

std::optional<QString> replaceCompanyRecord(platform::Connection& c, const platform::Row& fields) {
    std::optional<QString> failure;
    try {
        c.ensureOpen();
        platform::Transaction tx(c);
        platform::deleteRows(c, kTable, {});
        Company_Write(c, fields);
        tx.commit();
    } catch (const std::exception& e) {
        // The save has its own wording for a failure; the statement goes to the log only.
        platform::logLine(QStringLiteral("company record not saved: ") + platform::logText(e));
        failure = platform::describe(e);
    }
    return failure;
}

void moveCompanyYear(platform::Connection& c, int years) {
    c.ensureOpen();
    const auto rows = platform::select(c, QStringLiteral("SELECT FROMDATE, UPTODATE FROM MCOMP"));
    if (rows.empty()) return;
    platform::Row moved;
    for (int i = 0; i < 2; ++i) {
        const QDate d = storedDate(rows.front().value(i));
        if (d.isValid()) moved.set(rows.front().fieldName(i), d.addYears(years));
    }
    platform::updateRows(c, kTable, moved, platform::Row{});
}

std::optional<url_helper::UrlParts> partnerUrl(const QString& endpoint) {
    url_helper::UrlParts url;
    try {
        url = url_helper::ParseUrl(endpoint);
    } catch (const std::exception&) {
        return std::nullopt;  // a port that cannot be read names no usable host either
    }
    if (url.Host.isEmpty()) return std::nullopt;
    return url;
}

QString partnerBody(const QString& sampleWord) {
    const QString pairs[3][2] = {{QStringLiteral("text"), sampleWord},
                                 {QStringLiteral("from"), QStringLiteral("en")},
                                 {QStringLiteral("to"), QStringLiteral("de")}};
    QStringList parts;
    for (const auto& kv : pairs) parts << url_helper::UrlEncode(kv[0]) + QLatin1Char('=') + url_helper::UrlEncode(kv[1]);
    return parts.join(QLatin1Char('&'));
}

QString partnerRequest(const url_helper::UrlParts& url, const QString& body) {
    const QString crlf = QStringLiteral("\r\n");
    QString path = url.Uri;
    if (!url.Query.isEmpty()) path += QLatin1Char('?') + url.Query;
    return QStringLiteral("GET ") + path + QStringLiteral(" HTTP/1.0") + crlf + QStringLiteral("Host: ") + url.Host + crlf +
           QStringLiteral("Content-Type: text/plain") + crlf + QStringLiteral("Content-Length: ") +
           QString::number(body.size()) + crlf + crlf + body;
}

QString NormalizeLineBreaks(const QString& chunk) {
    QString out;
    out.reserve(chunk.size() + 8);
    const QChar cr(u'\r'), lf(u'\n');
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const QChar ch = chunk[i];
        if (ch == cr) {
            if (i + 1 < chunk.size() && chunk[i + 1] == lf) {
                out += QStringLiteral("\r\n");
                ++i;
            } else if (i + 1 == chunk.size()) {
                out += cr;
            } else {
                out += QStringLiteral("\r\n");
            }
        } else if (ch == lf) {
            out += QStringLiteral("\r\n");
        } else {
            out += ch;
        }
    }
    return out;
}

QString trimBlanks(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

}  // namespace admin
