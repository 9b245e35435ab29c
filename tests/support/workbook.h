#pragma once
// Workbooks the program wrote, read back through the platform's reader.
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace vt {

// The cells of one sheet (the first unless told) as "A1" -> value; a number is written "#" and
// its shortest exact form ("#12.5"), to tell it from text. An unreadable file gives no cells.
std::map<QString, QString> sheetCells(const QString& path, int sheet = 0);

// Rows from 1, cells from column 1 (an invalid value leaves its cell empty).
using SheetRows = std::vector<std::vector<QVariant>>;

// The rows as Excel 97 keeps them, written by xlwt from Debian's archive: numbers as numbers,
// texts as texts. Empty when written, else what the writer said.
QString writeXls(const QString& path, const QString& sheetName, const SheetRows& rows);

}  // namespace vt
