#pragma once
// "Loyalty Report": the vouchers spent on sale bills in a period, of the voucher types beginning
// with the filter, beside their bills.
#include "reports/sales/periodwindow.h"

class QLineEdit;

namespace reports::sales {

class frmLoyaltyReport : public PeriodWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmLoyaltyReport";
    frmLoyaltyReport();

    QLabel* Label3;
    QLineEdit* txtFilter;
    QPushButton *CMDSHOW1, *cmdPrint1, *cmdExport, *cmdClose;

    void cmdShow_Click() override {}
    void LoadLoyaltyVouchers();

protected:
    ViewPrint chosenPrint() const override { return withPeriod({}); }
};

}  // namespace reports::sales
