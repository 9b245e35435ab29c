#pragma once
// The transfer entry window, the common part of its twins frmStockInwordfromBranch (stock
// received) and frmstockoutwordtoBranch (stock sent): the other store's code, a barcode scanned
// or typed per line, the lines of this counter's entry with their totals, the quantity steps,
// Delete, Save and Print. The twin's row (branch/transfers.h) gives what differs.
#include <QString>

#include "branch/transfers.h"
#include "documents/window/frame.h"
#include "platform/forms.h"
#include "stock/pickpair.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ListView;
class MaskedBox;
class PickList;
}  // namespace platform

namespace branch {

class TransferWindow : public platform::Form {
    Q_OBJECT
public:
    explicit TransferWindow(const TransferTwin& twin);
    const TransferTwin& twin() const { return twin_; }

    QLabel* lblFrom;
    QLineEdit *txtSrNo, *txtFrom, *txtBarcode, *txtICode, *txtIName, *txtBHNo, *txtStyle, *txtFit;
    platform::MaskedBox *txtVdate, *txtQty, *txtRate, *txtTotal, *txtMRP, *txtMfgDate, *txtExPdate, *txtTotalQty,
        *txtTotalAmount;
    QComboBox *txtSize, *txtColour, *txtBrand, *txtUnit, *txtTax;
    platform::PickList *ListofFrom, *ListofTo;
    platform::ListView *lVBatch, *ListofItem, *lv1;
    QFrame *Frame2, *Picture1;
    QPushButton *cmdAdd, *cmdDelete, *Command1, *Command2, *cmdSave, *cmdCancel, *cmdPrint;

    // The captured batch's values the Add reads (reset with the item row).
    double mBatchNRate = 0, mBatchSRate = 0;
    QString mBatchPCode;
    // The weighing-scale label's parameters, read when the window opens.
    documents::ScaleSettings mScale;
    // The stored entry the window shows (its working copy in this counter's recalled slot) and
    // the store its lines name; empty while a new entry is entered.
    QString mRecalled, mRecalledStore;
    QString mProvisional;  // the number shown for a new entry
    QString mSavedNo;      // the entry the last save of this window stored

    void EntryNo();
    void LoadEntryLines();
    void ClearItemFields();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void Command1_Click();
    void Command2_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void txtBarcode_LostFocus();
    void GodownHelp();
    void UnitHelp();
    void Stax();
    void INAME_LIST();
    void CalcLineAmount();
    void ReadScaleParameters();

    // Where the entry's lines wait: the new entry's slot, or the recalled entry's working copy.
    parking::Slot slot() const;

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* event) override;
    void Form_Resize() override;

private:
    void txtSrNo_Change();
    // The store list's pick: a typed store code stays; else the selected entry, when there is one.
    void pickStore();
    void fillItemRow(const Captured& c);
    ItemRow itemRow() const;
    // The save: what it stored (the number, or none when nothing was stored).
    docwindow::SaveReply save();
    void cleared();  // after a save: the next entry's number, the store and the date kept
    void bindFrame();
    void stepQuantity(QtyStep step);
    const TransferTwin& twin_;
    // What a Print press prints: the entry its save stored, or, when the screen held nothing to
    // save, the one the last save stored; none after a refused save.
    QString printable_;
    stock::PickPair picks_;
    docwindow::Frame frame_;  // the entry's lines, its save token, Delete, Save and Print
};

}  // namespace branch
