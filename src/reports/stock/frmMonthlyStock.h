#pragma once
// "Monthly Stock": one item's movement month by month over the financial year, with its opening
// quantity; the item is picked from the product list in the item box. Its popup prints the grid
// as a text report or copies it into a spreadsheet.
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
namespace platform {
class FlexGrid;
class ListView;
}

namespace reports::stock {

class frmMonthlyStock : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyStock";
    frmMonthlyStock();

    QLabel *txtItemName, *Label1, *OpQty, *Label3;
    QLineEdit* txtItem;
    platform::ListView* ListofItem;
    platform::FlexGrid* MSGRID;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    // Fills the grid and the opening label for the item.
    void LoadItemWiseStock(const QString& code);
    void LoadMonthlyStock();
    void cmdPrint_Click();
    void cmdExport_Click();
    void ChooseItem();

protected:
    void Form_Load() override;
};

}  // namespace reports::stock
