#pragma once
// A report grid copied into a new spreadsheet, as data: every cell at (r + 1, c + 1) with its
// failures ignored or with the first one ending the copy, or the windows' own copy of columns 1
// to n (headings in sheet row 1, sheet row 2 empty, the grid's rows from sheet row 3, the totals
// row included).
#include <QString>

#include "reports/kit/definition.h"

namespace reports {

enum class ExportCopy {
    EveryCell,        // AccLib::ExportGridToExcel: failures ignored
    EveryCellDirect,  // AccLib::ExportGridToExcelDirect: the first failure ends it and is thrown
    OwnColumns,       // the window's own copy of columns 1 to lastColumn; the first failure is thrown
};

struct ExportSpec {
    ExportCopy copy = ExportCopy::EveryCell;
    int lastColumn = 7;  // OwnColumns
};

// The sheet's cells of the own copy: sheet[r][c] goes to sheet cell (r + 1, c + 1).
GridTexts ownCopySheet(const GridTexts& grid, int lastColumn);

// Copies the grid; `name` names the workbook (the window's caption). A workbook that was written
// but that no spreadsheet program opened is thrown as platform::WorkbookNotOpened in every mode,
// so that the export button says where it is. Returns the workbook's path (empty when the
// ignoring copy could make none).
QString exportGrid(const ExportSpec& spec, const GridTexts& grid, const QString& name);

}  // namespace reports
