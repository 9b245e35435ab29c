#pragma once
// The reorder list: the items below their stock level with the quantities that bring them back
// up, edited in the grid, saved under an order number with the supplier and the delivery date,
// printed as text and shown in the viewer. No menu command opens it; it is reached by its type.
#include <QString>
#include <vector>

#include "platform/forms.h"
#include "purchases/reorder.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
class GridCellEditor;
class MaskedBox;
}  // namespace platform

class frmPurchaseOrder : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPurchaseOrder";
    frmPurchaseOrder();

    QLineEdit *txtOrderNo, *txtLDay, *txtAcNo, *Text1;
    platform::MaskedBox *txtVdate, *txtDDate;
    QRadioButton *OpMin, *OpMax, *OpLastSale, *OpCategory, *OpCompany;
    QComboBox *txtCategory, *txtCompany, *txtAcName;
    QPushButton *cmdShow, *cmdPrint, *cmdSaveandPrint, *cmdCancel;
    QGroupBox* Frame4;
    platform::FlexGrid* MSGRID;
    platform::GridCellEditor* editor;

    void LoadStockLevels();
    void ReadOrder();
    void OrderNo();
    void RecalcValues();
    void move_textbox();
    void MSGRID_DblClick();
    void MSGRID_KeyDown(int keyCode);
    void OpCategory_Click();
    void OpCompany_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void txtAcName_LostFocus();
    void cmdSaveandPrint_Click();

protected:
    void Form_Load() override;

private:
    void GridHeader();
    void showRows(const std::vector<purchases::ReorderRow>& rows);
    std::vector<purchases::ReorderRow> gridRows() const;
    void setToday();
    QString saveToken_;
};
