/*
 * Loads, encodes and saves the parameter settings held in one PMETER row and one SMS row, and
 * looks up accounts and sends mail for the same window. Two column tables drive both directions:
 * loading turns a stored record into display values, saving encodes those values back the way each
 * column expects. The mail password and the SMS key take a separate path through this computer's
 * credential store, which wins over the database column when it holds a value. Saving replaces
 * both rows inside one transaction and undoes its store changes if that fails.
 */
#include "admin/parameters.h"

#include <QRegularExpression>
#include <QSqlField>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/companydefaults.h"
#include "core/numberformat.h"
#include "platform/credentials.h"

#if __has_include("core/mail.h")
#include "core/globals.h"
#include "core/mail.h"
// Defined only when the mail header exists in the source tree; without it this file still
// compiles, and the default sender throws on each call.
#define VANTREL_HAVE_MAIL 1
#endif

namespace admin {

using platform::Connection;
using E = Encoding;

// One entry per column the form handles; the encoding decides how shownRow reads it and how
// encodedRow writes it. The size has to match the number of entries: a larger one would compile
// and leave trailing entries with a null column name. A column absent from this table is carried
// over by keepingUnshown.
const std::array<ParamColumn, 106> kPmeterColumns{{
    {"BarCode", E::FlagA}, {"Negative", E::FlagA}, {"ChangeSaleRate", E::FlagA}, {"ChangePurRate", E::FlagA},
    {"FocusQty", E::FlagA}, {"AllowModify", E::FlagA}, {"Roundf", E::FlagA}, {"ViewLog", E::FlagA},
    {"SaleRate", E::Text}, {"StockRate", E::Text}, {"LeftMargin", E::Number}, {"TopMargin", E::Number},
    {"PrinterPort", E::Text}, {"SaleBillFormat", E::Text}, {"PurBillFormat", E::Text}, {"SaleReturnFormat", E::Text},
    {"PurReturnFormat", E::Text}, {"NoofCopy", E::Text},
    {"A0", E::Text}, {"A1", E::Text}, {"A2", E::Text}, {"A3", E::Text}, {"A4", E::Text},
    {"A5", E::Text}, {"A6", E::Text}, {"A7", E::Text}, {"A8", E::Text}, {"A9", E::Text},
    {"BillMessage", E::Text}, {"BarCodeFormat", E::Text}, {"BarLebal", E::Text},
    {"MFGADD1", E::Text}, {"MFGADD2", E::Text}, {"MFGPHONE", E::Text}, {"MFGEMAIL", E::Text}, {"CARETEL", E::Text},
    {"SDiscAcNo", E::Text}, {"SdiscAcName", E::Text}, {"SOtherAcno", E::Text}, {"SOtherAcName", E::Text},
    {"SROffACno", E::Text}, {"SROffAcName", E::Text}, {"SRetAcno", E::Text}, {"SRetAcName", E::Text},
    {"PDiscAcNo", E::Text}, {"PDiscAcName", E::Text}, {"POtherAcno", E::Text}, {"POtherAcName", E::Text},
    {"PROffACno", E::Text}, {"PROffAcName", E::Text}, {"PRetAcno", E::Text}, {"PRetAcName", E::Text},
    {"PerForma", E::Text}, {"Extra", E::FlagA}, {"TaxAcNo", E::Text}, {"TaxAcName", E::Text},
    {"RPTSale", E::Text}, {"RPTPur", E::Text}, {"RPTSalR", E::Text}, {"RPTPurR", E::Text},
    {"RPTPerforma", E::Text}, {"RPTBarCode", E::Text}, {"BarcodeDigit", E::Selection},
    {"CLimit", E::Text}, {"SRate", E::Text}, {"AddCharge", E::Text},
    {"CAP_SSIZE", E::Text}, {"CAP_COLOUR", E::Text}, {"CAP_BATCH", E::Text}, {"CAP_SMAN", E::Text},
    {"BARC", E::AtLeastOne}, {"BARGEN", E::Text}, {"STORED", E::FlagB},
    {"API1", E::Text}, {"API2", E::Text}, {"API3", E::Text}, {"API4", E::Text}, {"APITIMEOUT", E::Text},
    {"SMS", E::FlagBInt}, {"AutoPurchase", E::FlagBInt},
    {"Email_YourName", E::Text}, {"Email_Id", E::Text}, {"Email_AccountType", E::Text},
    {"email_incomingServer", E::Text}, {"email_outgoingserver", E::Text}, {"Email_UserId", E::Text},
    {"Email_Password", E::Secret}, {"Email_Pop", E::Text}, {"Email_smtp", E::Text}, {"IncomingEmail", E::Text},
    {"SentEmail", E::FlagB}, {"AutoBackup", E::Text}, {"sPrefix", E::Text}, {"ICodeLenth", E::Text},
    {"WeightLenth", E::Text}, {"WS", E::FlagB}, {"DefaultCash", E::FlagB},
    {"ManifestSenderStore", E::Text}, {"ManifestContents", E::Text}, {"ManifestVendorCode", E::Text},
    {"ManifestShipperName", E::Text}, {"ManifestReturnAddress1", E::Text}, {"ManifestReturnAddress2", E::Text},
    {"ManifestReturnAddress3", E::Text}, {"ManifestReturnPin", E::Text}, {"ManifestCustomerCode", E::Text},
}};

const std::array<ParamColumn, 8> kSmsColumns{{
    {"SMSAPI", E::Text}, {"SMSID", E::Text}, {"SMSPASSWORD", E::Secret}, {"DIMID", E::Text},
    {"SMSSALE", E::Text}, {"SMSBALANCE", E::Text}, {"SMSRECEIPT", E::Text}, {"SMSRepair", E::Text},
}};

double leadingNumber(const QString& text) { return AccLib::ReadNumber(text); }

QString numberText(double v) { return AccLib::PlainNumber(v); }

bool flagSet(const QVariant& stored) {
    if (stored.isNull() || !stored.isValid()) return false;
    // Compares the number read from the text, so the differing flag encodings share one test. A
    // stored 2 or -1 counts as not set, as does NULL.
    return leadingNumber(stored.toString()) == 1.0;
}

// Uses `checked` for the three flag encodings and `text` for the rest, so callers can pass both
// without knowing the column's kind. The flag forms differ in what reaches the database: FlagA has
// a leading space, FlagB has none and FlagBInt is an integer.
QVariant encode(Encoding e, const QString& text, bool checked) {
    switch (e) {
    case E::FlagA: return checked ? QStringLiteral(" 1") : QStringLiteral(" 0");
    case E::FlagB: return checked ? QStringLiteral("1") : QStringLiteral("0");
    case E::FlagBInt: return checked ? 1 : 0;
    // Rewrites the entry as the text of the number read from it, so what is stored may differ from
    // what was typed.
    case E::Number: return numberText(leadingNumber(text));
    case E::AtLeastOne: {
        const double v = leadingNumber(text);
        // Raises anything below one: an entry of 0 or -3 is stored as 1, while 2.5 stays 2.5.
        return numberText(v < 1 ? 1 : v);
    }
    case E::Selection:
    case E::Text:
    case E::Secret: return text;
    }
    return text;
}

QString storedText(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// Rounds before clamping to the 16-bit range: 2.5 gives 2, 3.5 gives 4, and 40000 gives 32767.
// Clamping while the value is still a double keeps the final cast within what an int can hold.
int marginFromText(const QString& text) {
    const double v = std::nearbyint(leadingNumber(text));  // the default rounding mode: halves to even
    if (v > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
    if (v < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
    return static_cast<int>(v);
}

QStringList saleBillFormats() {
    return {"SFormat1", "Quopn", "QuopnMRP", "SFormat4", "SFormat5", "SFormat6", "SFormat7", "SFormat8", "SFormat9", "RPTFormat"};
}
QStringList purchaseBillFormats() { return {"PFormat1", "PFormat2", "PFormat3", "PFormat4", "RPTFormat"}; }
QStringList saleReturnFormats() { return {"SRFormat1", "SRFormat2", "SRFormat3", "SRFormat4", "RPTFormat"}; }
QStringList purchaseReturnFormats() { return {"PRFormat1", "PRFormat2", "PRFormat3", "PRFormat4", "RPTFormat"}; }
QStringList performaFormats() { return {"PerForma1", "PerForma2", "RPTFormat"}; }
QStringList barcodeFormats() {
    return {"RPTBarCode", "Argox", "DataMax", "Intermac", "Intermac_Tamsel", "Intermac_Tamsel2", "Argox1",
            "Argox2", "Argox3", "Argox4", "Argox5", "Argox6", "Zebra", "Zebra1", "Zebra2", "Zebra3", "TSC1",
            "TSC2", "DATABASE"};
}
QStringList barcodeRules() {
    return {"ICODE+MRP", "ICODE+MRP+SRNO+SSIZE+COLOUR", "ICODE+MRP+SRNO+SSIZE+COLOUR+EXP",
            "ICODE+MRP+PCODE+SSIZE+COLOUR", "ICODE+MRP+SSIZE+COLOUR+STYLE", "SINGLE-BATCH", "LOTNO"};
}
QStringList billingRates() { return {"SRate", "User Define", "SRate+Tax", "MRP", "Net Rate"}; }
QStringList stockRates() { return {"Sale Rate", "Pur Rate", "Net Rate", "Sale Rate +Tax"}; }
QStringList barcodeDigits() { return {"8", "13"}; }

QStringList mailAccountTypes() { return {"www.gmail.com", "www.yahoo.com", "www.outlook.com", "other"}; }

std::optional<MailPreset> mailPreset(const QString& accountType) {
    if (accountType == QLatin1String("www.gmail.com"))
        return MailPreset{"pop.gmail.com", "smtp.gmail.com", "587", "995"};
    if (accountType == QLatin1String("www.outlook.com"))
        return MailPreset{"outlook.office365.com", "smtp.office365.com", "25", "995"};
    return std::nullopt;
}

// Takes a single row without asking for an order, which relies on the table holding one row;
// applyParameters keeps it that way. An empty table gives nullopt, which callers use to tell a
// fresh database from a configured one.
std::optional<QSqlRecord> readPmeter(Connection& c) {
    auto rows = platform::select(c, QStringLiteral("Select * From Pmeter") + c.dialect().limit(1));
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<QSqlRecord> readSms(Connection& c) {
    auto rows = platform::select(c, QStringLiteral("Select * From SMS") + c.dialect().limit(1));
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

QString secretValue(const QString& storeName, const QVariant& column) {
    // Tests whether the store has an entry, not whether it has text: a secret saved as empty still
    // hides whatever the column holds.
    if (const auto v = platform::readCredential(storeName)) return *v;
    return storedText(column);
}

namespace {

using platform::Row;

// Ignores case, because the column tables and the key constants may spell the same name
// differently.
bool isSecret(const QString& column) {
    return column.compare(kMailPasswordKey, Qt::CaseInsensitive) == 0 ||
           column.compare(kSmsKeyKey, Qt::CaseInsensitive) == 0;
}

bool isFlag(Encoding e) { return e == E::FlagA || e == E::FlagB || e == E::FlagBInt; }

template <std::size_t N>
Row shownRow(const std::array<ParamColumn, N>& columns, const QSqlRecord& stored) {
    Row out;
    for (const ParamColumn& pc : columns) {
        const QString column = QString::fromLatin1(pc.column);
        // A column the database lacks becomes an invalid value, which then shows as an unset flag
        // or an empty text instead of failing the load.
        const QVariant v = stored.indexOf(column) >= 0 ? stored.value(column) : QVariant();
        // Flags leave as the integer 1 or 0 whatever their stored form; encodedRow later tests the
        // same value against 0.
        if (isFlag(pc.encoding)) out.set(column, flagSet(v) ? 1 : 0);
        else if (pc.encoding == E::Secret) out.set(column, secretValue(column, v));
        else out.set(column, storedText(v));
    }
    return out;
}

// The columns in their order, each encoded from the form's value; a secret keeps its clear text.
template <std::size_t N>
Row encodedRow(const std::array<ParamColumn, N>& columns, const Row& values) {
    Row out;
    for (const ParamColumn& pc : columns) {
        const QString column = QString::fromLatin1(pc.column);
        out.set(column, encode(pc.encoding, values.text(column), values.number(column) != 0));
    }
    return out;
}

// One secret of an Apply: what goes into the store (if anything) and into the column.
struct SecretPlan {
    QString name;
    std::optional<QString> before;  // the store's value before Apply
    bool store = false;
    QString storeValue;
};

// Secrets leave the row: typed ones go to the store, an untyped one with nothing in this
// computer's store keeps whatever the old row held.
Row planSecrets(const Row& in, const std::optional<QSqlRecord>& old, std::vector<SecretPlan>& plans) {
    // Works out the secrets without touching the store, so that applyParameters can still check
    // both rows first. With "abc" typed, the plan stores "abc" and the column becomes empty. With
    // nothing typed and no store entry, the old column value is written back and the store is left
    // alone.
    Row out;
    for (const auto& [col, v] : in.values()) {
        if (!isSecret(col)) {
            out.set(col, v);
            continue;
        }
        SecretPlan p;
        // Takes the constant's spelling rather than the column's, so reading and writing the store
        // use one name.
        p.name = col.compare(kMailPasswordKey, Qt::CaseInsensitive) == 0 ? kMailPasswordKey : kSmsKeyKey;
        p.before = platform::readCredential(p.name);
        const QString typed = storedText(v);
        QVariant columnValue = QString();
        // An emptied box counts as a change when the store already has an entry: the entry is
        // overwritten with an empty value, which is how a secret gets cleared.
        if (!typed.isEmpty() || p.before) {
            p.store = true;
            p.storeValue = typed;
        } else if (old) {
            columnValue = storedText(old->value(col));
        }
        plans.push_back(p);
        out.set(col, columnValue);
    }
    return out;
}

// The columns of the stored row that the form has no box for (the weighing-scale settings set
// by a statement, a column a later version added) go into the new row as they were.
Row keepingUnshown(Row written, const std::optional<QSqlRecord>& old) {
    // Saving deletes the old row and inserts a new one, so a column missing from the insert would
    // lose its value. Columns already in `written` are skipped; otherwise an old value would
    // overwrite what the user just entered or bring back a secret that was moved to the store.
    if (!old) return written;
    for (int i = 0; i < old->count(); ++i) {
        const QString column = old->fieldName(i);
        if (!written.has(column)) written.set(column, old->value(i));
    }
    return written;
}

}  // namespace

ParameterRows loadParameters(Connection& c) {
    ParameterRows rows;
    c.ensureOpen();
    const auto pm = readPmeter(c);
    // Without a PMETER row both parts stay unset, even if an SMS row exists. With one, a missing
    // SMS row leaves just `sms` unset.
    if (!pm) return rows;
    rows.pmeter = shownRow(kPmeterColumns, *pm);
    if (const auto sms = readSms(c)) rows.sms = shownRow(kSmsColumns, *sms);
    return rows;
}

ParameterRows defaultParameters(const Row& postingAccounts) {
    Row pmeter;
    // Fills each column first, flags with 0 and the rest with empty text, so that the later steps
    // override a complete row.
    for (const ParamColumn& pc : kPmeterColumns)
        pmeter.set(QString::fromLatin1(pc.column), isFlag(pc.encoding) ? QVariant(0) : QVariant(QString()));
    pmeter.set(QStringLiteral("Email_smtp"), kDefaultSmtpPort)
        .set(QStringLiteral("CAP_SSIZE"), kDefaultCapSize)
        .set(QStringLiteral("CAP_COLOUR"), kDefaultCapColour)
        .set(QStringLiteral("CAP_BATCH"), kDefaultCapBatch)
        .set(QStringLiteral("CAP_SMAN"), kDefaultCapSman)
        .set(QStringLiteral("BARGEN"), kDefaultBarGen)
        .set(QStringLiteral("DefaultCash"), 1);
    // Comes last, so a proposed account replaces whatever the steps above put in the same column.
    for (const auto& [column, value] : postingAccounts.values()) pmeter.set(column, value.toString());
    Row sms;
    for (const ParamColumn& pc : kSmsColumns) sms.set(QString::fromLatin1(pc.column), QString());
    return {pmeter, sms};
}

bool storeDefaultParameters(Connection& master, Connection& company) {
    // The posting accounts come from the company database, while the rows are written to the
    // master; they are gathered before the transaction begins.
    const ParameterRows defaults = defaultParameters(AccLib::proposedPostingAccounts(company));
    master.ensureOpen();
    platform::Transaction tx(master);
    // Tested inside the transaction: existing parameters are never overwritten, and the function
    // answers false without writing anything.
    if (readPmeter(master)) return false;
    // The secrets of the defaults are empty: their columns are, and the store is left alone.
    const Row pm = encodedRow(kPmeterColumns, *defaults.pmeter);
    const Row sm = encodedRow(kSmsColumns, *defaults.sms);
    platform::checkRow(QStringLiteral("PMETER"), pm);
    platform::insertRow(master, QStringLiteral("PMETER"), pm);
    // An SMS row can exist without a PMETER row; its settings are then kept.
    if (!readSms(master)) platform::insertRow(master, QStringLiteral("SMS"), sm);
    tx.commit();
    return true;
}

// Replaces both rows and the stored secrets as one step. The credential store takes no part in the
// database transaction, hence the plans, which remember each secret's earlier value so that it can
// be put back by hand.
void applyParameters(Connection& c, const Row& pmeter, const Row& sms) {
    std::vector<SecretPlan> plans;
    c.ensureOpen();
    platform::Transaction tx(c);
    // The old rows have to be read before the deletes below: they supply untyped secrets and the
    // columns the form does not show.
    const auto oldPmeter = readPmeter(c);
    const auto oldSms = readSms(c);
    // Runs from the inside out: encode the form's values, take the secrets out, then add the
    // columns not shown. Both calls append to the same `plans`, so one loop later handles the mail
    // and SMS secrets together.
    const Row pm = keepingUnshown(planSecrets(encodedRow(kPmeterColumns, pmeter), oldPmeter, plans), oldPmeter);
    const Row sm = keepingUnshown(planSecrets(encodedRow(kSmsColumns, sms), oldSms, plans), oldSms);
    // Every value is checked against its column before anything is written or stored.
    platform::checkRow(QStringLiteral("PMETER"), pm);
    platform::checkRow(QStringLiteral("SMS"), sm);
    // The empty condition removes all rows, so exactly one row is left in each table after the
    // inserts, whatever was there before.
    platform::deleteRows(c, QStringLiteral("PMETER"), {});
    platform::deleteRows(c, QStringLiteral("SMS"), {});
    platform::insertRow(c, QStringLiteral("PMETER"), pm);
    platform::insertRow(c, QStringLiteral("SMS"), sm);
    // The store is written last before the commit; a failed commit puts its old values back.
    std::size_t written = 0;
    // `written` is captured by reference and counts the plans already handled, so only those are
    // undone. A secret that had an earlier value gets it back; one that had none is removed from
    // the store.
    auto restore = [&] {
        for (std::size_t i = 0; i < written; ++i) {
            // A failure on one secret is swallowed so that the remaining ones are still restored
            // and the original error is the one that reaches the caller.
            try {
                if (plans[i].before) platform::storeCredential(plans[i].name, *plans[i].before);
                else platform::removeCredential(plans[i].name);
            } catch (...) {
            }
        }
    };
    try {
        for (; written < plans.size(); ++written)
            if (plans[written].store) platform::storeCredential(plans[written].name, plans[written].storeValue);
        // Stays inside the try block because a failing commit must also undo the store.
        tx.commit();
    } catch (...) {
        restore();
        throw;
    }
}

QStringList accountNames(Connection& company) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(company, QStringLiteral("SELECT ACNAME FROM HEAD ORDER BY ACName")))
        out << storedText(r.value(0));
    return out;
}

// Compares the name by the dialect's own text rule and takes the first match. No match gives
// nullopt, whereas an account whose number is NULL gives an empty string, so callers can tell the
// two apart.
std::optional<QString> accountNoOfName(Connection& company, const QString& name) {
    const platform::Condition same = company.dialect().sameText(QStringLiteral("AcName"), name);
    const auto rows = platform::select(company, QStringLiteral("SELECT AcNo FROM HEAD WHERE ") + same.sql, same.params);
    if (rows.empty()) return std::nullopt;
    return storedText(rows.front().value(QStringLiteral("AcNo")));
}

// The reverse lookup, with the number passed as a bound value; nullopt again means there is no
// such account.
std::optional<QString> accountNameOfNo(Connection& company, const QString& acNo) {
    const auto rows = platform::select(company, QStringLiteral("SELECT ACNAME FROM HEAD WHERE AcNo = ?"), {acNo});
    if (rows.empty()) return std::nullopt;
    return storedText(rows.front().value(QStringLiteral("ACNAME")));
}

namespace {

void defaultSender(const QString& to, const QString& subject, const QString& body, const QString& attachment) {
#ifdef VANTREL_HAVE_MAIL
    // A sender reports a failure by throwing its description; the parameter form shows it in
    // the "Error :" box that the mail routine answered with.
    if (const auto failure = AccLib::SendMail(AccLib::gMasterConn, to, subject, body, attachment)) {
        QString description = failure->text;
        // Removes the prefix only at the start of the text, so that the box does not show it
        // twice: "Error :timeout" is thrown as "timeout".
        description.remove(QRegularExpression(QStringLiteral("^Error :")));
        throw std::runtime_error(description.toStdString());
    }
#else
    (void)to, (void)subject, (void)body, (void)attachment;
    throw std::runtime_error("Mail sending is not available in this build");
#endif
}

// Holds the one sender used by the whole program, set to defaultSender on first use.
MailSender& sender() {
    static MailSender s = &defaultSender;
    return s;
}

}  // namespace

// Passing an empty sender brings back the default, so sendMail never calls an empty function.
void setMailSender(MailSender s) { sender() = s ? s : &defaultSender; }

// Returns normally when the sender does not throw; the default sender reports failure with
// std::runtime_error, so callers need to catch it.
void sendMail(const QString& to, const QString& subject, const QString& body, const QString& attachment) {
    sender()(to, subject, body, attachment);
}

}  // namespace admin
