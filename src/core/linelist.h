#pragma once
// The loader of a document's line list: the parked lines of one slot read in one statement and
// turned into the texts the list shows. Each list that shows a document's lines (the purchase
// return's, the purchase bill's return panel, the proforma's) is a row of data, not a copy of
// the routine: its kinds, order, columns, captions and widths. The form hands the texts to its
// list view (platform::fillListView) and runs its totals.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "platform/db.h"
#include "platform/gridlayout.h"

namespace linelist {

// How a column's value shows.
enum class Cell {
    Text,         // the stored text; Null shows empty
    Fixed2,       // "#0.00"; Null shows 0.00
    Fixed2Blank,  // "#0.00"; Null shows empty
    Plain,        // the plain number text (a line number, a free quantity); Null shows 0
};

// The platform's column description (its heading, its width in twips, -1 leaving the list's own)
// with the field it shows and how the field's value reads.
struct Column : platform::GridColumn {
    QString field;  // the work table's column
    Cell cell = Cell::Text;
    bool joined = false;  // the field is the joined table's (ListCopy::join)
    Column(QString caption, QString field, Cell cell = Cell::Text, int twips = -1, bool joined = false)
        : platform::GridColumn{std::move(caption), twips}, field(std::move(field)), cell(cell), joined(joined) {}
};

struct ListCopy {
    QStringList kinds;  // Rec_Type of the lines listed
    parking::Order order = parking::Order::BySrNo;
    std::vector<Column> columns;  // the first is the row's own text
};

// The texts of the slot's lines, one row per line in the copy's order.
std::vector<QStringList> lineTexts(platform::Connection& c, const parking::Slot& slot, const ListCopy& copy);

// The same with a table joined to the lines, whose row of each line the copy's `joined` columns
// show (the line's batch, say), still in one statement; per line, whether that row exists
// (always false without a join).
struct ListedRow {
    QStringList texts;
    bool joinFound = false;
};
std::vector<ListedRow> lineRows(platform::Connection& c, const parking::Slot& slot, const ListCopy& copy,
                                const std::optional<parking::LineJoin>& join = std::nullopt);

// The copy's captions and widths, for the list view.
QStringList captions(const ListCopy& copy);
std::vector<int> widths(const ListCopy& copy);

// The lists of the purchase returns.
// The voucher's list lv1: 17 columns, in line-number order.
const ListCopy& voucherReturnList();
// The purchase bill's return panel LVR: 17 columns, newest first. Its size and colour captions
// (columns 13 and 14) are the bill's parameters: `withCaptions` sets them.
const ListCopy& billReturnList();
ListCopy withCaptions(ListCopy copy, const QString& sizeCaption, const QString& colourCaption);

}  // namespace linelist
