#pragma once
// How the registers show a bill's customer, mobile, time and a supplier's date.
#include <QString>
#include <QVariant>
#include <optional>

namespace reports::registers {

// The mobile of a sale bill: its own unless blank, else its account's (`headMobile`: the
// account's MNo, none when the account has no HEAD row, which shows none).
QString billMobile(const QString& mobile, const std::optional<QString>& headMobile);
// The customer: the bill's name unless blank, else its account's name.
QString billCustomer(const QString& custName, const QString& acName);
// A time of day as "HH:MM:SS AM/PM"; empty for Null, a text that is no time as it stands.
QString billTime(const QVariant& time);
// A date stored as text (a supplier's bill date) as "DD-MMM-YYYY" where it reads as a date; empty
// for Null or blank, any other text as it stands.
QString storedDateText(const QVariant& date);

}  // namespace reports::registers
