#pragma once
// The vouchers spent on sale bills in a period, each beside its bill's customer and amount.
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"

namespace reports::sales {

// The vouchers of the period (a voucher without its sale bill is left out), by id, of the voucher
// types beginning with the filter as typed (an empty filter: every type), in the grid's `cols`
// columns; "TOTAL" with the vouchers' and the bills' amounts (a bill of two vouchers counts twice).
std::shared_ptr<Fill> loyaltyVouchers(platform::Connection& c, const Period& p, const QString& filter, int cols);

}  // namespace reports::sales
