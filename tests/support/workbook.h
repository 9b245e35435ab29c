#pragma once
// Workbooks the program wrote, read back through the platform's reader.
#include <QString>
#include <map>

namespace vt {

// The cells of one sheet (the first unless told) as "A1" -> value; a number is written "#" and
// its shortest exact form ("#12.5"), to tell it from text. An unreadable file gives no cells.
std::map<QString, QString> sheetCells(const QString& path, int sheet = 0);

}  // namespace vt
