#pragma once
// "Customize Rrports": the item-quantity report named in the box, over the range of the boxes
// (the sale report over one day only).
#include "platform/forms.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
class MaskedBox;
}

namespace reports::registers {

class frmCustomizeReports : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCustomizeReports";
    frmCustomizeReports();

    QLabel *Label1, *Label2, *Label3, *Label4;
    QComboBox* txtReport;
    QFrame* Frame1;
    platform::MaskedBox *txtFrom, *txtUpto;
    QLineEdit* txtFilter;
    QPushButton *cmdFilter, *cmdExport;
    platform::FlexGrid* MSGRID;

    void cmdFilter_Click();
    void LoadDailyPurchaseStock();
    void LoadDailySaleStock();

protected:
    void Form_Load() override;
};

}  // namespace reports::registers
