#pragma once
// Scheme Entry: free-goods and discount schemes per item and batch, with the item list and the
// batch pick list the schemes are chosen from.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

// A combo box whose drop-down shows another list instead of its own.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override { emit DropDown(); }
signals:
    void DropDown();
};

class frmScheme : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmScheme";
    frmScheme();

    QFrame* Frame3;
    DropDownCombo* txtIName;
    QLineEdit* txtICode;
    QComboBox* txtBHNo;
    QCheckBox* ChkOnBatch;
    platform::MaskedBox* aFrom;
    platform::MaskedBox* aUpto;
    QLineEdit* txtOnQty;
    QLineEdit* txtSQty;
    QLineEdit* txtOnQty1;
    QLineEdit* txtDisc;
    QPushButton* cmdSave;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* CMDexit;
    QPushButton* Command1;
    platform::ListView* lv1;
    QLineEdit* txtFilter;
    platform::ListView* ListofItem;
    QCheckBox* chkall;
    platform::PickList* ListofBatch;
    platform::StatusBar* St1;

    // New when the form opens and after a save; Edit after Edit loads a scheme.
    platform::EntryModes mode;

    void loadScheme();
    void LoadItemList();
    void LoadBatchList();

    void cmdSave_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void Command1_Click();
    void CMDexit_Click();
    void chkall_Click();
    void txtIName_DropDown();
    void txtIName_LostFocus();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    platform::FieldMap fields_;
};
