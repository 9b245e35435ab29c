#pragma once
// "Bill Wise Sale": the sale bills of a month of the financial year (handed on by the monthly
// sale sheet) or of the range typed in the F2 frame; a bill opens in the sale screen, in its own
// series, for a user with the right to that screen.
#include "reports/sales/drillwindow.h"

namespace reports::sales {

class frmBillWiseSale : public BillListWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBillWiseSale";
    frmBillWiseSale() : BillListWindow(kName, QStringLiteral("Bill Wise Sale"), "PrintBillWiseSale") {}

    void PrintBillWiseSale() { writeBills(); }

protected:
    QWidget* sheet() const override;
    void openBill(const ListedBill& bill) override;
};

}  // namespace reports::sales
