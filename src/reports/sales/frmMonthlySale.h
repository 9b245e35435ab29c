#pragma once
// "Monthly Sale": the sale of every month of the financial year, April to March, with its total
// and a chart; a month opens its bills.
#include <vector>

#include "platform/forms.h"
#include "reports/sales/monthlysale.h"

class QAction;
class QMenu;
namespace platform {
class BarChart;
class FlexGrid;
}

namespace reports::sales {

class frmMonthlySale : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlySale";
    frmMonthlySale();

    platform::FlexGrid* MSGRID;
    platform::BarChart* MSCHART;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    void LoadMonthlySale();
    // Writes the month grid's text report into "DEV.txt".
    void MonthlySale();
    const std::vector<MonthAmount>& months() const { return months_; }

protected:
    void Form_Load() override;

private:
    std::vector<MonthAmount> months_;
};

}  // namespace reports::sales
