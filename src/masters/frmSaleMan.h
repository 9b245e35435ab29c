#pragma once
// Salesmen, and the salesman's identity card as an EPL2 label in "DEV.txt".
#include "platform/entrymode.h"
#include "platform/fieldmap.h"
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
    // Idle while browsing (the entry frame disabled); New after New, Edit after Edit.
    platform::EntryModes mode;

    void ClearFields();
    void LoadList();
    void ShowSelected();
    // Writes the card of the salesman with this barcode to "DEV.txt".
    void ZebraSMan(const QString& barCode, const QString& caption);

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
    int selectedRow() const;
    platform::FieldMap fields_;
    QString refusedCode_;  // a taken code is said once on leaving the box, not again for the same text
};
