#pragma once
// Performa Invoice: a quotation entered like a sale bill. Its lines are parked in this counter's
// slot ("MN" new, "MB" the working copy of a recalled proforma) until the save moves them under
// the number it draws; the domain routines are those of proformadocs, this window reads its boxes,
// calls them and shows what they answer.
#include <QLabel>
#include <QString>

#include "documents/window/proformawindow.h"
#include "documents/window/returnkit.h"
#include "platform/forms.h"
#include "documents/proforma.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform

class frmPerformaInv : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPerformaInv";
    frmPerformaInv();

    QFrame* Frame2;
    QGroupBox* Frame1;
    // Header panel.
    QFrame* PT1;
    QLineEdit *txtbillno, *txtAcName, *txtAdd, *txtRemark;
    platform::MaskedBox* aVdate;
    QComboBox *txtAcNo, *txtSMan;
    QLabel* txtID;
    // Line panel.
    QFrame* Pt2;
    QLineEdit *txtICode, *txtIName;
    QComboBox* txtBHNo;
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal;
    QPushButton* cmdAdd;
    platform::ListView *lv1, *lVBatch;
    platform::PickList *ListofCustomer, *ListofItem;
    // Totals.
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscAmt, *txtTaxAmt, *txtBamt, *txtRecAmt;
    QLabel* Label16;  // "Discount @"
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdModify, *cmdremove, *cmdRefresh, *cmdLogOff, *cmdSavePrint, *cmdExport;
    QFrame *NewSape, *EditSape, *DeleteSape, *exitSape, *RefreshSape;
    platform::StatusBar* St1;
    QMenu* MENU;
    QAction* Printf2;

    // Form state.
    QString mLineMode = QStringLiteral("NEW");
    int mFocusQty = 0, mChangeSaleRate = 0, mAllowModify = 0, mNegative = 0;
    QString mSaleRate, mPrintFormat, mRptPerforma, mPrintBillNo;
    QString mLineTax, mLineLotNo, mLineSize, mLineColour, mLineMfg, mLineExp, mEditItemName, mSchemeText;
    double mCurQty = 0, mInclusiveTax = 0;

    // Handlers the operator reaches (also driven by the tests).
    void cmdNew_Click();
    void cmdAdd_Click();
    void cmdRefresh_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdModify_Click();
    void cmdremove_Click();
    void cmdSavePrint_Click();
    void Printf2_Click();
    void ExportExcel();
    void lv1_DblClick();
    void lVBatch_DblClick();
    void ReadPerforma();
    void ReadPerformaLines();
    void CalcTotals();
    void ClearLine();
    void Scheme();
    void BatchHelp();

    // Which slot the list shows, none while no number stands in the box.
    std::optional<parking::Slot> shownSlot() const { return shown_.slot; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Resize() override;
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void bindControls();
    void Form_Activate();
    void ReadParameters();
    void LoadColours();
    void SalesmanHelp();
    void AccountHelp();
    void ItemHelp();
    void Billno();
    void saveShown();
    void print(bool toPrinter);
    void txtICode_LostFocus();
    void txtIName_LostFocus();
    void highlight(QFrame* shape);
    bool recalled() const { return shown_.slot && shown_.slot->slot == proformadocs::kRecalledSlot; }

    proformawindow::Shown shown_;   // the document on the window
    proformawindow::Face page_;     // the controls the proforma windows' shared routines work on
    qint64 editId_ = 0;      // the row key of the line taken back
    double oldQty_ = 0;
    QString saveToken_;      // kept through the retries of one save
    returnkit::Face face_;   // the controls the document screens' shared routines work on
};
