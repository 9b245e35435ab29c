#pragma once
// "Final VAT Report": the VAT return of the period in the two boxes, built by Show after the
// line taxes lacking figures are filled.
#include "reports/periodform.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace reports::tax {

class frmVATfinalReport : public PeriodForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmVATfinalReport";
    frmVATfinalReport();

    QGroupBox* Frame1;
    QPushButton* cmdShow;
    QProgressBar* PB1;
    platform::FlexGrid* MSGrid;

    void cmdShow_Click();
    void LoadFinalVATReport();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};

}  // namespace reports::tax
