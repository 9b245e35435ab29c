#pragma once
// The reorder list: the items below their stock level with the quantity that brings them back up,
// saved under an order number in ORD (no header row; the drawn number's row backs the number),
// read back by that number, and printed as text into "DEV.txt". Moves no stock, posts nothing.
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace purchases {

// One grid row, its cells as texts (a Null is an empty cell).
struct ReorderRow {
    QString icode, iname, minQty, maxQty, curQty, ordQty, rate, value;
};

enum class ReorderLevel { Min, Max, LastSale };
// The chosen category (IGROUP) or maker (COMPANY) narrows the list; empty: every item.
struct ReorderFilter {
    QString category, company;
};
// The items of PRODUCT by code: under Min those with CurQty below MinQty (proposing the
// difference), under Max below MaxQty; LastSale lists every item with the order quantity empty.
std::vector<ReorderRow> loadStockLevels(platform::Connection& c, ReorderLevel level, const ReorderFilter& filter = {});
// The number at the start of a cell's text (0 when it does not begin with one).
double cellNumber(const QString& text);
// Whether the editor's text reads as a number (an empty text does not).
bool readsAsNumber(const QString& text);
// Values = order quantity x rate on every row, as plain text ("62.5"; "0" for none).
void recalcValues(std::vector<ReorderRow>& rows);

// The code of the account named exactly so; none when no account has the name.
std::optional<QString> accountCodeOf(platform::Connection& c, const QString& name);

QString nextReorderNumber(platform::Connection& c);
// The stored list's rows in stored order, with its supplier (the last row's).
struct StoredReorder {
    std::vector<ReorderRow> rows;
    QString acNo, acName;
};
StoredReorder readReorderList(platform::Connection& c, const QString& number);

struct ReorderList {
    QString shownNo;  // the number box: a stored list's number is saved again under it
    QString acNo, acName;
    QString vdate, ddate;  // the two date boxes as typed
    std::vector<ReorderRow> rows;
    QString saveToken;
};
enum class ReorderRefusal { None, NoSupplier, BadOrderDate, BadDeliveryDate, OrderGone, NumbersExhausted, Failed };
QString reorderRefusalMessage(ReorderRefusal r);
struct ReorderSaveOutcome {
    ReorderRefusal refusal = ReorderRefusal::None;
    QString text;
    QString number;       // the number saved; empty when no row had an order quantity
    std::vector<ReorderRow> saved;  // the rows written, as the print lists them
};
// The rows with an item code and an order quantity above 0 in one multi-row insert, in one
// transaction; a stored list's number keeps it and its lines are replaced; else the number is drawn.
ReorderSaveOutcome saveReorderList(platform::Connection& c, platform::Connection& master, ReorderList& list);

// What the print of a saved list shows.
struct ReorderPrint {
    QString companyName, address;
    int leftMargin = 0;
    QString number, vdate, ddate, party;
    std::vector<ReorderRow> rows;
};
// The order written as text into "DEV.txt" in the program folder (made when missing, its earlier
// content replaced).
void writeReorderFile(const ReorderPrint& p);

}  // namespace purchases
