#pragma once
// The lines of a purchase bill being built, parked in the work table SLDPARK under this counter
// and slot: added, changed and removed by the line's key (kind and serial number), listed, and
// copied from a stored bill when the screen recalls it. Nothing here reaches SLD or stock.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"
#include "purchases/entry.h"

namespace purchases {

// The columns a parked line and a stored line share (SLD's columns that SLDPARK also has,
// without the row identity), as stored in SLD.
const QStringList& sharedLineColumns(platform::Connection& c);

// The next serial number of the slot's lines of one kind: the highest plus 1 (1 for none).
int nextLineSrNo(platform::Connection& c, const Slot& slot, const QString& recType = kPurchaseLine);

// The SLD row of a purchase line as the Add writes it (without the bill number, date and supplier,
// which the save gives the line).
platform::Row purchaseLineRow(const LineEntry& line, const QString& series, const QString& lotNo, int srNo,
                              double inclusiveSTax);

// Adds the line to the slot, or changes the slot's line of that kind and serial number.
void parkLine(platform::Connection& c, const Slot& slot, const platform::Row& line);
void changeParkedLine(platform::Connection& c, const Slot& slot, int srNo, const platform::Row& line,
                      const QString& recType = kPurchaseLine);
// Removes one line by its key; answers whether a line was removed.
bool removeParkedLine(platform::Connection& c, const Slot& slot, int srNo, const QString& recType = kPurchaseLine);

// The slot's lines of one kind, newest (highest serial number) first.
std::vector<platform::Row> parkedLines(platform::Connection& c, const Slot& slot,
                                       const QString& recType = kPurchaseLine);
int parkedLineCount(platform::Connection& c, const Slot& slot);
// Empties the slot (every kind).
void clearSlot(platform::Connection& c, const Slot& slot);

// Replaces the slot's lines by a copy of the stored bill's purchase and return lines, in one
// transaction. Answers how many lines were copied.
int copyBillToSlot(platform::Connection& c, const Slot& slot, const BillRef& bill);

// The rate of the item's newest purchase line: this counter's open lines (in either slot) first,
// then the stored lines by bill date, newest first. Empty when there is none.
QVariant lastPurchaseRate(platform::Connection& c, const QString& counter, const QString& icode);

}  // namespace purchases
