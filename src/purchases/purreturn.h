#pragma once
// The purchase-return voucher: goods sent back to a supplier, one PURR header and its "R" lines
// in SLD under one number and series. While a voucher is entered its lines wait in this
// counter's slot of the work table ("RN" for a new voucher, "RB" for the working copy of a
// recalled one): nothing leaves the stock and no number is taken until the save, which writes
// the number, the lines, the header, the stock and the posting in one transaction.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "documents/kinds.h"
#include "documents/purchasetotals.h"
#include "platform/db.h"
#include "platform/listrows.h"
#include "platform/notice.h"
#include "posting/ledger.h"
#include "purchases/entry.h"

namespace purchases {

// The purchase return's row of the documents' table names its slots.
inline const QString kNewReturnSlot = documents::purchaseReturn().newSlots.front();
inline const QString kReturnRecallSlot = documents::purchaseReturn().recalledSlot;
inline const QString kReturnSeries = QStringLiteral("R");

// ---- Numbering, recall and the voucher list ----

// The provisional next number of the series (shown in the number box). Throws
// AccLib::NumbersExhausted after the last number.
QString nextReturnNo(platform::Connection& c, const QString& series);

struct ReturnHeader {
    QString billNo, series, vdate, refDate, acNo, acName, refNo;
    double sAmt = 0, other = 0, taxAmt = 0, bamt = 0, discRate = 0;
    bool credit = false;  // Pamt_Type "Credit"; anything else shows Cash
};
std::optional<ReturnHeader> readReturn(platform::Connection& c, const BillRef& voucher);

// The purchases that deducted the voucher, in the order stored.
struct Adjustment {
    QString purchaseNo;
    double amount = 0;
};
std::vector<Adjustment> adjustments(platform::Connection& c, const QString& voucherNo);
// "Credit note adjusted in purchase no.     :     " and each purchase with its amount.
QString adjustedNotice(const std::vector<Adjustment>& a);
// Delete's own wording, with the first purchase.
QString adjustedDeleteNotice(const std::vector<Adjustment>& a);

// The supplier pick list: the names of "S" accounts that begin with the typed text, in name
// order, at most `limit` of them, read through the account name index (typed wildcards match
// literally). A blank text lists the first names.
inline constexpr int kSupplierListLimit = 200;
QStringList supplierNamesBeginning(platform::Connection& c, const QString& text, int limit = kSupplierListLimit);

// The working copy of a stored voucher's lines in the slot (the slot emptied first).
int recallIntoSlot(platform::Connection& c, const Slot& slot, const BillRef& voucher);

// The voucher list LV2: ten columns per voucher, every series, in number order, a page at a
// time from the number after `after` (empty for the first page).
inline constexpr int kVoucherPage = 200;
inline constexpr int kVoucherSeriesColumn = 10;  // past the shown columns: each row's series
struct VoucherPage {
    platform::ListRows rows;  // the ten columns, then the series
    BillRef last;             // the page's last voucher; empty for an empty page
};
VoucherPage voucherPage(platform::Connection& c, const BillRef& after = {}, int limit = kVoucherPage);

// ---- Line entry ----

// The entry row and its held attributes as the voucher's Add writes them.
struct ReturnLine {
    QString icode, iname, bhno, tax, lotNo, size, colour, mfg, exp, style, company, fit;
    double qty = 0, rate = 0, disc = 0;
};

enum class ReturnAddCheck {
    Ok,
    NotEntering,   // the New button still reads "&New"
    NoParty,       // "Invalid Party Code !!"
    NoItem,        // "Invalid Item !!"
    NoBatchChosen, // the batch list opens; no message
    BadQty,        // "Invalid Qty !!"
    ShortStock,    // the shortage message with `available`
    BadRate,       // "Invalid Rate !!"
    NoSuchBatch,   // "Invalid Batch !!"
    LineGone,      // the line taken back is no longer in the slot
};

struct VoucherEntry {
    Slot slot;
    BillRef recalled;  // the stored voucher the slot copies (empty for a new one)
    QString series = kReturnSeries;
    QString acNo, acName;
    bool entering = false;  // a voucher is open (New or Edit)
    int negative = 0;       // the parameter Negative
};

struct ReturnAddOutcome {
    ReturnAddCheck check = ReturnAddCheck::Ok;
    std::optional<double> available;  // "Current Qty :" of a shortage; nothing when no stock row
    int srNo = 0;                     // the line written
};
// The Add's checks in order, then the line into the slot: a new line (`editSrNo` 0) under the
// next line number, or the line taken back rewritten whole (its batch, lot and MRP included).
// The line's total is quantity x rate, its MRP its batch's.
ReturnAddOutcome addReturnLine(platform::Connection& c, const VoucherEntry& v, ReturnLine line, int editSrNo = 0);
// Removes a line of the slot; false when it is not there.
bool removeReturnLine(platform::Connection& c, const Slot& slot, int srNo);

// ---- Totals ----

std::vector<documents::PurchaseReturnLine> returnTotalsLines(platform::Connection& c, const Slot& slot);
// The totals of the slot's lines, and each line's net and tax values written back into the slot
// (only the lines whose values change).
documents::PurchaseReturnTotals voucherTotals(platform::Connection& c, const Slot& slot, double discRate);

// ---- Save ----

struct ReturnVoucher {
    Slot slot;
    BillRef recalled;
    QString series = kReturnSeries;
    QString shownNo;
    QString vdate, refDate;  // the two date boxes as typed
    QString refNo, acNo, acName;
    bool cash = false;
    double discRate = 0;
    int negative = 0;
    QString saveToken;
};

enum class ReturnRefusal {
    None,
    NoRefNo,           // "Invalid Ref No. !!"
    NoSupplier,        // "Invalid Supp Name !!"
    NoLines,           // "No Records For Save !!"
    BadDate,           // "Invalid Date !!"
    VoucherGone,       // deleted at another counter meanwhile
    Adjusted,          // a purchase deducted it meanwhile (the notice in refusalText)
    ShortStock,        // a batch short under Negative 1 (its message in refusalText)
    NumbersExhausted,  // the member's exhausted text
    AccountMissing,    // the posting names an account without a head (refusalText)
};
QString returnRefusalMessage(ReturnRefusal r);

struct ReturnSaveOutcome {
    ReturnRefusal refusal = ReturnRefusal::None;
    QString refusalText;
    QString billNo;
    bool created = false;
    bool numberChanged = false;  // another counter took the number shown
    documents::PurchaseReturnTotals totals;
    posting::MissingAccounts missing;
    bool auditMissing = false;
    std::optional<platform::Notice> stored;
};
// Through the document envelope: the voucher's save token is made when it has none and emptied
// once the save is answered.
ReturnSaveOutcome saveReturn(platform::Connection& c, platform::Connection& master, ReturnVoucher& v);

enum class ReturnDeleteResult { Deleted, Adjusted, Gone };
struct ReturnDeleteOutcome {
    ReturnDeleteResult result = ReturnDeleteResult::Deleted;
    std::vector<Adjustment> adjustedBy;
    posting::MissingAccounts missing;
    bool auditMissing = false;
};
// Deletes the stored voucher (header, "R" lines, ledger rows; the stock of its batches) in one
// transaction under its lock, refused when a purchase deducted it or it is gone; the slot is
// emptied either way.
ReturnDeleteOutcome deleteReturn(platform::Connection& c, platform::Connection& master, const BillRef& voucher,
                                 const Slot& slot, const QString& dateText);

// The voucher's own lock, shared with the purchase save that deducts it.
void lockReturnVoucher(platform::Connection& c, const QString& voucherNo);

// ---- Lines taken from the supplier's purchase ----

// The purchase lines ("P") of bill `refNo` from supplier `acNo`, newest first, each the 21 texts
// of the list; with a filter only those whose name, style, size, colour or lot begins with it.
std::vector<QStringList> purchaseLinesOf(platform::Connection& c, const QString& refNo, const QString& acNo,
                                         const QString& filter);
// The bill discount percent of the purchase bill with that number.
std::optional<double> purchaseDiscRate(platform::Connection& c, const QString& refNo);

inline const QString kShortStockReturn = QStringLiteral("Not sufficient stock for purchase return !!");
// The shortage message: the stock read (nothing when no stock row) and the quantity typed.
QString shortStockMessage(const std::optional<double>& available, const QString& qtyText);

}  // namespace purchases
