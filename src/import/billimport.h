#pragma once
// Sale and purchase bills taken over from another company of this program: each ticked bill (its
// series and number) with its lines, the account and the items it names (with their tax codes)
// when this company lacks them, and for a purchase the batches its lines make; written through the bills' own write
// path under a kept number, posted, the stock of every batch its lines touch recomputed.
#include <functional>

#include "import/masterimport.h"

namespace dataimport {

struct BillConnections {
    platform::Connection& target;
    platform::Connection& source;
    platform::Connection& master;
};

// Asked once for each ticked bill whose series and number this company holds, before anything is
// written: true replaces it, false leaves it as it is.
using ReplaceQuestion = std::function<bool(const ListRow& bill)>;

// SaleBills or PurchaseBills.
ImportResult importBills(Kind kind, const BillConnections& c, const TickedList& list, const Progress& progress,
                         const ReplaceQuestion& replace);

}  // namespace dataimport
