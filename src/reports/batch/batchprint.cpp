/*
 * Both ways out of a window, print and export, start from the grid handed in; no statement is
 * built here.
 */
#include "reports/batch/batchprint.h"

#include "platform/widgets.h"
#include "reports/batch/batchfigures.h"
#include "reports/reportwindow.h"

namespace reports::batch {

void printItemWise(platform::FlexGrid& grid, bool rpt, const ItemWisePrint& p) {
    if (!rpt) return printGrid(grid, itemWiseSaleLayout());
    TempRepInput input;
    input.grid = gridTexts(grid);
    input.extra = {p.title};
    input.from = p.from;
    input.upto = p.upto;
    input.account = p.filter;
    // member must be set by then, as it is dereferenced here; the text report does without it.
    printStaged(*p.member, input);
}

void exportItemWise(platform::FlexGrid& grid, const QString& caption) {
    exportReportGrid(grid, {ExportCopy::EveryCell}, caption, platform::ExportErrors::Show);
}

}  // namespace reports::batch
