#pragma once
// "Monthly Item Wise Sale": one item's quantity and amount in each month of the financial year,
// with a chart of the quantities; a month opens that month's lines of the item.
#include <vector>

#include "platform/forms.h"
#include "reports/sales/itemwise.h"

class QAction;
class QLineEdit;
class QMenu;
namespace platform {
class BarChart;
class FlexGrid;
}

namespace reports::sales {

class frmMonthlyItemWise : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyItemWise";
    frmMonthlyItemWise();

    QLineEdit *txtICode1, *txtIName;
    platform::FlexGrid* MSGRID;
    platform::BarChart* MSCHART;
    QMenu* PopUp;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    void LoadSaleMonthly(const QString& icode);
    void LoadPurMonthly(const QString& icode);
    // Writes the grid's text report into "DEV.txt", titled with the caption.
    void MonthlyItemWiseSale();

protected:
    void Form_Load() override;

private:
    void load(Book book, const QString& icode);
};

}  // namespace reports::sales
