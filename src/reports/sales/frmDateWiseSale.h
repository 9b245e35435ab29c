#pragma once
// "Date wise sale": every day of a period with its bills' total, and the grand total.
#include "reports/sales/periodwindow.h"

class QCheckBox;
class QProgressBar;

namespace reports::sales {

class frmDateWiseSale : public PeriodWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDateWiseSale";
    frmDateWiseSale();

    QCheckBox *chkPrintNillDate, *chkRPT;
    QPushButton *cmdPrint, *cmdExport, *cmdClose;
    QProgressBar* pb1;

    void cmdShow_Click() override;
    void LoadDateWise();

protected:
    ViewPrint chosenPrint() const override;
};

}  // namespace reports::sales
