#pragma once
// Paper vouchers taken in payment of a sale bill. A voucher taken for a bill not yet saved waits
// under this counter's slot in VOUCHERPARK, is shown, totalled and deleted there, and reaches
// VOUCHERS (with the bill number) only at the bill's save; a recalled bill's vouchers are its
// slot's working copy likewise. A voucher code is used once among all bills.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"
#include "sales/slotkey.h"

namespace sales {

extern const char* const kCouponVoucherKind;  // "Quopn": the coupon row the save writes

struct VoucherRow {
    QVariant id;
    QString voucherNo;
    QString amount;  // as its plain number text
};
// LoadVoucherGrid: the slot's vouchers, and their total for txtVoucher ("" when none).
struct VoucherGrid {
    std::vector<VoucherRow> rows;
    QString total;
};
VoucherGrid loadVoucherGrid(platform::Connection& c, const SlotKey& slot);

// One voucher handed in (txtVoucherAmount left).
struct VoucherEntry {
    QString bAmt;         // txtBamt
    QString code;         // txtSodexoVoucherCode
    QString amount;       // txtVoucherAmount
    bool record = true;   // Option1 ("Sodexo vouchers") is selected
    QString kind;         // the caption of Option1
    QDate vdate;          // aVdate
    QString recalledBillNo;  // the saved bill the slot holds, if any: its own stored codes are its to keep
};
enum class VoucherCheck { Added, NotRecorded, InvalidAmount, EmptyCode, Exists, EmptyAmount };
// Checks in the order of the screen, then records the voucher under the write lock (the code is
// looked for in every bill and every counter's waiting vouchers).
VoucherCheck addVoucher(platform::Connection& c, const SlotKey& slot, const VoucherEntry& e);
// The message of a refusal ("" for Added and NotRecorded).
QString voucherMessage(VoucherCheck check);
extern const char* const kDeleteVoucherQuestion;  // "DO YOU WANT TO DELETE THIS ENTRY ? "

void deleteSlotVoucher(platform::Connection& c, const SlotKey& slot, const QVariant& id);
bool slotHasVouchers(platform::Connection& c, const SlotKey& slot);
// Whether vouchers taken for a bill not saved yet wait under the counter, in any of its slots
// (none on a company without the table).
bool counterHasVouchers(platform::Connection& c, const QString& counter);
void clearSlotVouchers(platform::Connection& c, const SlotKey& slot);
// SumVouchers: the total of the grid's amount cells (the empty last row included).
QString sumVoucherCells(const QStringList& amounts);

// A recalled bill: its stored vouchers become the slot's working copy (the slot's earlier rows go).
void parkBillVouchers(platform::Connection& c, const SlotKey& slot, const QString& billNo);
// The save, inside its transaction: the slot's vouchers go to VOUCHERS under the bill number
// (TRID its last 8 characters) and the slot is emptied. For a recalled bill (whose vouchers the
// recall parked with parkBillVouchers) the slot's rows replace the bill's stored rows.
void saveSlotVouchers(platform::Connection& c, const SlotKey& slot, const QString& billNo, bool recalled);
// The same with the slot's rows read before the save draws its number (slotVoucherRows; the slot
// is this counter's own): a bill without vouchers writes nothing more under the number.
std::vector<platform::Row> slotVoucherRows(platform::Connection& c, const SlotKey& slot);
void saveSlotVouchers(platform::Connection& c, const SlotKey& slot, const QString& billNo, bool recalled,
                      std::vector<platform::Row> parked);

// The last 8 characters of a bill number (TRID).
QString lastEight(const QString& billNo);

}  // namespace sales
