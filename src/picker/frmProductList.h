#pragma once
// "Product List": the product master as a grid in code order, narrowed as the operator types
// into the filter box, and copied into a new spreadsheet on request.
#include "platform/forms.h"

class QFrame;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace picker {

class frmProductList : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmProductList";
    frmProductList();

    QFrame* Frame1;
    QLineEdit* txtFilter;
    QPushButton *cmdExport, *cmdPrint, *CMDexit;
    platform::FlexGrid* MSGRID;

    void LoadProductList();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};

}  // namespace picker
