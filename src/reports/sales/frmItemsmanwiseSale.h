#pragma once
// "Sales Men Wise Sale": the sale bills of a period, of every salesman or of one, line by line
// ("Item Wise") or bill by bill ("Bill Wise").
#include "reports/sales/periodwindow.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace reports::sales {

class frmItemsmanwiseSale : public PeriodWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmItemsmanwiseSale";
    frmItemsmanwiseSale();

    QLabel* Label3;
    QComboBox* txtSMan;
    QRadioButton *OpItem, *OpBill;
    QPushButton *cmdPrint, *cmdExport;
    QCheckBox* chkRPT;

    void FillSalesmen();
    void cmdShow_Click() override;
    void LoadDateWiseDateSale();
    void LoadDateWiseSale();

protected:
    void Form_Load() override;
    ViewPrint chosenPrint() const override;

private:
    ViewPrint printOf(bool lines) const;
};

}  // namespace reports::sales
