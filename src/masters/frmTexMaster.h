#pragma once
// Tax Type Entry: keeps the TAX table, and re-rates the stored lines of an inclusive tax when
// the operator asks for it.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "masters/taxes.h"
#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class frmTexMaster : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmTexMaster";
    frmTexMaster();

    QFrame* Frame2;
    QLineEdit* txttaxCode;
    QLineEdit* txttaxName;
    QGroupBox* Frame1;
    QRadioButton* txtOptionSale;
    QRadioButton* txtOptionPurchase;
    platform::MaskedBox* txtTaxRate;
    QComboBox* aAcName;
    platform::MaskedBox* txtCst;
    platform::MaskedBox* txtSearch;
    QCheckBox* OnMrp;
    QCheckBox* OnDiscount;
    QCheckBox* OnInclusive;
    QCheckBox* ChkUpdateNewRate;
    QProgressBar* PB1;
    platform::ListView* lv1;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdRefresh;
    QPushButton* cmdExit;
    QFrame* NEWx;
    QFrame* EDIT;
    QFrame* DELETE;
    QFrame* SAVE;
    QFrame* ref;
    QFrame* EXITx;

    // Idle when the form opens and after a save or Refresh; New after New, Edit after Edit.
    platform::EntryModes mode;
    QString mTaxType;
    QString mAcNo;
    QString mHighlightColour;
    QString mPlainColour;

    void InsertTax();
    // `rerate`: the stored lines of the code are re-rated in the same transaction.
    void UpdateTax(bool rerate);
    void ShowTax(const taxes::TaxRow& row);
    void LoadTaxList();
    void FillTaxAccounts();
    void RerateTaxLines();
    void ClearEntryFields();
    // ButtonHighlight: the shape behind `button` (nullptr: none) in the highlight colour.
    void ButtonHighlight(QFrame* shape);

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdRefresh_Click();
    void CMDexit_Click();
    void txtOptionSale_Click();
    void txtOptionPurchase_Click();
    void OnInclusive_Click();
    void aAcName_LostFocus();
    void Form_MouseMove();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields as a TAX row, with the chosen type and the account number.
    platform::Row rowFromFields() const;
    // The TAX row of the list's selected row (the first row when none is chosen).
    std::optional<taxes::TaxRow> selectedTax();
    platform::FieldMap fields_;
};
