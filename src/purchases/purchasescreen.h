#pragma once
// What the purchase entry screen and the purchase-order entry screen have alike, written once: a
// PurchaseScreen holds the controls both show (named as the system names them: txtICode, lv1,
// MSGRID...) and the routines over them, the header, the entry row with its detail and size
// frames, the look-ups on leaving a box, the Add's checks and the size grid; what the screens do
// differently is an argument (the line kind, the mark-up, the size grid's purchase-rate message)
// or a routine each screen writes for itself. Domain reads (parameters, the line list's rows)
// are plain functions.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/purchasetotals.h"
#include "platform/behaviours.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "purchases/entry.h"
#include "purchases/sizegrid.h"

class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
class GridCellEditor;
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform

namespace purchases {

namespace screen {

// ---- Parameters ----------------------------------------------------------------------------------

// The purchase screens' keys of the parameter row (PMETER on the master connection), read one by
// one: a key that cannot be read keeps its default. `found` is false without a row.
struct PurchaseParameters {
    bool found = false;
    double barcode = 0, changePurRate = 0, sRate = 0;
    std::optional<double> negative;  // only when it is set
    int allowModify = 0;
    QString barCodeFormat, printerPort, barLebal, rptBarcode, purBillFormat, rptPur, capColour, capSSize, barGen;
};
PurchaseParameters readPurchaseParameters(platform::Connection& master);

// ---- The line list -------------------------------------------------------------------------------

// lv1's 21 headings and widths, and one entry per line of `slot` of that kind, highest line number
// first; "Total Qty: " and the sum of quantity and free into `totalQty`.
void fillLineList(platform::Connection& c, platform::ListView* lv1, QLabel* totalQty, const parking::Slot& slot,
                  const QString& kind, bool hasNumber, const QString& capSSize, const QString& capColour);

// The batch list (the "Style" label): the item's batches in stock, 13 columns.
void fillBatchList(platform::Connection& c, platform::ListView* lVBatch, const QString& iCode);

// The sizes of the size grid, one row each in SRNO order, under its 6 headings.
void buildSizeGrid(platform::Connection& c, platform::FlexGrid* grid);
std::vector<SizeRow> sizeRows(const platform::FlexGrid* g);

// The boxes a batch's details go into when a batch box is left (the purchase screens' detail
// frame, the proforma purchase's); its brand and fit only where they are given.
struct DetailBoxes {
    QLineEdit *size = nullptr, *colour = nullptr;
    platform::MaskedBox *mrp = nullptr, *mfg = nullptr, *exp = nullptr;
    QComboBox* brand = nullptr;
    QLineEdit* fit = nullptr;
};
// The size, colour, MRP and dates (and brand and fit) of the item's batch of that number into the
// boxes; nothing changes when the item has no such batch.
void showBatchDetails(platform::Connection& c, const QString& icode, const QString& bhno, const DetailBoxes& boxes);

// The item name box of a purchase-side window and its pick list: names beginning with the typed
// text, Enter on an empty box lists every name, Enter on a name moves to `next`, Esc hides the
// list and then runs `esc`, F10 opens the product master.
void bindItemNameBox(QLineEdit* name, platform::PickList* list, QWidget* next, const platform::EscAction& esc);

}  // namespace screen

class PurchaseScreen : public platform::Form {
public:
    // ---- Areas ----
    QFrame *Frame6, *PT1;
    QGroupBox *Frame1, *Frame5, *Frame3, *Frame2;
    // ---- Header ----
    QLineEdit *txtS, *txtSrNo, *txtAcNo, *txtAcName, *txtbillno;
    platform::MaskedBox *aVdate, *aVPdate, *txtDiscRate;
    QRadioButton *OptionCash, *OptionCredit;
    // ---- Line entry ----
    QLineEdit *txtBarcode, *txtICode, *txtIName;
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal, *txtSRate;
    QPushButton* cmdAdd;
    // "Product Detail" (Frame5).
    QLineEdit *txtBatchStyle, *txtBHNo, *txtSize, *txtColour, *txtFit;
    platform::MaskedBox *txtMRP, *txtNRate, *txtMfgDate, *txtExPdate, *txtLotDisc;
    QComboBox *txtTax, *txtBrand;
    QLabel *txtMargin, *Margin, *Label25;
    // ---- Lines and totals ----
    platform::ListView* lv1;
    platform::MaskedBox *txtSAmt, *txtTaxAmt, *txtDiscAmt, *txtOther, *txtBamt, *txtINCDiscount, *txtDRCr;
    QLabel* txtTQty;
    QComboBox* txtDRcrNoteNo;
    QPushButton *cmdModify, *cmdremove;
    // ---- Size grid ("Size Details", Frame7) ----
    QGroupBox* Frame7;
    QLineEdit *txttempbhno, *txttempColour, *txttempFit;
    platform::MaskedBox *txttempmfgcode, *txttempexpcode, *txttempmrp, *txttempqty, *txttempPrate, *txtTempSRate,
        *txtDisc1;
    QComboBox* txtTempBrand;
    platform::FlexGrid* MSGRID;
    QLineEdit* Text1;  // the grid's cell editor
    QCheckBox *ChkbyRow, *Check2;
    QLineEdit *txtTotalQty, *txttotalAmount, *txtAvgRate;
    QPushButton* Command1;
    QLabel* Label50;
    platform::GridCellEditor* sizeEditor;
    // ---- Options, lists, buttons ----
    QCheckBox* Check1;  // "Set Multiple Size"
    platform::PickList *ListofSupp, *ListofItem;
    platform::ListView* lVBatch;
    QPushButton *cmdNew, *cmdSavePrint, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdLogOff;
    platform::StatusBar* St1;

