#pragma once
// The common part of the two proforma windows (the invoice's frmPerformaInv and the purchase's
// frmPerformaPurchase): the recall of the number in the box into the header boxes and the list,
// the list and its totals, the party boxes with their pick list, Delete and the reset after a
// save. Each window fills a Face with its controls and its member of proformadocs; what differs
// (the party's account type, the list's columns, the salesman and remark boxes the invoice alone
// has) is the member's data or a box left out.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "documents/proforma.h"
#include "documents/window/returnkit.h"
#include "platform/forms.h"
#include "platform/widgets.h"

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

namespace proformawindow {

struct Face {
    const proformadocs::Member* member = nullptr;
    QLineEdit* number = nullptr;          // txtbillno
    platform::MaskedBox* date = nullptr;  // aVdate
    QComboBox* acNo = nullptr;            // txtAcNo
    QLineEdit *acName = nullptr, *add = nullptr;
    QComboBox* sman = nullptr;   // the invoice's salesman (none on the purchase)
    QLineEdit* remark = nullptr;  // the invoice's remark (none on the purchase)
    platform::MaskedBox *sAmt = nullptr, *discRate = nullptr, *discAmt = nullptr, *taxAmt = nullptr, *bAmt = nullptr,
                        *recAmt = nullptr;
    QPushButton* newButton = nullptr;
    QString newCaption = QStringLiteral("&NEW");  // New's caption while no document is open
    platform::ListView* lines = nullptr;
    platform::PickList* parties = nullptr;  // ListofCustomer
    int listLimit = 200;                    // rows a pick list holds for one typed text
    // The line panel and the header panel (New opens both, a save closes the line panel), the
    // buttons New opens besides, and the print button.
    QWidget *linePanel = nullptr, *headerPanel = nullptr;
    std::vector<QWidget*> openedByNew;
    QWidget* printButton = nullptr;
    // The item boxes and their pick list.
    QLineEdit *itemCode = nullptr, *itemName = nullptr;
    QWidget* qty = nullptr;
    platform::PickList* items = nullptr;  // ListofItem
};

// The document on the window: the slot its list shows, the stored header of a recalled one, the
// lines read last (the list's rows, in order) and the inclusive tax of the last totals.
struct Shown {
    std::optional<parking::Slot> slot;
    std::optional<proformadocs::Header> header;
    std::vector<proformadocs::ListedLine> lines;
    double inclusiveTax = 0;
};

// ReadPerforma: the number in the box recalled (a stored one copied into the recall slot, its
// header into the boxes and New captioned "&Save"), then the list and the totals.
void readPerforma(const Face& f, Shown& s, const QString& counter);
// The slot's lines into the list in the member's columns, then the totals.
void showLines(const Face& f, Shown& s);
// CalcTotals: the totals boxes from the lines read last and the bill discount.
void calcTotals(const Face& f, Shown& s);
// The line key of a row of the list (0 when there is none).
qint64 lineKey(const Shown& s, int row);

// AccountHelp: the party list refilled with the member's parties beginning with the typed name
// while the list shows (else its first rows).
void accountHelp(const Face& f);
// The party boxes: the type-ahead, Enter/Esc/Down/F4/F10 in the name, the look-ups on leaving the
// name and the code, the pick list's Enter and double click. Enter with a name goes to `next`.
void bindParty(const Face& f, QWidget* next);

// ItemHelp: the item list refilled with the names beginning with the typed name while the list
// shows (else its first rows).
void itemHelp(const Face& f);
// The item name box: the type-ahead of its list, and Enter (the list's entry, then the
// quantity), F4, Esc, Down and F10 (the product master).
void bindItemName(const Face& f);

// Billno: the member's next number (provisional) into the number box.
void billno(const Face& f);
// New: the next number, the panels and the buttons New opens, the focus to the party, New
// captioned "&Save".
void startNew(const Face& f);

// The save of the document shown (a stored one when `s` holds its recall): the member's
// refusals said, the renumbering and the notices of the commit told, then the reset after a save.
// The number saved, or empty when the save refused (the document stays on the screen).
QString saveShown(const Face& f, const Shown& s, QString& saveToken, const QString& counter);
// Whether the list shows the working copy of a stored document.
bool recalled(const Face& f, const Shown& s);

// Refresh: New captioned as no document is open, both panels closed, then the kit's clearing.
void refresh(const Face& f, const returnkit::Face& kit, int allowModify);

// Remove: the question, then the chosen line out of the slot and the list read again;
// `removed` learns which line went (its pending change has nothing left to change).
void removeChosen(const Face& f, Shown& s, const std::function<void(const proformadocs::ListedLine&)>& removed);

// The close guard: "Please Save Data !!" while the list shows lines of the number in the box.
bool keepOpen(const Face& f);

// Delete: the question, then on Yes the stored document, its lines and their stock, or this
// counter's new lines of a number never saved; on either answer `refresh` runs.
void deleteShown(const Face& f, const QString& counter, const std::function<void()>& refresh);

// The reset after a save: New captioned "&NEW", the number, party and totals boxes emptied and
// the list cleared; the date, address and received amount keep their text.
void clearAfterSave(const Face& f);

// ---- The window ---------------------------------------------------------------------------------

// A proforma window: the controls both proforma windows show, made in their entry order, the state
// they keep, and what they do alike over them (the party and item pick lists, the number box, the
// totals, Edit, Delete, the scheme, the close guard). Each window adds its own boxes between the
// steps that make these (the invoice's salesman, remark and batch box; the purchase's sale rate,
// product detail and import frames) and gives its member, columns and captions as a Row.
class Window : public platform::Form {
public:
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
    platform::MaskedBox *txtQty, *txtFree, *txtRate, *txtDisc, *txtTotal;
    QPushButton* cmdAdd;
    platform::ListView *lv1, *lVBatch;
    platform::PickList *ListofCustomer, *ListofItem;
    // Totals.
    platform::MaskedBox *txtSAmt, *txtDiscRate, *txtDiscAmt, *txtTaxAmt, *txtBamt, *txtRecAmt;
    QLabel* Label16;  // "Discount @"
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdModify, *cmdremove, *cmdRefresh, *cmdLogOff, *cmdSavePrint;
    QFrame *NewSape, *EditSape, *DeleteSape, *exitSape, *RefreshSape;
    platform::StatusBar* St1;

