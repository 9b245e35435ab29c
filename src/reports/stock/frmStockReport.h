#pragma once
// "Stock Report": the as-on date, all items or one category, per item or per batch, with or
// without values; Show fills the stock grid and shows it.
#include "platform/forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;
namespace platform {
class MaskedBox;
}

namespace reports::stock {

class frmStockReport : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStockReport";
    frmStockReport();

    QFrame* Frame1;
    QRadioButton *OpAllItems, *OpGroup;
    QComboBox* txtCategory;
    platform::MaskedBox* txtAsonDate;
    QLineEdit *txtShowValue, *txtNill;
    QPushButton *cmdShow, *cmdCancel;
    QLabel *Label1, *Label2, *Label3, *Label4;

    void cmdShow_Click();

protected:
    void Form_Load() override;
};

}  // namespace reports::stock
