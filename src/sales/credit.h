#pragma once
// The bill account's credit position in the month of the bill, the credit test both saves run,
// the account look-ups of the two account boxes, and the credit notes a bill can take off.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db.h"

namespace sales {

// A saved bill, by its key.
struct BillKey {
    QString sr, billNo;
    bool valid() const { return !billNo.isEmpty(); }
};

// The counter's own takings accounts: cash ("CSALE") and card ("BANK") sales gather there, so the
// credit limit does not apply to them.
bool isCounterAccount(const QString& acNo);

// The three captions and the credit still open.
struct CreditInfo {
    double monthTotal = 0;     // the account's bills of the bill's month
    double creditBalance = 0;  // mCreditBalance: the limit less that total
    QString cLimitCaption, purchaseCaption, balanceCaption;
};
// ShowCreditInfo: the account's bills dated in the month of billDate (every series and payment
// kind); `leaveOut` is a recalled bill whose stored amount is not counted.
CreditInfo creditInfo(platform::Connection& c, const QString& acNo, const QDate& billDate, double cLimit,
                      const BillKey& leaveOut = {});

// The credit test of the save, computed afresh. With a limit above 0, an account other than the
// counter's own is refused when the bill amount exceeds the credit still open (a recalled bill's
// stored amount left out of the month's total, so it is tested by its increase).
struct CreditCheck {
    bool accepted = true;
    CreditInfo info;  // the figures the test used (the refusal quotes the balance caption)
};
CreditCheck checkCredit(platform::Connection& c, const QString& acNo, const QDate& billDate, double cLimit,
                        double billAmount, const BillKey& recalled = {});
extern const char* const kCreditRefused;  // "Bill Can't Accept !! Your Credit Balance Only  "

// The account boxes.
struct Account {
    QString acNo, acName;
    bool blocked = false;  // Status read as a number is 1
    // The account's own address and contact: what an order for it fills where its boxes are empty.
    QString add1, add2, add3, pin, mobile, email, contactName;
};
std::optional<Account> accountByNo(platform::Connection& c, const QString& acNo);
std::optional<Account> accountByName(platform::Connection& c, const QString& acName);
extern const char* const kBlockedSuffix;  // " is a blocked customer "

// Account pick lists. The search list of frmSale1: accounts whose name, mobile or first address
// line begins with the text (typed wildcards match literally), by name, at most `limit` rows.
struct AccountListRow {
    QString acNo, acName, mobile, add1, add2, phone;
};
std::vector<AccountListRow> searchAccounts(platform::Connection& c, const QString& text, int limit = 200);
QStringList supplierAccounts(platform::Connection& c);  // the vendor combo: AcNo of the "S" accounts

// The lock of one credit note: the sale that spends it and the return's own save and delete
// take it before anything else of theirs, so that the note's balance is read and changed by one
// of them at a time.
inline QString creditNoteKey(const QString& noteNo) { return QStringLiteral("SALR ") + noteNo; }

// Credit notes: "Credit" sale returns of the account with a balance still open.
QStringList openCreditNotes(platform::Connection& c, const QString& acNo, const BillKey& recalled = {});
// The open balance of a note, when it is a "Credit" return of the account; a recalled bill's own
// earlier use of the note is not subtracted again. None when the note does not apply.
std::optional<double> creditNoteBalance(platform::Connection& c, const QString& noteNo, const QString& acNo,
                                        const BillKey& recalled = {});

}  // namespace sales
