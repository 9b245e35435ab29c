#include "posting/ledger.h"

#include "core/numbering.h"
#include "platform/rows.h"
#include "posting/values.h"

namespace QelLib {

double gLedgerSrNo = 0;

void InsertLedgerLine(const QString& bookCode, const QDate& date, const QString& acNo, double crAmt, double drAmt,
                      const QString& side, const QString& narration, const QString& sts, QString& voucherNo, int,
                      const QString& contraAcNo, const QString& acName, const QString& contraAcName,
                      const QString& voucherType, double srNo, const QString& billNo, platform::Connection& c) {
    if (voucherNo.trimmed().isEmpty()) voucherNo = QStringLiteral("01");
    platform::insertRow(c, QStringLiteral("LEDTBL"),
                        {{QStringLiteral("BCODE"), bookCode}, {QStringLiteral("VDATE"), date}, {QStringLiteral("ACNO"), acNo},
                         {QStringLiteral("VMODE"), side.trimmed()}, {QStringLiteral("CRAMT"), crAmt},
                         {QStringLiteral("DRAMT"), drAmt}, {QStringLiteral("NARR1"), narration},
                         {QStringLiteral("VTYPE"), voucherType}, {QStringLiteral("NAME"), acName},
                         {QStringLiteral("SACNO"), contraAcNo}, {QStringLiteral("BILLNO"), billNo}, {QStringLiteral("STS"), sts},
                         {QStringLiteral("SACNAME"), contraAcName}, {QStringLiteral("SRNO"), srNo},
                         {QStringLiteral("VNo"), voucherNo}});
}

double NextLedgerSrNo(const QDate&, const QString& voucherType, platform::Connection& c) {
    c.dialect().lockKey(c, QStringLiteral("LEDTBL.SRNO.") + voucherType.toUpper());
    const QVariant top = platform::scalar(c, QStringLiteral("SELECT MAX(SRNO) FROM LEDTBL WHERE VTYPE = ?"), {voucherType});
    gLedgerSrNo = (top.isValid() && !top.isNull()) ? posting::num(top) + 1 : 1;
    return gLedgerSrNo;
}

}  // namespace QelLib

namespace posting {

QString drawVoucherNo(platform::Connection& c) { return AccLib::drawVoucherNumber(c); }

void lockVoucherNumbers(platform::Connection& c) { c.dialect().lockKey(c, kVoucherLockKey); }

void MissingAccounts::add(const QString& message, const QString& billNo) {
    for (Entry& e : entries_) {
        if (e.message == message) {
            if (!e.bills.contains(billNo)) e.bills << billNo;
            return;
        }
    }
    entries_.push_back({message, {billNo}});
}

platform::Notices MissingAccounts::notices() const {
    platform::Notices out;
    for (const Entry& e : entries_)
        out.push_back({e.message + QStringLiteral("\nBill No  ") + e.bills.join(QStringLiteral(", ")),
                       platform::vbCritical | platform::vbOKOnly, platform::kAppTitle});
    return out;
}

}  // namespace posting
