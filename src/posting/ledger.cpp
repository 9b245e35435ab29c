#include "posting/ledger.h"

#include "core/numbering.h"
#include "platform/dialogs.h"
#include "posting/values.h"

namespace QelLib {

double gLedgerSrNo = 0;

void InsertLedgerLine(const QString& bookCode, const QDate& date, const QString& acNo, double crAmt, double drAmt,
                      const QString& side, const QString& narration, const QString& sts, QString& voucherNo, int,
                      const QString& contraAcNo, const QString& acName, const QString& contraAcName,
                      const QString& voucherType, double srNo, const QString& billNo, platform::Connection& c) {
    if (voucherNo.trimmed().isEmpty()) voucherNo = QStringLiteral("01");
    platform::execute(c,
                      QStringLiteral("INSERT INTO LEDTBL (BCODE, VDATE, ACNO, VMODE, CRAMT, DRAMT, NARR1, VTYPE, NAME, "
                                     "SACNO, BILLNO, STS, SACNAME, SRNO, VNo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      {bookCode, date, acNo, side.trimmed(), crAmt, drAmt, narration, voucherType, acName, contraAcNo,
                       billNo, sts, contraAcName, srNo, voucherNo});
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

void MissingAccounts::show() {
    const std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    for (const Entry& e : entries)
        platform::MsgBox(e.message + QStringLiteral("\nBill No  ") + e.bills.join(QStringLiteral(", ")),
                         platform::vbCritical | platform::vbOKOnly, platform::kAppTitle);
}

}  // namespace posting
