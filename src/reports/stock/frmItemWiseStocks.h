#pragma once
// "Item Wise Stocks": the stock grid as on a date, per item or per batch. Its popup prints the
// grid as a text report or copies it into a spreadsheet; Enter or a double click on a row opens
// the item's ledger as on the same date; Esc closes.
#include <QDate>

#include "reports/stock/stockgridwindow.h"

namespace reports::stock {

class frmItemWiseStocks : public StockGridWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmItemWiseStocks";
    frmItemWiseStocks();

    // The loaders: fill the grid as on `asOn`, for `category` (blank: every item); "Y" in
    // `showValue` adds the value columns. `batchStock` is the dialog's choice, read by it.
    void LoadItemWiseStock(const QDate& asOn, const QString& category, const QString& batchStock, const QString& showValue);
    void LoadBatchWiseStock(const QDate& asOn, const QString& category, const QString& batchStock, const QString& showValue);
    QDate asOnDate() const { return asOn_; }

    void PrintItemWiseStock() { writeReport(); }
    void MSGRID_DblClick(const QString& code, int row);

private:
    QDate asOn_;
};

}  // namespace reports::stock
