#pragma once
// What the batch reports' windows share: the period base (From, Upto: reports/periodform.h), a
// filter, the view's option buttons in Frame1, "RPT", Show, Print and Export, and the grid below,
// which follows the window's size. Each window adds its options and places them and the buttons right of the filter.
#include <QString>

#include "reports/periodform.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace reports::batch {

class ItemWiseWindow : public PeriodForm {
    Q_OBJECT
public:
    QLabel* Label3;
    QLineEdit* txtFilter;
    QFrame* Frame1;
    QCheckBox* chkRPT;
    QPushButton *cmdShow, *cmdPrint, *cmdExport;
    platform::FlexGrid* MSGRID;

    virtual void cmdShow_Click() = 0;
    virtual void cmdPrint_Click() = 0;

protected:
    ItemWiseWindow(const char* name, const QString& caption);
    void Form_Resize() override;
};

}  // namespace reports::batch
