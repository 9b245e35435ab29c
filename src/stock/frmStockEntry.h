#pragma once
// Stock Entry: the opening stock of a shop, one batch of one product at a time. The product is
// found by name (a type-ahead pick list) or by its barcode; the batch row is saved through the
// opening-stock save (batch number and lot number by the shop's rule, the stock recomputed), and
// the label frame prints the labels of the batch chosen in the list.
#include <QComboBox>
#include <QString>

#include "masters/frmScheme.h"  // DropDownCombo: the name box's drop-down opens the pick list
#include "platform/fieldmap.h"
#include "platform/forms.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
namespace platform {
class ListView;
class MaskedBox;
}  // namespace platform


class frmStockEntry : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStockEntry";
    frmStockEntry();

    QFrame* Frame1;
    QLabel *lblBanner, *txtColourcap1, *txtSsizeCap, *txtID, *L1;
    QLineEdit* aBarCode;
    DropDownCombo* txtIName;
    QListView* ListofItem;  // over a model of the names: the list holds every product
    QComboBox *txtICode, *txtBrand, *txtTax;
    QLineEdit *txtBatchStyle, *txtColour, *txtPCode, *txtBHNo;
    platform::MaskedBox *txtSize, *txtOpQty, *txtMRP, *txtSRate, *txtPRate, *txtNRate, *txtMfgDate, *txtExPdate;
    QPushButton *cmdAddSave, *cmdAdd, *cmdEdit, *cmdDelete, *cmdBarCode, *Command1, *CMDexit;
    platform::ListView* LV1;
    QFrame* PtBarcode;
    QLineEdit* txtQty;
    QRadioButton *OpScreen, *OpPrinter;
    QPushButton* cmdPrint;

    // Settings read at load.
    QString mBarCodeFormat, mRptBarcode, mPrinterPort, mBarLebal, mBarGen;

    void ReadStockEntrySettings();
    void FillProductNames();
    void FillTaxCodes();
    void FillBrands();
    void LoadBatchList();
    void ShowBatch();
    void CalcNetRate();
    void ClearBatchFields();
    void AskCancelEntry();

    void txtIName_LostFocus();
    void aBarCode_LostFocus();
    void cmdAddSave_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdBarCode_Click();
    void cmdPrint_Click();

    QStringListModel* names() const { return names_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void focus(QWidget* w);
    int currentRow() const;
    QStringListModel* names_;
    platform::FieldMap batchFields_;  // what a batch fills whatever it holds, and what the clear empties
    platform::FieldMap valueFields_;  // what a batch fills only from a column that holds a value
};
