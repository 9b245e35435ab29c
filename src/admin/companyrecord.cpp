#include "admin/companyrecord.h"

#include "platform/db.h"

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

void writeCompanyRecord(platform::Connection& c, const CompanyRecord& r) {
    platform::execute(c,
                      QStringLiteral("INSERT INTO MCOMP (Company, add1, add2, State, Country, Phone1, Phone2, Mobile, Fax, "
                                     "Email, Vatno, Cstno, Tinno, Dlno, UserName, FromDate, UptoDate, DateFormat, OrgName, "
                                     "storeid, deviceid, BranchID) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {r.company, r.add1, r.add2, r.state, r.country, r.phone1, r.phone2, r.mobile, r.fax, r.email,
                       r.vatNo, r.cstNo, r.tinNo, r.dlNo, r.userName, r.fromDate, r.uptoDate, r.dateFormat, r.orgName,
                       r.storeId, r.deviceId, r.branchId});
}

void replaceCompanyRecord(platform::Connection& c, const CompanyRecord& r) {
    c.ensureOpen();
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("DELETE FROM MCOMP"));
    writeCompanyRecord(c, r);
    tx.commit();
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
