#pragma once
// "Bill Wise Profit": the sale bills of a period with the net sale and cost stored on their lines
// (or, with "ITem Wise Total" ticked, the items sold with their cost at today's purchase rates),
// and below them the lines of the bill last selected.
#include <memory>
#include <vector>

#include "reports/periodform.h"
#include "reports/profit/profit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace reports::profit {

class frmBillWiseProfit : public PeriodForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBillWiseProfit";
    frmBillWiseProfit();

    QGroupBox* Frame1;
    QPushButton *cmdShow, *cmdExport, *cmdClose;
    QCheckBox* CHKItemwisetotal;
    platform::FlexGrid *MSGRID, *MsGrid2;
    // The bill last selected in the bill view, and its series.
    QString mSelectedBillNo, mSelectedSr;

    void cmdShow_Click();
    void LoadBillWiseProfit();
    void LoadBillItemProfit();
    void LoadDateWiseDateTotalSalePROFIT();

protected:
    void Form_Load() override;

private:
    enum class View { None, Bills, Items };
    void MSGRID_SelChange(int row);
    View view_ = View::None;
    std::shared_ptr<std::vector<BillProfit>> bills_ = std::make_shared<std::vector<BillProfit>>();
};

}  // namespace reports::profit
