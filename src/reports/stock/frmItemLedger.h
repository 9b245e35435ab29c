#pragma once
// "Item Ledger": one item's stock lines up to a date with the running closing quantity; its popup
// prints it as a text report or copies it into a spreadsheet; Esc closes.
#include <QDate>

#include "platform/forms.h"

class QLabel;
class QMenu;
class QAction;
namespace platform {
class FlexGrid;
}

namespace reports::stock {

class frmItemLedger : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmItemLedger";
    frmItemLedger();

    QLabel *txtItemName, *Label1, *OpQty;
    platform::FlexGrid* MSGRID;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    // Fills the grid and the opening label; the caller sets txtItemName and shows the form.
    void LoadItemWiseStock(const QString& code, const QDate& asOn);
    void LoadLedger();
    void cmdPrint_Click();
    void cmdExport_Click();
};

}  // namespace reports::stock
