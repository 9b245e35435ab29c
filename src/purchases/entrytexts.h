/*
 * Fixed message texts and the box title, shared so that the purchase screens word the same refusal
 * or question alike. The constants are inline, so each source file that includes them uses the
 * same objects and no duplicate definitions arise at link time.
 */
#pragma once
// What the purchase screens say alike: Purchase Entry over its purchase row (frmPurchase.cpp) and
// its in-bill return panel (inbillreturnpanel.cpp), and Purchase Order Entry.
#include <QString>

#include "platform/dialogs.h"

namespace purchases::entrytexts {
// A reference, so the title follows platform::kAppTitle instead of repeating its wording here.
inline const QString& title = platform::kAppTitle;
inline const QString invalidBillNo = QStringLiteral("Invalid Bill No. !!");
inline const QString invalidItem = QStringLiteral("Invalid Item Code !!");
inline const QString invalidMrp = QStringLiteral("Invalid MRP !!");
inline const QString invalidQty = QStringLiteral("Invalid Qty !!");
inline const QString invalidRate = QStringLiteral("Invalid Rate !!");
inline const QString askRemove = QStringLiteral("Are you sure to delete this entry ?");
inline const QString invalidPartyCode = QStringLiteral("Invalid Party Code !!");
inline const QString changeMrp = QStringLiteral("Do you want to Change Mrp !!     ");
inline const QString mrpAdvice = QStringLiteral(
    "recommended by QEL Vantrel  Please create New batch for New MRP other wise all over software New MRP Update and "
    "your all report changed by New MRP");
inline const QString noSuppliers =
    QStringLiteral("No supplier accounts. This list shows the accounts of type \"S\" (Account Entry, A/c Type).");
inline const QString cancel = QStringLiteral("Cancel operation?");
inline const QString saveFirst = QStringLiteral("Please Save your Data !!");
inline const QString askDelete = QStringLiteral("Are you sure to delete    ");
// Differs from invalidBillNo only by the missing full stop; merging the two would change what a
// screen shows.
inline const QString invalidPrintBill = QStringLiteral("Invalid Bill No !!");
}  // namespace purchases::entrytexts
