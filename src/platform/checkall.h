#pragma once
// The pair of buttons beside a check-box list: one ticks every row, the other ("Invert All")
// clears every tick.
class QAbstractButton;

namespace platform {
class ListView;
void CheckAllItems(ListView* list, QAbstractButton* tickAll, QAbstractButton* clearAll);
void tickAllRows(ListView* list, bool ticked);
}  // namespace platform
