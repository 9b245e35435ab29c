#pragma once
// The quantity scheme of the item in a sale entry row: free units for every so many sold, and a
// line discount from a quantity on, within the scheme's dates.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "documents/totals.h"
#include "platform/db.h"

namespace documents {

struct SchemeResult {
    bool applies = false;
    std::optional<QString> free;  // new text of txtFree; none leaves the box
    std::optional<QString> disc;  // new text of txtDisc; none leaves the box
    QString schemeText;           // the quantity box's hint; empty when no scheme applies
};

// The scheme text of a row, with its literal blanks.
QString schemeText(double onQty, double sQty, double onQty1, double disc);

// The item's first scheme row (in the order the rows were made) whose dates hold the bill date.
// `qty` is the entry row's quantity text; `alreadyOnBill` the quantity of the same item and
// batch already on the bill, counted towards the free units (frmSale1's new lines).
// How a member picks and applies its scheme. The sale screens take the first row whose dates
// hold the bill date and always rewrite the free quantity; the sale return takes the item's first
// row only (none applies when its dates miss the date) and gives free units only once the
// quantity reaches OnQty.
struct SchemeRules {
    bool firstRowOnly = false;
    bool freeFromThreshold = false;
};
inline constexpr SchemeRules kSaleScheme{false, false};
inline constexpr SchemeRules kSaleReturnScheme{true, true};
SchemeResult Scheme(platform::Connection& c, const QString& icode, const QString& qty, const QDate& billDate,
                    double alreadyOnBill = 0, const SchemeRules& rules = kSaleScheme);

// frmSale1: the quantity of the grid lines of this item and batch (blanks around them ignored).
double quantityOnBill(const std::vector<documents::TotalsLine>& gridLines, const QString& icode, const QString& bhno);

}  // namespace documents
