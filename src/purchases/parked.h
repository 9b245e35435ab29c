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
// What the line list shows of the slot's lines of one kind, newest first, each row the values of
// kListColumns in that order (one statement, read by position).
inline const QStringList kListColumns = {
    QStringLiteral("ICode"), QStringLiteral("IName"),  QStringLiteral("Qnty"),    QStringLiteral("Rate"),
    QStringLiteral("Total"), QStringLiteral("Disc"),   QStringLiteral("NetSAmt"), QStringLiteral("Tax"),
    QStringLiteral("Free"),  QStringLiteral("SRNO"),   QStringLiteral("BhNo"),    QStringLiteral("LotNo"),
    QStringLiteral("SSize"), QStringLiteral("Colour"), QStringLiteral("Mrp"),     QStringLiteral("Exp"),
    QStringLiteral("Mfg"),   QStringLiteral("LotDisc"), QStringLiteral("STYLE"),  QStringLiteral("COMPANY"),
    QStringLiteral("FIT")};
std::vector<std::vector<QVariant>> parkedListRows(platform::Connection& c, const Slot& slot,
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

// The item pick list under the name box: the names that begin with the typed text, in name
// order, at most `limit` of them, read through the product name index (typed wildcards match
// literally). A blank text lists the first names.
inline constexpr int kItemListLimit = 200;
QStringList itemNamesBeginning(platform::Connection& c, const QString& text, int limit = kItemListLimit);

}  // namespace purchases
