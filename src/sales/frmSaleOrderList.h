#pragma once
// Sale Order List: the order lines not yet brought in full into sale bills (orderlist.h). Opened
// from the menu it lists every account's lines with Import disabled; opened from a sale screen's
// "Import from Order" it lists that account's lines, and Import brings the ticked ones into the
// screen's slot at their balance.
#include <QString>
#include <vector>

#include "platform/forms.h"
#include "sales/orderimport.h"
#include "sales/orderlist.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
}

class frmSaleOrderList : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSaleOrderList";
    frmSaleOrderList();

    QLineEdit* txtFilter;
    QPushButton *Command1, *cmdExport, *Command2, *Command3, *Command4, *cmdClose;
    platform::ListView* lv1;

    // The sale screens' "Import from Order" opens the list on their bill (orderimport.h).
    static void registerImport();
    // The sale screen's request (none from the menu: every account, no Import).
    void setRequest(const sales::OrderImportRequest& r);
    void Command1_Click();  // Filter
    void Command4_Click();  // Import

protected:
    void Form_Load() override;

private:
    void fill(const std::vector<sales::orderlist::PendingLine>& lines);
    std::optional<sales::OrderImportRequest> request_;
    std::vector<sales::orderlist::PendingLine> listed_;
};
