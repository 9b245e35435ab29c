#pragma once
// "Item Wise Sale" / "Item Wise Purchase": every item with the quantity of its lines in the book
// the mode word names when the window loads and at each Filter, narrowed to names beginning with
// the filter text; an item opens its months.
#include "platform/forms.h"
#include "reports/sales/books.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace reports::sales {

class frmItemWiseSale : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmItemWiseSale";
    frmItemWiseSale();

    platform::FlexGrid* MSGRID;
    QGroupBox* Frame1;
    QLineEdit* txtSearch;
    QPushButton* Command1;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    void LoadItemWiseSale();
    void LoadItemWisePurchase();
    void Command1_Click();
    // Writes the grid's text report into "DEV.txt", titled with the caption.
    void PrintItemWiseSale();

protected:
    void Form_Load() override;

private:
    void load(Book book);
};

}  // namespace reports::sales