    // Form state.
    QString mLineMode = QStringLiteral("NEW");
    int mFocusQty = 0, mChangeSaleRate = 0, mAllowModify = 0;
    QString mLineTax, mSchemeText, mPrintBillNo;
    double mInclusiveTax = 0;

    // ---- What each window does for itself, called by the routines below ----
    virtual void cmdNew_Click() = 0;
    virtual void cmdAdd_Click() = 0;
    virtual void cmdRefresh_Click() = 0;
    virtual void cmdModify_Click() = 0;
    virtual void cmdremove_Click() = 0;
    virtual void cmdSavePrint_Click() = 0;
    virtual void lv1_DblClick() = 0;
    virtual void ReadPerforma() = 0;
    virtual void ClearLine() = 0;

    // ---- What both windows do alike ----
    void cmdEdit_Click();
    void cmdDelete_Click();
    void CalcTotals();
    // The entry item's scheme: its free quantity and discount, and the quantity's hint (the
    // current item's scheme, or none).
    void Scheme();
    // The item's batches in stock into the batch list.
    void BatchHelp();

    // Which slot the list shows, none while no number stands in the box.
    std::optional<parking::Slot> shownSlot() const { return shown_.slot; }

    // What a window gives the common part.
    struct Row {
        const proformadocs::Member& (*member)();
        returnkit::Screen screen;
        const char* newCaption;   // New's caption while no document is open
        bool codeBeforeName;      // the party's code box is made (and so tabbed to) before its name
        bool loadLocksNumberBox;  // AllowModify 1 at load locks the number box with Edit and Delete
        int totalsTop;            // the totals block's top in Frame2 (twips)
    };

protected:
    Window(const char* name, const Row& row);

    // ---- Set-up, in the windows' entry order ----
    // Frame2, Frame1 and the header panel: number, date, the party's name and code, address.
    void makeHeader();
    // The line panel: code and name, then `afterName`'s boxes, quantity, free and rate, then
    // `afterRate`'s, discount, total and Add.
    void makeLinePanel(const std::function<void()>& afterName, const std::function<void()>& afterRate);
    // The line list, the batch list and the two pick lists (hidden), the totals boxes.
    void makeListsAndTotals();
    // The toolbar's buttons in the window's order with their captions, then their shapes and the
    // status bar.
    void makeToolbar(std::initializer_list<std::pair<QPushButton**, const char*>> buttons);
    // The geometry both windows give alike: Frame2, the totals block, the status bar.
    std::vector<platform::Place> sharedPlaces() const;
    // Once placed: the pick lists under their boxes, the faces the shared routines work on
    // (`takeBack` the list's cells that go back into the entry row).
    void finishLayout(std::vector<returnkit::TakeBackField> takeBack);

    // ---- Binding ----
    // The toolbar's clicks, Exit, the number box, the list's double click, the party boxes
    // (Enter with a name to `afterParty`), the header's Enter chain (the address on to
    // `afterAddress`, the window's own boxes between them bound by the window), the bill
    // discount and its caption, the code box's keys and the item name box.
    void bindCommon(QWidget* afterAddress);
    // The hints both windows give; `address` is the address box's.
    void bindCommonHints(const QString& address);

    // ---- Load and activation ----
    // What both loads do: the connection, today's date, the size, the colours, the line panel
    // closed, the parameters (`readParameters`), the recall lock, the pick lists, a new line, the
    // rate box by ChangeSaleRate and the list's columns.
    void loadCommon(const std::function<void()>& readParameters);
    void changeEvent(QEvent* e) override;
    void Form_Resize() override;
    bool Form_QueryUnload() override;
    // Accounts and items made meanwhile (through F10) come into the pick lists.
    void Form_Activate();
    void AccountHelp();
    void ItemHelp();
    void LoadColours();

    const Row& row_;
    Shown shown_;             // the document on the window
    Face page_;               // the controls the proforma windows' routines work on
    returnkit::Face face_;    // the controls the document screens' shared routines work on
    QString saveToken_;       // kept through the retries of one save
};

}  // namespace proformawindow
