#pragma once
// "Sale & Purchase Details": the sale bills of a period above the purchases, linked by the
// purchase's party bill number (a purchase booked from a sale carries the sale bill's number):
// bill-wise, the registers; item-wise, the lines of the period's bills; grouped, a sale bill's
// lines against the purchase booked from it.
#include "reports/periodform.h"

class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
}

namespace reports::registers {

class frmReportforAutoPurchaseSheet : public PeriodForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReportforAutoPurchaseSheet";
    frmReportforAutoPurchaseSheet();

    QGroupBox* Frame1;
    QLabel *Label3, *Label4, *Label5, *Label6;
    QRadioButton *Option1, *Option2, *Option3;
    QPushButton *cmdShow, *cmdExport, *Command1;
    QLineEdit *txtFilterS, *txtFilterP;
    platform::FlexGrid *MSGRID, *MSGridPur;

    void cmdShow_Click();
    void cmdExport_Click();
    void LoadSaleBills();
    // The purchases of the period (booked from `saleBillNo` when it is given).
    void LoadPurchaseBills(const QString& saleBillNo);
    void LoadDateWiseItemSale();
    void LoadDateWiseItemPurchase();
    void LoadDateWiseItemSaleandPurchase(const QString& billNo, const QString& sr);

protected:
    void Form_Load() override;

private:
    // A row of the sale grid chosen (a click, or the current cell entering it).
    void MSGRID_Click();
    bool registerShown_ = false;  // the sale grid holds the sale register
    bool loading_ = false;
};

}  // namespace reports::registers
