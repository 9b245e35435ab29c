#pragma once
// What the batch, style and expiry windows share below their forms: each batch's stock and
// purchase rate worked out in the one statement that lists the batches, the rows of a statement
// read a page at a time as the grid asks for them, and the one text layout and staging shape
// their prints take.
#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "picker/pages.h"
#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/textreport.h"

namespace reports::batch {

// Which lines are a batch's: those of its item and batch number (every colour and size of the
// number together), or those that also carry its colour and size.
enum class LineMatch { ItemAndBatch, ItemBatchColourSize };

// Every batch that `where` (a condition on BATCH aliased b; empty: every batch) selects and whose
// stock is above 0, ordered by item, batch, colour and size. The stock is the stock rule of
// posting (opening quantity plus the lines in, less the lines out, Qnty + Free) over the batch's
// lines as `match` says. By item and batch that is the batch's CurQty, which every save keeps
// recomputed from the lines, so that view reads it and looks only into the purchase lines for the
// rate. A batch's Null colour or size matches lines holding empty text there, never a Null.
// Columns: ICode, IName, Bhno, LotNo, Colour, SSize, Mfg, Exp, PCode, BillNo, STK, PAVG (the
// purchase lines' total over their quantity, Null when they hold none), PRate, ID.
// `head` gives the first rows (each batch one look into its own lines) and `rest` the same rows
// for the whole list in one pass; on an engine whose rows stream they are the same statement, read
// once from its start (there `order` may be empty, the order inside the statement).
struct RowKey {
    picker::KeyColumn column;  // the order's expression
    const char* name;          // its column in the rows, found by this name
};
struct PagedStatement {
    platform::Condition head, rest;  // on a server each ends in its WHERE clause (conditions may follow)
    QString order;                   // " ORDER BY" the key's columns, which order the rows wholly
    std::vector<RowKey> key;
    QString restOrder;               // the same order for the rest where written otherwise (empty: `order`)
};
PagedStatement batchStockStatement(const platform::Connection& c, LineMatch match, const platform::Condition& where);

// The columns of that statement's rows.
enum BatchColumn { bICode, bIName, bBhno, bLotNo, bColour, bSSize, bMfg, bExp, bPCode, bBillNo, bStock, bPAvg, bPRate, bID };
constexpr int kBatchColumns = bID + 1;
// Where each of them stands in the statement's rows, found from its name once (at the first row
// a list reads), so that the rows are read by position.
class BatchColumns {
public:
    explicit BatchColumns(const platform::Query& rows);
    int operator[](BatchColumn column) const { return at_[size_t(column)]; }

private:
    std::array<int, kBatchColumns> at_;
};

// The batch's stock and its value at its rate (the total of its purchase lines over their
// quantity, or its own PRate when it has no purchased quantity): quantity, amount.
std::pair<double, double> batchFigures(const platform::Query& row, const BatchColumns& at);

// A cell's text from column `column` of the row: a text as it stands (the common case, read by
// position), anything else as NullToStr writes it.
QString cellText(const platform::Query& row, int column);
// The same, a text equal to one read before through `pool` sharing its copy: a long list shows
// the same code, name, colour or date on row after row.
QString cellText(const platform::Query& row, int column, platform::TextPool& pool);

// The lines of one statement, read front to back a page at a time as the fill asks for them
// (the first page shows while the rest are still unread), each row made a line by `line`. A
// server's driver fetches a whole result at once: there the first page is the head's rows up to
// the page's size, and the rest the rest's rows after that page's last key, so that a document
// saved at another counter in between neither shows a row twice nor leaves one out. The server
// orders Nulls last.
using RowLine = std::function<Line(const platform::Query& row)>;
Fill::Lines statementLines(platform::Connection& c, const PagedStatement& statement, RowLine line);

// Prefix conditions joined by OR: a row whose one of `columns` begins with `text` as typed.
platform::Condition anyStartsWith(const platform::Connection& c, const QStringList& columns, const QString& text);

// "Item Wise Sale" in 77 columns over grid columns 1 to 10: 10, 12 (cut to 11), 26 (cut to 25),
// 10, then six of 12, all left-aligned; a text wider than its field moves the rest of its line.
TextLayout itemWiseSaleLayout();

}  // namespace reports::batch
