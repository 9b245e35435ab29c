#pragma once
// Net rates, taxable values and taxes of the stored lines of every bill of one kind, computed
// again before the tax reports sum them, and each bill's inclusive-tax total.
//
// A line keeps the tax it was billed under: the share of an inclusive line is its own IDisc and
// its rate the one its stored tax and taxable value show; only a line never taxed before takes
// the current rate (and share) of its tax code. Lines of a bill still parked in a slot are left
// alone. One transaction per run.
#include "platform/db.h"

namespace QelLib {

void RecalcSaleTax(platform::Connection& c);
void RecalcPurchaseTax(platform::Connection& c);
void RecalcPurchaseReturnTax(platform::Connection& c);
void RecalcSaleReturnTax(platform::Connection& c);

}  // namespace QelLib
