#pragma once
// Print and Export of the batch and style windows, written once: with "RPT" ticked the grid is
// staged (the view shown names the title and the report file) and the report shown; otherwise
// the "Item Wise Sale" text report goes to the viewer. Export copies every cell.
#include <QString>

#include "reports/kit/staging.h"

namespace platform {
class FlexGrid;
}

namespace reports::batch {

struct ItemWisePrint {
    const TempRepMember* member = nullptr;
    QString title;  // Col11
    QString from, upto, filter;
};

void printItemWise(platform::FlexGrid& grid, bool rpt, const ItemWisePrint& p);
void exportItemWise(platform::FlexGrid& grid, const QString& caption);

}  // namespace reports::batch
