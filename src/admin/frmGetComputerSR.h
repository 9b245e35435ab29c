#pragma once
// The bill series of each computer: lists, adds, changes and deletes COMPUTERSR rows.
#include "platform/fieldmap.h"
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
}

class frmGetComputerSR : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmGetComputerSR";
    frmGetComputerSR();

    QLabel *lblComputer, *lblSeries;
    QLineEdit *txtComputerName, *txtSr;
    QPushButton *Command1, *cmdAdd, *cmdDelete;
    platform::ListView* lv1;

    void RefreshList();

public slots:
    void Command1_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void txtSr_Change();

protected:
    void Form_Load() override;

private:
    platform::FieldMap fields_;
    bool refused_ = false;
};
