#pragma once
// "Item Ledger": one item's stock lines up to a date with the running closing quantity; its popup
// prints it as a text report or copies it into a spreadsheet; Esc closes.
#include <QDate>

#include "reports/stock/stockgridwindow.h"

class QLabel;

namespace reports::stock {

class frmItemLedger : public StockGridWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmItemLedger";
    frmItemLedger();

    QLabel *txtItemName, *Label1, *OpQty;

    // Fills the grid and the opening label; the caller sets txtItemName and shows the form.
    void LoadItemWiseStock(const QString& code, const QDate& asOn);
    void LoadLedger() { writeReport(); }
};

}  // namespace reports::stock
