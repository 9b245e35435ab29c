#pragma once
// What the drill-down windows of the sale and purchase road share: their grid (12 columns, one
// fixed row, no fixed column, on red 157, green 204, blue 179) and its font.
class QWidget;
namespace platform {
class FlexGrid;
}

namespace reports::sales {

platform::FlexGrid* drillGrid(QWidget* parent, double fontPoints = 0);

}  // namespace reports::sales
