#pragma once
// The one save of a sale bill, for both sale forms. The form hands over the bill as it holds it
// (boxes as texts, its grid lines or its counter slot); the save checks everything first, then
// writes the bill in one transaction (number drawn under the write lock, customer, vouchers,
// coupon rows, lines, header, booked purchase, posting, stock), and only after the commit the
// audit row and the SMS. It answers the saved number or the refusal; the form says what the
// refusal means and where the focus goes.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "documents/totals.h"
#include "platform/db.h"
#include "platform/notice.h"

namespace sales {

// SaleForm (totals.h): Sale2 = frmSale2, lines in this counter's work-table slot; Sale1 = frmSale1,
// lines in its grids; Touch = frmTuch, lines in this counter's slots "T1".."T5". The touch bill is
// always new: checks "Invalid Bill amount !!" (bAmt not above 0), the tender (cash + card 1 + card 2
// + card 3 equal to bAmt to four decimals), the date; an account HEAD lacks becomes "CSALE" /
// "COUNTER SALE" (acNo/acName of the result); under Negative 1 the stock inside the
// transaction. CARDAMT = card 1 + card 3, CHQAMT = card 2, Pamt_Type "Cash", CardNo and
// CardExpiry the terminal numbers as typed, InvUser gUserName.

// One row of frmSale1's MSGRID or MsGrid2, its cells as texts (numbers are read from the start
// of the text, as the boxes are).
struct GridLine {
    int row = 0;  // the grid row, stored as Srno
    QString icode, iname, bhno, rate, qty, free, mrp, disc, total, tax, extra;
    QString netSRate, netPRate, netSAmt, netPAmt, iRate, iTotal, lotNo, iDisc, size, colour, mfg, exp;
    qint64 poid = 0;  // the order line an imported line names (0: none)
    QString poNo;
};

// A grid row from its 30 cells (column 1 item code ... 24 expiry, 25 and 26 the order line an
// imported line names and its order's reference, as the grids hold them).
GridLine gridLineFromCells(int row, const QStringList& cells);

struct CustomerDetail {
    bool keep = false;  // frmSale2 "Customer Detail" (chkCustomer); frmSale1 keeps no customer row
    QString mobile, email, name, add1, add2, add3, area, city;
    // frmTuch's panel: the header's CustName (first "-" last), Add1 (flat " " landmark) and Add2
    // (road "-" area) are made of them; the panel saves the customer row itself.
    QString fname, lname, flatNo, landmark, roadNo;
};

// The coupon service's answer to one confirmation.
struct CouponReply {
    enum class Kind { Answered, TimedOut, Refused } kind = Kind::Answered;
    QString text;  // what txtResponse1 holds: the request text and the reply
};

// frmSale1's coupon wallet.
struct CouponWallet {
    bool quopn = false;   // Option2 "Quopn"
    bool wallet = false;  // OpQupan "Quopn wallet"
    bool single = false;  // OpSingle "Single Quopn" (QTYPE "Single", else "Quopn")
    QString walletId;     // Walletid
    QString transactionId;  // txtCRVNTRID
    QString discount;       // txtCRVNDiscount
    QString redemptionData; // frmSale1.mRedemptionData
    std::vector<std::pair<QString, QString>> grid;  // QuopnGrid rows 1..: (code, discount)
    QString optionCaption = QStringLiteral("Quopn");  // caption of Option2, the voucher name
    // The confirmation "success" with the coupon service (CrvnVoucher). Called at most once per
    // bill, after every check; unset: no wallet redemption possible.
    std::function<CouponReply(const QString& status)> confirm;
    // Set by the save once the service confirmed: a retry after a failed local save sends no
    // second confirmation. The form keeps the bill (and this) on the screen.
    bool confirmed = false;
};

struct SaleBill {
    documents::SaleForm form = documents::SaleForm::Sale2;
    QString counterId;  // gComputerName or the --counter name: owner of the slot
    QString slot;       // txtCounter: "1".."5", or "B" for a recalled bill
    QString series;     // txtSr
    QString shownBillNo;    // txtbillno: provisional for a new bill, the recalled number otherwise
    bool recalled = false;  // a stored bill was recalled (mode "EDIT"); its number is shownBillNo
    QString dateText;       // aVdate as shown

    QString acNo, acName, userName /* txtUserName */, sman, remark, email;
    QString mobile, custName, add1, add2;  // header copies (frmSale2 also fills `customer`)
    QString sAmt, discAmt, discRate, taxAmt, bAmt, recAmt, incDiscount, addCharge, returnAmt;
    QString cashAmt, cardAmt, chequeAmt, creditAmt, voucher;
    QString card3Amt;                // frmTuch: txtCard3 (cardAmt txtCard1, chequeAmt txtCard2)
    QString cardNo, cardExpiry;
    QString creditNoteNo;            // txtByCreditNoteno
    bool deductionFromNote = false;  // the returnAmt deduction came from the credit note itself
    QString payType;                 // frmSale2: "Cash", "Credit" or "CreditCard"; frmSale1 stores "Cash"
    double roundOff = 0;             // mRoundOff
    QString loyaltyId;               // caption of txtLoyaltyID
    QString voucherType;             // frmSale1: "S", "Q", "N" or "M"
    bool myQuopns = false;           // frmSale1 Option4
    QString cashAcName, cardAcName, chequeAcName;  // frmSale1 account combos

