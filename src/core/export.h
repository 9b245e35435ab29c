#pragma once
// Copying what a report or list shows into a new spreadsheet that stays open for the user,
// and filling a bound list from a query. The screens hand over plain data: a grid as its rows
// of cell texts (heading rows included), a list view as its column headers and item rows.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/notice.h"

namespace platform {
class ListView;
}

namespace AccLib {

// grid[r][c] is the text of grid cell (r, c), counted from 0; rows may differ in length.
using GridTexts = std::vector<QStringList>;

// Workbooks are written to the "Export" folder of the program folder (made when missing), each
// under the name its caller gives (the form's caption; empty: "Export") followed by the date and
// time, so that the user finds them again. A cell that the screen shows as text stays text.

// The folder exports are written to, made when missing.
QString exportFolder();
// The box naming where the workbook is, when no spreadsheet program opened it.
platform::Notice notOpenedNotice(const QString& path);

// What became of an export whose failures are ignored.
struct ExportedWorkbook {
    QString path;  // where the workbook was written; empty when none could be made
    // When a workbook was written but no spreadsheet program opened it: the box that says where
    // it is, for the caller to show.
    std::optional<platform::Notice> notOpened;
};

// Every cell of the grid into sheet cell (r + 1, c + 1) of a new workbook that then opens;
// every failure is ignored.
ExportedWorkbook ExportGridToExcel(const GridTexts& grid, const QString& name = {});
// The same, but the first failure ends it and is thrown (std::exception) to the caller; the
// cells written until then stay in the workbook, which still opens. When no program opens the
// workbook, the failure thrown says where it is. Returns the workbook's path.
QString ExportGridToExcelDirect(const GridTexts& grid, const QString& name = {});

// Rows as the bound list shows them: the values of one field of every result row, in order.
// The statement runs on gConn as a read-only snapshot; a failing statement or a field the
// result lacks throws platform::DbError, and the caller's list stays as it was.
QStringList BindGridToSql(const QString& statement, const QString& fieldName, const platform::Params& params = {});

}  // namespace AccLib

namespace QelLib {

// headers[i] is the text of column header i + 1; each item row holds the item's text and then
// its sub-items (missing ones count as empty). Headers go to sheet row 1, item r to row r + 1.
// The first failure ends it and is thrown to the caller, as for ExportGridToExcelDirect.
// Returns the workbook's path.
QString ExportListViewToExcel(const QStringList& headers, const std::vector<QStringList>& items, const QString& name = {});
// The same of a list view as it shows: every column's caption, then every row's cells.
QString ExportListViewToExcel(const platform::ListView& list, const QString& name = {});

}  // namespace QelLib
