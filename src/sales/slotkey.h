#pragma once
#include <QString>

#include "core/parking.h"
#include "documents/kinds.h"

namespace sales {

// One slot of this counter in the work table of unsaved lines: "1" to "5" the parked bills of
// frmSale2, "B" the working copy of a recalled bill.
using SlotKey = parking::Slot;

inline const QString kRecalledSlot = documents::saleBill().recalledSlot;

}  // namespace sales
