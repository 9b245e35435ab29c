#pragma once
// Stock movement over a period, one row per product: the opening quantity, each kind of inward
// and outward movement within the period, the closing quantity and three values at the chosen
// rate, and a totals row. One statement gives every product's figures.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db.h"
#include "reports/stock/stockinhand.h"

namespace reports::stock {

enum class MovementRate { Average, Purchase };

struct MovementQuery {
    QDate from, upto;  // both days in
    QString filter;    // start of the name, category or maker; empty: every product
    MovementRate rate = MovementRate::Average;
};

// The 23 columns (column 0 hidden).
const std::vector<GridColumn>& movementColumns();
// Cells of column 10 to 12, 14 and 15 of a product row are shown green.
bool movementGreen(int column);

struct MovementReport {
    int products = 0;                  // every product, the filter not applied (the bar's maximum)
    std::vector<QStringList> rows;     // 23 cells each, in name order
    QStringList totals;                // 23 cells: the sums of the shown texts, plain
};

// Kind "C" counts nowhere; an undated line counts neither in the opening nor in the period.
MovementReport Stock_Detail(platform::Connection& c, const MovementQuery& q);

// Totals of the shown texts of `columns` over `rows`, in the plain number form (the first number
// of each text; 0 for an empty or non-numeric one). The other cells stay empty.
QStringList textTotals(const std::vector<QStringList>& rows, int width, const std::vector<int>& columns);

// "( " from " To " upto " )", from the box texts as they stand.
QString periodText(const QString& from, const QString& upto);

}  // namespace reports::stock