    double creditLimit = 0;    // mCLimit
    double creditBalance = 0;  // frmSale1: mCreditBalance as last shown (frmSale2: computed by the save)
    double oldBillAmount = 0;  // frmSale1: stored Bamt of the recalled bill
    QString balLimitCaption;   // frmSale1: caption of BALLIMIT as last shown

    CustomerDetail customer;
    bool sms = false;          // ChkSMS
    bool smsVendor = false;    // ChkSMSVender
    bool autoPurchase = false; // mAutoPurchase == 1
    QString vendorAcNo;        // txtPAcNo
    QString smsItemNames, smsItemCodes;  // frmSale2 smsItemNames() / smsItemCodes()

    std::vector<GridLine> soldLines, returnLines;  // frmSale1 only (MSGRID, MsGrid2)
    CouponWallet coupon;       // frmSale1 only

    bool stored = false;       // STORED = 1 (frmSale1): same save, plus the print buffer below
    QString saleBillFormat;    // SaleBillFormat ("RPTFormat" fills the print buffer when stored)

    // Identifies this bill's save across retries: set by the first attempt, kept by the form with
    // the bill; after a lost connection the save finds the bill it already committed by it.
    QString saveToken;
};

enum class SaveOutcome {
    Saved,
    InvalidAmount,       // frmTuch: "Invalid Bill amount !!" (critical, versionCompany())
    TenderMismatch,      // "Please Check , Invalid Recived Amount !!"       focus txtCashAmt (frmSale1: Frame9 shown)
                         // frmTuch: detail = the whole message ("Received  amount not match ...")
    NoAccount,           // "Invalid Customer !!"                             focus txtAcName
    CreditWithoutAmount, // frmSale2: "Please Check , Credit Amount is empty for a Credit bill !!"  focus txtCreditAmt
    CreditExceeded,      // "Bill Can't Accept !! Your Credit Balance Only  " & detail (BALLIMIT caption); focus lv1 / MSGRID
    NoLines,             // "No Records For Save !! "                         focus unchanged
    BadMobile,           // "Invalid Mobile No "                              focus txtMobile
    BadDate,             // the bill date does not read as a date (detail: the text)     focus aVdate
    ModifyNotAllowed,    // a stored bill under AllowModify 1
    CreditNoteOverdrawn, // the credit note's open balance is below the deduction (detail: the balance)
    RecalledBillGone,    // the recalled bill was deleted meanwhile: nothing written
    NumbersExhausted,    // "Bill numbers are exhausted"
    StockShort,          // Negative 1 and a batch no longer holds what the bill takes (detail: item name)
    OrderLineShort,      // an imported line takes more than its order line has left (detail: item name)
    PackedBeyond,        // an edit leaves a line less than a packing slip packs of it (detail: the whole message)
    CouponRefused,       // the reply failed the test: detail = the whole reply text (critical, company title)
    CouponUnreachable,   // the coupon service timed out or refused the connection (detail says which)
    AccountMissing,      // the posting names an account without a head: detail = its message; nothing written
    Failed,              // a statement failed: nothing written, the bill stays on the screen (detail)
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    QString billNo;      // the number drawn (or the recalled one) once Saved: show it, mPrintBillNo
    QString purchaseNo;  // the booked purchase's number, when one was booked
    QString detail;      // the text the refusal's message needs (see the outcomes)
    QString acName;      // the account's name from HEAD (the form refreshes txtAcName)
    QString acNo;        // frmTuch: the account the bill went to ("CSALE" for one HEAD lacks)
    QString voucherCapped;  // frmSale1: non-empty = the voucher was capped to txtBamt (write it to txtVoucher/txtCRVNDiscount)
    bool created = false;   // a new header (audit "Create") rather than an update ("Modify")
    // After the commit: posting messages (missing accounts), a missing audit row, an SMS that did
    // not go, "Invalid Supplier !!" of a purchase not booked. The bill is saved whatever they say.
    platform::Notices notices;
};

// A saved document's SMS, after its commit: the template's placeholders replaced (exact, case
// counts), and the text sent through the SMS gateway; a refused or unanswered request is told as
// a notice ("The <noun> <number> is saved; the SMS to <mobile> was not sent: ..."), the document
// stays saved.
QString fillPlaceholders(QString text, std::initializer_list<std::pair<const char*, QString>> pairs);
void sendAfterSave(platform::Connection& master, const QString& noun, const QString& number, const QString& mobile,
                   const QString& message, platform::Notices& notices);

// Saves the bill on the company connection `conn` (the audit row on `master`, the print buffer
// on `staging`). The bill's saveToken and coupon.confirmed are updated in place.
SaveResult saveSaleBill(SaleBill& bill, platform::Connection& conn, platform::Connection& master,
                        platform::Connection& staging);

}  // namespace sales
