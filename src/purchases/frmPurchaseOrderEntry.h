#pragma once
// Purchase Order Entry: the goods ordered from a supplier, line by line, a purchase screen
// (purchasescreen.h) aimed at the order tables. The lines wait in this counter's slot
// (the new order's, or the working copy of a recalled one); the save draws the number and moves
// them into RSLD in one transaction with the PORD row. An order moves no stock and posts nothing.
#include <QString>
#include <optional>

#include "documents/window/frame.h"
#include "purchases/entry.h"
#include "purchases/purchasescreen.h"

class frmPurchaseOrderEntry : public purchases::PurchaseScreen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPurchaseOrderEntry";
    frmPurchaseOrderEntry();

    // ---- What only the order has ----
    QGroupBox* FrameOrderLevel;
    QPushButton* Command2;  // "&Check Order Level"
    QLabel* txtCqty;        // the item's current stock
    QLabel *txtSSizeCap1, *txtColourCap2, *txtColourcap1;

    // ---- Form state ----
    double mParamSRate = 0;
    QString mReportFile;
    QString mSavedNo;  // the order the last save of this screen stored
    // What a Print press prints: the order its save stored, or, when the screen held no order
    // (the press took a new number), the one the last save stored; none after a refused save.
    QString printable_;

    // ---- Procedures ----
    void ReadParameters();
    void ClearOrder();
    void Billno();
    void ReadOrder();
    void LoadLines();
    void CalcTotals() override;
    void CalcLineMargin() override;
    void BatchHelp() override;
    void Command1_Click();
    void Command2_Click();
    void Check1_Click();
    void Check2_Click();

    void cmdAdd_Click();
    void cmdNew_Click();
    void cmdSavePrint_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdremove_Click();
    void lv1_DblClick();
    void lv1_Delete();
    void lVBatch_DblClick();
    void txtAcNo_LostFocus();
    void txtICode_LostFocus() override;
    void txtIName_LostFocus() override;
    void txtBarcode_Lookup() override;
    void txtDRcrNoteNo_LostFocus();

    // The working slot of the order on the screen.
    purchases::Slot slot() const override;
    // The stored order the screen holds (empty for a new one).
    const purchases::BillRef& recalled() const { return recalled_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;
    bool Form_KeyDown(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askCancel();
    bool addLine();  // the frame's Add; true when the line was written into the order
    bool writeLine(qint64 takenBack);  // the entry row into the slot (the frame's Add)
    docwindow::SaveReply saveOrderOnScreen();
    docwindow::DeleteReply deleteOrderOnScreen();
    void clearAfterSave();
    void refreshWindow();
    void bindFrame();
    void clearEntryRow();
    void endLineEdit();
    void applyAllowModify();
    void enableEntry(bool on);
    void printSavedOrder();
    purchases::BillRef recalled_;
    // The order's line in hand, its save token (kept through the retries of one save), its buttons.
    docwindow::Frame frame_;
};
