#pragma once
// What the stock report windows share to show their rows: a column table as the grid's layout,
// and the loads of each report as grid loads (pages, totals row and its look).
#include <memory>
#include <vector>

#include "platform/gridlayout.h"
#include "reports/stock/movement.h"
#include "reports/stock/stockinhand.h"
#include "reports/stock/valuesummary.h"

namespace platform {
class FlexGrid;
}

namespace reports::stock {

platform::GridLayout gridLayout(const std::vector<GridColumn>& columns);

// A stock-in-hand load: its pages, then the total row in (100, 255, 255), bold and italic.
platform::GridReport stockInHandReport(std::shared_ptr<StockInHandPages> pages, const std::vector<GridColumn>& columns);
// The movement's grid, whole: green cells in every product row, the totals row in
// (255, 255, 100), bold, size 10.
void showMovement(platform::FlexGrid& grid, const MovementReport& report);
// A value summary's grid, whole, with its captions' colours (by day: the names and the captions
// of the groups) and the totals row's look.
void showValues(platform::FlexGrid& grid, const ValueGrid& values, bool byDay, const std::vector<GridColumn>& columns);

}  // namespace reports::stock
