/*
 * Writes a grid's texts to a new workbook by one of three copies and returns its path. Only
 * OwnColumns reshapes the grid first, through ownCopySheet, and then takes the same direct export
 * as EveryCellDirect.
 */
#include "reports/kit/gridexport.h"

#include "core/export.h"
#include "platform/xlsx.h"

namespace reports {

GridTexts ownCopySheet(const GridTexts& grid, int lastColumn) {
    GridTexts sheet;
    auto columns = [&](const QStringList& row) {
        QStringList out;
        // Column 0 is left out and a short row is padded: with lastColumn 3, a row of two cells
        // gives its cell 1 and two empty texts.
        for (int c = 1; c <= lastColumn; ++c) out << (c < row.size() ? row[c] : QString());
        return out;
    };
    if (grid.empty()) return sheet;
    sheet.push_back(columns(grid.front()));
    sheet.push_back(QStringList());
    for (size_t r = 1; r < grid.size(); ++r) sheet.push_back(columns(grid[r]));
    return sheet;
}

QString exportGrid(const ExportSpec& spec, const GridTexts& grid, const QString& name) {
    switch (spec.copy) {
        case ExportCopy::EveryCell: {
            const AccLib::ExportedWorkbook book = AccLib::ExportGridToExcel(grid, name);
            // This copy returns the failure to open in its result, so it is thrown from here.
            if (book.notOpened) throw platform::WorkbookNotOpened(book.path, book.notOpened->text);
            return book.path;
        }
        case ExportCopy::EveryCellDirect: return AccLib::ExportGridToExcelDirect(grid, name);
        case ExportCopy::OwnColumns: return AccLib::ExportGridToExcelDirect(ownCopySheet(grid, spec.lastColumn), name);
    }
    return {};
}

}  // namespace reports
