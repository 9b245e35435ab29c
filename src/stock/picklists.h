#pragma once
// The rows of the item and batch pick lists of the conversion and adjustment screens: products
// by the start of their name, and the batches of one item.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"
#include "platform/listrows.h"

namespace stock {

// A list answers from the name index and stops here: a shop with many products pages by typing.
inline constexpr int kProductPickLimit = 200;

// Every product when `text` is blank after trimming, else those whose name begins with it; by
// name. Each row: Icode, IName, Packing, SRate ("#0.00"), STax, IGroup, Company ("" for Null), as
// fetched: a list draws its texts from them.
platform::ListRows productPickRows(platform::Connection& c, const QString& text, int limit = kProductPickLimit);

// Which batches of the item a batch list offers.
enum class BatchScope {
    InStock,  // CurQty above 0: what a conversion can consume or pack into
    Every,    // every batch, whatever its stock: an adjustment can set any of them right
};
// The item's batches by number. Each row: Bhno, CurQty, Mrp, SRate, LotNo, PRate, NRate, PCode,
// numbers in plain form ("" for Null).
std::vector<QStringList> batchPickRows(platform::Connection& c, const QString& itemCode, BatchScope scope);

}  // namespace stock
