#pragma once
// The stock search: stock per item (its batches summed) or per batch, narrowed by a typed
// prefix, with a value column at purchase or average rate and the batch-wise total at purchase
// rate; and the recomputation of the stock that the list shows. Rows are read a page at a time
// in name order, so a list of a million batches shows at once.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db.h"

namespace picker {

enum class StockBy { Name, Code };
enum class StockRate { Purchase, Average };

struct StockQuery {
    QString text;  // the search box as typed
    StockBy by = StockBy::Name;
    StockRate rate = StockRate::Purchase;
};

// Headings, widths (twips, -1: not set) and right alignment of the thirteen columns.
struct StockColumn {
    QString heading;
    int width;
    bool right;
    bool number;  // sorts by value
};
const std::vector<StockColumn>& itemStockColumns();
const std::vector<StockColumn>& batchStockColumns();

// Pages of list rows (13 cells each), in name order; none once the list is complete.
class StockPages {
public:
    virtual ~StockPages() = default;
    virtual std::vector<QStringList> next(int n) = 0;
};
std::shared_ptr<StockPages> itemStockPages(platform::Connection& c, const StockQuery& q);
std::shared_ptr<StockPages> batchStockPages(platform::Connection& c, const StockQuery& q);
// CurQty x PRate over the batches the batch-wise list shows, an absent factor counting 0.
double batchStockValue(platform::Connection& c, const StockQuery& q);
// "Total Stock Values : " and the total in "#0.00".
QString totalTitle(double total);

// The condition on BATCH that selects the batches the list of `q` shows (item-wise: the batches
// of the listed products).
platform::Condition listedBatches(platform::Connection& c, const StockQuery& q, bool batchWise);

// Filter: batch stock, average rate and item stock recomputed for the listed batches only, in
// one transaction.
void recomputeListed(platform::Connection& c, const StockQuery& q, bool batchWise);

// Re-Update: every batch, average rate and item, in one transaction. `progress(value, maximum)`
// follows the work: 0 of the batch count (2 for none), the maximum when done, 0 again at the end.
void UpdateBatchStock(platform::Connection& c, const std::function<void(int value, int maximum)>& progress);

}  // namespace picker
