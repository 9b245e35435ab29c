#pragma once
#include <QString>

namespace sales {

// One slot of one counter in the work table of unsaved lines (SLDPARK).
struct SlotKey {
    QString counter;  // gComputerName, or the --counter name
    QString slot;     // "1" to "5" parked bills, "B" the working copy of a recalled bill
};

}  // namespace sales
