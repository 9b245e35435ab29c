#include "reports/batch/batchprint.h"

#include <QDate>

#include "core/counter.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "reports/batch/batchfigures.h"
#include "reports/reportwindow.h"

namespace reports::batch {

void FillTempRepItemWise(platform::FlexGrid& grid, const ItemWisePrint& p) {
    TempRepInput input;
    input.grid = gridTexts(grid);
    input.extra = {p.title};
    input.from = p.from;
    input.upto = p.upto;
    input.account = p.filter;
    FillTempRep(AccLib::gConn, AccLib::counterName(), *p.member, input, companyLines(), QDate::currentDate());
}

void printItemWise(platform::FlexGrid& grid, bool rpt, const ItemWisePrint& p) {
    if (!rpt) return printGrid(grid, itemWiseSaleLayout());
    FillTempRepItemWise(grid, p);
    printing::PrintReport(tempRepJob(*p.member, AccLib::gConn, AccLib::counterName()));
}

void exportItemWise(platform::FlexGrid& grid, const QString& caption) {
    exportReportGrid(grid, {ExportCopy::EveryCell}, caption, platform::ExportErrors::Show);
}

}  // namespace reports::batch
