#pragma once
// Salesmen, and the salesman's identity card as an EPL2 label in "DEV.txt".
#include "platform/forms.h"

class QLineEdit;
class QPushButton;
class QFrame;
namespace platform { class ListView; class MaskedBox; }

class frmSaleMan : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSaleMan";
    frmSaleMan();

    platform::ListView* LV1;
    QFrame* Frame1;
    QLineEdit *txtName, *txtCode, *txtAdd1, *txtAdd2, *txtPhone, *txtMobile;
    platform::MaskedBox* txtTarget;
    QPushButton *cmdSave, *cmdNew, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdCard, *CMDexit;
    QString mBarCode;

    void ClearFields();
    void LoadList();
    void ShowSelected();
    // Writes the card of the salesman with this barcode to "DEV.txt".
    void ZebraSMan(const QString& barCode, const QString& caption);

public slots:
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdCard_Click();
    void txtName_LostFocus();
    void txtCode_LostFocus();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    void browsing(bool on);
    QString selectedCode() const;
};
