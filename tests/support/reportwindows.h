#pragma once
// What the report windows' tests read back: grid rows as shown, this counter's staged rows, the
// workbook an Export wrote, and the previews a Print opened.
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace vt {

// One grid row's texts, every column; all rows after the grid has finished filling.
QStringList gridRow(const platform::FlexGrid* g, int r);
std::vector<QStringList> gridRows(platform::FlexGrid* g);
// Whether the shown grid is scrolled to neither side nor down: its first rows and first shown
// column (the row captions) are in sight.
bool opensAtTopLeft(platform::FlexGrid* g);

// This counter's TempRep rows in SRNO order, the columns named (a Null as empty text, or as
// `nullAs` where one is given, to tell a Null from an empty text): of the company database, or of
// the print-staging database with `printStaging`.
std::vector<QStringList> stagedRows(const QStringList& columns, bool printStaging = false, const QString& nullAs = {});

// Closes the report previews a Print left open (titled "Sale Invoice").
void closeReportPreviews();
// Closes the shown windows of that title; whether one was shown.
bool closeShownWindow(const QString& title);

// Runs press with the spreadsheet opener answered, and gives the cells (sheetCells) of the one
// workbook it opened; none when it opened none or more than one.
std::map<QString, QString> exportedCells(const std::function<void()>& press);

}  // namespace vt
