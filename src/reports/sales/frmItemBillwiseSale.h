#pragma once
// The product bill-wise report (no caption): one product's (or every product's) sale or purchase
// lines of a period, or their totals per item, or its sale per customer and day.
#include "reports/sales/periodsales.h"
#include "reports/sales/periodwindow.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QRadioButton;

namespace reports::sales {

class frmItemBillwiseSale : public PeriodWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmItemBillwiseSale";
    frmItemBillwiseSale();

    QFrame* Frame1;
    QLabel* Label3;
    QComboBox* txtIName;
    QRadioButton *OpPurchase, *OpSale;
    QCheckBox *CHKItemwisetotal, *CHKCUSTOMERWISETOTAL, *chkRPT;
    QPushButton *cmdPrint, *cmdExport;

    void LoadProductList();
    void cmdShow_Click() override;
    void LoadDateWiseDateSale();
    void LoadDateWiseDatePur();
    void LoadDateWiseDateTotalSale();
    void LoadDateWiseDateTotalPur();
    void ItemcustomerWiseSale();

protected:
    void Form_Load() override;
    ViewPrint chosenPrint() const override;

private:
    enum class View { Customers, SaleTotals, SaleLines, PurchaseTotals, PurchaseLines };
    View chosen() const;
    ViewPrint printOf(View v) const;
    void load(View v);
};

}  // namespace reports::sales
