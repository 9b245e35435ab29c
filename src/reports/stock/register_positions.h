#pragma once
namespace reports::stock {
// The stock position windows: stock as on a date, monthly stock, item ledger, fast-moving and
// dump items.
void registerPositionForms();
}  // namespace reports::stock
