#pragma once
// Record verification over the sale lines: Show lists, Verify corrects, Export copies the list.
#include "platform/forms.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
namespace platform {
class ListView;
}

class frmVerifyRecords : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmVerifyRecords";
    frmVerifyRecords();

    QPushButton *cmdShow, *cmdDelete, *cmdExport;
    QProgressBar* pb1;
    platform::ListView* lv1;
    QCheckBox *chkVerifyNetRate, *chkSale, *chkDate;

    void ExportList();

public slots:
    void cmdShow_Click();
    void cmdDelete_Click();

protected:
    void Form_Load() override;

private:
    bool refused_ = false;  // the user may not open it: it is on its way out
};
