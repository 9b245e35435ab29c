#pragma once
// "Monthly Sale": the sale of every month of the financial year, April to March, with its total
// and a chart; a month opens its bills.
#include "reports/sales/drillwindow.h"

namespace reports::sales {

class frmMonthlySale : public MonthSheetWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlySale";
    frmMonthlySale() : MonthSheetWindow(kName) {}

    void LoadMonthlySale() { loadMonths(); }
    // Writes the month grid's text report into "DEV.txt".
    void MonthlySale() { writeMonths(); }

protected:
    void openMonth(const QString& month) override;
};

}  // namespace reports::sales
