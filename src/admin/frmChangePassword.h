#pragma once
// Replaces a user's master password once the old one has been given.
#include "platform/fieldmap.h"
#include "platform/forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmChangePassword : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmChangePassword";
    frmChangePassword();

    QGroupBox *Frame1, *Frame2;
    QComboBox* lstUserId;
    QLineEdit *txtOldPassWord, *txtNewPassword, *txtConfigPassword;
    QLabel *lblUser, *lblOld, *lblNew, *lblConfig;
    QPushButton *cmdChange, *cmdCancel;

public slots:
    void cmdChange_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    platform::FieldMap fields_;
    bool refused_ = false;
};
