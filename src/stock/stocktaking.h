#pragma once
// Stock taking: pieces on the shelf counted by scanning their batch barcodes into the sheet
// SBATCH, one row per batch (a copy of its BATCH row whose CurQty holds the count). The sheet is
// never compared with or written into the recorded stock here.
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace stock {

// A batch that carries a scanned barcode.
struct ScannedBatch {
    QString icode, bhno, category, size, colour, mfg, exp, lotNo;
    QVariant id;
    double curQty = 0, srate = 0, mrp = 0, prate = 0, nrate = 0;
};
struct ScanOutcome {
    enum class Result {
        NotFound,       // no batch (or an empty box): nothing happens
        WrongCategory,  // "INVALID CATEGORY !! PLEASE SELECT PROPER CATEGORY  : " and `category`
        One,            // count batches.front()
        Several,        // the pick list: batches (the first one's item code is counted)
    } result = Result::NotFound;
    std::vector<ScannedBatch> batches;
    QString category;  // the first batch's category
};
// The batches of a barcode, checked against the chosen category (the first batch's).
ScanOutcome scanBarcode(platform::Connection& c, const QString& barcode, const QString& category);

// Counts one piece of the batch: the first count copies its BATCH row with a count of 1, every
// later one adds 1; one transaction under the batch's sheet lock, so that counters scanning the
// same batch at once lose no count and make one row. False when there is no such batch.
bool countBatch(platform::Connection& c, const QString& icode, const QString& bhno);
// Lowers a count by one in one statement, never below 1. False when the count was 1 or less.
bool takeOneOff(platform::Connection& c, qint64 iid);

// The administrator's two: refused (false, nothing done) for a user who is not a super user.
// A row goes only while its count is above 1.
bool deleteSheetRow(platform::Connection& c, platform::Connection& master, const QString& userName, qint64 iid);
bool emptySheet(platform::Connection& c, platform::Connection& master, const QString& userName);

struct SheetRow {
    qint64 iid = 0;
    QVariant batchId;
    QString icode, iname, bhno, category, size, colour, mfg, exp, lotNo;
    double curQty = 0, prate = 0, mrp = 0, srate = 0, nrate = 0;
};
// One sheet row, of the batch or of the sheet key, with its item's category; none when the sheet
// has no such row. A count or "-" changes one row, and the list reads back that row alone.
std::optional<SheetRow> sheetRowOf(platform::Connection& c, const QString& icode, const QString& bhno);
std::optional<SheetRow> sheetRowOf(platform::Connection& c, qint64 iid);
// The sheet rows of a category (`everyCategory`: all rows, of any category or none), newest first.
std::vector<SheetRow> sheetRows(platform::Connection& c, const QString& category, bool everyCategory = false);
// The value box: purchase rate times count added row by row, rounded to two decimals after each
// row; empty for no row.
QString sheetValue(const std::vector<SheetRow>& rows);
// The value after one more row (or one row's count changed by `delta` pieces).
double addToSheetValue(double value, double prate, double curQty);

}  // namespace stock
