#pragma once
// "Bill Wise Purchase": the purchase bills of a month of the financial year (handed on by the
// monthly purchase sheet) or of the range typed in the F2 frame, by the supplier's bill date; a
// bill opens in the purchase screen, in its own series, for a user with the right to that screen.
#include <QString>
#include <vector>

#include "platform/forms.h"
#include "reports/sales/billlists.h"

class QAction;
class QMenu;
namespace platform {
class DateRangeFrame;
class FlexGrid;
}

namespace reports::profit {

class frmBillWisePurchase : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBillWisePurchase";
    frmBillWisePurchase();

    platform::FlexGrid* MSGRID;
    platform::DateRangeFrame* F1;
    QMenu* popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    // The bills of month "1" to "12" of the financial year ("0": none).
    void LoadDateWiseBill(const QString& month);
    // The bills of the range in the F2 frame.
    void LoadDateWise();
    void PrintBillWisePur();
    const std::vector<sales::ListedBill>& bills() const { return bills_; }

protected:
    void Form_Load() override;

private:
    void showBills(sales::BillList list);
    std::vector<sales::ListedBill> bills_;
};

}  // namespace reports::profit
