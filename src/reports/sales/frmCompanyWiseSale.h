#pragma once
// "Company Wise Sale": the sale lines of a period of one maker or one category (or of all),
// line by line or as one total per item.
#include "reports/sales/periodsales.h"
#include "reports/sales/periodwindow.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QRadioButton;

namespace reports::sales {

class frmCompanyWiseSale : public PeriodWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCompanyWiseSale";
    frmCompanyWiseSale();

    QFrame* Frame1;
    QRadioButton *OpCompany, *OpCategory;
    QLabel* Label3;
    QComboBox* txtIName;
    QCheckBox *CHKItemwisetotal, *chkRPT;
    QPushButton *cmdPrint, *cmdExport;

    void FillCompanyList();
    void FillCategoryList();
    void cmdShow_Click() override;
    void LoadDateWiseDateSaleCompany();
    void LoadDateWiseDateTotalSaleCompany();
    void LoadDateWiseDateSaleCategory();
    void LoadDateWiseDateTotalSaleCategory();

protected:
    void Form_Load() override;
    ViewPrint chosenPrint() const override;

private:
    ViewPrint printOf(Grouping g, bool totals) const;
    void load(Grouping g, bool totals);
};

}  // namespace reports::sales
