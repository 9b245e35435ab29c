#pragma once
// Workbooks the program wrote, read back through the platform's reader.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <utility>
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

// The writers of other programs' workbooks that a shop's suppliers use: libxlsxwriter (texts kept
// once for the workbook, parts named from their folder), openpyxl from Debian's archive (texts in
// the cells, parts named from the package's root) and xlwt (Excel 97).
enum class SheetWriter { Xlsxwriter, Openpyxl, Xlwt };
const char* writerName(SheetWriter w);
const char* writerSuffix(SheetWriter w);  // ".xlsx", ".xls"
// The rows written by that writer, numbers as numbers and texts as texts, one sheet of that name.
// Empty when written, else what the writer said.
QString writeSheet(SheetWriter w, const QString& path, const QString& sheetName, const SheetRows& rows);

// A zip archive of these files, deflated, as Python's zipfile writes it: for packages laid out by
// hand. Empty when written, else what went wrong.
QString writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& files);

// A file of a zip archive as the archive keeps it, for archives made damaged or hostile on purpose.
struct ZipPart {
    QString name;
    QByteArray data;            // as kept: stored, or deflated
    bool deflated = false;
    quint32 crc = 0;            // of the true contents
    quint64 size = 0;           // of the true contents
    std::optional<quint64> stated;  // the size the archive states, where it lies
};
// The bytes, deflated unless told.
ZipPart zipPart(const QString& name, const QByteArray& bytes, bool deflated = true);
// `head`, then `unit` `times` over, then `tail`, deflated without ever being held whole.
ZipPart repeatedZipPart(const QString& name, const QByteArray& head, const QByteArray& unit, quint64 times, const QByteArray& tail);
// The archive of these files, in this order.
QByteArray zipOf(const std::vector<ZipPart>& parts);

}  // namespace vt
