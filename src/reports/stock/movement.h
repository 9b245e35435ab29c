#pragma once
// Stock movement over a period, one row per product: the opening quantity, each kind of inward
// and outward movement within the period, the closing quantity and three values at the chosen
// rate, and a totals row. One statement gives every product's figures.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"

namespace reports::stock {

enum class MovementRate { Average, Purchase };

struct MovementQuery {
    QDate from, upto;  // both days in
    QString filter;    // start of the name, category or maker; empty: every product
    MovementRate rate = MovementRate::Average;
};

// The grid's 23 columns (column 0 hidden) and its totals row: the sums of the shown figures in
// the plain number form, none when no product is listed, in (255, 255, 100), bold, size 10.
Definition movementDefinition();
// Cells of column 10 to 12, 14 and 15 of a product row are shown green.
bool movementGreen(int column);

struct MovementReport {
    int products = 0;             // every product, the filter not applied (the bar's maximum)
    std::shared_ptr<Fill> fill;   // a row per product, in name order, read whole
};

// The closing is the opening and the period's lines by their kinds' directions
// (documents/linekinds.h), whatever column a kind counts in, shown or not. Kind "C" counts
// nowhere; an undated line counts neither in the opening nor in the period.
MovementReport Stock_Detail(platform::Connection& c, const MovementQuery& q);

}  // namespace reports::stock
