#pragma once
// One product's stock ledger: the opening stock of its batches, every stock line in date order
// with its quantity in or out and the running closing stock, and a total row; and the ledger's
// fixed-column text report in "DEV.txt".
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace picker {

constexpr int kLedgerColumns = 15;

// Headings, widths (twips, -1: the grid's own) and centring of the grid's fifteen columns.
struct LedgerColumn {
    QString heading;
    int width;
    bool centred;
};
const std::vector<LedgerColumn>& ledgerColumns();

struct ProductLedger {
    double opening = 0;
    QString openingText;             // the opening in plain number form, as the OpQty label shows it
    std::vector<QStringList> rows;   // data rows, 15 cells each
    QStringList total;               // the total row, 15 cells
};

// The ledger of `code`; `batch` (empty: every batch) narrows the opening and the lines to one
// batch; `filter` (empty: none) to the batches whose style, colour, size or company begins with
// it. Lines come in date order, then by their type's order and document number, and a
// document's lines by their line number (SRNO; lines without one last, in the order stored).
// With `onOrBefore`, only the lines dated on or before it (the ledger as on a date).
ProductLedger LoadItemWiseStock(platform::Connection& c, const QString& code, const QString& batch, const QString& filter,
                                const QDate& onOrBefore = QDate());

// The product whose name, code or lot number is exactly `text` (a name first, then a code, then
// a lot number); nullopt when none is.
std::optional<QString> productCodeFor(platform::Connection& c, const QString& text);

// The ledger report: `grid` holds the grid's rows as shown (row 0 the headings, the last row the
// total row). Writes "DEV.txt" in the program folder: the company name, its first address line
// and the caption centred in 89 columns, then the ruled table with `margin` blanks in front (a
// negative margin counts 0 and is set to 0).
void LoadLedger(const std::vector<QStringList>& grid, const QString& companyName, const QString& address,
                const QString& caption, int& margin);

}  // namespace picker
