/*
 * Moves vouchers between the waiting rows of a slot (VOUCHERPARK) and the rows of saved bills
 * (VOUCHERS). addVoucher fills the slot for a bill in progress, and saveSlotVouchers moves the
 * slot's rows under the bill number. parkBillVouchers goes the other way for a recalled bill, but
 * as a copy: the stored rows stay until the save replaces them. The save must therefore be told
 * that the bill was recalled, or the old rows would remain beside the new ones.
 */
#include "sales/vouchers.h"

#include <QSqlRecord>
#include <optional>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"

namespace sales {

namespace {
using AccLib::NullToNum;
using AccLib::NullToStr;

const QString kPark = QStringLiteral("VOUCHERPARK");
const QString kVouchers = QStringLiteral("VOUCHERS");

// Both columns belong in the key: the deletes below use it, and the counter alone would empty its
// other slots too.
platform::Row slotKey(const SlotKey& s) { return {{"COUNTERID", s.counter}, {"SLOT", s.slot}}; }

// Codes are looked up under this key while a voucher is recorded.
const QString kCodeLock = QStringLiteral("VOUCHERNO");
}  // namespace

const char* const kCouponVoucherKind = "Quopn";
const char* const kDeleteVoucherQuestion = "DO YOU WANT TO DELETE THIS ENTRY ? ";

// A shorter number comes back whole; "AB12345678" gives "12345678".
QString lastEight(const QString& billNo) { return billNo.right(8); }

VoucherGrid loadVoucherGrid(platform::Connection& c, const SlotKey& slot) {
    c.ensureOpen();
    VoucherGrid g;
    const std::vector<QSqlRecord> rows = platform::select(
        c, QStringLiteral("SELECT id, VOUCHERNO, VOUCHERAMT FROM VOUCHERPARK WHERE COUNTERID = ? AND SLOT = ? ORDER BY id"),
        {slot.counter, slot.slot});
    const auto [id, voucherNo, voucherAmt] = platform::columnPositions(rows, "id", "VOUCHERNO", "VOUCHERAMT");
    for (const QSqlRecord& r : rows) {
        g.rows.push_back({r.value(id), NullToStr(r.value(voucherNo)), AccLib::PlainNumber(NullToNum(r.value(voucherAmt)))});
        // The running total passes through its plain text at each step, so it is always the figure
        // that would be shown.
        g.total = AccLib::PlainNumber(AccLib::ReadNumber(g.total) + NullToNum(r.value(voucherAmt)));
    }
    return g;
}

// The order of the checks decides which message appears: a used code is reported before a missing
// amount. Every return but the last leaves the tables unchanged.
VoucherCheck addVoucher(platform::Connection& c, const SlotKey& slot, const VoucherEntry& e) {
    if (AccLib::ReadNumber(e.bAmt) <= 0) return VoucherCheck::InvalidAmount;
    if (e.code.isEmpty()) return VoucherCheck::EmptyCode;
    c.ensureOpen();
    platform::Transaction tx(c);
    // The lock comes before the look-ups, so that two counters entering the same code cannot both
    // find it free. In the look-up for a recalled bill, COALESCE makes a stored row without a bill
    // number count as another bill's; a plain comparison with null would pass it over.
    c.dialect().lockKey(c, kCodeLock);
    // A code already on a saved bill (other than the recalled bill's own) or waiting anywhere.
    const bool stored =
        e.recalledBillNo.isEmpty()
            ? platform::scalar(c, QStringLiteral("SELECT 1 FROM VOUCHERS WHERE VOUCHERNO = ?"), {e.code}).isValid()
            : platform::scalar(c, QStringLiteral("SELECT 1 FROM VOUCHERS WHERE VOUCHERNO = ? AND COALESCE(BILLNO, '') <> ?"),
                               {e.code, e.recalledBillNo}).isValid();
    // Waiting codes get no exception for the recalled bill. Its own code is refused while it is
    // still parked, and can be entered again once it is deleted from the slot.
    const bool waiting = platform::scalar(c, QStringLiteral("SELECT 1 FROM VOUCHERPARK WHERE VOUCHERNO = ?"), {e.code}).isValid();
    if (stored || waiting) return VoucherCheck::Exists;
    if (e.amount.isEmpty()) return VoucherCheck::EmptyAmount;
    // The code has passed all the checks by now, but without `record` no row is written.
    if (!e.record) return VoucherCheck::NotRecorded;
    platform::Row row{{"VOUCHERNAME", e.kind}, {"VOUCHERTYPE", e.kind}, {"VDATE", AccLib::DbDate(e.vdate)},
                      {"VOUCHERNO", e.code}, {"VOUCHERAMT", AccLib::ReadNumber(e.amount)}};
    row.set(QStringLiteral("COUNTERID"), slot.counter).set(QStringLiteral("SLOT"), slot.slot);
    platform::insertRow(c, kPark, row);
    tx.commit();
    return VoucherCheck::Added;
}

QString voucherMessage(VoucherCheck check) {
    switch (check) {
    case VoucherCheck::InvalidAmount: return QStringLiteral("iNVALID aMOUNT !!");
    case VoucherCheck::EmptyCode: return QStringLiteral("iNVALID vOUCHER !!  allredy exist");
    case VoucherCheck::Exists: return QStringLiteral("iNVALID Or eXIST vOUCHER !! ");
    case VoucherCheck::EmptyAmount: return QStringLiteral("iNVALID vOUCHER aMOUNT !!");
    case VoucherCheck::Added:
    // These two need no message. With no default case, a compiler can warn when a new value is
    // left out.
    case VoucherCheck::NotRecorded: break;
    }
    return {};
}

void deleteSlotVoucher(platform::Connection& c, const SlotKey& slot, const QVariant& id) {
    if (!id.isValid() || id.toString().trimmed().isEmpty()) return;  // the caption or the empty row
    c.ensureOpen();
    // The slot is part of the key, so an id that belongs to another slot deletes nothing.
    platform::Row key = slotKey(slot);
    key.set(QStringLiteral("id"), id);
    platform::deleteRows(c, kPark, key);
}

bool slotHasVouchers(platform::Connection& c, const SlotKey& slot) {
    c.ensureOpen();
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM VOUCHERPARK WHERE COUNTERID = ? AND SLOT = ?"),
                            {slot.counter, slot.slot}).isValid();
}

