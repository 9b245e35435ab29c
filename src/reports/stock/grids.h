#pragma once
// The looks of the stock reports' grids beyond their definitions: the movement's green figures
// in every product row, the day levels' coloured group captions. Each grid is shown whole.
#include <memory>

#include "reports/kit/definition.h"

namespace platform {
class FlexGrid;
}

namespace reports::stock {

// The movement's grid: green cells in every product row.
void showMovement(platform::FlexGrid& grid, std::shared_ptr<Fill> fill);
// A value summary's grid; by day, the groups' names in (255, 100, 255) and their captions in
// (100, 100, 255).
void showValues(platform::FlexGrid& grid, std::shared_ptr<Fill> fill, bool byDay);

}  // namespace reports::stock
