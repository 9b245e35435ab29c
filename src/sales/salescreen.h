#pragma once
// What the sale windows do alike, written once. The two sale screens (frmSale1, frmSale2) are a
// SaleScreen: the controls and the state they share, and the routines over them, with what the
// screens do differently as a row of data (SaleScreenRow) and as the routines each screen writes
// for itself. The sale return and the proforma invoice take the few routines they share with the
// sale screens as plain routines over the controls they hand in.
#include <QEvent>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "documents/lines.h"
#include "documents/lookups.h"
#include "documents/totals.h"
#include "documents/window/colours.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "platform/rows.h"
#include "sales/slotkey.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
namespace platform {
class FlexGrid;
class ListView;
class MaskedBox;
class PickList;
class StatusBar;
}  // namespace platform
namespace printing {
struct BillPrintMember;
}

namespace sales {

struct Account;
struct Customer;
struct SaleSettings;

namespace common {

// ---- Small helpers of every sale window ----------------------------------------------------------

using platform::versionCompany;

using platform::cap;
QFrame* shape(QWidget* parent);

// Runs `fn` (through the guard) for each event of `type` that reaches `target`; the event goes on.
class EventTap : public QObject {
public:
    EventTap(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> fn);
    bool eventFilter(QObject*, QEvent* e) override;
private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> fn_;
};
// A click (mouse release) on a label or a box.
using platform::onClickOf;
// Keys the box handles itself although the window has a shortcut on them (F2 in a name box
// shows its pick list rather than printing the bill).
void keepKeys(QWidget* w, std::initializer_list<int> keys);
// A key that types a character (the keys a key-press handler sees), as typed; empty for others.
void onKeyPress(QWidget* w, std::function<void(const QString& typed)> fn);

// Controls made in a row on one parent, in the order given (the order is the tab order).
template <class W>
void make(QWidget* parent, std::initializer_list<W**> controls) {
    for (W** w : controls) *w = new W(parent);
}
// Controls with a caption.
template <class W>
void make(QWidget* parent, std::initializer_list<std::pair<W**, const char*>> controls) {
    for (const auto& [w, caption] : controls) *w = new W(QString::fromUtf8(caption), parent);
}
void makeShapes(QWidget* parent, std::initializer_list<QFrame**> shapes);

// A column into its box only when it is not null.
void putGuarded(QWidget* box, const platform::Row& h, const char* column);

void fillSalesmen(QComboBox* box);

// ---- Routines the sale screens share with the return and the proforma invoice ------------------

// How a window of the kit opens: its caption, and whether the form sees keys before its boxes.
struct ScreenStart {
    const char* caption;
    bool keyPreview;
};
inline constexpr ScreenStart kSaleScreenStart{"Sale Billing Entry ", true};
inline constexpr ScreenStart kSaleReturnScreenStart{"Sale Return Entry ", false};
// The window itself: caption, size in twips, keys seen first by the form, and the bill frame.
void startScreen(platform::Form& f, QFrame*& frame, const ScreenStart& s);

// Edit, Delete and the number box follow AllowModify; the rate box ChangeSaleRate.
void applyModifyRights(std::initializer_list<QWidget*> recall, int allowModify, QWidget* rate, int changeSaleRate);

// Save for Save & Print: runs the save (`save`, which writes the number it stored into
// `printNo`) and answers that number, empty when it refused (the document stays on the screen).
QString saveForPrint(QString& printNo, const std::function<void()>& save);

// Said when the bill format names no print of this screen (an empty or unknown key): the press
// does not pass over it in silence.
QString nothingPrintedMessage(const QString& billNo, const QString& format);

// Prints the saved bill `billNo` for a print member (PMETER SaleBillFormat `format`, RPTSale
// `reportName`): a blank report name says printing::invalidReportNameMessage() (critical, "QEL
// Vantrel"), a drawn bill that failed its message, a format that prints nothing
// nothingPrintedMessage() (exclamation, the application's title); any error "Error :" and its
// text. The bill stays saved whatever happens here.
void printSavedBill(const QString& billNo, const printing::BillPrintMember& member, const QString& format,
                    const QString& reportName, int reportCopies = 1, bool stored = false,
                    const QString& quote = QStringLiteral("\""));

// The close check: "Please Save Data !!" (or `otherMessage`) while the document being built has
// lines (or vouchers); a failed check keeps the form open. True keeps the form.
bool keepOpen(QLineEdit* number, QWidget* saveButton, const std::function<int()>& pending, const QString& otherMessage);

// The item capture of an entry row as the shared routines work on it.
struct ItemEntry {
    QLineEdit *code = nullptr, *name = nullptr;  // txtICode, txtIName
    QWidget* list = nullptr;                      // ListofItem, the item pick list
    QFrame* remarkFrame = nullptr;                // Extra_pt
    QLineEdit* remark = nullptr;                  // txtExtra
    platform::MaskedBox *qty = nullptr, *rate = nullptr, *total = nullptr;
    documents::ScaleSettings scale;               // the weighing-scale labels
    bool stockOnly = false;                       // a scale label takes the item's first batch with stock
    std::function<void()> fillList, pickFromList, add;  // FillItemList, ListofItem_Pick, cmdAdd_Click
    std::function<void(const QString&)> setTax;          // the item's tax code into the row
    std::function<void(const documents::BatchRow&)> takeBatch;  // the batch into the row
};
// Keys of the item name box.
void itemNameKeyDown(const ItemEntry& e, int keyCode);
// A scale label in the code box: the item, its first batch, the weight as the quantity, and the
// Add at once. False when the code is no scale label.
bool takeScaleLabel(const ItemEntry& e, const QString& text);

// The popup menu "Menu" of the sale screens and the sale order screen: its entries with their
// shortcuts, each an action of `form`; "Import From Order" only where asked for.
struct MenuEntries {
    QMenu* popup;
    QAction *billPrint, *screenPrint, *save5, *newAdd, *discount, *customerDetail, *save;
};
MenuEntries makeMenu(QWidget* form, QAction** importFromOrder = nullptr);

// The bill account's boxes: the number, the name and its pick list, as the sale screens and the
// sale order bind them. A click in the number box shows the number's name; leaving it takes the
// stored account; leaving the name box on an account's name gives the number (`found` then sees
// the account, before a blocked one is warned of). Enter on a typed name takes the list's entry
// (`takeFromList` acts only while the list is shown) and moves on; Enter on an empty name and F2
// show the list, Esc hides it, Down goes into it, F10 opens the account master.
struct AccountBoxes {
    QLineEdit *acNo = nullptr, *acName = nullptr;
    QWidget* list = nullptr;
    QWidget* escapeTo = nullptr;          // Esc in the number box
    std::function<QWidget*()> afterPick;  // where Enter on a typed name goes (nullptr: stays)
    std::function<void()> takeFromList, nameChanged;
    std::function<void(const Account&)> found;
    std::function<void()> left;           // after either box was left
    bool warnBlocked = false;
    bool numberChangeShowsName = false;   // typing a number shows its name at once
    bool f4ShowsList = false;
};
void bindAccountBoxes(const AccountBoxes& b);
// The type-ahead of a shown list of names: the first entry beginning with the typed name (in any
// letter case) is selected, none when no entry does; a blank name changes nothing.
void positionOnName(platform::PickList* list, const QString& name);

// The "Rate by:" combo of an entry row (txtBillingRate): its choices listed, any text typed.
QComboBox* makeRateChoice(QWidget* parent);

// The batch list of an entry row (FillBatchList): captioned, then one entry per batch whose item
// code or lot number is the code box's text (narrowed by `filter` where the screen has a filter
// box; with `stockOnly` only batches in stock); the first batch's item goes into the code and name
// boxes. frmSale2 also shows each batch's brand and style, and captions the lot "LOTNO" where the
// others read "LOTON".
struct BatchListFace {
    bool brandColumns;
};
void fillBatchList(const BatchListFace& face, platform::ListView* list, QLineEdit* code, QLineEdit* name,
                   const QString& filter, bool stockOnly);
// The batch key of the entry chosen in a batch list, the first entry's when none is chosen; none
// for an empty list.
std::optional<QString> chosenBatch(const platform::ListView* list);

// How a row filled from a batch ends for the quantity: quantity 1, the quantity kept (a line taken
// back on the sale screens), or the quantity kept and waited for, nothing added (a line taken back
// on the sale order).
enum class BatchLineEnd { QuantityOne, KeepQuantity, WaitForQuantity };

// The batch handling of an entry row, as the sale screens and the sale order share it: the batch
// list shown when it holds more than one batch, the chosen batch into the batch box, the row
// filled from a batch, then the quantity waits or the line is added at once. What the windows do
// differently is data (the stock rule of a pick, how the row ends) or a hook (where the list
// stands, how the batch is priced, the quantity scheme).
struct BatchEntry {
    platform::ListView* list = nullptr;        // lVBatch
    std::function<void()> showList, hideList;  // the list itself, or the frame it stands in
    QLineEdit *code = nullptr, *name = nullptr;
    std::function<QString()> batch;            // txtBHNo: a combo on the sale screens, a box on the order
    std::function<void(const QString&)> setBatch;
    platform::MaskedBox *qty = nullptr, *rate = nullptr, *total = nullptr, *pnRate = nullptr;
    // Where the row keeps the batch's details.
    QString *lotNo = nullptr, *sSize = nullptr, *colour = nullptr, *expiry = nullptr, *mfg = nullptr;
    std::function<void(double)> showMrp;  // the MRP box beside the row, where the window has one
    std::function<void()> price;          // the rate by the "Rate by:" choice
    std::function<void()> scheme;         // the item's quantity scheme, where the window has one
    std::function<void()> add;            // the Add of the entry row
    int focusQty = 0;                     // FocusQty: 1 leaves the quantity to the operator
    bool pickInStock = true;              // a picked batch is taken only while it holds stock
    BatchLineEnd end = BatchLineEnd::QuantityOne;
};
// The list shown and entered on its first batch, when it holds more than one batch.
void showBatches(const BatchEntry& e);
// The batch's net purchase rate, lot, size, colour and dates into the row.
void takeBatchDetails(const BatchEntry& e, const documents::BatchRow& b);
// A lot's batch into the row: its item's name and code, the batch key and the details.
void takeLotBatch(const BatchEntry& e, const documents::BatchRow& b);
// The end of a row filled from a batch of `iCode`: the item's rate where the batch priced none;
// then, as the row ends, quantity 1, the scheme and the total, and the quantity box or the Add at
// once.
void finishBatchLine(const BatchEntry& e, const QString& iCode);
// The entry chosen in the shown list into the batch box and the row filled from that batch
// (nothing more when the pick's stock rule finds it not), then the list hidden.
void pickBatch(const BatchEntry& e);

// The item of the entry row by the code box when it is left: a scale label, where the window
// reads them; an item code gives the item's name and tax code (an item code that is also a lot
// number is the item); else a lot number, whose batches (those in stock with `lotsInStock`) show
// in the batch list when there are several, or fill the row when there is one (`fromLot` gets
// them, and every batch of the lot, each read once).
struct CodeLookup {
    std::function<bool(const QString&)> scaleLabel;  // true when the text was a scale label
    std::function<void(const QString&)> setTax;
    bool itemRateIfNone = false;  // an item found gives its rate to an empty rate box
    bool lotsInStock = false;
    std::function<void()> fillBatches;
    std::function<void(const std::vector<documents::BatchRow>& lots, const std::vector<documents::BatchRow>& allOfLot)>
        fromLot;
};
void itemCodeLeft(const BatchEntry& e, const CodeLookup& l);

// The item by its exact name when the name box is left: its code and tax code; a name other than
// that of the line taken back starts at quantity 1 with the item's rate (the line taken back
// keeps its quantity and rate); then the batch list, shown when it holds more than one batch, and
// the batch's price. A name no item has hides the remark frame.
struct NameLookup {
    QWidget* remarkFrame = nullptr;  // Extra_pt
    QString takenBackName;
    std::function<void(const QString&)> setTax;
    std::function<void()> fillBatches;
    // A batch already in the row (a lot scanned with FocusQty 1, the quantity waiting) keeps the
    // list away.
    bool batchInRowStays = false;
};
void itemNameLeft(const BatchEntry& e, const NameLookup& l);

// What the screen colours of TblColour paint (documents/window/colours.h).
using docwindow::Colouring;
using docwindow::applyColours;

}  // namespace common

// How the sale screens differ where they do alike things: one row per screen.
struct SaleScreenRow {
    documents::SaleForm form;
    const char* newLineMode;    // the entry row's mode for a new line
    bool nextNumberResetsSlot;  // the slot box shows "1" again with the next number
    bool nRateFixed2;           // the net rate is shown with two decimals
    bool batchBrandColumns;     // the batch list shows the brand and the style
    bool deleteWithVouchers;    // the delete takes the bill's paper vouchers too
    bool warnBlockedAccount;    // a blocked account is warned of
    common::BatchLineEnd takenBackBatch;  // how a line taken back ends when a batch fills it
    bool counterCustomer() const { return form == documents::SaleForm::Sale1; }
};
inline constexpr SaleScreenRow kSale1Screen{documents::SaleForm::Sale1, "NEW", true, true, false, true, false,
                                            common::BatchLineEnd::KeepQuantity};
inline constexpr SaleScreenRow kSale2Screen{documents::SaleForm::Sale2, "New", false, false, true, false, true,
                                            common::BatchLineEnd::QuantityOne};

// A sale screen: the controls and the state both screens have, and what they do alike over them.
class SaleScreen : public platform::Form {
public:
    const SaleScreenRow& row() const { return row_; }

