#pragma once
// Copying what a report or list shows into a new spreadsheet that stays open for the user,
// and filling a bound list from a query. The screens hand over plain data: a grid as its rows
// of cell texts (heading rows included), a list view as its column headers and item rows.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"

namespace AccLib {

// grid[r][c] is the text of grid cell (r, c), counted from 0; rows may differ in length.
using GridTexts = std::vector<QStringList>;

// Every cell of the grid into sheet cell (r + 1, c + 1) of a new workbook that then opens;
// every failure is ignored.
void ExportGridToExcel(const GridTexts& grid);
// The same, but the first failure ends it and is thrown (std::exception) to the caller; the
// cells written until then stay in the workbook, which still opens.
void ExportGridToExcelDirect(const GridTexts& grid);

// Rows as the bound list shows them: the values of one field of every result row, in order.
// The statement runs on gConn as a read-only snapshot; a failing statement or a field the
// result lacks throws platform::DbError, and the caller's list stays as it was.
QStringList BindGridToSql(const QString& statement, const QString& fieldName, const platform::Params& params = {});

}  // namespace AccLib

namespace QelLib {

// headers[i] is the text of column header i + 1; each item row holds the item's text and then
// its sub-items (missing ones count as empty). Headers go to sheet row 1, item r to row r + 1.
// The first failure ends it and is thrown to the caller.
void ExportListViewToExcel(const QStringList& headers, const std::vector<QStringList>& items);

}  // namespace QelLib
