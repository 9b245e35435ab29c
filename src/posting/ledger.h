#pragma once
// Ledger rows as the bill posters write them, the serial number of a posting, the voucher
// number, and the collection of accounts a posting found unset.
#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"
#include "platform/notice.h"

namespace QelLib {

// Serial number drawn last by NextLedgerSrNo; each poster hands it to every row it writes.
extern double gLedgerSrNo;

// Inserts one LEDTBL row. A blank voucher number becomes "01", also in the caller's variable.
// `qty` is accepted for the callers' sake and not stored.
void InsertLedgerLine(const QString& bookCode, const QDate& date, const QString& acNo, double crAmt, double drAmt,
                      const QString& side, const QString& narration, const QString& sts, QString& voucherNo, int qty,
                      const QString& contraAcNo, const QString& acName, const QString& contraAcName,
                      const QString& voucherType, double srNo, const QString& billNo, platform::Connection& c);

// The same row as InsertLedgerLine writes, for a poster that writes its rows in one statement.
platform::Row LedgerLineRow(const QString& bookCode, const QDate& date, const QString& acNo, double crAmt, double drAmt,
                            const QString& side, const QString& narration, const QString& sts, const QString& voucherNo,
                            const QString& contraAcNo, const QString& acName, const QString& contraAcName,
                            const QString& voucherType, double srNo, const QString& billNo);

// LEDTBL rows of the same columns (LedgerLineRow's, or a voucher's), in as few multi-row statements as the engines' limits of bound
// values allow.
void InsertLedgerLines(const std::vector<platform::Row>& rows, platform::Connection& c);

// Sets gLedgerSrNo to the highest SRNO of the rows of `voucherType` (any letter case) plus 1,
// under the voucher type's write lock: call it inside the posting's write transaction.
double NextLedgerSrNo(const QDate& date, const QString& voucherType, platform::Connection& c);

// A posting's numbers: the voucher lock and the serial lock of `voucherType` taken in that order,
// then the next voucher number (`voucher`; else left empty) and the next serial (as
// NextLedgerSrNo sets it) read, in two round trips.
struct LedgerNumbers {
    QString voucherNo;
    double srNo = 1;
};
LedgerNumbers DrawLedgerNumbers(const QString& voucherType, bool voucher, platform::Connection& c);

}  // namespace QelLib

namespace posting {

// A new ledger voucher number ("V" and seven digits), drawn under the voucher lock inside the
// caller's write transaction.
QString drawVoucherNo(platform::Connection& c);
// The key under which voucher numbers are drawn. A posting takes it first, before any serial
// number key, so that two counters never wait for each other crosswise.
inline const QString kVoucherLockKey = QStringLiteral("VNO");
void lockVoucherNumbers(platform::Connection& c);

// Messages for an account a posting would book to and that has no head.
inline const QString kCustomerMissing = QStringLiteral("Invalid Customer !!");
inline const QString kPartyHeadMissing = QStringLiteral("Invalid Party Head !!");
inline const QString kAccountMissing = QStringLiteral("Account not exist in Recordset ");

// A posting that would book a row to an account without a head: nothing of it is written, and
// the save it belongs to is refused with `text`. `party` tells the bill's own account from the
// fixed and parameter accounts.
class AccountRefused : public std::runtime_error {
public:
    AccountRefused(const QString& text, const QString& acNo, bool party)
        : std::runtime_error(text.toStdString()), text(text), acNo(acNo), party(party) {}
    QString text, acNo;
    bool party = false;
};

// Accounts a posting needed and found unset in the parameters, with the bills concerned, so that
// each is reported once however many bills a run posts.
class MissingAccounts {
public:
    void add(const QString& message, const QString& billNo);
    bool empty() const { return entries_.empty(); }
    // What the caller shows: one critical box per missing account, listing its bills.
    platform::Notices notices() const;
    void clear() { entries_.clear(); }
    struct Entry {
        QString message;
        QStringList bills;
    };
    const std::vector<Entry>& entries() const { return entries_; }
private:
    std::vector<Entry> entries_;
};

}  // namespace posting
