#pragma once
// "Monthly Stock": one item's movement month by month over the financial year, with its opening
// quantity; the item is picked from the product list in the item box. Its popup prints the grid
// as a text report or copies it into a spreadsheet.
#include "reports/stock/stockgridwindow.h"

class QLabel;
class QLineEdit;
namespace platform {
class ListView;
}

namespace reports::stock {

class frmMonthlyStock : public StockGridWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyStock";
    frmMonthlyStock();

    QLabel *txtItemName, *Label1, *OpQty, *Label3;
    QLineEdit* txtItem;
    platform::ListView* ListofItem;

    // Fills the grid and the opening label for the item.
    void LoadItemWiseStock(const QString& code);
    void LoadMonthlyStock() { writeReport(); }
    void ChooseItem();

protected:
    void Form_Load() override;
};

}  // namespace reports::stock
