#pragma once
// The movers: the items sold in the last days at or above a quantity or an amount (fast-moving),
// and the items not sold in them (dump stock), each as a summary or with its batches. One family:
// each member is a row of data (title, centring width, window label, filter, text layout), its
// figures from one grouped statement over the window's sale lines ("S") joined to the products
// in name order. Sales count by item code, so a renamed item still counts its sales.
#include <QDate>
#include <QString>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/textreport.h"

namespace reports::stock {

enum class Movers { FastMoving, FastMovingDetail, DumpStock, DumpStockDetail };

struct MoversRequest {
    QDate today;
    QString days;       // the days box as typed; the window is today minus its whole days
    QString quantity;   // "Sale Qty >="
    QString amount;     // "Sale Amount  >="
    bool byAmount = false;  // "Or": the amount is tested, not the quantity
    QString filter;     // the product box (fast-moving: a product name) or the company box (dump: a maker)
    bool nilStock = false;  // dump: unsold items with stock 0 or below are listed too
};

// The first day of the sale window: today minus the whole days of the box ("7.5" is 7; a text
// that does not begin with a number is 0, so only today's lines count).
QDate windowStart(const QDate& today, const QString& days);

// The report's grid texts: row 0 the headings, the body rows (column 0 names a line kind: "" a
// body line, "name" an item's name line, "=" a rule), the last row the totals.
GridTexts moversGrid(platform::Connection& c, Movers m, const MoversRequest& r);
// The member's text layout (the movers' frame).
TextLayout moversLayout(Movers m);
// Writes the member's report into "DEV.txt".
void writeMoversReport(platform::Connection& c, Movers m, const MoversRequest& r, int& margin,
                       const QString& company, const QString& address);

}  // namespace reports::stock
