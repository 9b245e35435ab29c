#pragma once
// "Customer Wise Sale": the sale bills of a period of every customer or of one, or one
// customer's sale totalled per item; it prints through its page layouts only.
#include "reports/sales/periodwindow.h"

class QCheckBox;
class QComboBox;

namespace reports::sales {

class frmCustomerWiseSale : public PeriodWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCustomerWiseSale";
    frmCustomerWiseSale();

    QLabel* Label3;
    QComboBox* txtCustomer;
    QCheckBox* ChkItemWiseSale;
    QPushButton *cmdPrint, *cmdExport, *cmdClose;

    void FillCustomers();
    void cmdShow_Click() override;
    void LoadDateWise();
    void LoadDateWiseDateTotalSale();

protected:
    void Form_Load() override;
    ViewPrint chosenPrint() const override;

private:
    ViewPrint printOf(bool items) const;
};

}  // namespace reports::sales
