#pragma once
// "Company & Category Wise Sale Purchase": sale, purchase and return values over a period of at
// most 32 days, per product, or per day with a purchase and a sale column for each category or
// each maker; Print stages the grid for the page report, Export copies it silently.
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

class frmGroupCateegorywiseSaleCompany : public PeriodForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmGroupCateegorywiseSaleCompany";
    frmGroupCateegorywiseSaleCompany();

    QLabel *Label3, *Label4;
    QComboBox *txtCategory, *txtRate;
    QLineEdit* txtFilter;
    QPushButton *cmdShow, *cmdPrint, *cmdExport, *cmdClose;
    QProgressBar* pb1;
    platform::FlexGrid* MSGRID;

    void cmdShow_Click();
    void Stock_Detail_Level1();
    void Stock_Detail_Category();
    void Stock_Detail_Company();
    void cmdPrint_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};

}  // namespace reports::stock
