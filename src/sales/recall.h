#pragma once
// A saved sale bill brought back to a sale screen: its header, its stored lines, and its delete
// (lines, header, vouchers, coupon rows, posting and stock in one transaction; the audit row
// after it).
#include <QString>
#include <optional>
#include <vector>

#include "documents/lines.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "posting/ledger.h"

namespace sales {

// The SALE row of a number in a series, the texts taken as they stand.
std::optional<platform::Row> readSaleHeader(platform::Connection& c, const QString& billNo, const QString& series);
// The stored lines of a saved bill of one kind, in line order.
std::vector<documents::BillLine> savedLines(platform::Connection& c, const QString& billNo, const QString& series,
                                 const QString& recType);

struct DeleteRequest {
    QString billNo, series;
    QString billDate;     // the date box's text, for the audit row
    double amount = 0;    // the bill amount box, for the audit row
    bool vouchers = false;  // frmSale1: the paper vouchers booked under the number go too
    int allowModify = 0;    // the AllowModify setting: 1 keeps stored bills as they are
};
enum class DeleteOutcome {
    Deleted,
    NotAllowed,  // AllowModify 1: a stored bill is not changed
    NotFound,    // no stored bill of that number: nothing to delete
    Packed,      // a packing slip packs its lines: nothing deleted (the text names the slip)
};
// Deletes the stored bill in one transaction on `c` (its lines, header, vouchers and coupon
// rows, its posting, the stock of its batches and items); after the commit writes the audit row
// on `master`. A failure leaves the bill whole. A bill whose lines a packing slip packs is
// refused (Packed), `refusal` set to the text that says so.
DeleteOutcome deleteSaleBill(platform::Connection& c, platform::Connection& master, const DeleteRequest& r,
                             posting::MissingAccounts& missing, QString* refusal = nullptr);
// What the operator is told of a bill a packing slip packs: deleted, and saved holding less of a
// line than the slip packs of it.
QString packedBillText(const QString& billNo, const QString& slipNo, const QString& item);
QString packedLineText(const QString& slipNo, const QString& item);
inline const QString kModifyNotAllowed = QStringLiteral("Modification not allowed !!");

}  // namespace sales
