#pragma once
// Performa Invoice: a quotation entered like a sale bill. Its lines are parked in this counter's
// slot ("MN" new, "MB" the working copy of a recalled proforma) until the save moves them under
// the number it draws; the domain routines are those of proformadocs, this window reads its boxes,
// calls them and shows what they answer. The window is a proforma window
// (documents/window/proformawindow.h) with the invoice's salesman, remark and batch boxes.
#include <QLabel>
#include <QString>

#include "documents/proforma.h"
#include "documents/window/proformawindow.h"

class QAction;
class QComboBox;
class QMenu;

class frmPerformaInv : public proformawindow::Window {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPerformaInv";
    frmPerformaInv();

    // The invoice's own boxes.
    QLineEdit* txtRemark;
    QComboBox *txtSMan, *txtBHNo;
    QLabel* txtID;
    QPushButton* cmdExport;
    QMenu* MENU;
    QAction* Printf2;

    // Form state.
    int mNegative = 0;
    QString mSaleRate, mPrintFormat, mRptPerforma;
    QString mLineLotNo, mLineSize, mLineColour, mLineMfg, mLineExp, mEditItemName;
    double mCurQty = 0;

    // Handlers the operator reaches (also driven by the tests).
    void cmdNew_Click() override;
    void cmdAdd_Click() override;
    void cmdRefresh_Click() override;
    void cmdModify_Click() override;
    void cmdremove_Click() override;
    void cmdSavePrint_Click() override;
    void Printf2_Click();
    void ExportExcel();
    void lv1_DblClick() override;
    void lVBatch_DblClick();
    void ReadPerforma() override;
    void ReadPerformaLines();
    void ClearLine() override;

protected:
    void Form_Load() override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void bindControls();
    void ReadParameters();
    void SalesmanHelp();
    void Billno();
    void saveShown();
    void print(bool toPrinter);
    void txtICode_LostFocus();
    void txtIName_LostFocus();
    void highlight(QFrame* shape);
    bool recalled() const { return shown_.slot && shown_.slot->slot == proformadocs::kRecalledSlot; }

    qint64 editId_ = 0;  // the row key of the line taken back
    double oldQty_ = 0;
};
