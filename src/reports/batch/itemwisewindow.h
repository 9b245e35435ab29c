#pragma once
// What the batch reports' windows share: a period (From, Upto) and a filter, the view's option
// buttons in Frame1, "RPT", Show, Print and Export, and the grid below, which follows the window's
// size. Each window adds its options and places them and the buttons right of the filter.
#include <QString>

#include "platform/forms.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
class MaskedBox;
}

namespace reports::batch {

class ItemWiseWindow : public platform::Form {
    Q_OBJECT
public:
    QLabel *Label1, *Label2, *Label3;
    platform::MaskedBox *txtFrom, *txtUpto;
    QLineEdit* txtFilter;
    QFrame* Frame1;
    QCheckBox* chkRPT;
    QPushButton *cmdShow, *cmdPrint, *cmdExport;
    platform::FlexGrid* MSGRID;

    virtual void cmdShow_Click() = 0;
    virtual void cmdPrint_Click() = 0;

protected:
    ItemWiseWindow(const char* name, const QString& caption);
    // Today in both period boxes.
    void Form_Load() override;
    void Form_Resize() override;
};

}  // namespace reports::batch
