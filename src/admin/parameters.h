#pragma once
// The system parameter record PMETER and the SMS settings row SMS of the master database: the
// stored encodings, reading, and the replacement of both rows as a whole. The two secrets
// (the mail password and the SMS gateway key) live in the protected credential store.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace admin {

// How a control's state is written into its column.
enum class Encoding {
    FlagA,      // " 1" / " 0"
    FlagB,      // "1" / "0"
    FlagBInt,   // 1 / 0 into an integer column
    Number,     // the numeric value of the number the text begins with, as text
    AtLeastOne, // Number, never below 1
    Selection,  // the selected list entry's text, "" when none
    Text,       // the text as shown
    Secret,     // kept in the credential store; the column gets ""
};

struct ParamColumn {
    const char* column;
    Encoding encoding;
};

// PMETER and SMS columns in the order they are written.
extern const std::array<ParamColumn, 106> kPmeterColumns;
extern const std::array<ParamColumn, 8> kSmsColumns;

// Credential store names of the two secrets (their column names).
inline const QString kMailPasswordKey = QStringLiteral("Email_Password");
inline const QString kSmsKeyKey = QStringLiteral("SMSPASSWORD");

// The number a text begins with (leading blanks skipped, optional sign, digits, one decimal
// point); 0 when it begins with none.
double leadingNumber(const QString& text);
// Its stored text: "2.5", "3", "0".
QString numberText(double v);
// A stored flag counts as set when its numeric value is 1; Null counts as clear.
bool flagSet(const QVariant& stored);
// The stored value of one control: `text` for text-like encodings, `checked` for flags.
QVariant encode(Encoding e, const QString& text, bool checked);
// A stored value as text, "" for Null.
QString storedText(const QVariant& v);
// Rounds half to the even neighbour and clamps into the 16-bit range of the run-time margins.
int marginFromText(const QString& text);

// Defaults of the form when no row is stored.
inline const QString kDefaultSmtpPort = QStringLiteral("465");
inline const QString kDefaultCapSize = QStringLiteral("SSize");
inline const QString kDefaultCapColour = QStringLiteral("Colour");
inline const QString kDefaultCapBatch = QStringLiteral("Batch");
inline const QString kDefaultCapSman = QStringLiteral("SMAN");
inline const QString kDefaultBarGen = QStringLiteral("ICODE+MRP");

// Lists the form offers.
QStringList saleBillFormats();
QStringList purchaseBillFormats();
QStringList saleReturnFormats();
QStringList purchaseReturnFormats();
QStringList performaFormats();
QStringList barcodeFormats();
QStringList barcodeRules();
QStringList billingRates();
QStringList stockRates();
QStringList barcodeDigits();
QStringList mailAccountTypes();

// Server presets of a chosen mail account type; nothing for the others.
struct MailPreset {
    QString incoming, outgoing, smtpPort, popPort;
};
std::optional<MailPreset> mailPreset(const QString& accountType);

// The first stored row of each table, if any.
std::optional<QSqlRecord> readPmeter(platform::Connection& c);
std::optional<QSqlRecord> readSms(platform::Connection& c);
// A secret as the senders and the form take it: the store first, the column only when the
// store holds none.
QString secretValue(const QString& storeName, const QVariant& column);

// The stored rows as the form shows them, by column: a flag 1 when set (flagSet) and 0 when
// not, a secret as secretValue gives it, every other value as text ("" for Null). The SMS row
// is read only when there is a PMETER row.
struct ParameterRows {
    std::optional<platform::Row> pmeter, sms;
};
ParameterRows loadParameters(platform::Connection& c);

// The rows the form shows before any parameters are stored, by column as the form reads them (a
// check box 1 or 0, any other control its text): "465" as the SMTP port, the four captions, the
// batch rule "ICODE+MRP", the bill's amount taken as cash, the posting accounts given (the
// company's default ones it holds, AccLib::proposedPostingAccounts), everything else empty or
// clear. What Apply stores from an untouched form, and what a new company starts with.
ParameterRows defaultParameters(const platform::Row& postingAccounts);
// Stores the default rows of the company when the master database holds no PMETER row, so that a
// new company's first purchase finds its batch rule; an SMS row already stored stays, and no
// secret is written. Answers whether it stored them.
bool storeDefaultParameters(platform::Connection& master, platform::Connection& company);

// Replaces both rows from the form's values by column (a check box 1 or 0, any other control
// its text), each encoded as kPmeterColumns and kSmsColumns say, in one transaction: a failure
// leaves the old rows (and the store) as they were. A secret typed is stored and its column
// emptied; an empty secret box on a computer whose store holds no value keeps the column's
// previous content rather than writing nothing over it. A text longer than its column is
// refused before anything is written. The columns of the old rows that the form has no box
// for (the weighing-scale settings WPrefix, WPrefix_Size, Item_Length, Qty_Length) keep their
// values.
void applyParameters(platform::Connection& c, const platform::Row& pmeter, const platform::Row& sms);

// Account look-ups of the posting-account boxes on the company database.
QStringList accountNames(platform::Connection& company);
std::optional<QString> accountNoOfName(platform::Connection& company, const QString& name);
std::optional<QString> accountNameOfNo(platform::Connection& company, const QString& acNo);

// Sends the test mail through the mail sender. Tests replace the sender.
using MailSender = void (*)(const QString& to, const QString& subject, const QString& body, const QString& attachment);
void setMailSender(MailSender sender);
void sendMail(const QString& to, const QString& subject, const QString& body, const QString& attachment);

}  // namespace admin
