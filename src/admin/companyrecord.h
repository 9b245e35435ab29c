#pragma once
// The one company record (MCOMP on the master database): reading it for the company form,
// replacing it as a whole, and the partner service's test request the form sends.
#include <QDate>
#include <QString>
#include <optional>

#include "core/urlhelper.h"
#include "platform/rows.h"

namespace platform {
class Connection;
}

namespace admin {

// The short-date picture the company's date format gives: "dd/MM/yyyy" for exactly
// "DD/MM/YYYY" (blanks aside), "MM/dd/yyyy" for anything else.
QString shortDatePicture(const QString& dateFormat);
// A date of the company record as a date: the engines give ISO text; older rows may hold
// month/day/year. Invalid for anything else.
QDate storedDate(const QVariant& v);
// A date box's text read by `picture`; nullopt when it is not a whole, real date.
std::optional<QDate> parseBoxDate(const QString& text, const QString& picture);

// The record as the company form shows it: the MCOMP columns it fills, as text, the two dates
// in `shortDate` form. Filled column by column in the form's load order; a Null leaves its
// column out, and a column the table lacks ends the filling there.
struct CompanyLoad {
    platform::Row shown;
    bool badStoredDate = false;  // a stored date does not fit the date boxes: the filling ended there
};
// Nothing shown when MCOMP has no row. Throws platform::DbError.
CompanyLoad loadCompanyRecord(platform::Connection& c, const QString& shortDate);

// What the save checks before anything is written. `fields` holds the form's columns: the date
// boxes' texts under FROMDATE and UPTODATE, the date format under DATEFORMAT.
enum class CompanyCheck { Ok, BadFromDate, NoOrgName, BadToDate };
CompanyCheck checkCompany(const platform::Row& fields);

// Inserts the record from the form's columns (the date texts read by the date format's
// picture; InstalDir, shown only, is not written); deletes nothing. Throws on a date that is no
// date or a database error, writing nothing then.
void Company_Write(platform::Connection& c, const platform::Row& fields);
// Empties MCOMP and writes the record in one transaction: a failure keeps the old row. The
// failure is logged and its description for the operator returned; nothing when it went
// through.
std::optional<QString> replaceCompanyRecord(platform::Connection& c, const platform::Row& fields);

// The record's financial year moved on by `years` (FROMDATE and UPTODATE, as stored): the new
// year of a closing. A date that does not read as one is left as it is.
void moveCompanyYear(platform::Connection& c, int years);

// The partner service request.
// The endpoint split for the request; nothing when it names no host (or cannot be split).
std::optional<url_helper::UrlParts> partnerUrl(const QString& endpoint);
// "text=...&from=en&to=de", each key and value encoded.
QString partnerBody(const QString& sampleWord);
// The GET request text with its headers and the body.
QString partnerRequest(const url_helper::UrlParts& url, const QString& body);
// Line breaks of one received chunk in CR LF form; a CR ending the chunk stays alone.
QString NormalizeLineBreaks(const QString& chunk);
// Blanks (spaces only) off both ends.
QString trimBlanks(const QString& text);

}  // namespace admin
