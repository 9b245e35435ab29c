#pragma once
// "Monthly Purchase": the purchases of every month of the financial year, April to March, by the
// supplier's bill date, with their total and a chart, built as the window opens; a month opens
// its bills.
#include "reports/sales/drillwindow.h"

namespace reports::profit {

class frmMonthlyPurchase : public sales::MonthSheetWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyPurchase";
    frmMonthlyPurchase() : MonthSheetWindow(kName), Exit(cmdExit) {}

    QAction* Exit;  // the popup's "E&xit"

    void LoadMonthlyPurchase() { loadMonths(); }
    // Writes the month grid's text report into "DEV.txt".
    void MonthlyPurchase() { writeMonths(); }

protected:
    void openMonth(const QString& month) override;
};

}  // namespace reports::profit
