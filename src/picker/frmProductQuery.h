#pragma once
// "Product Query": one product's stock ledger per batch, found through a type-ahead pick list by
// the beginning of its name, code or lot number, narrowed to a batch and by a filter text, shown
// in a grid, exported, or printed as a text report through the text viewer.
#include "platform/forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
class ListView;
}

namespace picker {

class frmProductQuery : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmProductQuery";
    frmProductQuery();

    QLabel *Label1, *Label2, *Label3, *OpQty;
    QLineEdit *txtIName, *txtFilter, *txtICode;
    QComboBox* txtBatch;
    QPushButton *cmdShow, *cmdPrint, *cmdExport;
    platform::FlexGrid* MSGRID;
    platform::ListView* ListofItem;

    void LoadProductList();
    void LoadBatchList();
    void cmdShow_Click();
    void cmdPrint_Click();
    void txtIName_LostFocus();
    void ChooseItem();

protected:
    void Form_Load() override;

private:
    QString chosenName_;  // the name of the product whose code txtICode holds
};

}  // namespace picker
