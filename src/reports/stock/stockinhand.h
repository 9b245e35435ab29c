#pragma once
// Stock in hand: the batches in stock now (CurQty above 0), narrowed by the start of the item
// name as typed, a page at a time; or every batch's stock as on a date (opening quantity and
// the lines dated on or before it, by the one stock rule), the batches not at 0 listed. Each row
// carries its value at purchase and at sale rate; the totals add the values as shown.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db.h"

namespace reports::stock {

// A grid column: heading, width in twips (-1: the grid's own), left-centred or the default.
struct GridColumn {
    QString heading;
    int width = -1;
    bool left = false;
};
// The seven columns of the current list and the ten of the as-on list (column 0 hidden).
const std::vector<GridColumn>& stockInHandColumns();
const std::vector<GridColumn>& stockAsOnColumns();

// Rows of the grid (cells from column 0), about n a call; none once the list is complete. The
// totals run over the rows given so far: read them after the last page.
class StockInHandPages {
public:
    virtual ~StockInHandPages() = default;
    virtual std::vector<QStringList> next(int n) = 0;
    // The total row: "Total :" in column 3, the two value totals ("#0.00") in columns 5 and 6.
    QStringList totalRow(int columns) const;
protected:
    QStringList cells(const QString& bhno, const QString& icode, const QString& iname, double qty, const QVariant& prate,
                      const QVariant& srate);
    double cost_ = 0, selling_ = 0;
};

// The current stock: batches with CurQty above 0 whose name begins with `search` as typed (a
// search of blanks only lists every batch), in name order.
std::shared_ptr<StockInHandPages> stockInHandPages(platform::Connection& c, const QString& search);
// The stock as on `upto` of every batch, in name order, a page at a time: those not at 0,
// negatives too.
std::shared_ptr<StockInHandPages> stockAsOnPages(platform::Connection& c, const QDate& upto);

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
