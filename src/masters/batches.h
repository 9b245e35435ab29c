#pragma once
// Batches (BATCH): the browser's reads and rate corrections, the duplicate purge, the net-rate
// copy into sale lines, the batch-number change and merge, and the text that goes on a label.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace batches {

// The Order By choices of the browser, in list order.
const QStringList& orderByChoices();

// Batches with their item's category, in the order of the chosen column (one of
// orderByChoices(); anything else orders by ICODE). With Order By "Lotno" the filter is a
// lot-number prefix; otherwise it finds names containing it and style, maker, bill number or
// category beginning with it. Typed wildcards match literally; a filter of blanks is no filter.
std::vector<QSqlRecord> browse(platform::Connection& c, const QString& filter, const QString& orderBy);

struct Totals {
    double qty = 0, mrpValue = 0, saleValue = 0, purValue = 0, netValue = 0;
};
Totals totalsOf(const std::vector<QSqlRecord>& rows);

struct Rates {
    double mrp = 0, srate = 0, prate = 0, nrate = 0;
    QString lotNo;  // empty: the batch has no lot number
    // The lot box holds a proposed new lot number: a fresh one is drawn inside the write
    // transaction instead, so two counters never store the same number; lotNo receives it.
    bool drawLot = false;
};
enum class UpdateResult { Done, LotTaken };
// Rewrites the rates and lot number of every row of the batch. A lot number that a row of
// another batch holds is refused and nothing is written; so is one longer than its column
// (platform::TextTooLong).
UpdateResult updateBatch(platform::Connection& c, const QString& icode, const QString& bhno, Rates& r);
void updateProductRates(platform::Connection& c, const QString& icode, double prate, double srate);

// Every batch row, and every sale line (Rec_Type "S").
int batchCount(platform::Connection& c);
int saleLineCount(platform::Connection& c);
int rowsOfBatch(platform::Connection& c, const QString& icode, const QString& bhno);
bool batchHasLines(platform::Connection& c, const QString& icode, const QString& bhno);
int deleteBatchRow(platform::Connection& c, double id);

// Of each set of rows with one ICODE and BHNO the lowest ID stays; another row goes only when it
// holds no stock (opening and current quantity 0) and no line names its lot number.
struct PurgeResult { int deleted = 0; int kept = 0; };
PurgeResult purgeDuplicates(platform::Connection& c);

// Copies each sale line's batch net rate into NetPRate and Qnty x rate into NetPAmt (lines whose
// batch and item have no net rate keep theirs). Returns the lines rewritten.
int updateSaleNetRates(platform::Connection& c, const std::function<void(int done, int total)>& progress = {});

// True when some batch is stored with an empty (not null) lot number.
bool emptyLotBatchExists(platform::Connection& c);

// Batch number change and merge. The old and the new number must differ by more than blanks.
enum class ChangeCheck { Ok, SameNumber };
ChangeCheck checkChange(const QString& oldNo, const QString& newNo);
bool batchExists(platform::Connection& c, const QString& icode, const QString& bhno);
// Gives the batch (its rows and lines) the new number. Returns the rows and lines changed.
int changeBatchNumber(platform::Connection& c, const QString& icode, const QString& oldNo, const QString& newNo);
// Adds the opening quantity of every row of the old batch to the first row of the new one, moves
// the old batch's lines to it and deletes the old rows. Returns the rows and lines changed.
int mergeBatch(platform::Connection& c, const QString& icode, const QString& oldNo, const QString& newNo);
// Stock of a batch (opening quantity plus inward lines less outward lines) and of its item.
void recalcBatchStock(platform::Connection& c, const QString& icode, const QString& bhno);
// Item stock: the sum of its batches' current quantity.
void recalcProductStock(platform::Connection& c, const QString& icode);

// The change form's grid: every batch, or those whose item name or batch number begins with the
// filter, by item name.
std::vector<QSqlRecord> changeList(platform::Connection& c, const QString& filter);
// The batch list: every batch by item code.
std::vector<QSqlRecord> batchList(platform::Connection& c);

// The label settings of the parameter record (master database): the caption and the format.
struct LabelSettings {
    QString caption, format;
};
LabelSettings labelSettings(platform::Connection& master);

}  // namespace batches
