#pragma once
// "Stock In Hand": the batches in stock now, narrowed as the operator types the start of a name,
// or every batch's stock as on a date; Filter recomputes every batch first, Re-Update only
// recomputes; Print through the page report or as a text report; Export to a workbook.
#include <QDate>

#include "platform/forms.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
class MaskedBox;
}

namespace reports::stock {

class frmStockInHand : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStockInHand";
    frmStockInHand();

    QLineEdit* txtSearch;
    QCheckBox *Check1, *chkRPT;
    platform::MaskedBox* txtUpto;
    QPushButton *cmdFilter, *cmdUpdate, *cmdPrint, *cmdExport, *cmdClose;
    platform::FlexGrid* msgrid;
    QProgressBar* PB1;

    void LoadStockInHand();
    void LoadStockAsOnDate();
    void cmdFilter_Click();
    void cmdUpdate_Click();
    void cmdPrint_Click();
    void StockInHand();
    // The date the grid's figures stand on: the as-on date after an as-on load, else today.
    QDate shownDate() const;

protected:
    void Form_Load() override;

private:
    QDate asOn_;  // invalid: the grid holds the current stock
};

}  // namespace reports::stock
