#pragma once
// Performa Purchase: a supplier's proforma bill entered line by line, each line's batch made at
// its Add, or its lines taken from the supplier's workbook. The second member of the proforma
// windows (documents/window/proformawindow.h); its domain routines are purchases::proforma and
// proformadocs with the purchase member. The lines wait in this counter's slot ("KN" new, "KB" a
// recalled copy) until the save.
#include <QString>
#include <optional>
#include <vector>

#include "documents/window/proformawindow.h"
#include "documents/window/returnkit.h"
#include "platform/forms.h"
#include "purchases/proformaimport.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform

class frmPerformaPurchase : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPerformaPurchase";
    frmPerformaPurchase();

    QFrame* Frame2;
    QGroupBox* Frame1;
    // Header panel.
    QFrame* PT1;
    QLineEdit *txtbillno, *txtAcName, *txtAdd;
    platform::MaskedBox* aVdate;
    QComboBox* txtAcNo;
    // Line panel.
    QFrame* Pt2;
    QLineEdit *txtICode, *txtIName;
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtSRate, *txtDisc, *txtTotal;
    QPushButton* cmdAdd;
    // "Product Detail": the batch of the line.
    QGroupBox* Frame5;
    QLineEdit *txtBHNo, *txtColour;
    platform::MaskedBox *txtSize, *txtMRP, *txtNRate, *txtMfgDate, *txtExPdate, *txtLotDisc;
    platform::ListView *LV1, *LVBatch;
    platform::PickList *ListofCustomer, *ListofItem;
    // "Import Data".
    QGroupBox* Frame3;
    QLabel *Label18, *txtTTqty;
    QLineEdit* txtFile;
    QPushButton *cmdbrowse, *cmdShow, *cmdImp;
    platform::ListView* LV2;
    QCheckBox* chkall;
    // Totals.
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscAmt, *txtTaxAmt, *txtBamt, *txtRecAmt;
    QLabel* Label16;  // "Discount @"
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdSavePrint, *cmdLogOff, *cmdModify, *cmdRemove, *cmdImport;
    QFrame *NewSape, *EditSape, *DeleteSape, *exitSape, *RefreshSape;
    platform::StatusBar* St1;

    // Form state.
    QString mLineMode = QStringLiteral("NEW");
    int mLineSrNo = 0, mFocusQty = 0, mChangeSaleRate = 0, mAllowModify = 0;
    QString mLineTax, mLotNo, mPickedLotNo, mSchemeText, mPrintBillNo;
    double mInclusiveTax = 0;

    // Handlers the operator reaches (also driven by the tests).
    void cmdNew_Click();
    void cmdAdd_Click();
    void cmdRefresh_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdModify_Click();
    void cmdremove_Click();
    void cmdSavePrint_Click();
    void cmdImport_Click();
    void cmdbrowse_Click();
    void cmdShow_Click();
    void cmdImp_Click();
    void lv1_DblClick();
    void LVBatch_DblClick();
    void ReadPerforma();
    void LoadLines();
    void CalcTotals();
    void ClearLine();
    void Scheme();
    void BatchHelp();

    // Which slot the list shows, none while no number stands in the box.
    std::optional<parking::Slot> shownSlot() const { return shown_.slot; }
    const purchases::proforma::SheetListing& sheet() const { return sheet_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Resize() override;
    void changeEvent(QEvent* e) override;

private:
    void bindControls();
    void bindLineBoxes();
    void bindImport();
    void Form_Activate();
    void ReadParameters();
    void LoadColours();
    void AccountHelp();
    void ItemHelp();
    void printSaved(const QString& number);
    void txtIName_LostFocus();
    void txtBHNo_LostFocus();
    void txtExPdate_LostFocus();
    void showBatchList();
    void endEdit();

    proformawindow::Shown shown_;
    proformawindow::Face page_;
    returnkit::Face face_;
    purchases::proforma::SheetListing sheet_;  // the rows of the last Show
    QString saveToken_;                        // kept through the retries of one save
};
