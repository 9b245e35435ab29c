#pragma once
// "Bill Wise Sale": the sale bills of a month of the financial year (handed on by the monthly
// sale sheet) or of the range typed in the F2 frame; a bill opens in the sale screen, in its own
// series, for a user with the right to that screen.
#include <QString>

#include "platform/forms.h"
#include "reports/sales/billlists.h"

class QAction;
class QMenu;
namespace platform {
class DateRangeFrame;
class FlexGrid;
}

namespace reports::sales {

class frmBillWiseSale : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBillWiseSale";
    frmBillWiseSale();

    platform::FlexGrid* MSGRID;
    platform::DateRangeFrame* F1;
    QMenu* popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    // The bills of month "1" to "12" of the financial year ("0": none).
    void LoadDateWiseBill(const QString& month);
    // The bills of the range in the F2 frame.
    void LoadDateWise();
    void PrintBillWiseSale();
    const std::vector<ListedBill>& bills() const { return bills_; }

protected:
    void Form_Load() override;

private:
    void showBills(BillList list);
    std::vector<ListedBill> bills_;
};

}  // namespace reports::sales