    // ---- State both screens keep ----
    QString mLineMode = QStringLiteral("NEW");
    int mLineSrNo = 0;
    // The line being entered: the item of the line taken back (it keeps its quantity and rate),
    // its lot (from a scanned batch) and its inclusive tax.
    QString mEditItemName, mLotNo;
    double mInclusiveSTax = 0;
    int mAllowModify = 0;
    double mChangePurRate = 0;
    QString mCapColour, mCapSSize, mBarGen;

    // ---- What each screen does for itself, called by the routines below ----
    virtual void txtICode_LostFocus() = 0;
    virtual void txtIName_LostFocus() = 0;
    virtual void txtBarcode_Lookup() = 0;
    virtual void CalcLineMargin() = 0;
    virtual void CalcTotals() = 0;
    virtual void BatchHelp() = 0;
    // The working slot of the document on the screen.
    virtual Slot slot() const = 0;

    // ---- Pick lists ----
    void TaxHelp();
    void SupplierHelp();
    void CompanyHelp();

    // ---- The entry row ----
    // The entry row as the domain routines take it.
    LineEntry lineEntry() const;
    // The line's total, net rate, the sale rate marked up by `markup` and the two margin captions.
    void showLineMargin(double markup);
    // The totals boxes from the slot's lines (none while the number box is empty).
    void showTotals(const documents::PurchaseTotalsOptions& o);
    // lv1_DblClick: the selected line's cells back into the entry row ("Set Multiple Size"
    // unticked); its line number, or nothing over an empty list. The caller marks it taken back.
    std::optional<qint64> takeBack();
    // The chosen batch of the batch list into the entry row's batch fields (MRP, net and sale
    // rate, size, colour, dates); the caller puts the batch number and rate where it keeps them.
    void batchIntoRow(int r);

    // ---- Look-ups on leaving a box ----
    // The supplier's number from the name typed (kept when no account has that name).
    void txtAcName_LostFocus();
    // The item by its code: name, purchase tax, sale rate (into the MRP too) and barcode, then the
    // quantity; a code not in PRODUCT sends the focus to the name. The item's sale tax code.
    std::optional<QString> codeLeft();
    // The item by its name (EnterItemByName's purchase member): code, sale rate and a missing MRP;
    // unless it is the name of the line taken back, brand, barcode, tax and the purchase rate (the
    // item's last purchase on `counter`'s lines, else its PRATE); the size grid's rate follows the
    // line's. The item's sale tax code when the name was found.
    std::optional<QString> nameLeft(const QString& counter);
    // A barcode of the item barcode table: name, code, brand (both boxes), tax, and the item's sale
    // rate into the rate and MRP boxes, then the quantity; elsewhere the focus goes to the code
    // box. The item's sale tax code when it was found.
    std::optional<QString> itemBarcodeLeft();
    // The batch the row names (item and batch number): its size, colour, MRP and dates; from the
    // style box its brand and fit too.
    void txtBHNo_LostFocus(bool fromStyle);

