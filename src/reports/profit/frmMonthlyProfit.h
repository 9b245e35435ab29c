#pragma once
// "Monthly Profit": the months of the current financial year, April to March, with their net
// sale, cost, profit and margin, computed at Show; a month drills down to its days.
#include <QDate>

#include "reports/profit/profitwindow.h"

class QProgressBar;
class QPushButton;

namespace reports::profit {

class frmMonthlyProfit : public ProfitWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyProfit";
    frmMonthlyProfit();

    QProgressBar* pb1;
    QPushButton* cmdShow;

    void cmdShow_Click();
    void LoadMonthlyProfit();
    void PrintMonthlyProfit() { printToFile(); }
    // The financial year shown: the one that holds the company's year start.
    QDate yearStart() const;

private:
    void drillDown(const QString& month);
};

}  // namespace reports::profit
