#pragma once
// The lines of a proforma purchase taken from a supplier's spreadsheet: the first sheet's block of
// 14 columns (A to N, from row 2 to the row the block-end rule from N1 gives), listed, checked
// whole, then its rows entered through the proforma purchase's Add into this counter's slot.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "core/parking.h"
#include "platform/db.h"
#include "platform/workbook.h"

namespace purchases::proforma {

constexpr int kSheetColumns = 14;

// One row of the block: its row on the sheet and its 14 cells as the sheet holds them.
struct SheetRow {
    int row = 0;
    std::vector<QVariant> cells;  // A..N
    QString text(int column) const;  // column 1..14 as text
};
struct SheetListing {
    std::vector<SheetRow> rows;
    double totalQty = 0;
    QString summary;  // "Total Qty :3.5    Total Items : 2"
};

// The last row of the block by the move down from N1: N1 and N2 filled, the last of the run from
// N1; N1 filled and N2 empty, the first filled cell below N2; N1 empty, the first filled cell below
// N1; none, the sheet's last stored row (rows past it are empty and not listed).
int blockEnd(const platform::WorkbookSheet& sheet);
SheetListing listSheet(const platform::WorkbookSheet& sheet);
// The first sheet of the workbook at `path`. Throws platform::WorkbookError, naming the file, when
// it cannot be read or holds no sheet.
SheetListing readSheet(const QString& path);

// A cell as text: text stays text, a number its plain number text, a date the program's short
// date; an empty cell gives an empty text.
QString cellText(const QVariant& v);
// The 14 cells of the list LV2: D to F as "#0.00" (a cell that is no number as its text).
QStringList listCells(const SheetRow& r);
struct ListColumn {
    const char* caption;
    int twips;  // -1: the designer's width
};
const std::vector<ListColumn>& sheetListColumns();

// What the import needs of the screen: the document and the entry row's date and party.
struct ImportTarget {
    parking::Slot slot;
    QString shownNumber, dateText, acNo, acName;
    double billDiscRate = 0;
};
// Asks the operator a question (Yes: true).
using Ask = std::function<bool(const QString& question)>;
struct ImportResult {
    QString refusal;        // the whole import refused, nothing written ("Row 7, column D: not a number")
    QStringList messages;   // per row: an unknown item, an Add's refusal
    int added = 0;
};
// Every cell of the rows is checked first; then the questions of the rows whose lot a batch holds
// (and of those whose batch holds another MRP); then the accepted rows' batches and parked lines
// in one transaction, by the Add's checks and its batch step's rules, written a few hundred rows
// to a statement: the items, lots and batches of all rows read at once, the new batches inserted,
// the stored ones given the values of the row that names them last, the lines parked. A row the
// Add refuses is left out with its message. `rows`: the ticked rows, or every row when none is
// ticked.
ImportResult importRows(platform::Connection& c, const ImportTarget& target, const std::vector<SheetRow>& rows,
                        const Ask& ask);

// The rows an import takes: the ticked ones, or every row when none is ticked.
std::vector<SheetRow> chosenRows(const std::vector<SheetRow>& rows, const std::vector<bool>& ticked);

// The existing-lot question of a row, its last line "BATCH STATUS :MATCH" or "...NOT MATCH".
QString existingLotQuestion(const QString& lotNo, const QString& rowBatch, const QString& foundBatch, bool foundHasBatch);

inline const QString kItemNotFound = QStringLiteral("Item Can't found, check detail !!   ");
inline const QString kInvalidBillNo = QStringLiteral("Invalid Billno !!");

}  // namespace purchases::proforma