    // ---- Set-up ----
    // The boxes of "Product Detail" (Frame5, made by the screen where its stacking and tab order
    // want it), the frame at `left`, `top` of Frame6; the screen keeps the size and colour captions
    // where it names them, and gives the captions of the net rate and the manufacturing date.
    // Their geometry in twips, to apply once the frame's neighbours are placed.
    struct DetailCaptions {
        const char *netRate, *mfg;
    };
    std::vector<platform::Place> buildDetailFrame(QLabel*& sizeCaption, QLabel*& colourCaption,
                                                  const DetailCaptions& captions, int left, int top);
    // The boxes of "Size Details" (Frame7, made by the screen): the shared boxes in their entry
    // order, the grid with its cell editor Text1, "By Row", "Hide", the totals and its Add; the
    // frame hidden, at `left`, `top` of Frame6; the screen keeps the colour caption where it names
    // it. Their geometry in twips.
    std::vector<platform::Place> buildSizeFrame(QLabel*& colourCaption, int left, int top);
    // Binds what the two screens' header and entry row do alike: the Enter chain (from the bill
    // discount to `afterDiscRate`, the screen's own boxes between them bound by the screen), Esc
    // (`cancel`) in the header and the details, the quantity's Enter and F2, the barcode's Enter,
    // the supplier and item pick lists (F10 the account and product masters, F4 nothing), the
    // look-ups on leaving a box, the rate's total and margin, the MRP default and the hints (the
    // buttons' hints naming the screen's `document`, "Invoice" or "Order").
    void bindEntryRow(const platform::EscAction& cancel, QWidget* afterDiscRate, const QString& document);
    // The clicks and the key the screen's event filter hands here (true: the event is used up):
    // the "Style" label (the batch list), "Add New Size" (the size master), and Enter in the
    // quantity with "Set Multiple Size" ticked, which opens the size frame and ends there: the
    // frame's style box switches the form's key handling on, which must not see this Enter again
    // on its way up.
    bool entryEvent(QObject* watched, QEvent* event);
    // The "Style" label shows the item's batches, or hides them again.
    void Label25_Click();

    // ---- The Add ----
    // The Add's checks in their order, each refusal said with the focus where it sends it (an
    // empty number: "Invalid Bill No. !!" and `refresh`); a rate of 0 only warned; the MRP
    // question over a stored batch of the line's key. Then the line's inclusive tax into
    // mInclusiveSTax, the blank size and colour "NILL", an empty discount "0" and the margin. The
    // item's name and sale rate, or nothing when the Add stops.
    struct CheckedItem {
        QString iname;
        QVariant srate;
    };
    std::optional<CheckedItem> checkLine(const std::function<void()>& refresh, QWidget* partyFocus);

    // ---- The size grid ----
    void SizeGridTotals();
    // A shared box's text into its column of every size row.
    void copySetValue(int column, const QWidget* box);
    // The size grid's cell editor (upper-case, columns 2 to 5, "By Row" down or across with the
    // wrap, totals on each stored cell), the shared boxes filling their columns as they change
    // (and, with `refillOnLeave`, again as they are left), and the key preview the frame's boxes
    // switch.
    platform::GridCellEditor* bindSizeGrid(bool refillOnLeave);
    // What the accept of the size grid does when one size's line Add stops on a check.
    enum class RefusedSize {
        Stop,  // the accept ends; the sizes already added leave the grid, the line quantity shows the rest
        Skip,  // that size is not stored, the next one is tried
    };
    // Command1_Click: every row checked first (nothing stored on a refusal), then one line per size
    // with a quantity through `addLine` (true when it wrote the line), the frame's shared boxes and
    // the row's cells in the entry row; at the end the frame hidden and the grid built again.
    void acceptSizeGrid(const std::function<bool()>& addLine, const QString& invalidPurRate, RefusedSize refused);

protected:
    explicit PurchaseScreen(const char* name);
};

}  // namespace purchases
