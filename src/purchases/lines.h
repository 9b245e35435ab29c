#pragma once
// The lines of a purchase bill as the work table and SLD store them, what the line list shows of
// them, and the look-ups the entry row makes while a line is typed.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db.h"
#include "core/parking.h"
#include "platform/rows.h"
#include "purchases/entry.h"

namespace purchases {

// The SLD row of a purchase line as the Add writes it (without the bill number, date and supplier,
// which the save gives the line).
platform::Row purchaseLineRow(const LineEntry& line, const QString& series, const QString& lotNo, int srNo,
                              double inclusiveSTax);

// What the line list shows of the slot's lines, newest first: each row the values of these
// columns in this order (one statement, read by position).
inline const QStringList kListColumns = {
    QStringLiteral("ICode"), QStringLiteral("IName"),  QStringLiteral("Qnty"),    QStringLiteral("Rate"),
    QStringLiteral("Total"), QStringLiteral("Disc"),   QStringLiteral("NetSAmt"), QStringLiteral("Tax"),
    QStringLiteral("Free"),  QStringLiteral("SRNO"),   QStringLiteral("BhNo"),    QStringLiteral("LotNo"),
    QStringLiteral("SSize"), QStringLiteral("Colour"), QStringLiteral("Mrp"),     QStringLiteral("Exp"),
    QStringLiteral("Mfg"),   QStringLiteral("LotDisc"), QStringLiteral("STYLE"),  QStringLiteral("COMPANY"),
    QStringLiteral("FIT")};

// The rate of the item's newest purchase line: this counter's open lines (in either slot) first,
// then the stored lines by bill date, newest first. Empty when there is none.
QVariant lastPurchaseRate(platform::Connection& c, const QString& counter, const QString& icode);

// The item pick list under the name box: the names that begin with the typed text, in name
// order, at most `limit` of them, read through the product name index (typed wildcards match
// literally). A blank text lists the first names.
inline constexpr int kItemListLimit = 200;
QStringList itemNamesBeginning(platform::Connection& c, const QString& text, int limit = kItemListLimit);

// Whether the working copy of a recalled bill in `slot` still holds the bill's stored lines as
// they are (every column the two tables share), so that leaving it loses nothing.
bool workingCopyUnchanged(platform::Connection& c, const parking::Slot& slot, const QString& series, const QString& billNo);

}  // namespace purchases
