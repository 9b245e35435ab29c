#pragma once
// Touch Billing: a full-screen sale counter for touch monitors. Items are picked from a row of
// group buttons and a grid of item buttons, or scanned; each line is parked at once in one of this
// counter's five touch slots ("T1".."T5" of the work table, shown as "1".."5"), so up to five bills
// wait side by side; the bill is settled over cash and three cards and saved through the one sale
// save. The quantity and rate keypad (Frame5) is never shown: its boxes carry the line being
// entered.
//
// One declaration of the window's controls and state; geometry is one twips table in the source,
// and Form_Resize moves the controls it names as a function of the inner size.
#include <QFrame>
#include <QRect>
#include <QSize>
#include <QString>
#include <map>
#include <vector>

#include "core/parking.h"
#include "platform/forms.h"
#include "sales/touchscreen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform {
class FlexGrid;
class GridCellEditor;
class ListView;
class MaskedBox;
}  // namespace platform

// The up-down control beside a button grid: two arrow buttons that step a value within a range;
// each step scrolls the grid so that the column of that number is the leftmost in view.
class TouchUpDown : public QFrame {
    Q_OBJECT
public:
    explicit TouchUpDown(QWidget* parent);
    int value() const { return value_; }
    void setValue(int v);
    void setRange(int min, int max);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    QToolButton *up, *down;
signals:
    void stepped();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int value_ = 0, min_ = 0, max_ = 0;
};