    // ---- The bill (Frame2) -----------------------------------------------------------------------
    QFrame* Frame2;
    QLineEdit *txtSr, *txtbillno, *txtCounter;
    QPushButton *cmdPerv, *cmdNExt;
    platform::MaskedBox* aVdate;
    QComboBox *txtSMan, *txtBillingRate;
    QLineEdit *txtAcNo, *txtAcName;
    // The entry row.
    QFrame* Pt2;
    QLineEdit *txtICode, *txtIName;
    QComboBox* txtBHNo;
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal, *txtNRate, *txtPNRate;
    QLabel* aExtra;
    QCheckBox* ChkReturn;
    QPushButton* cmdAdd;
    platform::ListView *ListofItem, *lVBatch;
    QFrame* Extra_pt;
    QLineEdit* txtExtra;
    // Totals and tender.
    QGroupBox *Frame1, *Frame3;
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscRs, *txtDiscAmt, *txtTaxAmt, *txtAddCharge, *txtReturnAmt, *txtRecAmt,
        *txtBamt, *txtCashAmt, *txtCardAmt, *txtCreditAmt, *txtVoucher;
    QLabel* lblDiscountAt;
    QComboBox* txtByCreditNoteno;
    QLabel *txtLoyaltyID, *CLimit, *TotalPurchase, *BALLIMIT;
    // The walk-in customer.
    QFrame* PT1;
    platform::ListView* LVCustomer;
    QLineEdit *txtCustomerName, *txtMobile, *txtAdd1, *txtAdd2, *txtadd3, *txtArea, *txtCity, *txtEmail, *txtCDisc,
        *txtOpPoint;
    platform::MaskedBox *txtFrom, *txtUpto;
    platform::FlexGrid* MSGridCustomerSale;
    QLabel* txtPoints;
    QPushButton* Command7;
    // The toolbar and the status bar.
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdLogOff, *cmdModify, *cmdremove, *cmdSavePrint;
    QFrame *NewSape, *EditSape, *DeleteSape, *RefreshSape, *exitSape;
    platform::StatusBar* St1;
    // Menu "Menu".
    QMenu* Popup;
    QAction *cmdBillPrint, *cmdScreenPrint, *cmdave, *cmdNewAdd, *cmdDiscount, *cmdCustomerDetail, *cmdSave;

