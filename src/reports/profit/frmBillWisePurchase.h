#pragma once
// "Bill Wise Purchase": the purchase bills of a month of the financial year (handed on by the
// monthly purchase sheet) or of the range typed in the F2 frame, by the supplier's bill date; a
// bill opens in the purchase screen, in its own series, for a user with the right to that screen.
#include "reports/sales/drillwindow.h"

namespace reports::profit {

class frmBillWisePurchase : public sales::BillListWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBillWisePurchase";
    frmBillWisePurchase() : BillListWindow(kName, QStringLiteral("Bill Wise Purchase"), "PrintBillWisePur") {}

    void PrintBillWisePur() { writeBills(); }

protected:
    QWidget* sheet() const override;
    void openBill(const sales::ListedBill& bill) override;
};

}  // namespace reports::profit
