#pragma once
// Spreadsheet workbooks read back cell by cell: .xlsx (its parts found as the package's
// relationships name them, from its root or from the naming part), .ods (through liborcus) and
// the older .xls (through libfreexl, in a helper process), told apart by their content, not their
// names. A workbook is outside input: a damaged one, or one past the bounds (the sheet's own
// 1,048,576 rows by 16,384 columns; 128 MB of file, 256 MB unpacked, 256 MB of cells and texts
// held), is refused whole.
#include <QString>
#include <QVariant>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cell that holds an error where a value should be ("#DIV/0!", "#N/A", "Err:502"): the code as
// the spreadsheet shows it.
struct CellError {
    QString code;
    bool operator==(const CellError& o) const { return code == o.code; }
};
// Whether a formula's kept text result is one of the spreadsheets' error codes.
bool isErrorCode(const QString& text);

// One sheet's cells by row and column, both counted from 1 as the spreadsheet counts them. A cell
// holds what the file stores: text as QString, a number as double, a truth value as bool (.xlsx;
// .xls keeps it as the number 1 or 0, and the .ods reader passes none on), and a date or time as
// QDate, QDateTime or QTime (.ods and .xls keep them apart from numbers; an .xlsx number shown in
// a date or time format is read as the date or time it shows). A formula gives the result the
// file keeps, where it keeps one; a result that is an error code is a CellError, as is an .xlsx
// cell stored as an error. (An .xls error cell reads as a number: the library beneath passes none
// on.) A text is the same whether the file keeps it once for all cells or in the cell itself. An
// empty cell is absent (an invalid QVariant).
struct WorkbookSheet {
    QString name;
    std::map<std::pair<int, int>, QVariant> cells;  // (row, column) -> value

    QVariant cell(int row, int column) const;
    int lastRow() const;     // 0 for an empty sheet
    int lastColumn() const;  // 0 for an empty sheet
};

// Every sheet of the workbook at `path`, in the workbook's order. Throws WorkbookError, naming the
// file and what is wrong, when the file cannot be read, is damaged, passes the bounds or is no
// workbook of these kinds; no other error leaves it.
std::vector<WorkbookSheet> readWorkbook(const QString& path);

// "A1" for (1, 1), "AB12" for (12, 28): a cell's name as the spreadsheet shows it.
QString cellName(int row, int column);

}  // namespace platform

Q_DECLARE_METATYPE(platform::CellError)
