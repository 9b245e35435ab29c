#pragma once
// The one company record (MCOMP on the master database): reading it for the company form,
// replacing it as a whole, and the partner service's test request the form sends.
#include <QDate>
#include <QString>
#include <optional>

#include "core/urlhelper.h"

namespace platform {
class Connection;
}

namespace admin {

// The columns the company form writes, in the order of the insert.
struct CompanyRecord {
    QString company, add1, add2, state, country, phone1, phone2, mobile, fax, email;
    QString vatNo, cstNo, tinNo, dlNo, userName;
    QDate fromDate, uptoDate;
    QString dateFormat, orgName, storeId, deviceId, branchId;
};

// The short-date picture the company's date format gives: "dd/MM/yyyy" for exactly
// "DD/MM/YYYY" (blanks aside), "MM/dd/yyyy" for anything else.
QString shortDatePicture(const QString& dateFormat);
// A date box's text read by `picture`; nullopt when it is not a whole, real date.
std::optional<QDate> parseBoxDate(const QString& text, const QString& picture);

// Inserts the record; deletes nothing. Throws platform::DbError.
void writeCompanyRecord(platform::Connection& c, const CompanyRecord& r);
// Empties MCOMP and writes the record in one transaction: a failed insert keeps the old row.
void replaceCompanyRecord(platform::Connection& c, const CompanyRecord& r);

// The partner service request.
// "text=...&from=en&to=de", each key and value encoded.
QString partnerBody(const QString& sampleWord);
// The GET request text with its headers and the body.
QString partnerRequest(const url_helper::UrlParts& url, const QString& body);
// Line breaks of one received chunk in CR LF form; a CR ending the chunk stays alone.
QString NormalizeLineBreaks(const QString& chunk);
// Blanks (spaces only) off both ends.
QString trimBlanks(const QString& text);

}  // namespace admin
