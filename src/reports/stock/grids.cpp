/*
 * Hands a stock report's fill to a FlexGrid and then colours single cells on top, in the product
 * rows for the movement and in the two caption rows for the day values.
 */
#include "reports/stock/grids.h"

#include "platform/widgets.h"
#include "reports/stock/movement.h"

using namespace platform;

namespace reports::stock {

namespace {
CellStyle backOf(int r, int g, int b) {
    CellStyle s;
    s.back = rgb(r, g, b);
    return s;
}
}  // namespace

void showMovement(FlexGrid& grid, std::shared_ptr<Fill> fill) {
    grid.showReport(gridReport(std::move(fill), true));
    const CellStyle green = backOf(0, 255, 0);
    // Row 0 (headings) and the last row (totals) stay out of the loop.
    for (int row = 1; row + 1 < grid.Rows(); ++row)
        for (int c = 1; c < grid.Cols(); ++c)
            if (movementGreen(c)) grid.setCellStyle(row, c, green);
}

void showValues(FlexGrid& grid, std::shared_ptr<Fill> fill, bool byDay) {
    grid.showReport(gridReport(std::move(fill), true));
    if (!byDay) return;
    // Each group is two columns wide, from column 3: with 8 columns c is 3, then 5, and column 7
    // keeps its look.
    for (int c = 3; c + 1 < grid.Cols(); c += 2) {
        grid.setCellStyle(0, c, backOf(255, 100, 255));
        grid.setCellStyle(1, c, backOf(100, 100, 255));
        grid.setCellStyle(1, c + 1, backOf(100, 100, 255));
    }
}

}  // namespace reports::stock