class frmTuch : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmTuch";
    frmTuch();

    // The open bill's slot: this counter's touch slot that txtCounter shows.
    parking::Slot slot() const;

    // ---- The top boxes ---------------------------------------------------------------------------
    QLabel *Label24, *Label9, *Label10, *Label11, *Label36;
    platform::MaskedBox* txtVdate;
    QLineEdit *txtbillno, *txtSr, *txtCounter, *txtTime, *txtUserName, *txtBarcode;
    QCheckBox *CHKSCREEN, *CHKPRINTEROFF;

    // ---- The left column of buttons ------------------------------------------------------------
    QPushButton *Command14, *Command15, *Command16, *Command17, *Command18, *Command32, *Command31, *Command30;

    // ---- The bill frame ----------------------------------------------------------------------------
    QGroupBox* Frame1;
    platform::FlexGrid* MSGrid1;
    QLineEdit* Text1;  // the cell editor
    QPushButton* cmdDelete1;
    QLineEdit *txtQty1, *txtTotal1, *txtDiscRate, *txtDiscAmt, *txtTaxAmt, *txtAddCharge;
    QLabel* txtTOTALBILL;
    QPushButton *cmdTender, *cmdCancel;
    QLineEdit *txtNRate, *txtINCDiscount;

    // ---- Groups and items ------------------------------------------------------------------------
    platform::FlexGrid *MSG, *MSGITEM;
    TouchUpDown *UpDown1, *UpDown2;
    platform::ListView* LVBatch;

    // ---- The tender keypad -------------------------------------------------------------------------
    QFrame* Frame8;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9,
        *Command12, *Command10, *Command11;
    QPushButton *Command25, *Command26, *Command27;
    QLabel *Image1, *Label37;

    // ---- The quantity and rate keypad (never shown) ----------------------------------------------
    QFrame* Frame5;
    QFrame* Shape2;  // its outline
    QLabel* Label5;
    QPushButton *cmd0, *cmd1, *cmd2, *cmd3, *cmd4, *cmd5, *cmd6, *cmd7, *cmd8, *cmd9, *cmdBack, *cmdEnter;
    QLineEdit *txtQty, *txtRate;
    QLabel *txtICode, *txtIName, *txtPDID;

    // ---- Held bills -----------------------------------------------------------------------------------
    QGroupBox* Frame2;
    platform::FlexGrid* MSGRel;

    // ---- The tender panel ---------------------------------------------------------------------------
    QGroupBox* Ftender;
    QLineEdit *txtCash, *txtCard1, *txtCard2, *txtCard3, *txtCardTID1, *txtCardTID2, *txtCardTID3, *txtBalance,
        *txtRecAmt, *txtAcNo, *txtAcName;
    QCheckBox* Check1;
    QFrame* Frame10;
    QPushButton *cmdSave, *cmdSavePrint, *cmdClose;

    // ---- The customer panel -------------------------------------------------------------------------
    QFrame* Frame6;
    QFrame* Shape3;  // its outline
    QLineEdit *txtMobile, *txtEmail, *txtFName, *txtLName, *txtFlatNo, *txtRDNo, *txtArea, *txtCity, *txtMobile2,
        *txtLandMark, *txtFilter1;
    QLabel* TXTCID;
    platform::ListView* lv1;
    QComboBox* txtSMan;
    QPushButton *cmdUpdate, *Command22, *Command13;

    // ---- Form state -----------------------------------------------------------------------------------
    QString mFieldTag;  // the box the keypads type into
    int mNegative = 0;
    QString mSaleBillFormat, mRptSale;
    int mRoundf = 1;
    QString mWPrefix;
    int mWPrefixSize = 0, mItemLength = 0, mQtyLength = 0;
    double Qnty = 1;
    QString mStax, mBhno, mLotNo, mSSize, mColour, mExp, mMfg;
    double mNRate = 0;
    QString mPrintBillNo;
    double mRoundOff = 0;
    double mLineDiscTotal = 0;
    QString mSaveToken;  // kept through the attempts of one save

    // ---- Routines -------------------------------------------------------------------------------------
    void ReadParameters();
    void SalesmanHelp();
    // The provisional next number of the series; one that cannot be formed leaves the box.
    void Billno();
    void LoadGroups();
    void MSG_SelChange();
    void LoadGroupItems();
    // The item of the item button at (row, col): taken by the code the button carries.
    void PickItem(int row, int col);
    void cmdEnter_Click();
    void txtBarcode_Scan();
    // The bill grid from the open slot, then the totals.
    void LOADSLD();
    void showBill(const sales::touchscreen::Shown& s);
    void showTotals(const documents::BillTotals& t);
    void UpdateSLD();
    // Before anything reads or leaves the bill (Tender, Save, Hold, Release, a line entered): an
    // edit the grid's editor still holds is written to its line and the bill figured again; a
    // quantity typed but given up (Esc) shows its stored value again. False when the write failed.
    bool settleGridEdit();
    void CalcTotals();
    void deleteSelected();
    void deleteAll();
    void Command16_Click();
    void Command17_Click();
    void LoadHeldBills();
    // A touch on a row of the release list opens its slot.
    void MSGRel_Click(int row);
    void Command18_Click();
    void cmdTender_Click();
    // The tender keypad: a digit, "< Back" and "Enter" on the box of the tag.
    void tenderKey(const QString& digit);
    void tenderBack();
    void tenderEnter();
    void CalcBalance();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void Check1_Click();
    void CustomerHelp();
    void txtMobile_LostFocus();
    void cmdUpdate_Click();
    void Command22_Click();
    void takeCustomerRow();
    // The panel's height: 3800 twips, and the search list's height more while the list shows.
    void fitCustomerPanel();

    // The touch layout over an inner size in twips: the places of the controls Form_Resize moves,
    // from the places they hold (each step on its own; a step giving a negative size is skipped).
    struct Layout {
        std::map<QWidget*, QRect> places;  // twips
        int itemRowHeight = 0;              // MSGITEM's minimum row height, 0 when not set
    };
    Layout touchLayout(QSize inner) const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    void makeControls();
    void placeControls();
    void bindControls();
    // The item code each item button carries, by (row, column).
    std::map<std::pair<int, int>, QString> itemCodes_;
    // The stored quantity and rate of each line shown, by grid row.
    std::map<int, std::pair<double, double>> shownValues_;
    platform::GridCellEditor* editor_ = nullptr;
    bool scanning_ = false;
};
