#pragma once
// What the purchase screen holds of one line and of the bill being built, as the domain routines
// of the purchase bill take it. Nothing here touches a widget.
#include <QString>

#include "core/parking.h"
#include "documents/batchrule.h"
#include "documents/kinds.h"

namespace purchases {

// The entry row of one purchase line: the line the batch rule keys its batch by.
using documents::LineEntry;

// The lines of a bill being built belong to one counter and one of its slots of the work table,
// never to the number the screen shows.
using Slot = parking::Slot;
// The new bill's lines, kept until that bill is saved or deleted.
inline const QString kNewBillSlot = documents::purchase().newSlots.front();
// The working copy of a recalled bill, dropped when the screen leaves that bill.
inline const QString kRecallSlot = documents::purchase().recalledSlot;

// The purchase bill's row of the documents' table names its slots and its line kinds.
inline const QString kPurchaseLine = documents::purchase().lines.kinds.at(0);
inline const QString kReturnLine = documents::purchase().lines.kinds.at(1);

// A stored bill: its series and number.
struct BillRef {
    QString series;
    QString billNo;
    bool empty() const { return billNo.isEmpty(); }
};

}  // namespace purchases
