#pragma once
// Opening stock: the batches a shop already holds when it starts with the program, entered one
// batch of one product at a time. The batch number and lot number come from the shop's batch
// rule (the purchase batches' routine, opening-stock member); the batch's current quantity is
// recomputed from its opening quantity and its lines, never adjusted by hand.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/listrows.h"
#include "platform/rows.h"

namespace stock {

// The entry on the screen, texts as typed, numbers as the boxes read.
struct OpeningEntry {
    QString icode, iname, bhno, style, colour, size, tax, mfg, exp, pcode, brand;
    double opQty = 0, mrp = 0, srate = 0, prate = 0, nrate = 0;
};

// ---- Look-ups of the screen ----

// Every product name, by name (the pick list under the name box).
QStringList productNames(platform::Connection& c);
// The first product of that exact name (by name): ICode, IName, STax, Company.
std::optional<platform::Row> productByName(platform::Connection& c, const QString& name);
// The first product whose own barcode (PRODUCT.LotNo) is the text as typed (by name).
std::optional<platform::Row> productByBarcode(platform::Connection& c, const QString& barcode);
// The item's batches in batch-number order, with the columns the batch list shows.
std::vector<platform::Row> batchesOfItem(platform::Connection& c, const QString& icode);

// The screen's batch list, column by column: the BATCH column each shows and the pattern its
// number is written in (none: the value's own text). Null shows empty in every column.
struct BatchListColumn {
    const char* field;
    const char* pattern;
};
inline constexpr BatchListColumn kBatchListColumns[] = {
    {"Bhno", ""},   {"OpQty", "#0.00"}, {"CurQty", "#0.00"}, {"Mrp", "#0.00"},   {"SRate", "#0.00"},  {"PRate", "#0.00"},
    {"NRate", "#0.00"}, {"STax", ""},   {"LotNo", ""},       {"PCode", ""},      {"Colour", ""},      {"SSize", ""},
    {"MFG", ""},    {"EXP", ""},        {"Style", ""},       {"Company", ""},    {"FIT", ""},         {"ID", ""},
};
// The item's batches as the batch list shows them, one row per batch in batch-number order, as
// fetched: each number column is written in its pattern when its cell is shown.
platform::ListRows batchListRows(platform::Connection& c, const QString& icode);
// One batch of the item, by its number as given.
std::optional<platform::Row> batchOf(platform::Connection& c, const QString& icode, const QString& bhno);

// The net purchase rate: the purchase rate plus the tax's rate per cent of the base, which is the
// MRP being entered for a tax figured on the MRP (OnMrp 1) and the purchase rate otherwise; a
// code no TAX row holds adds nothing.
double netRate(platform::Connection& c, const QString& taxCode, double purchaseRate, double mrp);

// ---- Save ----

enum class EntryCheck { Ok, InvalidProduct, InvalidStyle, InvalidPurchaseCode, InvalidTaxCode };
// The checks before a save, in the screen's order; a blank size or colour becomes "NILL" in the
// entry (also when a later check refuses), so the screen shows it.
EntryCheck checkOpeningEntry(platform::Connection& c, OpeningEntry& entry);

enum class OpeningSave {
    Saved,
    UnknownRule,     // the batch rule (BARGEN) names none of the rules: nothing written
    BatchNoTooLong,  // the composed or typed number is longer than the batch-number column
};
struct OpeningResult {
    OpeningSave status = OpeningSave::Saved;
    QString bhno;             // the batch written
    QString lotNo;            // its lot number
    bool created = false;     // a new batch
    bool newBarcode = false;  // an existing batch without lot number was given one
};
// Writes the entry's batch in one transaction: the rule, the batch number (composed only when
// none is given), the lookup, a lot number drawn under the lot lock when one is needed, the
// insert or update, and the stock of the batch and of its item recomputed. A failure writes
// nothing.
OpeningResult saveOpeningBatch(platform::Connection& c, const QString& barGen, const OpeningEntry& entry);

// ---- Delete ----

// Whether any document line (SLD) carries the batch.
bool batchHasTransactions(platform::Connection& c, const QString& icode, const QString& bhno);
enum class OpeningDelete { Deleted, HasTransactions };
// Deletes the item's batches of that number and purchase code (an empty code matches a batch
// without one) and recomputes the item's stock, in one transaction; refused while a document
// line carries the batch.
OpeningDelete deleteOpeningBatch(platform::Connection& c, const QString& icode, const QString& bhno,
                                 const QString& pcode);

}  // namespace stock
