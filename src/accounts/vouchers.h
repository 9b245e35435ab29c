#pragma once
// Cash and bank vouchers: one voucher line is a pair of LEDTBL rows (the party against the cash
// book or the bank), numbered from the ledger's one voucher sequence. The four kinds differ only
// in the data of VoucherKind. Every routine takes the connection it works on.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/notice.h"

namespace accounts {

// What tells the four voucher kinds apart in the ledger.
struct VoucherKind {
    QString vType;      // "Payment", "Received", "Withdrawal", "Deposit"
    QString bCode;      // "CASH" or "BANK"
    QString partyMode;  // side of the party row: "D" or "C"; the book row takes the other
    bool bookFirst;     // the book row is written before the party row
    bool bank;          // bank kinds write RefNo and RefDate
    // The checks of a save, in the kind's order.
    enum class Check { SameAccount, BookAccount, PartyAccount, Amount };
    std::vector<Check> checks;
    QString listMode;   // the side the day's list shows; empty: both rows of each line
    bool listByNumber;  // the day's list in voucher-number order (otherwise as stored)

    QString bookMode() const;
};

const VoucherKind& cashPayment();
const VoucherKind& cashReceived();
const VoucherKind& bankPayment();
const VoucherKind& bankDeposit();

// A line as the entry fields hold it.
struct VoucherLine {
    QString editNo;     // the voucher being edited (recalled or typed); empty: a new voucher
    QDate date;
    QString bookNo, bookName;
    QString partyNo, partyName;
    QString amount;     // as typed
    QString narration;
    QString refNo;
    QDate refDate;      // invalid: the voucher date
    // Identifies this line's save across retries (posting/documentsave.h): made by the form for
    // the first attempt and kept with the line until a save is answered.
    QString saveToken{};
};

enum class VoucherOutcome {
    Saved,
    SameAccount,    // party number equals the book number
    BookAccount,    // the book (bank) number names no account, or its name box another one
    PartyAccount,   // the same of the party
    Amount,         // not above 0
    Posted,         // the number belongs to rows that bill posting wrote
    Exhausted,      // no voucher number is left
    Deleted,        // the edited voucher was deleted at another counter meanwhile: nothing written
};

struct VoucherSave {
    VoucherOutcome outcome = VoucherOutcome::Saved;
    QString vno;          // the number written
    QString billNo;       // Posted: the bill whose rows hold the number
    // The commit's reply was lost, or an earlier attempt of the token had stored the voucher:
    // what the operator is told of the voucher stored.
    std::optional<platform::Notice> stored;
};

// The amount a voucher stores for the typed text: "1,500" is 1500; kept to four decimals.
double voucherAmount(const QString& typed);

// The first check of the kind that refuses the line, or Saved. Reads HEAD only.
VoucherOutcome checkVoucher(platform::Connection& c, const VoucherKind& kind, const VoucherLine& line);

// Checks the line, then in one write transaction: replaces the voucher of `editNo` (its rows of
// the kind's type and status "A"; refused when another counter deleted it) or draws a new number
// under the voucher lock, writes both rows and figures the balance of every account the old and
// new rows name (modTime::FigureAccountBalance: the ledger's sum).
// Through the document envelope: the line's save token is made when it has none and emptied once
// the save is answered.
VoucherSave saveVoucher(platform::Connection& c, const VoucherKind& kind, VoucherLine& line);
inline VoucherSave saveVoucher(platform::Connection& c, const VoucherKind& kind, VoucherLine&& line) {
    return saveVoucher(c, kind, line);
}

enum class DeleteOutcome { Deleted, Posted, NotFound };
struct VoucherDelete {
    DeleteOutcome outcome = DeleteOutcome::NotFound;
    QString billNo;
};
// Deletes the voucher's rows of the kind's type and figures the accounts they named; rows
// that bill posting wrote under the number are refused and stay.
VoucherDelete deleteVoucher(platform::Connection& c, const VoucherKind& kind, const QString& vno);

// One LEDTBL row as the voucher lists show and recall it.
struct LedgerRow {
    qlonglong id = 0;
    QString vno, acNo, name, vMode, narration, sacNo, sacName, sts, billNo, refNo, refDate;
    QDate date;
    double drAmt = 0, crAmt = 0;
    bool posted() const;  // written by bill posting (status other than "A")
};

struct DayList {
    std::vector<LedgerRow> rows;
    // Cash kinds: the book account of the first voucher of the type ever stored (lowest id).
    std::optional<std::pair<QString, QString>> firstBook;
};
// The rows of the kind's type (and side) dated on `day`.
DayList readDayList(platform::Connection& c, const VoucherKind& kind, const QDate& day);

// The party row of a voucher (its row of the kind's party side), the last one when several.
std::optional<LedgerRow> partyRow(platform::Connection& c, const VoucherKind& kind, const QString& vno);
// The bill that posted rows of the kind's type and number belong to; empty when none does.
QString postedBill(platform::Connection& c, const VoucherKind& kind, const QString& vno);
// Whether a voucher of the kind's type written by these forms holds the number.
bool voucherExists(platform::Connection& c, const VoucherKind& kind, const QString& vno);

// Accounts.
struct Account {
    QString acNo, acName;
    double curBal = 0;
};
std::optional<Account> accountByNo(platform::Connection& c, const QString& acNo);
std::optional<Account> accountByName(platform::Connection& c, const QString& acName);
// Figures HEAD.CurBal and answers the account with it; nullopt when no HEAD row has the number.
std::optional<Account> recalcAccount(platform::Connection& c, const QString& acNo);
// Names of the book accounts the kind offers (cash books or banks), and of every account.
QStringList bookAccountNames(platform::Connection& c, const VoucherKind& kind);
QStringList accountNames(platform::Connection& c);

}  // namespace accounts
