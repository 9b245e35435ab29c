#pragma once
// What the two sale screens do alike, written once over either form: the controls and the state
// they share carry the same names on frmSale1 and frmSale2, so each routine here is a template
// over the form, and what differs between the screens is passed in as data (a Face, a flag, the
// control a key goes to). The forms' own routines call these.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTreeWidgetItem>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "masters/frmProduct.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "posting/ledger.h"
#include "printing/bills/dispatch.h"
#include "masters/frmAccount.h"
#include "sales/credit.h"
#include "sales/recall.h"
#include "sales/customers.h"
#include "documents/lines.h"
#include "documents/lookups.h"
#include "sales/orderimport.h"
#include "sales/screen.h"
#include "sales/settlement.h"
#include "sales/slots.h"

namespace sales::common {

// ---- Small helpers -----------------------------------------------------------------------------

using platform::versionCompany;

inline QLabel* cap(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }
inline QFrame* shape(QWidget* parent) { return platform::shape(parent); }

// Runs `fn` (through the guard) for each event of `type` that reaches `target`; the event goes on.
class EventTap : public QObject {
public:
    EventTap(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> fn)
        : QObject(target), type_(type), fn_(std::move(fn)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != type_) return false;
        bool eat = false;
        platform::guarded([&] { eat = fn_(e); });
        return eat;
    }
private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> fn_;
};
// A click (mouse release) on a label or a box.
inline void onClickOf(QWidget* w, std::function<void()> fn) {
    new EventTap(w, QEvent::MouseButtonRelease, [fn = std::move(fn)](QEvent*) {
        fn();
        return false;
    });
}
// Keys the box handles itself although the window has a shortcut on them (F2 in a name box
// shows its pick list rather than printing the bill).
inline void keepKeys(QWidget* w, std::initializer_list<int> keys) {
    std::vector<int> ks(keys);
    new EventTap(w, QEvent::ShortcutOverride, [ks](QEvent* e) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier && std::find(ks.begin(), ks.end(), k->key()) != ks.end()) e->accept();
        return false;
    });
}
// A key that types a character (the keys a key-press handler sees), as typed; empty for others.
inline void onKeyPress(QWidget* w, std::function<void(const QString& typed)> fn) {
    new EventTap(w, QEvent::KeyPress, [fn = std::move(fn)](QEvent* e) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (!t.isEmpty() && (k->modifiers() & Qt::ControlModifier) == 0) fn(t);
        return false;
    });
}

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
inline void makeShapes(QWidget* parent, std::initializer_list<QFrame**> shapes) {
    for (QFrame** s : shapes) *s = shape(parent);
}

// A column into its box only when it is not null.
inline void putGuarded(QWidget* box, const platform::Row& h, const char* column) {
    const QVariant v = h.value(QString::fromLatin1(column));
    if (v.isValid() && !v.isNull()) platform::setFieldText(box, AccLib::NullToStr(v));
}

// ---- Set-up --------------------------------------------------------------------------------------

// The header controls at the top of the bill, alike on both screens.
template <class F>
void makeBillHeader(F& f, QWidget* parent) {
    using platform::MaskedBox;
    f.txtSr = new QLineEdit(QStringLiteral("S"), parent);
    f.txtSr->setEnabled(false);  // F8 in the number box opens it
    f.txtbillno = new QLineEdit(parent);
    f.txtCounter = new QLineEdit(QStringLiteral("1"), parent);
    f.cmdPerv = new QPushButton(QStringLiteral("<"), parent);
    f.cmdNExt = new QPushButton(QStringLiteral(">"), parent);
    f.aVdate = new MaskedBox(parent);
    f.aVdate->setMask(QStringLiteral("##/##/####"));
    f.txtSMan = new QComboBox(parent);
    f.txtBillingRate = new QComboBox(parent);
    f.txtBillingRate->setEditable(true);
    f.txtBillingRate->addItems({QStringLiteral("SRate"), QStringLiteral("SRate2"), QStringLiteral("SRate+Tax"),
                                QStringLiteral("MRP"), QStringLiteral("Net Rate"), QStringLiteral("User Define")});
}

// The entry row's boxes inside Pt2 (the tax box, which only frmSale1 shows, is the form's own).
template <class F>
void makeEntryRow(F& f) {
    using platform::MaskedBox;
    f.txtIName = new QLineEdit(f.Pt2);
    f.txtBHNo = new QComboBox(f.Pt2);
    f.txtBHNo->setEditable(true);
    f.txtQty = new MaskedBox(f.Pt2);
    f.txtFree = new MaskedBox(f.Pt2);
    f.txtRate = new MaskedBox(f.Pt2);
    f.txtDisc = new MaskedBox(f.Pt2);
    f.txtTotal = new MaskedBox(f.Pt2);
}

// The totals frame's boxes.
template <class F>
void makeTotalsBoxes(F& f) {
    using platform::MaskedBox;
    for (MaskedBox** b : {&f.txtSAmt, &f.txtDiscRate, &f.txtDiscRs, &f.txtDiscAmt, &f.txtTaxAmt, &f.txtAddCharge,
                          &f.txtReturnAmt, &f.txtRecAmt})
        *b = new MaskedBox(f.Frame3);
    f.lblDiscountAt = cap(f.Frame3, "Discount @");
}

