#pragma once
// Ledger: the account and the two dates of the party ledger.
#include "platform/forms.h"

class QLineEdit;
class QPushButton;
namespace platform { class MaskedBox; class PickList; }

class frmLedger1 : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmLedger1";
    frmLedger1();

    platform::MaskedBox *aFrom, *aUpto;
    QLineEdit* aAcName;
    platform::PickList* ListofCustomer;
    QPushButton *cmdOk, *cmdCancel;
    QString mAcNo;

    void cmdOk_Click();

protected:
    void Form_Load() override;
};
