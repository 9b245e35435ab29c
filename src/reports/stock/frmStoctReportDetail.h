#pragma once
// "Stock Report": every product's stock movement over a period (opening, each kind of movement,
// closing and values at the average or purchase rate), narrowed by the start of a name,
// category or maker; Print stages the grid for the page report, Export copies it silently.
#include "reports/periodform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace reports::stock {

class frmStoctReportDetail : public PeriodForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStoctReportDetail";
    frmStoctReportDetail();

    QLabel* Label3;
    QLineEdit* txtFilter;
    QComboBox* txtRate;
    QPushButton *cmdShow, *cmdPrint, *cmdExport, *cmdClose;
    QProgressBar* pb1;
    platform::FlexGrid* MSGRID;

    void Stock_Detail();
    void cmdPrint_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};

}  // namespace reports::stock
