#include "sales/credit.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace sales {

namespace {

using AccLib::NullToNum;
using AccLib::NullToStr;

// The part of a condition that leaves out a recalled bill.
QString leaveOutSql(const BillKey& k, platform::Params& p) {
    if (!k.valid()) return {};
    p.push_back(k.sr);
    p.push_back(k.billNo);
    return QStringLiteral(" AND NOT (COALESCE(Sr, '') = ? AND BillNo = ?)");
}

std::optional<Account> account(platform::Connection& c, const QString& column, const QString& value) {
    c.ensureOpen();
    const QString limit = c.dialect().limit(1);
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT AcNo, AcName, Status, Add1, Add2, ADD3, PIN, MNo, EMail, CNAME FROM HEAD WHERE %1 = ?%2")
            .arg(column)
            .arg(limit),
        {value});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    auto t = [&r](int i) { return NullToStr(r.value(i)); };
    return Account{t(0), t(1), NullToNum(r.value(2)) == 1, t(3), t(4), t(5), t(6), t(7), t(8), t(9)};
}

}  // namespace

const char* const kCreditRefused = "Bill Can't Accept !! Your Credit Balance Only  ";
const char* const kBlockedSuffix = " is a blocked customer ";

bool isCounterAccount(const QString& acNo) {
    const QString a = acNo.trimmed().toUpper();
    return a == QLatin1String("CSALE") || a == QLatin1String("BANK");
}

CreditInfo creditInfo(platform::Connection& c, const QString& acNo, const QDate& billDate, double cLimit,
                      const BillKey& leaveOut) {
    c.ensureOpen();
    CreditInfo info;
    if (billDate.isValid()) {
        const QDate first(billDate.year(), billDate.month(), 1);
        platform::Params p{acNo, AccLib::DbDate(first), AccLib::DbDate(first.addMonths(1))};
        const QString out = leaveOutSql(leaveOut, p);
        info.monthTotal = AccLib::ThroughText(NullToNum(platform::scalar(
            c, QStringLiteral("SELECT SUM(BAmt) FROM SALE WHERE AcNo = ? AND VDate >= ? AND VDate < ?") + out, p)));
    }
    info.creditBalance = AccLib::ThroughText(cLimit - info.monthTotal);
    info.cLimitCaption = QStringLiteral("C.Limit : ") + AccLib::PlainNumber(cLimit);
    info.purchaseCaption = QStringLiteral("Purchase : ") + AccLib::PlainNumber(info.monthTotal);
    info.balanceCaption = QStringLiteral("Balance  : ") + AccLib::PlainNumber(info.creditBalance);
    return info;
}

CreditCheck checkCredit(platform::Connection& c, const QString& acNo, const QDate& billDate, double cLimit,
                        double billAmount, const BillKey& recalled) {
    CreditCheck out;
    if (!(cLimit > 0) || isCounterAccount(acNo)) return out;
    out.info = creditInfo(c, acNo, billDate, cLimit, recalled);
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
    for (const QSqlRecord& r : platform::select(c, sql, p))
        out.push_back({NullToStr(r.value(0)), NullToStr(r.value(1)), NullToStr(r.value(2)), NullToStr(r.value(3)),
                       NullToStr(r.value(4)), NullToStr(r.value(5))});
    return out;
}

QStringList accountNames(platform::Connection& c) {
    c.ensureOpen();
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT AcName FROM HEAD ORDER BY AcName")))
        out << NullToStr(r.value(0));
    return out;
}

QStringList supplierAccounts(platform::Connection& c) {
    c.ensureOpen();
    QStringList out;
    for (const QSqlRecord& r :
         platform::select(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE AcType = ? ORDER BY AcName"), {QStringLiteral("S")}))
        out << NullToStr(r.value(0));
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
    QString out = recalled.valid() ? QStringLiteral(" AND NOT (COALESCE(s.Sr, '') = ? AND s.BillNo = ?)") : QString();
    if (recalled.valid()) p = {recalled.sr, recalled.billNo};
    p.push_back(QStringLiteral("Credit"));
    p.push_back(acNo);
    QStringList notes;
    for (const QSqlRecord& r : platform::select(c, kNotes.arg(out) + QStringLiteral(" ORDER BY r.BillNo"), p))
        if (AccLib::ThroughText(NullToNum(r.value(1)) - NullToNum(r.value(2))) > 0) notes << NullToStr(r.value(0));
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
    p.push_back(noteNo);
    const auto rows = platform::select(c, kNotes.arg(out) + QStringLiteral(" AND r.BillNo = ?"), p);
    if (rows.empty()) return std::nullopt;
    return AccLib::ThroughText(NullToNum(rows.front().value(1)) - NullToNum(rows.front().value(2)));
}

}  // namespace sales