    // ---- State both screens keep ----------------------------------------------------------------
    QString mLineMode;
    QString mBillMode = QStringLiteral("NEW");
    QString mSchemeText;
    int mNegative = 0, mExtra = 0, mNoofCopy = 0, mFocusQty = 0, mRoundf = 0, mChangeSaleRate = 0, mAllowModify = 0;
    QString mSPrefix, mSaleBillFormat, mPrintBillNo, mRptSale;
    // The bill's save token, kept through the attempts of one save (documents::TokenKept).
    QString mSaveToken;
    // A company without parameters yet takes the bill's amount as its cash ("Default Cash" on).
    double mICodeLenth = 0, mWeightLenth = 0, mDefaultCash = 1;
    double mCLimit = 0, mCreditBalance = 0;
    // The line in the entry row.
    QString mLotNo, mSSize, mColour, mExpiry, mMfg;
    double mIRate = 0, mITotal = 0, mIDisc = 0;

    // ---- What each screen does for itself, called by the routines below ----------------------------
    virtual void cmdAdd_Click() = 0;
    virtual void cmdModify_Click() = 0;
    virtual void cmdremove_Click() = 0;
    virtual void cmdEdit_Click() = 0;
    virtual void cmdDelete_Click() = 0;
    virtual void cmdRefresh_Click() = 0;
    virtual void cmdNew_Click() = 0;
    virtual void cmdSavePrint_Click() = 0;
    virtual void cmdBillPrint_Click() = 0;
    virtual void cmdScreenPrint_Click() = 0;
    virtual void txtSr_LostFocus() = 0;
    virtual void txtICode_LostFocus() = 0;
    virtual void txtIName_LostFocus() = 0;
    virtual void txtIName_KeyDown(int keyCode) = 0;
    virtual void FillItemList() = 0;
    virtual void ListofItem_Pick() = 0;
    virtual void txtFree_GotFocus() = 0;
    virtual void lVBatch_Pick() = 0;
    virtual void PriceFromBatch() = 0;
    virtual void ChkReturn_Click() = 0;
    virtual void Scheme() = 0;
    virtual void ClearEntryFields() = 0;
    virtual void Billno() = 0;
    virtual void CalcBillTotal() = 0;
    virtual void CalcReturnTotal() = 0;
    // The credit note box left or a note chosen from its list.
    virtual void txtByCreditNoteno_LostFocus() = 0;
    virtual documents::StockContext stockContext() const = 0;
    // The account pick list (a list view on frmSale1, a pick list on frmSale2).
    virtual QWidget* accountList() const = 0;
    // What only the counter screen has: the batch's MRP beside the entry row, the family members
    // of the walk-in customer.
    virtual void showBatchMrp(double mrp) { (void)mrp; }
    // Where the batch list stands: itself on frmSale1, in a frame with its filter box on frmSale2.
    virtual void showBatchList();
    virtual void hideBatchList();
    virtual void showFamily(const Customer& c) { (void)c; }
    virtual void readFamily(Customer& c) const { (void)c; }

