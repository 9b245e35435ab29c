#pragma once
// Stock in hand: the batches in stock now (CurQty above 0), narrowed by the start of the item
// name as typed, a page at a time; or every batch's stock as on a date (opening quantity and
// the lines dated on or before it, by the one stock rule), the batches not at 0 listed. Each row
// carries its value at purchase and at sale rate; the totals add the values as shown.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"

namespace reports::stock {

// The grids of the two lists: the current list's seven columns and the as-on list's ten (column
// 0 hidden); the totals row "Total :" in column 3 and the two values' totals ("#0.00", of the
// values as shown) in columns 5 and 6, in (100, 255, 255), bold and italic.
Definition stockInHandDefinition(bool asOn);

// The current stock: batches with CurQty above 0 whose name begins with `search` as typed (a
// search of blanks only lists every batch), in name order, a page at a time.
std::shared_ptr<Fill> stockInHandFill(platform::Connection& c, const QString& search);
// The stock as on `upto` of every batch, in name order, a page at a time: those not at 0,
// negatives too.
std::shared_ptr<Fill> stockAsOnFill(platform::Connection& c, const QDate& upto);

// The progress bar's maximum for an as-on load: the batch count, or 2 for none.
int asOnProgressMaximum(platform::Connection& c);

// Filter's recomputation: every batch's CurQty and average rate and every item's stock, in one
// write transaction that first keeps every other writer and locker off the batches (waiting for a
// save that holds some), the first step of the order every save locks its stock rows in, so that
// a save at another counter waits for it or it for the save, never both.
void refreshAllStock(platform::Connection& c, const std::function<void(int value, int maximum)>& progress);

// The "DatePeriod" text of a stock-in-hand print and the date of its text report's fourth
// title line: the as-on date after an as-on load, else today.
QString asOnPeriod(const QDate& shown);

}  // namespace reports::stock
