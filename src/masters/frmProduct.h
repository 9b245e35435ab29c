#pragma once
// Product Entry: the one screen on which items are created, changed and deleted, with their
// alternate barcodes, the search over the product list and the renaming of an item's copies.
//
// The form a new master or document form copies: its record is one field map (fill, read,
// clear), Save asks the domain check for an outcome and shows it through one refusal table,
// writes through the domain save and shows that outcome the same way, one entry mode drives the
// buttons and the fields frame, every handler runs through the platform's guard, and other
// forms are reached by type.
#include <QLabel>
#include <optional>

#include "platform/entrymode.h"
#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/rows.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QListWidget;
class ImageBox;
namespace masters {
class ProductListPages;
}  // namespace masters
namespace platform {
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform

// A caption that reports clicks (the "Barcode" caption opens the barcode panel).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Click();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmProduct : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmProduct";
    frmProduct();

    // Main frame and the fields frame "Product Information. . . ".
    QFrame* Frame3;
    QGroupBox* Frame1;
    QLineEdit *txtName, *txtCode;
    QLineEdit *txtCategry, *txtCompany;  // edit part only; their names live in the pick lists
    QComboBox *txtpacking, *txtStax, *txtPTax;
    QLineEdit *txtMin, *txtMAx;
    platform::MaskedBox *txtSRate, *txtINSRate, *txtPRate;
    QLineEdit *txtCase, *txtBarcode, *txtDescription, *txtOpnQty, *txtImagePAth;
    QLabel* lblOpnQty;
    ClickLabel* Label9;  // "Barcode"
    QCheckBox *chkweighingscale, *chkRawItems, *Autocode, *Check1;
    ImageBox* Image1;
    platform::PickList *ListofCat, *ListofCompany;
    // "Other Details".
    QGroupBox* fraOther;
    QLineEdit* txtExtra[6];
    QLineEdit *&txtExtra1 = txtExtra[0], *&txtExtra2 = txtExtra[1], *&txtExtra3 = txtExtra[2],
              *&txtExtra4 = txtExtra[3], *&txtExtra5 = txtExtra[4], *&txtExtra6 = txtExtra[5];
    // Commands.
    QPushButton *cmdNew, *cmdEdit, *cmdSave, *cmdDelete, *cmdRefresh, *cmdSerch, *CMDexit, *cmdImage;
    platform::ListView* lv1;
    // "Search".
    QGroupBox* FindFrame;
    QLineEdit* txtSearch;
    QRadioButton *byCode, *byName;
    // "Add Multi Bar Code".
    QGroupBox* Frame2;
    QLineEdit* txtLotno;
    platform::PickList* List1;
    QPushButton *Command1, *Command2;
    platform::StatusBar* StBar1;

    // Idle until New or Edit and again after a save, a cancel or Refresh; New and Edit open the
    // fields frame and Save. A save decides new or changed by mode New and by the code.
    platform::EntryModes mode;
    std::optional<platform::Row> currentRow;  // the row Edit or Delete read last

    // Record operations and lists.
    void ShowProduct();
    void LoadProductList();
    void SearchProductList(const std::vector<QStringList>& rows);
    void showPages(masters::ProductListPages pages);  // first page now, the rest between events
    void LoadBarcodeList();
    void ClearEntryFields();
    void CancelEntry();
    void FillSaleTaxCodes();
    void FillPurchaseTaxCodes();
    void FillCategoryList();
    void FillUnitList();
    void FillCompanyList();
    void CODEGEN();
    void CHKCODE();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdSerch_Click();
    void cmdImage_Click();
    void CMDexit_Click();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Label9_Click();
    void Image1_Click();
    void txtName_LostFocus();
    void txtCode_LostFocus();
    void txtCategry_LostFocus();
    void txtSearch_Change();
    void txtSearch_KeyDown(int keyCode);

    // The folder the picture dialog opens on: that of the item's picture, else the user's
    // pictures folder.
    QString pictureFolder() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void bindFields();
    void NumericFieldCheck(QLineEdit* box);
    void fillList(const std::vector<QStringList>& rows);
    platform::FieldMap fields_;
};
