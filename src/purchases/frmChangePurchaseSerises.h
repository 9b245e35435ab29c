#pragma once
// Change Purchase: moves a stored purchase bill to another series under a new number.
#include "platform/forms.h"

class QLineEdit;
class QPushButton;
namespace platform { class FlexGrid; }

class frmChangePurchaseSerises : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmChangePurchaseSerises";
    frmChangePurchaseSerises();

    QLineEdit *txtSR1, *txtBillno1, *txtSr2, *txtBillno2;
    platform::FlexGrid* MSGRID;
    QPushButton *Command1, *Command2;

    void OldSeriesBillno();
    void NewSeriesBillno();
    void Command1_Click();
    void Command2_Click();
};
