#pragma once
// The checks of an import, made over the whole set of rows before anything is written: a text
// longer than its column, an error cell of the sheet, a date that is no date, a barcode or lot
// number another item holds, a number its column cannot hold. A refusal names the list row and
// the column of the bad value.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "import/importsource.h"
#include "platform/db.h"
#include "platform/rows.h"

namespace dataimport {

// Where a value came from: the list row as the operator finds it ("Bill No. S000000001",
// "Code P1", "sheet row 5") and its column (a field of the source, or a sheet column).
struct Place {
    QString row, column;
};

struct ImportRefusal {
    enum class Reason {
        TooLong,       // `width` characters at most
        ErrorCell,     // `value` is the error code
        NotADate,      // `value` as the source holds it
        OutOfRange,    // `value`, a number larger than its column holds in either engine
        BarcodeTaken,  // the item `owner` has it registered, or as the lot number of one of its batches
        LotTaken,      // a batch of the item `owner` carries it, or the item has it registered
        Source,        // the source could not give what the import reads: `value` says what
    } reason = Reason::Source;
    Place at;
    QString value;
    int width = 0;
    QString owner;
};

// A row about to be written, with the way to name where each of its values came from: `row`
// names the list row, `column` a column of the written row as the operator knows it (nullptr:
// the column's own name).
struct PlannedRow {
    QString table;
    platform::Row row;
    QString listRow;
    std::function<QString(const QString& column)> column;
};

// The first text of the rows longer than its column.
std::optional<ImportRefusal> checkTexts(const std::vector<PlannedRow>& rows);

// The first number of the rows that its column cannot hold in both engines alike.
std::optional<ImportRefusal> checkNumbers(const std::vector<PlannedRow>& rows);
// A source's text read as a number for `column` of `table` (the number it begins with, as the
// imports read one), refused when the column cannot hold it or no number can (1e309).
std::optional<ImportRefusal> checkNumber(const QString& table, const QString& column, const QString& text, const Place& at);

// The first ticked sheet row holding an error in a column its import reads (`read`, counted
// from 1).
std::optional<ImportRefusal> checkErrorCells(const std::vector<const ListRow*>& rows, Kind kind, const QList<int>& read);

// How the list names a row of a kind, and a sheet column.
QString listRowName(Kind kind, const ListRow& row);
QString sheetColumnName(Kind kind, int column);

// A barcode or lot number the rows give an item: the item's code, the barcode, and the row that
// gives it.
struct CodeUse {
    QString code, barcode;
    Place at;
};
// The rule of the item master over a whole set, inside the caller's write transaction (which
// takes the barcode and lot locks of the masters): the first use whose barcode another item has
// registered, or carries as a lot number of one of its batches, or that two rows of the set give
// two items. Blank barcodes name nothing. `reason` says which refusal the set gives.
std::optional<ImportRefusal> checkCodeUses(platform::Connection& c, const std::vector<CodeUse>& uses,
                                           ImportRefusal::Reason reason);

}  // namespace dataimport
