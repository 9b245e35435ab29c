#pragma once
// "Tax Report": VAT by tax rate over the period, bill-wise or, with "Date Wise" ticked, day by
// day. The mode word ("Sale" or anything else: purchase) is read at each Show.
#include "reports/periodform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace reports::tax {

struct RateReport;

class frmTaxReportNew : public PeriodForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmTaxReportNew";
    frmTaxReportNew();

    QGroupBox* Frame1;
    QLabel* L3;
    QLineEdit* txtSr;
    QPushButton *cmdShow, *cmdExport, *cmdClose;
    QProgressBar* pb1;
    QCheckBox* ChkDateWise;
    platform::FlexGrid* MSGRID;

    void cmdShow_Click();
    void LoadBillWiseSaleVAT();
    void LoadBillWisePurVAT();
    void LoadDateWiseSaleVAT();
    void LoadDateWisePurVAT();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void show(const RateReport& r);
};

}  // namespace reports::tax
