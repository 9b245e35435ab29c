#pragma once
// "Fast Moving Item": the items sold in the last days at or above a quantity, or (with "Or") an
// amount, for every product or one picked by name; with "Print Detail Of Product" one line per
// item with its first batch's rates.
#include "reports/stock/moversdialog.h"

namespace reports::stock {

class frmFastMoving : public MoversDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmFastMoving";
    frmFastMoving();
    QLabel *Label2, *Label3;
    QLineEdit *txtQty, *txtAmount;
    QCheckBox* ChkOr;
    QLineEdit*& txtProduct = filterBox;
    QListWidget*& ListofItem = filterList;

protected:
    MoversRequest request() const override;
};

}  // namespace reports::stock