bool counterHasVouchers(platform::Connection& c, const QString& counter) {
    if (!platform::tableExists(c, kPark)) return false;
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM VOUCHERPARK WHERE COUNTERID = ?") + c.dialect().limit(1), {counter})
        .isValid();
}

void clearSlotVouchers(platform::Connection& c, const SlotKey& slot) {
    c.ensureOpen();
    platform::deleteRows(c, kPark, slotKey(slot));
}

QString sumVoucherCells(const QStringList& amounts) {
    QString total;
    for (const QString& a : amounts) total = AccLib::PlainNumber(AccLib::ReadNumber(total) + AccLib::ReadNumber(a));
    return total;
}

void parkBillVouchers(platform::Connection& c, const SlotKey& slot, const QString& billNo) {
    c.ensureOpen();
    platform::Transaction tx(c);
    // Emptying the slot first keeps a second recall from doubling the rows.
    platform::deleteRows(c, kPark, slotKey(slot));
    for (platform::Row row : platform::selectRows(c, kVouchers, {{"BILLNO", billNo}}, QStringLiteral("id"))) {
        // The stored id is dropped so that the copy gets one of its own; reading in id order keeps
        // the vouchers in sequence.
        row.remove(QStringLiteral("id"));
        row.set(QStringLiteral("COUNTERID"), slot.counter).set(QStringLiteral("SLOT"), slot.slot);
        platform::insertRow(c, kPark, row);
    }
    tx.commit();
}

std::vector<platform::Row> slotVoucherRows(platform::Connection& c, const SlotKey& slot) {
    return platform::selectRows(c, kPark, slotKey(slot), QStringLiteral("id"));
}

void saveSlotVouchers(platform::Connection& c, const SlotKey& slot, const QString& billNo, bool recalled) {
    saveSlotVouchers(c, slot, billNo, recalled, slotVoucherRows(c, slot));
}

// `parked` must hold all the slot's current rows, because the slot is emptied by its key at the
// end and not row by row.
void saveSlotVouchers(platform::Connection& c, const SlotKey& slot, const QString& billNo, bool recalled,
                      std::vector<platform::Row> parked) {
    // A recalled bill goes on even with an empty slot: its vouchers were all deleted there, so the
    // stored rows must go too.
    if (!recalled && parked.empty()) return;
    // A part of the save's transaction, without a savepoint of its own.
    std::optional<platform::Transaction> tx;
    // Called on its own, it opens a transaction; inside the caller's, it joins that one and leaves
    // the commit to it.
    if (c.depth == 0) tx.emplace(c);
    // Must come before the inserts, which use the same bill number and would otherwise be deleted
    // again.
    if (recalled) platform::deleteRows(c, kVouchers, {{"BILLNO", billNo}});
    for (platform::Row& row : parked) {
        // The waiting row's id and slot end here; the bill number and its last eight characters
        // take their place.
        row.remove(QStringLiteral("id"));
        row.remove(QStringLiteral("COUNTERID"));
        row.remove(QStringLiteral("SLOT"));
        row.set(QStringLiteral("BILLNO"), billNo);
        row.set(QStringLiteral("TRID"), lastEight(billNo));
        platform::insertRow(c, kVouchers, row);
    }
    if (!parked.empty()) platform::deleteRows(c, kPark, slotKey(slot));
    if (tx) tx->commit();
}

}  // namespace sales