    // ---- Set-up ----------------------------------------------------------------------------------
    // The header controls at the top of the bill.
    void makeBillHeader(QWidget* parent);
    // The entry row's boxes inside Pt2 (the tax box, which only frmSale1 shows, is the form's own).
    void makeEntryRow();
    // The totals frame's boxes.
    void makeTotalsBoxes();
    // The pop-up menu "Menu" with its shortcuts (they work while the menu is closed); frmSale1 has
    // "Import From Order" before "&Save".
    void makeMenu(QAction** importFromOrder);
    // The right button opens the menu; the mouse moving over the form gives every shape behind the
    // toolbar buttons a black border.
    void formMousePress(QMouseEvent* e);
    void formMouseMove();
    // The status bar, the remark frame of the entry row (Extra) and the hidden one-character label
    // the quote bills print.
    void makeFooter(QLabel*& quote);
    // The places both screens give alike (twips): the bill frame, the header row, the entry row's
    // boxes up to the total, the status bar, the remark frame and the quote label.
    std::vector<platform::Place> sharedPlaces(QLabel* quote);
    // Empties the entry row (the boxes given) and what it holds of the line; the row holds a new
    // line again.
    void clearEntryRow(std::initializer_list<QWidget*> boxes);

    // ---- Binding ---------------------------------------------------------------------------------
    // The toolbar, the slot buttons and the menu's print and save entries.
    void bindToolbar(std::function<void()> onSaveKey);
    // The focus hints; the texts are the same on both screens.
    void bindHints();
    // Where the entry row's keys differ between the screens.
    struct EntryRowFace {
        QWidget* codeEscapeTo;                  // Esc in the code box
        std::function<void()> showBatches;      // F6 in the quantity box
        std::function<void()> hideBatches;      // Esc in the batch list
        bool priceOnQtyLeave = false;           // leaving the quantity prices the batch again first
    };
    // The entry row, keyboard first: Enter moves on, Esc empties the row.
    void bindEntryRow(const EntryRowFace& face);