// The pop-up menu "Menu" with its shortcuts (they work while the menu is closed); frmSale1 has
// "Import From Order" before "&Save".
template <class F>
void makeMenu(F& f, QAction** importFromOrder) {
    f.Popup = new QMenu(QStringLiteral("Menu"), &f);
    auto entry = [&f](const char* caption, const QKeySequence& key) {
        QAction* a = f.Popup->addAction(QString::fromUtf8(caption));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        f.addAction(a);
        return a;
    };
    f.cmdBillPrint = entry("Print(Printer)", QKeySequence(Qt::Key_F2));
    f.cmdScreenPrint = entry("Print(Screen)", QKeySequence(Qt::Key_F3));
    f.cmdave = entry("Save", QKeySequence(Qt::Key_F5));
    f.cmdNewAdd = entry("New Add", QKeySequence(Qt::CTRL | Qt::Key_A));
    f.cmdDiscount = entry("Discount", QKeySequence(Qt::CTRL | Qt::Key_D));
    f.cmdCustomerDetail = entry("Customer Detail", QKeySequence(Qt::CTRL | Qt::Key_C));
    if (importFromOrder) *importFromOrder = entry("Import From Order", QKeySequence());
    f.cmdSave = entry("&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
}

// The right button opens the menu; the mouse moving over the form gives every shape behind the
// toolbar buttons a black border.
template <class F>
void formMousePress(F& f, QMouseEvent* e) {
    if (e->button() == Qt::RightButton) f.Popup->popup(e->globalPosition().toPoint());
}
template <class F>
void formMouseMove(F& f) {
    for (QFrame* s : {f.NewSape, f.EditSape, f.DeleteSape, f.exitSape, f.RefreshSape})
        s->setStyleSheet(QStringLiteral("color: black"));
}

// The status bar, the remark frame of the entry row (Extra) and the hidden one-character label
// the quote bills print; `quote` is lx on frmSale1, txtl on frmSale2.
template <class F>
void makeFooter(F& f, QLabel*& quote) {
    f.St1 = new platform::StatusBar(5, &f);
    f.St1->setAlignBottom(true);  // below the bill frame, which a maximised window centres
    f.Extra_pt = new QFrame(&f);
    f.txtExtra = new QLineEdit(f.Extra_pt);
    f.Extra_pt->hide();
    quote = new QLabel(QStringLiteral("\""), &f);
    quote->hide();
}

// The places both screens give alike (twips): the bill frame, the header row, the entry row's
// boxes up to the total, the status bar, the remark frame and the quote label.
template <class F>
std::vector<platform::Place> sharedPlaces(F& f, QLabel* quote) {
    return {
        {f.Frame2, 60, 60, 11580, 5960},
        {cap(f.Frame2, "Invoice No"), 120, 150, 950, 285},
        {f.txtSr, 1080, 120, 450, 315},             {f.txtbillno, 1560, 120, 1500, 315},
        {f.txtCounter, 3090, 120, 350, 315},        {f.cmdPerv, 3470, 120, 350, 315},
        {f.cmdNExt, 3850, 120, 350, 315},
        {cap(f.Frame2, "Date"), 4300, 150, 450, 285}, {f.aVdate, 4760, 120, 1200, 315},
        {cap(f.Frame2, "S. Man"), 6060, 150, 650, 285}, {f.txtSMan, 6720, 120, 1300, 315},
        {cap(f.Frame2, "Billing Rate:"), 8100, 150, 1150, 285}, {f.txtBillingRate, 9260, 120, 1400, 315},
        {f.txtICode, 120, 1170, 1500, 330},
        {cap(f.Pt2, "Item Name"), 0, 30, 1200, 240},  {f.txtIName, 0, 270, 3100, 330},
        {f.txtBHNo, 3130, 270, 1100, 330},
        {cap(f.Pt2, "Qty"), 4260, 30, 600, 240},      {f.txtQty, 4260, 270, 700, 330},
        {cap(f.Pt2, "Free"), 4990, 30, 600, 240},     {f.txtFree, 4990, 270, 600, 330},
        {cap(f.Pt2, "Rate"), 5620, 30, 600, 240},     {f.txtRate, 5620, 270, 900, 330},
        {cap(f.Pt2, "Disc%"), 6550, 30, 650, 240},    {f.txtDisc, 6550, 270, 650, 330},
        {cap(f.Pt2, "Total"), 7230, 30, 600, 240},    {f.txtTotal, 7230, 270, 1000, 330},
        {f.St1, 0, 6180, 11700, 420},
        {f.Extra_pt, 3000, 2500, 4500, 600}, {f.txtExtra, 60, 120, 4380, 330},
        {quote, 11400, 6000, 150, 240},
    };
}

// Empties the entry row (the boxes given) and what it holds of the line; the row holds a new
// line again (`newMode`: "NEW" on frmSale1, "New" on frmSale2).
template <class F>
void clearEntryRow(F& f, std::initializer_list<QWidget*> boxes, const QString& newMode) {
    platform::ClearEntryFields(boxes);
    f.aExtra->clear();
    f.mSSize.clear();
    f.mColour.clear();
    f.mMfg.clear();
    f.mExpiry.clear();
    f.Extra_pt->hide();
    f.mLineMode = newMode;
}

// ---- Binding ----------------------------------------------------------------------------------

// The toolbar, the slot buttons and the menu's print and save entries.
template <class F>
void bindToolbar(F& f, std::function<void()> onSaveKey) {
    using namespace platform;
    onClick(f.cmdAdd, [&f] { f.cmdAdd_Click(); });
    onClick(f.cmdModify, [&f] { f.cmdModify_Click(); });
    onClick(f.cmdremove, [&f] { f.cmdremove_Click(); });
    onClick(f.cmdEdit, [&f] { f.cmdEdit_Click(); });
    onClick(f.cmdDelete, [&f] { f.cmdDelete_Click(); });
    onClick(f.cmdRefresh, [&f] { f.cmdRefresh_Click(); });
    onClick(f.cmdNExt, [&f] { f.txtCounter->setText(nextSlot(f.txtCounter->text())); });
    onClick(f.cmdPerv, [&f] { f.txtCounter->setText(previousSlot(f.txtCounter->text())); });
    onClick(f.cmdNew, [&f] { f.cmdNew_Click(); });
    onClick(f.cmdSavePrint, [&f] { f.cmdSavePrint_Click(); });
    CloseForm(f.cmdLogOff, &f);
    onTriggered(f.cmdBillPrint, [&f] { f.cmdBillPrint_Click(); });
    onTriggered(f.cmdScreenPrint, [&f] { f.cmdScreenPrint_Click(); });
    onTriggered(f.cmdave, std::move(onSaveKey));
    onTriggered(f.cmdSave, [&f] { f.cmdNew_Click(); });
    onLostFocus(f.txtSr, [&f] { f.txtSr_LostFocus(); });
    onKeyDown(f.txtbillno, [&f](int key, int) {
        if (key == vbKeyReturn) f.aVdate->setFocus();
        else if (key == vbKeyEscape) f.cmdRefresh->setFocus();
        else if (key == vbKeyF8) {
            f.txtSr->setEnabled(true);
            f.txtSr->setFocus();
        }
    });
}

// The focus hints; the texts are the same on both screens.
template <class F>
void bindHints(F& f) {
    platform::StatusHint(f.St1, {
        {f.aVdate, QStringLiteral("Entre Invoice Date")},
        {f.cmdDelete, QStringLiteral("Press Entre For Delete Invoice ")},
        {f.cmdEdit, QStringLiteral("Press Entre and Select Invoice for Edit")},
        {f.cmdLogOff, QStringLiteral("Press Enter for Exit Sale Invoice")},
        {f.cmdSavePrint, QStringLiteral("Press Enter for Save & Print  ")},
        {f.cmdAdd, QStringLiteral("Press Entre for Add Record")},
        {f.cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
        {f.cmdremove, QStringLiteral("Press Edit Button and Select Invoice Then Press Delete Button For Delete  ")},
        {f.cmdNew, QStringLiteral("Add New Sale Invoices ")},
        {f.cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
        {f.txtbillno, QStringLiteral("Enter Bill No")},
        {f.txtICode, QStringLiteral("Enter Item Code or BarCode")},
        {f.txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
        {f.txtFree, QStringLiteral("Enter Free Qty")},
        {f.txtRate, QStringLiteral("Enter Rate")},
        {f.txtDisc, QStringLiteral("Enter Discount for This Item")},
        {f.txtTotal, QStringLiteral("Total Amount ")},
        {f.txtAcName, QStringLiteral("Entre Customer Name , Press F10 for New Customer, Press F4 for Select Customer")},
    });
}

// Where the entry row's keys differ between the screens.
struct EntryRowFace {
    QWidget* codeEscapeTo;                  // Esc in the code box
    std::function<void()> showBatches;      // F6 in the quantity box
    std::function<void()> hideBatches;      // Esc in the batch list
    bool priceOnQtyLeave = false;           // leaving the quantity prices the batch again first
};

// The entry row, keyboard first: Enter moves on, Esc empties the row.
template <class F>
void bindEntryRow(F& f, const EntryRowFace& face) {
    using namespace platform;
    auto clearRow = [&f] {
        f.ClearEntryFields();
        f.txtICode->setFocus();
    };
    onKeyDown(f.txtICode, [&f, to = face.codeEscapeTo](int key, int) {
        if (key == vbKeyReturn) f.txtIName->setFocus();
        else if (key == vbKeyEscape) to->setFocus();
    });
    onLostFocus(f.txtICode, [&f] { f.txtICode_LostFocus(); });
    onGotFocus(f.txtIName, [&f] {
        if (f.mExtra == 1) f.Extra_pt->show();
    });
    onKeyDown(f.txtIName, [&f](int key, int) { quietly([&] { f.txtIName_KeyDown(key); }); });
    onChange(f.txtIName, [&f] {
        if (f.txtIName->hasFocus()) quietly([&f] { f.FillItemList(); });
    });
    onLostFocus(f.txtIName, [&f] { f.txtIName_LostFocus(); });
    onDblClick(f.ListofItem, [&f] { f.ListofItem_Pick(); });
    onKeyDown(f.ListofItem, [&f](int key, int) {
        if (key == vbKeyReturn) f.ListofItem_Pick();
        else if (key == vbKeyEscape) {
            hideList(f.ListofItem);
            f.txtIName->setFocus();
        }
    });
    onKeyDown(f.txtExtra, [&f](int key, int) {
        if (key == vbKeyReturn) f.txtQty->setFocus();
    });
    onLostFocus(f.txtExtra, [&f] {
        f.aExtra->setText(f.txtExtra->text());
        f.Extra_pt->hide();
    });
    onGotFocus(f.txtQty, [&f] {
        selectAllText(f.txtQty);
        quietly([&f] { f.Scheme(); });
        showHint(f.St1, QStringLiteral("Entre Qnty ") + f.mSchemeText);
    });
    onKeyDown(f.txtQty, [&f, clearRow, show = face.showBatches](int key, int) {
        if (key == vbKeyReturn) f.txtFree->setFocus();
        else if (key == vbKeyEscape) clearRow();
        else if (key == vbKeyF6) show();
    });
    onLostFocus(f.txtQty, [&f, price = face.priceOnQtyLeave] {
        if (price) quietly([&f] { f.PriceFromBatch(); });
        f.txtTotal->setText(documents::numberText(documents::leadingNumber(f.txtRate->Text()) *
                                                  documents::leadingNumber(f.txtQty->Text())));
        quietly([&f] { f.Scheme(); });
    });
    onGotFocus(f.txtFree, [&f] { f.txtFree_GotFocus(); });
    onKeyDown(f.txtFree, [&f, clearRow](int key, int) {
        if (key == vbKeyReturn) (f.txtRate->isEnabled() ? static_cast<QWidget*>(f.txtRate) : f.txtDisc)->setFocus();
        else if (key == vbKeyEscape) clearRow();
    });
    SelectAllOnFocus({f.txtRate, f.txtDisc});
    onKeyDown(f.txtRate, [&f, clearRow](int key, int) {
        if (key == vbKeyReturn) f.txtDisc->setFocus();
        else if (key == vbKeyEscape) clearRow();
    });
    onKeyDown(f.txtDisc, [&f, clearRow](int key, int) {
        if (key == vbKeyReturn) f.cmdAdd->setFocus();
        else if (key == vbKeyEscape) clearRow();
    });
    onLostFocus(f.txtDisc, [&f] {
        f.txtTotal->setText(documents::numberText(documents::leadingNumber(f.txtQty->Text()) *
                                                  documents::leadingNumber(f.txtRate->Text())));
    });
    onDblClick(f.lVBatch, [&f] { f.lVBatch_Pick(); });
    onKeyDown(f.lVBatch, [&f, hide = face.hideBatches](int key, int) {
        if (key == vbKeyReturn) f.lVBatch_Pick();
        else if (key == vbKeyEscape) hide();
    });
    onClick(f.ChkReturn, [&f] { f.ChkReturn_Click(); });
}

// ---- Parameters, colours and lists ------------------------------------------------------------

// The settings both screens keep alike (each screen then reads its own).
template <class F>
void applySettings(F& f, const SaleSettings& s) {
    if (s.saleBillFormat) f.mSaleBillFormat = *s.saleBillFormat;
    if (s.changeSaleRate) f.mChangeSaleRate = *s.changeSaleRate;
    if (s.focusQty) f.mFocusQty = *s.focusQty;
    if (s.negative) f.mNegative = *s.negative;
    if (s.roundf) f.mRoundf = *s.roundf;
    if (s.allowModify) f.mAllowModify = *s.allowModify;
    if (s.extra) f.mExtra = *s.extra;
    if (s.rptSale) f.mRptSale = *s.rptSale;
    if (s.cLimit) f.mCLimit = *s.cLimit;
    if (s.addCharge) f.txtAddCharge->setText(*s.addCharge);
    if (s.sPrefix) f.mSPrefix = *s.sPrefix;
    if (s.iCodeLenth) f.mICodeLenth = *s.iCodeLenth;
    if (s.weightLenth) f.mWeightLenth = *s.weightLenth;
    if (s.defaultCash) f.mDefaultCash = *s.defaultCash;
    f.mNoofCopy = s.noofCopy;
}

// The screen colours of TblColour; `report` is painted on the line list where the screen has one.
template <class F>
void applyColours(F& f, QWidget* report, const QString& formName = QStringLiteral("Sale Entry")) {
    const auto c = readSaleColours(AccLib::gMasterConn, formName);
    if (!c) return;
    auto paint = [](QWidget* w, const std::optional<QColor>& colour) {
        if (!colour) return;
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(w->backgroundRole(), *colour);
        p.setColor(QPalette::Button, *colour);
        w->setPalette(p);
    };
    paint(f.PT1, c->pict);
    paint(f.Pt2, c->pict);
    paint(&f, c->form);
    paint(f.Frame1, c->frame);
    for (QWidget* b : std::initializer_list<QWidget*>{f.cmdAdd, f.cmdModify, f.cmdremove, f.cmdNew, f.cmdEdit, f.cmdDelete,
                                                      f.cmdRefresh, f.cmdLogOff, f.cmdSavePrint})
        paint(b, c->button);
    paint(f.ListofCustomer, c->helpList);
    paint(f.ListofItem, c->helpList);
    if (report) paint(report, c->report);
}

inline void fillSalesmen(QComboBox* box) {
    box->clear();
    platform::FillListFromQuery(AccLib::gConn, box, QStringLiteral("Select * From SMan Order by SCode"), {},
                                QStringLiteral("Scode"), {true});
}

// The provisional next number of the series into the number box; frmSale1 also sets the slot
// box to "1". False when the number could not be read.
template <class F>
bool showNextBillNo(F& f, bool resetsSlot) {
    QString next;
    if (!platform::guarded([&] { next = AccLib::NextSaleBillNo(AccLib::gConn, f.txtSr->text()); })) return false;
    if (resetsSlot) f.txtCounter->setText(QStringLiteral("1"));
    f.txtbillno->setText(next);
    return true;
}
template <class F>
void seriesLeft(F& f) {
    f.txtSr->setText(f.txtSr->text().toUpper());
    f.Billno();
}

// Edit, Delete and the number box follow AllowModify; the rate box ChangeSaleRate.
template <class F>
void applyModifyRights(F& f) {
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtbillno, f.cmdEdit, f.cmdDelete}) w->setEnabled(f.mAllowModify != 1);
    f.txtRate->setEnabled(f.mChangeSaleRate == 1);
}

// ---- The entry row -----------------------------------------------------------------------------

// The entry row as the Add reads it; the tax code is the form's (frmSale1 shows it in a box).
template <class F>
documents::EntryRow entryRowOf(const F& f, const QString& taxCode) {
    documents::EntryRow r;
    r.dateValid = AccLib::DateOfFormat(f.aVdate->Text(), AccLib::gShortDateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy")
                                                                                           : AccLib::gShortDateFormat)
                      .isValid();
    r.isReturn = f.ChkReturn->isChecked();
    r.iCode = f.txtICode->text();
    r.iName = f.txtIName->text();
    r.bhNo = f.txtBHNo->currentText();
    r.qty = documents::leadingNumber(f.txtQty->Text());
    r.free = documents::leadingNumber(f.txtFree->Text());
    r.rate = documents::leadingNumber(f.txtRate->Text());
    r.disc = documents::leadingNumber(f.txtDisc->Text());
    r.billDisc = documents::leadingNumber(f.txtDiscRate->Text());
    r.pnRate = documents::leadingNumber(f.txtPNRate->Text());
    r.extra = f.txtExtra->text();
    r.taxCode = taxCode;
    r.lotNo = f.mLotNo;
    r.sSize = f.mSSize;
    r.colour = f.mColour;
    r.mfg = f.mMfg;
    r.exp = f.mExpiry;
    return r;
}

template <class F>
void showShortStock(F& f, double available) {
    platform::MsgBox(QStringLiteral("Not sufficient stock for sale !!") + QChar(13) + QStringLiteral("Current Qty :") +
                         documents::numberText(available) + QChar(13) + QStringLiteral("Sale Qty    :") +
                         f.txtQty->Text(),
                     platform::vbCritical, platform::kAppTitle);
    f.txtQty->setFocus();
}

// The refusals of the Add with their messages and focus; true when the line may be added.
// `nRateFixed2` writes the net rate with two decimals (frmSale1) rather than as plain text.
template <class F>
bool acceptLine(F& f, const documents::PreparedLine& p, bool nRateFixed2, QWidget* taxBox) {
    using namespace platform;
    f.txtTotal->setText(documents::numberText(p.total));
    switch (p.outcome) {
    case documents::AddCheck::BadDate:
        MsgBox(QStringLiteral("Invalid Date !!"));
        f.aVdate->setFocus();
        return false;
    case documents::AddCheck::NoItem:
        MsgBox(QStringLiteral("Invalid Item Code !!"), vbCritical, kAppTitle);
        f.txtICode->setFocus();
        return false;
    case documents::AddCheck::BadTax:
        MsgBox(QStringLiteral("Invalid tax Code !!"), vbCritical, kAppTitle);
        if (taxBox) taxBox->setFocus();
        return false;
    case documents::AddCheck::NoStockBatch:
        MsgBox(QStringLiteral("Please Chk Stock No Record Found !!"), vbCritical, kAppTitle);
        f.ClearEntryFields();
        f.txtICode->setFocus();
        return false;
    default: break;
    }
    f.txtBHNo->setEditText(p.bhNo);
    if (p.pnRate) f.txtPNRate->setText(documents::numberText(*p.pnRate));
    f.txtNRate->setText(nRateFixed2 ? QString::number(p.nRate, 'f', 2) : documents::numberText(p.nRate));
    if (p.outcome == documents::AddCheck::BadQty) {
        MsgBox(QStringLiteral("Invalid Qty !!"), vbCritical, kAppTitle);
        f.txtQty->setFocus();
        return false;
    }
    if (p.outcome == documents::AddCheck::ShortStock) {
        showShortStock(f, p.available);
        return false;
    }
    if (p.zeroRate) MsgBox(QStringLiteral("Zero Rate !!"), vbInformation, kAppTitle);
    f.mIRate = p.line.iRate;
    f.mITotal = p.line.iTotal;
    f.mIDisc = p.line.iDisc;
    return true;
}

// The item pick list shown under the name box. An empty box lists every item, whatever name the
// list was last filled for: a box emptied with the entry row is not refilled by its change
// handling, which refills only while the operator types.
template <class F>
void showItemList(F& f) {
    if (f.txtIName->text().trimmed().isEmpty()) f.FillItemList();
    platform::showList(f.ListofItem);
}

// Keys of the item name box.
template <class F>
void itemNameKeyDown(F& f, int keyCode) {
    using namespace platform;
    switch (keyCode) {
    case vbKeyReturn:
        if (f.txtIName->text().trimmed().isEmpty()) {
            showItemList(f);
            return;
        }
        if (isShown(f.ListofItem)) f.ListofItem_Pick();
        if (isShown(f.Extra_pt)) f.txtExtra->setFocus();
        else f.txtQty->setFocus();
        return;
    case vbKeyEscape:
        hideList(f.ListofItem);
        f.txtICode->setFocus();
        return;
    case vbKeyDown:
        if (isShown(f.ListofItem)) f.ListofItem->setFocus();
        return;
    case vbKeyF4: showItemList(f); return;
    case vbKeyF10: platform::showForm<frmProduct>(); return;
    default: return;
    }
}

// An item taken from the item pick list: code, name and the list's rate.
template <class F>
void pickItem(F& f) {
    if (!platform::isShown(f.ListofItem)) return;
    const QTreeWidgetItem* item = f.ListofItem->selectedItem();
    if (!item) return;
    // Writing the name refills the list (its change handling), which deletes the row: take what
    // the row holds first. The refill of frmSale1 empties the code box, so the code goes after.
    const QString code = item->text(0), name = item->text(1), rate = item->text(5);
    f.txtIName->setText(name);
    f.txtICode->setText(code);
    f.txtRate->setText(rate);
    platform::hideList(f.ListofItem);
    f.txtIName->setFocus();
}

// The batch details of the entry row from a batch.
template <class F>
void takeBatchDetails(F& f, const documents::BatchRow& b) {
    f.txtPNRate->setText(documents::numberText(b.nRate));
    f.mLotNo = b.lotNo;
    f.mSSize = b.sSize;
    f.mColour = b.colour;
    f.mExpiry = b.exp;
    f.mMfg = b.mfg;
}

// The end of a line filled from a batch: the item's rate where the batch priced none, quantity 1
// (`resetQty`), the scheme and the total; then the quantity box, or the Add at once.
template <class F>
void finishBatchLine(F& f, const QString& iCode, bool resetQty) {
    if (documents::leadingNumber(f.txtRate->Text()) == 0)
        if (auto p = documents::productByCode(AccLib::gConn, iCode))
            f.txtRate->setText(documents::numberText(p->sRate));
    if (resetQty) f.txtQty->setText(QStringLiteral("1"));
    f.Scheme();
    f.txtTotal->setText(documents::numberText(documents::leadingNumber(f.txtQty->Text()) *
                                              documents::leadingNumber(f.txtRate->Text())));
    if (f.mFocusQty == 1) {
        f.txtQty->setFocus();
        platform::selectAllText(f.txtQty);
    } else {
        f.cmdAdd_Click();
    }
}

// A scale label in the code box: the item, its first batch, the weight as the quantity, and the
// Add at once (frmSale1 shows the batch's MRP). False when the code is no scale label; `setTax`
// takes the item's tax code.
template <class F>
bool takeScaleLabel(F& f, const QString& text, const std::function<void(const QString&)>& setTax) {
    platform::Connection& c = AccLib::gConn;
    const auto label = documents::splitScaleLabel(text, {f.mSPrefix, f.mICodeLenth, f.mWeightLenth});
    if (!label) return false;
    const auto product = documents::productByCode(c, label->code);
    if (!product) return true;
    // The sale return takes the item's first batch whatever its stock, into its plain batch box,
    // and keeps no batch details in the row.
    bool stockOnly = false;
    if constexpr (requires { f.mNegative; }) stockOnly = f.mNegative == 1;
    if (auto b = documents::firstBatchOfItem(c, product->iCode, stockOnly)) {
        if constexpr (requires { f.txtBHNo->setEditText(QString()); }) f.txtBHNo->setEditText(b->bhNo);
        else f.txtBHNo->setText(b->bhNo);
        if constexpr (requires { f.txtMRP; }) f.txtMRP->setText(documents::numberText(b->mrp));
        if constexpr (requires { f.txtPNRate; }) takeBatchDetails(f, *b);
    }
    f.txtIName->setText(product->iName);
    setTax(product->stax);
    f.txtRate->setText(documents::numberText(product->sRate));
    const double qty = documents::scaleQuantity(label->weight, product->packing);
    f.txtQty->setText(documents::numberText(qty));
    f.txtICode->setText(label->code);
    f.txtTotal->setText(documents::numberText(product->sRate * qty));
    f.cmdAdd_Click();
    return true;
}

// The stock check when the free box takes the focus (while negative stock is not allowed);
// true when the shortage was shown.
template <class F>
bool freeBoxShortStock(F& f) {
    bool shown = false;
    platform::quietly([&] {
        QString bh = f.txtBHNo->currentText();
        const auto s = documents::CheckStk(AccLib::gConn, f.txtICode->text(), bh,
                                           documents::leadingNumber(f.txtQty->Text()), f.stockContext());
        if (!s.enough) {
            showShortStock(f, s.available);
            shown = true;
        }
    });
    return shown;
}

// The batch list's rows; frmSale2 adds the brand and style columns.
template <class F>
void fillBatchList(F& f, const QString& filter, bool withBrand) {
    f.lVBatch->clear();
    QStringList cols = {QStringLiteral("BHNO"), QStringLiteral("CURQTY"), QStringLiteral("SRATE"), QStringLiteral("MRP"),
                        QStringLiteral("SSIZE"), QStringLiteral("COLOUR"), QStringLiteral("MFG"), QStringLiteral("EXP"),
                        withBrand ? QStringLiteral("LOTNO") : QStringLiteral("LOTON"), QStringLiteral("PRATE"),
                        QStringLiteral("NRATE")};
    if (withBrand) cols << QStringLiteral("Brand/Company") << QStringLiteral("Style");
    f.lVBatch->setColumns(cols);
    const auto rows = documents::batchList(AccLib::gConn, f.txtICode->text(), filter, f.mNegative == 1);
    if (rows.empty()) return;
    f.txtICode->setText(rows.front().iCode);
    f.txtIName->setText(rows.front().iName);
    for (const documents::BatchRow& b : rows) {
        QStringList cells = {documents::numberText(b.curQty), documents::numberText(b.sRate),
                             documents::numberText(b.mrp), b.sSize, b.colour, b.mfg, b.exp, b.lotNo,
                             documents::numberText(b.pRate), documents::numberText(b.nRate)};
        if (withBrand) cells << b.company << b.style;
        f.lVBatch->addItem(b.bhNo, cells);
    }
}

// The batch chosen in the batch list (the first when none is selected) into the batch box.
template <class F>
bool takeChosenBatch(F& f) {
    if (f.lVBatch->count() == 0) return false;
    QTreeWidgetItem* item = f.lVBatch->selectedItem();
    if (!item) item = f.lVBatch->item(0);
    f.txtBHNo->setEditText(item->text(0));
    return true;
}

// ---- Recall, edit and delete --------------------------------------------------------------------

// The header columns both screens show of a recalled bill.
template <class F>
void showRecalledHeader(F& f, const platform::Row& h) {
    f.cmdNew->setText(QStringLiteral("&Save F5"));
    f.aVdate->setText(AccLib::DisplayDate(h.value(QStringLiteral("VDate"))));
    const std::pair<QWidget*, const char*> boxes[] = {
        {f.txtAcNo, "ACNO"},       {f.txtSMan, "SMAN"},        {f.txtMobile, "MOBILE"},    {f.txtCustomerName, "CUSTNAME"},
        {f.txtAdd1, "ADD1"},       {f.txtAdd2, "ADD2"},        {f.txtEmail, "EMAIL"},      {f.txtAcName, "ACNAME"},
        {f.txtSAmt, "SAmt"},       {f.txtTaxAmt, "TaxAmt"},    {f.txtDiscRate, "DiscRate"}, {f.txtDiscAmt, "Discount"},
        {f.txtBamt, "BAmt"},       {f.txtRecAmt, "RecAmt"},    {f.txtCashAmt, "CASHAMT"},  {f.txtCardAmt, "CARDAMT"},
        {f.txtCreditAmt, "CREDTAMT"}, {f.txtVoucher, "VDISC"}, {f.txtByCreditNoteno, "DRCRNO"},
    };
    for (const auto& [box, column] : boxes) putGuarded(box, h, column);
    f.txtAddCharge->setText(documents::numberText(h.number(QStringLiteral("AddAmt"))));
    f.txtReturnAmt->setText(documents::numberText(h.number(QStringLiteral("DrCr"))));
    f.txtLoyaltyID->setText(documents::numberText(h.number(QStringLiteral("LoyaltyID"))));
}

// Edit: the document picker in the sale mode; its choice writes the series, then the number.
template <class F>
void openPicker(F& f) {
    platform::guardedAs(
        [&f] {
            picker::frmViewer::open(&f, QStringLiteral("Sale2"),
                                    picker::writeInto(f.txtSr, f.txtbillno, f.txtbillno, {f.Pt2, f.PT1}), f.txtSr->text());
        },
        [](const QString& d) { platform::MsgBox(QStringLiteral("Error :") + d); });
}
template <class F>
void editBill(F& f) {
    AccLib::gCallerMode = QStringLiteral("Sale2");
    f.openPicker();
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdEdit, f.cmdDelete}) w->setEnabled(f.mAllowModify != 1);
    f.cmdNew->setText(QStringLiteral("&Save F5"));
    f.cmdSavePrint->setEnabled(true);
}

