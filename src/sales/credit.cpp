/*
 * Works out from SALE how much of an account's credit limit is still open in the month of a bill,
 * and from SALR and SALE how much of a credit note is unspent; it also looks up accounts in HEAD.
 * The save's credit test is built on the same figures that fill the captions, so the two agree.
 * Both the credit and the note queries can leave out one recalled bill, so that a bill being saved
 * again does not count against itself. Nothing here writes to the database or keeps figures
 * between calls.
 */
#include "sales/credit.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"

namespace sales {

namespace {

using AccLib::NullToNum;
using AccLib::NullToStr;

// The part of a condition that leaves out a recalled bill.
QString leaveOutSql(const BillKey& k, platform::Params& p) {
    // No text and no parameters go together: adding one without the other would upset the count of
    // "?" marks.
    if (!k.valid()) return {};
    p.push_back(k.sr);
    p.push_back(k.billNo);
    // Without COALESCE a bill stored with a NULL Sr and the same number would make the whole
    // condition NULL and drop out of the sum, whatever the key's series is.
    return QStringLiteral(" AND NOT (COALESCE(Sr, '') = ? AND BillNo = ?)");
}

// The column name becomes part of the SQL text, so it must be a fixed name from the code; only the
// value is bound.
std::optional<Account> account(platform::Connection& c, const QString& column, const QString& value) {
    c.ensureOpen();
    const QString limit = c.dialect().limit(1);
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT AcNo, AcName, Status, Add1, Add2, ADD3, PIN, MNo, EMail, CNAME FROM HEAD WHERE %1 = ?%2")
            .arg(column)
            .arg(limit),
        {value});
    // When several accounts match, the one returned is whichever the database gives first, as the
    // query sets no order.
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    auto t = [&r](const char* column) { return NullToStr(r.value(QLatin1String(column))); };
    // The values follow the order of Account's fields. Only a Status of 1 blocks: 0 or 2 leaves
    // the account open.
    return Account{t("AcNo"), t("AcName"), NullToNum(r.value(QStringLiteral("Status"))) == 1, t("Add1"), t("Add2"), t("ADD3"),
                   t("PIN"),  t("MNo"),    t("EMail"),                                         t("CNAME")};
}

}  // namespace

const char* const kCreditRefused = "Bill Can't Accept !! Your Credit Balance Only  ";
const char* const kBlockedSuffix = " is a blocked customer ";

// Case and outer spaces do not count: " csale" is a counter account too.
bool isCounterAccount(const QString& acNo) {
    const QString a = acNo.trimmed().toUpper();
    return a == QLatin1String("CSALE") || a == QLatin1String("BANK");
}

CreditInfo creditInfo(platform::Connection& c, const QString& acNo, const QDate& billDate, double cLimit,
                      const BillKey& leaveOut) {
    c.ensureOpen();
    CreditInfo info;
    if (billDate.isValid()) {
        // The month is a half-open range: for a bill of 15 December 2024 it runs from 1 December
        // up to, but without, 1 January 2025. A VDate with a time on the last day is still inside.
        const QDate first(billDate.year(), billDate.month(), 1);
        platform::Params p{acNo, AccLib::DbDate(first), AccLib::DbDate(first.addMonths(1))};
        // Must follow the filling of p: the two values of the left-out bill belong to the "?"
        // marks at the end of the statement.
        const QString out = leaveOutSql(leaveOut, p);
        info.monthTotal = AccLib::ThroughText(NullToNum(platform::scalar(
            c, QStringLiteral("SELECT SUM(BAmt) FROM SALE WHERE AcNo = ? AND VDate >= ? AND VDate < ?") + out, p)));
    }
    // Not cut off at zero: a limit of 5000 with 5600 already billed gives -600. Without a valid
    // bill date the total is 0 and the whole limit is open.
    info.creditBalance = AccLib::ThroughText(cLimit - info.monthTotal);
    info.cLimitCaption = QStringLiteral("C.Limit : ") + AccLib::PlainNumber(cLimit);
    info.purchaseCaption = QStringLiteral("Purchase : ") + AccLib::PlainNumber(info.monthTotal);
    info.balanceCaption = QStringLiteral("Balance  : ") + AccLib::PlainNumber(info.creditBalance);
    return info;
}

CreditCheck checkCredit(platform::Connection& c, const QString& acNo, const QDate& billDate, double cLimit,
                        double billAmount, const BillKey& recalled) {
    CreditCheck out;
    // A limit of 0 or less means no limit. The query is skipped then, so info keeps its zeros and
    // empty captions.
    if (!(cLimit > 0) || isCounterAccount(acNo)) return out;
    // With a limit of 5000, other bills of 3000 and a recalled bill raised from 1500 to 1900, the
    // open credit is 2000 and the bill passes. Counting the stored 1500 would leave 500 and refuse
    // it.
    out.info = creditInfo(c, acNo, billDate, cLimit, recalled);
    // A bill of exactly the open credit is accepted.
    out.accepted = !(billAmount > out.info.creditBalance);
    return out;
}

std::optional<Account> accountByNo(platform::Connection& c, const QString& acNo) {
    return account(c, QStringLiteral("AcNo"), acNo);
}