    // ---- Parameters, colours and lists -----------------------------------------------------------
    // The settings both screens keep alike (each screen then reads its own).
    void applySettings(const SaleSettings& s);
    // The screen colours of TblColour; `report` is painted on the line list where the screen has one.
    void applyColours(QWidget* report);
    // The provisional next number of the series into the number box. False when the number could
    // not be read.
    bool showNextBillNo();
    void seriesLeft();
    void applyModifyRights();

    // ---- The entry row ---------------------------------------------------------------------------
    // The entry row as the Add reads it; the tax code is the form's (frmSale1 shows it in a box).
    documents::EntryRow entryRowOf(const QString& taxCode) const;
    void showShortStock(double available);
    // The refusals of the Add with their messages and focus; true when the line may be added.
    bool acceptLine(const documents::PreparedLine& p, QWidget* taxBox);
    // The item pick list shown under the name box. An empty box lists every item, whatever name the
    // list was last filled for: a box emptied with the entry row is not refilled by its change
    // handling, which refills only while the operator types.
    void showItemList();
    // The item capture of the entry row, as the routines shared with the sale return take it.
    common::ItemEntry itemEntry(std::function<void(const QString&)> setTax);
    void itemNameKeyDown(int keyCode);
    // An item taken from the item pick list: code, name and the list's rate.
    void pickItem();
    // The batch handling of the entry row (common::BatchEntry): a line taken back ends as the
    // screen's row says, a new line with quantity 1.
    common::BatchEntry batchEntry();
    // A scale label in the code box (the item's first batch, with its MRP where the screen shows
    // it); `setTax` takes the item's tax code. False when the code is no scale label.
    bool takeScaleLabel(const QString& text, std::function<void(const QString&)> setTax);
    // The stock check when the free box takes the focus (while negative stock is not allowed);
    // true when the shortage was shown.
    bool freeBoxShortStock();
    // The batch list's rows.
    void fillBatchList(const QString& filter);
    // The batch list shown when it holds more than one batch; the chosen batch fills the row.
    void showBatches();
    void pickBatch();