// Delete: the question (No changes nothing), then `discard` for a bill not saved yet or the
// delete of the saved bill in one transaction; then a new bill.
template <class F>
void deleteBill(F& f, bool saved, bool withVouchers, const std::function<void()>& discard) {
    using namespace platform;
    const QString question = QStringLiteral("Are you sure to delete    ") + QChar(13) + QStringLiteral("This Entry  &") +
                             f.txtbillno->text();
    if (MsgBox(question, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    guardedAs(
        [&] {
            if (saved) {
                posting::MissingAccounts missing;
                DeleteRequest r{f.txtbillno->text(), f.txtSr->text(),
                                f.aVdate->Text(),    documents::leadingNumber(f.txtBamt->Text()),
                                withVouchers,        f.mAllowModify};
                if (deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, r, missing) == DeleteOutcome::NotAllowed) {
                    MsgBox(kModifyNotAllowed, vbExclamation, kAppTitle);
                    return;
                }
                for (const Notice& n : missing.notices()) MsgBox(n.text, vbInformation, kAppTitle);
            }
            // A bill not saved yet only leaves the screen: its number is provisional.
            discard();
            f.ClearEntryFields();
            f.txtbillno->clear();  // the number is written anew, so the screen reloads
            f.Billno();
            f.cmdRefresh_Click();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error  ") + d); });
}

// The close check: "Please Save Data !!" (or `otherMessage`) while the bill being built has
// lines (or vouchers); a failed check keeps the form open. True keeps the form.
template <class F>
bool keepOpen(F& f, const std::function<int()>& pending, const QString& otherMessage) {
    using namespace platform;
    if (f.txtbillno->text().trimmed().isEmpty()) return false;
    int what = 0;
    const bool ran = guardedAs([&] { what = pending(); }, [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
    if (!ran) return true;
    if (what == 0) return false;
    MsgBox(what == 1 ? QStringLiteral("Please Save Data !!") : otherMessage, vbInformation, kAppTitle);
    f.cmdNew->setFocus();
    return true;
}

// ---- Print: save, then print only the bill that save stored ------------------------------------

// Returns the number the save stored, empty when it refused (the bill stays on the screen).
template <class F>
QString saveForPrint(F& f) {
    f.mPrintBillNo.clear();
    f.cmdNew_Click();
    const QString saved = f.mPrintBillNo;
    f.mPrintBillNo.clear();
    return saved;
}

template <class F>
void printSavedBill(F& f, const QString& billNo, const printing::BillPrintMember& member, bool stored, const QString& quote) {
    using namespace platform;
    guardedAs(
        [&] {
            printing::BillPrintRequest r;
            r.billNo = billNo;
            r.format = f.mSaleBillFormat;
            r.reportName = f.mRptSale;
            r.reportCopies = f.mNoofCopy;
            r.stored = stored;
            r.quote = quote;
            const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
            const printing::BillPrintOutcome out = printing::PrintSaleBill(member, c, r);
            if (out.status == printing::BillPrintStatus::NoReportName)
                MsgBox(printing::invalidReportNameMessage(), vbCritical, kAppTitle);
            else if (out.status == printing::BillPrintStatus::DrawnBillFailed)
                MsgBox(out.message, vbOKOnly, kAppTitle);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

// ---- The bill account ---------------------------------------------------------------------------

// The credit captions of the bill account in the bill's month, and the credit still open.
template <class F>
void showCreditInfo(F& f) {
    const CreditInfo i = creditInfo(AccLib::gConn, f.txtAcNo->text(), AccLib::ParseDate(f.aVdate->Text()), f.mCLimit);
    f.CLimit->setText(i.cLimitCaption);
    f.TotalPurchase->setText(i.purchaseCaption);
    f.BALLIMIT->setText(i.balanceCaption);
    f.mCreditBalance = i.creditBalance;
}

// Where the account boxes differ: how a row is taken from the pick list, what a change of the
// name box does to the list, and whether a blocked account is warned of (frmSale2 only).
struct AccountFace {
    std::function<void()> takeFromList;  // acts only while the list is shown
    std::function<void()> nameChanged;
    bool warnBlocked = false;
};

template <class F>
void accountByNumberToName(F& f) {
    platform::quietly([&] {
        if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) f.txtAcName->setText(a->acName);
    });
}

template <class F>
void bindAccountBoxes(F& f, const AccountFace& face) {
    using namespace platform;
    onChange(f.txtAcNo, [&f] { accountByNumberToName(f); });
    onClickOf(f.txtAcNo, [&f] { accountByNumberToName(f); });
    onLostFocus(f.txtAcNo, [&f] {
        quietly([&] {
            if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) {
                f.txtAcName->setText(a->acName);
                f.txtAcNo->setText(a->acNo);
            }
        });
        showCreditInfo(f);
    });
    onKeyDown(f.txtAcNo, [&f](int key, int) {
        if (key == vbKeyReturn) f.txtAcName->setFocus();
        else if (key == vbKeyEscape) f.cmdNew->setFocus();
    });
    onLostFocus(f.txtAcName, [&f, warn = face.warnBlocked] {
        std::optional<Account> a;
        quietly([&] { a = accountByName(AccLib::gConn, f.txtAcName->text()); });
        if (a) {
            f.txtAcNo->setText(a->acNo);
            // A warning only: the account stays chosen.
            if (warn && a->blocked)
                MsgBox(f.txtAcName->text() + QString::fromLatin1(kBlockedSuffix), vbCritical, versionCompany());
        }
        showCreditInfo(f);
    });
    onChange(f.txtAcName, [changed = face.nameChanged] { quietly(changed); });
    keepKeys(f.txtAcName, {Qt::Key_F2, Qt::Key_F4});
    onKeyDown(f.txtAcName, [&f, take = face.takeFromList](int key, int) {
        if (key == vbKeyReturn) {
            if (f.txtAcName->text().trimmed().isEmpty()) {
                showList(f.ListofCustomer);
            } else {
                take();
                if (f.txtICode->isEnabled()) f.txtICode->setFocus();
            }
        } else if (key == vbKeyF2 || key == vbKeyF4) {
            // F4 as the box's hint says, F2 as the screens have always had it.
            showList(f.ListofCustomer);
        } else if (key == vbKeyEscape) {
            hideList(f.ListofCustomer);
        } else if (key == vbKeyDown) {
            if (isShown(f.ListofCustomer)) f.ListofCustomer->setFocus();
        } else if (key == vbKeyF10) {
            // The account master beside the sale screen; a new account reaches the list at its refill.
            if (auto* a = showForm<frmAccount>()) a->raise();
        }
    });
    onDblClick(f.ListofCustomer, face.takeFromList);
    onKeyDown(f.ListofCustomer, [&f, take = face.takeFromList](int key, int) {
        if (key == vbKeyReturn) take();
        else if (key == vbKeyEscape) hideList(f.ListofCustomer);
    });
}

// ---- The walk-in customer ------------------------------------------------------------------------

// frmSale1's customer tab has the family members, a four-column search list searched by mobile
// (one key behind) or e-mail, and "Point: " before the points; frmSale2's frame searches mobile,
// e-mail and name at once and takes eight boxes from the list.
struct CustomerFace {
    documents::SaleForm form = documents::SaleForm::Sale2;
    bool counter() const { return form == documents::SaleForm::Sale1; }
};

// The customer's sale history in the grid of the customer frame.
template <class F>
void showCustomerHistory(F& f) {
    platform::FlexGrid* g = f.MSGridCustomerSale;
    g->Clear();
    if (f.txtMobile->text().isEmpty()) return;
    static const struct { const char* caption; int width; } kColumns[] = {
        {"", 1},          {"SR ", 300},        {"Bill No", 1250},     {"Date", 1200},        {"Mobile", 1500},
        {"Customer", 2500}, {"Amount", 1200},   {"Cash Amt", 1000},    {"Card Amt", 1200},    {"Cheque Amt", 1000},
        {"Credit Amt", 1000}, {"Voucher Amt", 1000}, {"Point Dr", 1000}, {"Point Cr", 1000}, {"User Name", 1500},
    };
    g->setRows(2);
    g->Clear();
    g->setCols(15);
    for (int c = 0; c < 15; ++c) {
        g->setColWidth(c, kColumns[c].width);
        g->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].caption));
    }
    const History h = LoadCustomerHistory(AccLib::gConn, f.txtMobile->text(), AccLib::ParseDate(f.txtFrom->Text()),
                                          AccLib::ParseDate(f.txtUpto->Text()));
    auto put = [g](int r, const HistoryRow& x) {
        const QString cells[] = {x.sr, x.billNo, x.date, x.mobile, x.customer, x.amount, x.cash, x.card,
                                 x.cheque, x.credit, x.voucher, x.pointDr, x.pointCr, x.user};
        for (int c = 0; c < 14; ++c) g->setTextMatrix(r, c + 1, cells[c]);
    };
    int r = 1;
    for (const HistoryRow& row : h.rows) {
        g->setRows(r + 2);
        put(r, row);
        ++r;
    }
    put(r, h.total);
    QFont bold = g->font();
    bold.setBold(true);
    for (int c = 1; c <= 11; ++c)
        if (QTableWidgetItem* it = g->item(r, c)) {
            it->setFont(bold);
            it->setBackground(QColor(255, 100, 100));
        }
}

// The look-up on leaving the mobile box: the frame from the customer's row, the customer's
// discount into the bill, the points balance and the history.
template <class F>
void lookUpMobile(F& f, const CustomerFace& face) {
    const CustomerLookup l = lookUpCustomer(AccLib::gConn, f.txtMobile->text());
    if (l.found) {
        const Customer& c = *l.found;
        f.txtCustomerName->setText(c.name);
        f.txtEmail->setText(c.email);
        f.txtAdd1->setText(c.add1);
        f.txtAdd2->setText(c.add2);
        f.txtadd3->setText(c.add3);
        f.txtArea->setText(c.area);
        f.txtCity->setText(c.city);
        f.txtCDisc->setText(c.disc);
        f.txtOpPoint->setText(c.opPoint);
        if constexpr (requires { f.txtFName1; }) {
            f.txtFName1->setText(c.fname1);
            f.txtFMobile1->setText(c.fmobile1);
            f.txtFName2->setText(c.fname2);
            f.txtFmobile2->setText(c.fmobile2);
        }
    }
    if (AccLib::ReadNumber(f.txtCDisc->text()) > 0) {
        f.txtDiscRate->setText(f.txtCDisc->text());
        f.CalcBillTotal();
    }
    f.txtPoints->setText(face.counter() ? QStringLiteral("Point: ") + l.points : l.points);
    showCustomerHistory(f);
}

// The search list: frmSale2 by mobile, e-mail or name; frmSale1 by mobile or, `byEmail`, e-mail.
template <class F>
void fillCustomerList(F& f, const CustomerFace& face, const QString& text, bool byEmail = false) {
    f.LVCustomer->clear();
    // Captions and widths (twips) are set on every fill; the counter screen shows the first four.
    static const struct { const char* caption; int width; } kColumns[] = {
        {"Mobile", 1500}, {"Customer", 2500}, {"email", 2500}, {"Address", 2500},
        {"", 2500},       {"Land Mark", 2500}, {"Area", 1500}, {"City", 1500},
    };
    const int columns = face.counter() ? 4 : 8;
    QStringList captions;
    for (int c = 0; c < columns; ++c) captions << QString::fromLatin1(kColumns[c].caption);
    f.LVCustomer->setColumns(captions);
    for (int c = 0; c < columns; ++c) f.LVCustomer->setColumnWidth(c, platform::twips(kColumns[c].width));
    const CustomerSearch by = !face.counter() ? CustomerSearch::AnyField : byEmail ? CustomerSearch::Email : CustomerSearch::Mobile;
    const auto rows = searchCustomers(AccLib::gConn, text, by);
    if (rows.empty()) {
        platform::hideList(f.LVCustomer);
        return;
    }
    for (const Customer& c : rows) {
        if (face.counter()) f.LVCustomer->addItem(c.mobile, {c.name, c.email, c.add1});
        else f.LVCustomer->addItem(c.mobile, {c.name, c.email, c.add1, c.add2, c.add3, c.area, c.city});
    }
}

// An entry of the search list into the frame (four boxes on frmSale1, eight on frmSale2).
template <class F>
void takeCustomer(F& f, const CustomerFace& face) {
    if (f.LVCustomer->count() == 0) return;
    const int r = f.LVCustomer->selectedRow();
    if (r < 0) return;
    QLineEdit* boxes[] = {f.txtMobile, f.txtCustomerName, f.txtEmail, f.txtAdd1, f.txtAdd2, f.txtadd3, f.txtArea, f.txtCity};
    const int n = face.counter() ? 4 : 8;
    // Writing the mobile box refills the list (its change handling): take the whole entry first.
    QString texts[8];
    for (int i = 0; i < n; ++i) texts[i] = f.LVCustomer->itemText(r, i);
    for (int i = 0; i < n; ++i) boxes[i]->setText(texts[i]);
    platform::hideList(f.LVCustomer);
    f.txtMobile->setFocus();
}

// "Update": the frame into CUSTOMER; frmSale1 says so.
template <class F>
void updateCustomer(F& f, const CustomerFace& face) {
    using namespace platform;
    Customer c;
    c.mobile = f.txtMobile->text();
    c.email = f.txtEmail->text();
    c.name = f.txtCustomerName->text();
    c.add1 = f.txtAdd1->text();
    c.add2 = f.txtAdd2->text();
    c.add3 = f.txtadd3->text();
    c.area = f.txtArea->text();
    c.city = f.txtCity->text();
    c.disc = f.txtCDisc->text();
    c.opPoint = f.txtOpPoint->text();
    if constexpr (requires { f.txtFName1; }) {
        c.fname1 = f.txtFName1->text();
        c.fmobile1 = f.txtFMobile1->text();
        c.fname2 = f.txtFName2->text();
        c.fmobile2 = f.txtFmobile2->text();
    }
    if (saveCustomer(AccLib::gConn, face.form, c) == CustomerSave::InvalidMobile) {
        MsgBox(QString::fromLatin1(kInvalidMobile), vbCritical, kAppTitle);
        f.txtMobile->setFocus();
        return;
    }
    if (face.counter()) MsgBox(QString::fromLatin1(kCustomerUpdated), vbOKOnly, kAppTitle);
}

// Keys of a search box (the mobile box; on frmSale1 also the e-mail box): Enter takes the list's
// entry (frmSale2: only while the list is shown) and moves on, or shows the list on an empty box;
// Esc hides the list; Down goes into it.
template <class F>
void searchBoxKeys(F& f, const CustomerFace& face, QLineEdit* box, QWidget* next) {
    using namespace platform;
    onKeyDown(box, [&f, face, box, next](int key, int) {
        if (key == vbKeyReturn) {
            if (!box->text().trimmed().isEmpty()) {
                if (face.counter() || isShown(f.LVCustomer)) takeCustomer(f, face);
                next->setFocus();
            } else {
                showList(f.LVCustomer);
            }
        } else if (key == vbKeyEscape) {
            hideList(f.LVCustomer);
        } else if (key == vbKeyDown) {
            if (isShown(f.LVCustomer)) f.LVCustomer->setFocus();
        }
    });
}

template <class F>
void bindCustomerList(F& f, const CustomerFace& face) {
    using namespace platform;
    onDblClick(f.LVCustomer, [&f, face] { takeCustomer(f, face); });
    onKeyDown(f.LVCustomer, [&f, face](int key, int) {
        if (key == vbKeyReturn) takeCustomer(f, face);
        else if (key == vbKeyEscape) hideList(f.LVCustomer);
    });
    onClick(f.Command7, [&f] { showCustomerHistory(f); });
    onLostFocus(f.txtMobile, [&f, face] { lookUpMobile(f, face); });
}

// ---- Import from a sale order -------------------------------------------------------------------

// Hands the bill to the pending-order list, which writes the chosen lines into `slot` and calls
// `reload`. An account without a HEAD row opens no list.
template <class F>
void importFromOrder(F& f, const SlotKey& slot, std::function<void()> reload) {
    using namespace platform;
    AccLib::gConn.ensureOpen();
    if (!accountByNo(AccLib::gConn, f.txtAcNo->text())) {
        MsgBox(QStringLiteral("Invalid Customer !!"), vbCritical, kAppTitle);
        f.txtAcName->setFocus();
        return;
    }
    openOrderImport({slot, f.txtAcNo->text(), f.txtAcName->text(), f.txtSr->text(), f.txtbillno->text(),
                     f.txtCounter->text(), f.aVdate->Text(), std::move(reload)});
}

// ---- Credit notes --------------------------------------------------------------------------------

// The bill recalled for change, by its key (none for a new bill).
template <class F>
BillKey recalledKeyOf(const F& f) {
    if (f.mBillMode != QLatin1String("EDIT")) return {};
    return {f.txtSr->text(), f.txtbillno->text()};
}

// The credit note switched on (the account's open notes offered, none chosen) or off (no note and
// no amount taken off); then the return total.
template <class F>
void switchCreditNote(F& f, bool on) {
    if (on) {
        f.txtByCreditNoteno->clear();
        f.txtByCreditNoteno->addItems(openCreditNotes(AccLib::gConn, f.txtAcNo->text(), recalledKeyOf(f)));
        f.txtByCreditNoteno->setCurrentIndex(-1);
        f.txtByCreditNoteno->setEditText(QString());
        f.txtByCreditNoteno->setEnabled(true);
    } else {
        f.txtByCreditNoteno->setEnabled(false);
        f.txtByCreditNoteno->setEditText(QString());
        f.txtReturnAmt->setText(QString());
    }
    CalcReturnTotal(f);
}

// The open balance of the note in the box, when it applies to the bill's account, is taken off;
// then the bill total.
template <class F>
void applyCreditNote(F& f) {
    const std::optional<double> open =
        creditNoteBalance(AccLib::gConn, f.txtByCreditNoteno->currentText(), f.txtAcNo->text(), recalledKeyOf(f));
    f.txtReturnAmt->setText(open ? AccLib::PlainNumber(*open) : QString());
    CalcBillTotal(f);
}

// A note typed and left, or chosen from the list, is applied.
template <class F>
void bindCreditNoteBox(F& f) {
    platform::onLostFocus(f.txtByCreditNoteno, [&f] { txtByCreditNoteno_LostFocus(f); });
    QObject::connect(f.txtByCreditNoteno, &QComboBox::activated, &f,
                     platform::guard([&f] { txtByCreditNoteno_LostFocus(f); }));
}

// How a screen of the kit opens: its caption, and whether the form sees keys before its boxes.
struct ScreenStart {
    const char* caption;
    bool keyPreview;
};
inline constexpr ScreenStart kSaleScreenStart{"Sale Billing Entry ", true};
inline constexpr ScreenStart kSaleReturnScreenStart{"Sale Return Entry ", false};

// The window itself: caption, size in twips, keys seen first by the form, and the bill frame.
template <class F>
void startScreen(F& f, const ScreenStart& s = kSaleScreenStart) {
    f.setCaption(QString::fromLatin1(s.caption));
    f.setTwipsSize(11700, 6600);
    f.setKeyPreview(s.keyPreview);
    f.Frame2 = new QFrame(&f);
    f.Frame2->setFrameShape(QFrame::StyledPanel);
}

}  // namespace sales::common
