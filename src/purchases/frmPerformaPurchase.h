#pragma once
// Performa Purchase: a supplier's proforma bill entered line by line, each line's batch made at
// its Add, or its lines taken from the supplier's workbook. The second member of the proforma
// windows (documents/window/proformawindow.h), with the purchase's sale rate, product detail and
// import frames; its domain routines are purchases::proforma and proformadocs with the purchase
// member. The lines wait in this counter's slot ("KN" new, "KB" a recalled copy) until the save.
#include <QString>
#include <optional>
#include <vector>

#include "documents/window/proformawindow.h"
#include "purchases/proformaimport.h"

class QCheckBox;
class QGroupBox;
class QLabel;

class frmPerformaPurchase : public proformawindow::Window {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPerformaPurchase";
    frmPerformaPurchase();

    // The purchase's names of the shared list, batch list and Remove.
    platform::ListView *&LV1 = lv1, *&LVBatch = lVBatch;
    QPushButton*& cmdRemove = cmdremove;
    platform::MaskedBox* txtSRate;
    // "Product Detail": the batch of the line.
    QGroupBox* Frame5;
    QLineEdit *txtBHNo, *txtColour;
    platform::MaskedBox *txtSize, *txtMRP, *txtNRate, *txtMfgDate, *txtExPdate, *txtLotDisc;
    // "Import Data".
    QGroupBox* Frame3;
    QLabel *Label18, *txtTTqty;
    QLineEdit* txtFile;
    QPushButton *cmdbrowse, *cmdShow, *cmdImp, *cmdImport;
    platform::ListView* LV2;
    QCheckBox* chkall;

    // Form state.
    int mLineSrNo = 0;
    QString mLotNo, mPickedLotNo;

    // Handlers the operator reaches (also driven by the tests).
    void cmdNew_Click() override;
    void cmdAdd_Click() override;
    void cmdRefresh_Click() override;
    void cmdModify_Click() override;
    void cmdremove_Click() override;
    void cmdSavePrint_Click() override;
    void cmdImport_Click();
    void cmdbrowse_Click();
    void cmdShow_Click();
    void cmdImp_Click();
    void lv1_DblClick() override;
    void LVBatch_DblClick();
    void ReadPerforma() override;
    void LoadLines();
    void ClearLine() override;

    const purchases::proforma::SheetListing& sheet() const { return sheet_; }

protected:
    void Form_Load() override;

private:
    void bindControls();
    void bindLineBoxes();
    void bindImport();
    void ReadParameters();
    void printSaved(const QString& number);
    void txtIName_LostFocus();
    void txtBHNo_LostFocus();
    void txtExPdate_LostFocus();
    void showBatchList();
    void endEdit();

    purchases::proforma::SheetListing sheet_;  // the rows of the last Show
};
