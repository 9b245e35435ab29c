#pragma once
// "Date Wise Profit (" month ")": days 1 to 31 of a month of the financial year with their net
// sale, cost, profit and margin; the print leaves out the days that sold nothing.
#include <QDate>

#include "reports/profit/profitwindow.h"

namespace reports::profit {

class frmDateWiseProfit : public ProfitWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDateWiseProfit";
    frmDateWiseProfit();

    // Month 1 (January) to 12 of the financial year starting `yearStart` (by default the
    // company's); any other number shows zeros.
    void LoadMonthlyDateWise(int month, const QDate& yearStart = {});
    void PrintDAteProfit() { printToFile(); }
    int month() const { return month_; }

private:
    int month_ = 0;
};

}  // namespace reports::profit
