#pragma once
// The retail customers recorded at the counter: filter, delete, export and bulk SMS.
#include "platform/forms.h"

class QLineEdit;
class QPushButton;
namespace platform { class ListView; }

class frmCustomerList : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCustomerList";
    frmCustomerList();

    platform::ListView* LV1;
    QLineEdit *txtFilter, *txtMSg;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *cmdDelete;

    void LoadList();

    void cmdDelete_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
};
