#pragma once
// "Monthly Purchase": the purchases of every month of the financial year, April to March, by the
// supplier's bill date, with their total and a chart, built as the window opens; a month opens
// its bills.
#include <vector>

#include "platform/forms.h"
#include "reports/sales/monthlysale.h"

class QAction;
class QMenu;
namespace platform {
class BarChart;
class FlexGrid;
}

namespace reports::profit {

class frmMonthlyPurchase : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyPurchase";
    frmMonthlyPurchase();

    platform::FlexGrid* MSGRID;
    platform::BarChart* MSCHART;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *Exit;

    void LoadMonthlyPurchase();
    // Writes the month grid's text report into "DEV.txt".
    void MonthlyPurchase();
    const std::vector<sales::MonthAmount>& months() const { return months_; }

protected:
    void Form_Load() override;

private:
    std::vector<sales::MonthAmount> months_;
};

}  // namespace reports::profit