std::optional<Account> accountByName(platform::Connection& c, const QString& acName) {
    return account(c, QStringLiteral("AcName"), acName);
}

std::vector<AccountListRow> searchAccounts(platform::Connection& c, const QString& text, int limit) {
    c.ensureOpen();
    QString sql = QStringLiteral("SELECT AcNo, AcName, MNo, Add1, Add2, PhNo FROM HEAD");
    platform::Params p;
    // Blank text lists accounts from the start of the name order; other text is passed on as
    // typed, outer spaces included.
    if (!text.trimmed().isEmpty()) {
        QStringList parts;
        for (const QString& col : {QStringLiteral("AcName"), QStringLiteral("MNo"), QStringLiteral("Add1")}) {
            const platform::Condition cond = c.dialect().startsWithText(col, text);
            parts << cond.sql;
            p.insert(p.end(), cond.params.begin(), cond.params.end());
        }
        sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" OR "));
    }
    sql += QStringLiteral(" ORDER BY AcName") + c.dialect().limit(limit);
    std::vector<AccountListRow> out;
    const std::vector<QSqlRecord> rows = platform::select(c, sql, p);
    const auto [acNo, acName, mNo, add1, add2, phNo] = platform::columnPositions(rows, "AcNo", "AcName", "MNo", "Add1", "Add2", "PhNo");
    for (const QSqlRecord& r : rows)
        out.push_back({NullToStr(r.value(acNo)), NullToStr(r.value(acName)), NullToStr(r.value(mNo)), NullToStr(r.value(add1)),
                       NullToStr(r.value(add2)), NullToStr(r.value(phNo))});
    return out;
}

QStringList supplierAccounts(platform::Connection& c) {
    c.ensureOpen();
    QStringList out;
    // Sorted by name though only the numbers are returned, so the list need not look sorted.
    const std::vector<QSqlRecord> rows =
        platform::select(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE AcType = ? ORDER BY AcName"), {QStringLiteral("S")});
    const auto [acNo] = platform::columnPositions(rows, "AcNo");
    for (const QSqlRecord& r : rows) out << NullToStr(r.value(acNo));
    return out;
}

namespace {
// The "Credit" returns of the account, with what saved bills used of each (the bills that spent
// a note are keyed apart from those that spent none, as the term on DRCRNO says).
const QString kNotes = QStringLiteral(
    "SELECT r.BillNo, r.BAmt, (SELECT SUM(s.DrCr) FROM SALE s WHERE s.DRCRNO = r.BillNo AND s.DRCRNO <> ''%1) AS Used "
    "FROM SALR r WHERE r.Pamt_Type = ? AND r.AcNo = ?");
}  // namespace

QStringList openCreditNotes(platform::Connection& c, const QString& acNo, const BillKey& recalled) {
    c.ensureOpen();
    platform::Params p;
    // This goes inside the subquery of kNotes, so it lowers only what counts as used and never
    // hides the note itself.
    QString out = recalled.valid() ? QStringLiteral(" AND NOT (COALESCE(s.Sr, '') = ? AND s.BillNo = ?)") : QString();
    // The subquery stands before the WHERE of the statement, so its values must be bound ahead of
    // the payment kind and the account.
    if (recalled.valid()) p = {recalled.sr, recalled.billNo};
    p.push_back(QStringLiteral("Credit"));
    p.push_back(acNo);
    QStringList notes;
    const std::vector<QSqlRecord> rows = platform::select(c, kNotes.arg(out) + QStringLiteral(" ORDER BY r.BillNo"), p);
    const auto [billNo, bAmt, used] = platform::columnPositions(rows, "BillNo", "BAmt", "Used");
    // A note of 500 with 450 used is listed for its 50; with 500 used it is left out.
    for (const QSqlRecord& r : rows)
        if (AccLib::ThroughText(NullToNum(r.value(bAmt)) - NullToNum(r.value(used))) > 0) notes << NullToStr(r.value(billNo));
    return notes;
}

std::optional<double> creditNoteBalance(platform::Connection& c, const QString& noteNo, const QString& acNo,
                                        const BillKey& recalled) {
    if (noteNo.trimmed().isEmpty()) return std::nullopt;
    c.ensureOpen();
    platform::Params p;
    QString out = recalled.valid() ? QStringLiteral(" AND NOT (COALESCE(s.Sr, '') = ? AND s.BillNo = ?)") : QString();
    if (recalled.valid()) p = {recalled.sr, recalled.billNo};
    p.push_back(QStringLiteral("Credit"));
    p.push_back(acNo);
    // Last, because the condition on the note number is added at the end of the statement.
    p.push_back(noteNo);
    const auto rows = platform::select(c, kNotes.arg(out) + QStringLiteral(" AND r.BillNo = ?"), p);
    // None says that this is no "Credit" return of the account; a note that is spent in full gives
    // 0 instead, so callers can tell the two apart.
    if (rows.empty()) return std::nullopt;
    return AccLib::ThroughText(NullToNum(rows.front().value(QStringLiteral("BAmt"))) - NullToNum(rows.front().value(QStringLiteral("Used"))));
}

}  // namespace sales