    // ---- Recall, edit and delete -----------------------------------------------------------------
    // The header columns both screens show of a recalled bill.
    void showRecalledHeader(const platform::Row& h);
    // Edit: the document picker in the sale mode; its choice writes the series, then the number.
    void openPicker();
    void editBill();
    // Delete: the question (No changes nothing), then `discard` for a bill not saved yet or the
    // delete of the saved bill in one transaction; then a new bill.
    void deleteBill(bool saved, const std::function<void()>& discard);
    bool keepOpen(const std::function<int()>& pending, const QString& otherMessage);

    // ---- Print: save, then print only the bill that save stored ----------------------------------
    // Returns the number the save stored, empty when it refused (the bill stays on the screen).
    QString saveForPrint();
    void printStoredBill(const QString& billNo, const printing::BillPrintMember& member, bool stored, const QString& quote);

    // ---- The bill account ------------------------------------------------------------------------
    // The credit captions of the bill account in the bill's month, and the credit still open.
    void showCreditInfo();
    // Where the account boxes differ: how a row is taken from the pick list and what a change of
    // the name box does to the list.
    struct AccountFace {
        std::function<void()> takeFromList;  // acts only while the list is shown
        std::function<void()> nameChanged;
    };
    void bindAccountBoxes(const AccountFace& face);

    // ---- The walk-in customer --------------------------------------------------------------------
    // frmSale1's customer tab has the family members, a four-column search list searched by mobile
    // (one key behind) or e-mail, and "Point: " before the points; frmSale2's frame searches mobile,
    // e-mail and name at once and takes eight boxes from the list.
    // The customer's sale history in the grid of the customer frame.
    void showCustomerHistory();
    // The look-up on leaving the mobile box: the frame from the customer's row, the customer's
    // discount into the bill, the points balance and the history.
    void lookUpMobile();
    // The search list: frmSale2 by mobile, e-mail or name; frmSale1 by mobile or, `byEmail`, e-mail.
    void fillCustomerList(const QString& text, bool byEmail = false);
    // An entry of the search list into the frame (four boxes on frmSale1, eight on frmSale2).
    void takeCustomer();
    // "Update": the frame into CUSTOMER; frmSale1 says so.
    void updateCustomer();
    // Keys of a search box (the mobile box; on frmSale1 also the e-mail box): Enter takes the list's
    // entry (frmSale2: only while the list is shown) and moves on, or shows the list on an empty
    // box; Esc hides the list; Down goes into it.
    void searchBoxKeys(QLineEdit* box, QWidget* next);
    void bindCustomerList();

    // ---- Import from a sale order ----------------------------------------------------------------
    // Hands the bill to the pending-order list, which writes the chosen lines into `slot` and calls
    // `reload`. An account without a HEAD row opens no list.
    void importFromOrder(const SlotKey& slot, std::function<void()> reload);

    // ---- Credit notes ----------------------------------------------------------------------------
    // The credit note switched on (the account's open notes offered, none chosen) or off (no note
    // and no amount taken off); then the return total.
    void switchCreditNote(bool on);
    // The open balance of the note in the box, when it applies to the bill's account, is taken off;
    // then the bill total.
    void applyCreditNote();
    // The return amount box's text for the note in the box (its open balance on the bill's
    // account, or nothing), and the same taken off as applyCreditNote() takes it.
    QString creditNoteAmount() const;
    void applyCreditNote(const QString& amount);
    // A note typed and left, or chosen from the list, goes to the screen's own handling of it.
    void bindCreditNoteBox();

protected:
    SaleScreen(const char* name, const SaleScreenRow& row);

private:
    const SaleScreenRow& row_;
};

}  // namespace sales
