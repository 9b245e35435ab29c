/*
 * Runs the entry side of sale bills: the functions in common do the work on structs of widget
 * pointers and callbacks, and SaleScreen fills those structs from its own members, so one piece of
 * logic can serve screens with different layouts. An item travels from the code or name box
 * through a product, lot or scale label lookup into the batch and rate boxes; entryRowOf then
 * takes a snapshot of the row and acceptLine acts on the verdict about it. The frames and boxes
 * must exist before places, handlers and settings are applied, because pointers are copied or used
 * at once. Database work goes through the shared connections in AccLib, mostly wrapped in the
 * platform's guard functions so that an error does not escape from an event handler.
 */
#include "sales/salescreen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidgetItem>
#include <algorithm>
#include <optional>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/kinds.h"
#include "documents/lookups.h"
#include "documents/window/docwindow.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "masters/lists.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/gridlayout.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "posting/ledger.h"
#include "printing/bills/dispatch.h"
#include "sales/credit.h"
#include "sales/customers.h"
#include "sales/orderimport.h"
#include "sales/recall.h"
#include "sales/screen.h"
#include "sales/slots.h"

namespace sales {

namespace common {

QFrame* shape(QWidget* parent) { return platform::shape(parent); }

// The target is also the QObject parent, so the tap is deleted together with the widget it
// watches. That is why keepKeys and onKeyPress can create one with new and keep no pointer to it.
EventTap::EventTap(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> fn)
    : QObject(target), type_(type), fn_(std::move(fn)) {
    target->installEventFilter(this);
}

// Returning true would stop the event before the target sees it. eat starts as false and is set
// only when fn_ has returned, so a callback that fails half way does not swallow the key.
bool EventTap::eventFilter(QObject*, QEvent* e) {
    if (e->type() != type_) return false;
    bool eat = false;
    platform::guarded([&] { eat = fn_(e); });
    return eat;
}

// Qt sends ShortcutOverride before it tries shortcuts; accepting it makes the key arrive at the
// widget as an ordinary key press. Without this, F2 in the account name box would set off the
// Print(Printer) action of the window menu instead of reaching the box's own key handler. Keys
// pressed with a modifier are left alone, so Ctrl+F2, for example, is not claimed.
void keepKeys(QWidget* w, std::initializer_list<int> keys) {
    std::vector<int> ks(keys);
    new EventTap(w, QEvent::ShortcutOverride, [ks](QEvent* e) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier && std::find(ks.begin(), ks.end(), k->key()) != ks.end()) e->accept();
        return false;
    });
}

// The filter sees the key before the widget does, so when fn runs the widget's text does not yet
// contain the typed character. The result is false in every case, so the character is still
// entered afterwards. Keys without text, such as the arrows, and keys held with Ctrl do not reach
// fn, but Return and Backspace do carry text in Qt.
void onKeyPress(QWidget* w, std::function<void(const QString& typed)> fn) {
    new EventTap(w, QEvent::KeyPress, [fn = std::move(fn)](QEvent* e) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (!t.isEmpty() && (k->modifiers() & Qt::ControlModifier) == 0) fn(t);
        return false;
    });
}

void makeShapes(QWidget* parent, std::initializer_list<QFrame**> shapes) {
    for (QFrame** s : shapes) *s = shape(parent);
}

// A null or absent column leaves the box as it is instead of blanking it, so whatever the box held
// before the recall stays visible.
void putGuarded(QWidget* box, const platform::Row& h, const char* column) {
    const QVariant v = h.value(QString::fromLatin1(column));
    if (v.isValid() && !v.isNull()) platform::setFieldText(box, AccLib::NullToStr(v));
}

void fillSalesmen(QComboBox* box) {
    box->clear();
    platform::fillList(box, [] { return lists::salesmanCodes(AccLib::gConn); }, {true});
}

// Hands the new frame back through the reference; the form is its parent and so owns it. The size
// is in twips, 15 to the pixel at 96 dpi, which makes 11700 by 6600 a window of 780 by 440 pixels.
// sharedPlaces counts on this size: its status bar starts at 6180 and is 420 high, ending exactly
// at 6600.
void startScreen(platform::Form& f, QFrame*& frame, const ScreenStart& s) {
    f.setCaption(QString::fromLatin1(s.caption));
    f.setTwipsSize(11700, 6600);
    f.setKeyPreview(s.keyPreview);
    frame = new QFrame(&f);
    frame->setFrameShape(QFrame::StyledPanel);
}

// The two flags work in opposite directions. allowModify equal to 1 switches the recall widgets
// off and any other value switches them on, while the rate box is open only when changeSaleRate is
// 1.
void applyModifyRights(std::initializer_list<QWidget*> recall, int allowModify, QWidget* rate, int changeSaleRate) {
    for (QWidget* w : recall) w->setEnabled(allowModify != 1);
    rate->setEnabled(changeSaleRate == 1);
}

QString saveForPrint(QString& printNo, const std::function<void()>& save) { return docwindow::savedBy(printNo, save); }

QString nothingPrintedMessage(const QString& billNo, const QString& format) {
    return QStringLiteral("Bill %1 is not printed: the bill format \"%2\" (System Parameter) prints nothing here.")
        .arg(billNo, format);
}

// Packs the arguments into one request and turns the outcome into at most one message. Three
// outcomes are reported: no report name, a failed drawn bill and nothing printed; with any other
// status the function ends silently. An error raised on the way is shown by the second callback,
// so a caller gets no result and no exception to act on.
void printSavedBill(const QString& billNo, const printing::BillPrintMember& member, const QString& format,
                    const QString& reportName, int reportCopies, bool stored, const QString& quote) {
    using namespace platform;
    guardedAs(
        [&] {
            printing::BillPrintRequest r;
            r.billNo = billNo;
            r.format = format;
            r.reportName = reportName;
            r.reportCopies = reportCopies;
            r.stored = stored;
            r.quote = quote;
            const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
            const printing::BillPrintOutcome out = printing::PrintSaleBill(member, c, r);
            if (out.status == printing::BillPrintStatus::NoReportName)
                MsgBox(printing::invalidReportNameMessage(), vbCritical, kAppTitle);
            else if (out.status == printing::BillPrintStatus::DrawnBillFailed)
                MsgBox(out.message, vbOKOnly, kAppTitle);
            else if (out.status == printing::BillPrintStatus::NothingPrinted)
                MsgBox(nothingPrintedMessage(billNo, format), vbExclamation, kAppTitle);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

// pending is passed on as a callback, not as a count, so the guard can ask for the number of
// waiting lines at the moment it needs it. The save button is given as the place for the focus.
bool keepOpen(QLineEdit* number, QWidget* saveButton, const std::function<int()>& pending, const QString& otherMessage) {
    docwindow::CloseGuard g;
    g.number = number;
    g.pending = pending;
    g.other = otherMessage;
    g.focus = saveButton;
    return docwindow::keepOpen(g);
}

namespace {

// The item pick list shown under the name box. An empty box lists every item, whatever name the
// list was last filled for: a box emptied with the entry row is not refilled by its change
// handling, which refills only while the operator types.
void showItemList(const ItemEntry& e) {
    if (e.name->text().trimmed().isEmpty()) e.fillList();
    platform::showList(e.list);
}

}  // namespace

// Return on an empty box opens the list; on a filled box it takes the selected row if the list is
// open and moves on to the remark or the quantity. Escape steps back to the code box, and Down
// moves into the list only when it is already showing.
void itemNameKeyDown(const ItemEntry& e, int keyCode) {
    using namespace platform;
    switch (keyCode) {
    case vbKeyReturn:
        if (e.name->text().trimmed().isEmpty()) {
            showItemList(e);
            return;
        }
        // The pick has to come before the focus moves on, because a pick such as pickItem ends by
        // putting the focus back in the name box. In the other order the cursor would land there
        // again.
        if (isShown(e.list)) e.pickFromList();
        if (isShown(e.remarkFrame)) e.remark->setFocus();
        else e.qty->setFocus();
        return;
    case vbKeyEscape:
        hideList(e.list);
        e.code->setFocus();
        return;
    case vbKeyDown:
        if (isShown(e.list)) e.list->setFocus();
        return;
    case vbKeyF4: showItemList(e); return;
    case vbKeyF10: admin::openWindow<frmProduct>(); return;
    default: return;
    }
}

// The result says whether the text was a scale label, not whether a line was added. itemCodeLeft
// stops on true and goes on to look for an item code or a lot on false.
bool takeScaleLabel(const ItemEntry& e, const QString& text) {
    platform::Connection& c = AccLib::gConn;
    const auto label = documents::splitScaleLabel(text, e.scale);
    if (!label) return false;
    const auto product = documents::productByCode(c, label->code);
    // A label that splits correctly but names an unknown product still counts as handled. The
    // entry row is left untouched, and the caller does not try the same text again as a lot.
    if (!product) return true;
    // With no batch found the line still goes ahead; the batch box and the batch details then
    // simply keep what they held.
    if (auto b = documents::firstBatchOfItem(c, product->iCode, e.stockOnly)) e.takeBatch(*b);
    e.name->setText(product->iName);
    e.setTax(product->stax);
    e.rate->setText(documents::numberText(product->sRate));
    const double qty = documents::scaleQuantity(label->weight, product->packing);
    // The quantity comes from the weight on the label and the product's packing, and it is
    // multiplied by the sale rate for the total. With a rate of 40 and a quantity of 1.25 the
    // total box shows 50.
    e.qty->setText(documents::numberText(qty));
    // Written after the name for the same reason as in pickItem: a change of the name may refill
    // the item list, and a refill can empty the code box.
    e.code->setText(label->code);
    e.total->setText(documents::numberText(product->sRate * qty));
    // The add works from the entry row, so it must be the last step, once the boxes above are
    // filled.
    e.add();
    return true;
}


// Each handler captures its own copy of b, so the caller may build the struct as a local and let
// it go after this call. What b points to, the widgets and whatever the callbacks capture, must
// live as long as the boxes do.
void bindAccountBoxes(const AccountBoxes& b) {
    using namespace platform;
    // Fills in the name only and leaves the number alone, because it can run on each change of the
    // number box; writing the number there would disturb what the operator is typing.
    const auto nameOfNumber = [b] {
        quietly([&] {
            if (auto a = accountByNo(AccLib::gConn, b.acNo->text())) b.acName->setText(a->acName);
        });
    };
    if (b.numberChangeShowsName) onChange(b.acNo, nameOfNumber);
    onClickOf(b.acNo, nameOfNumber);
    // Once the box is left the number is rewritten as the account record holds it, along with the
    // name. left runs whether or not an account was found, so what depends on the account, such as
    // the credit captions, is brought up to date either way.
    onLostFocus(b.acNo, [b] {
        quietly([&] {
            if (auto a = accountByNo(AccLib::gConn, b.acNo->text())) {
                b.acName->setText(a->acName);
                b.acNo->setText(a->acNo);
            }
        });
        if (b.left) b.left();
    });
    onKeyDown(b.acNo, [b](int key, int) {
        if (key == vbKeyReturn) b.acName->setFocus();
        else if (key == vbKeyEscape) b.escapeTo->setFocus();
    });
    // The account is kept outside the quiet block so that the blocked warning below is shown by
    // ordinary code, after the number box and the found callback have been dealt with.
    onLostFocus(b.acName, [b] {
        std::optional<Account> a;
        quietly([&] { a = accountByName(AccLib::gConn, b.acName->text()); });
        if (a) {
            b.acNo->setText(a->acNo);
            if (b.found) quietly([&] { b.found(*a); });
            // A warning only: the account stays chosen.
            if (b.warnBlocked && a->blocked)
                MsgBox(b.acName->text() + QString::fromLatin1(kBlockedSuffix), vbCritical, versionCompany());
        }
        if (b.left) b.left();
    });
    onChange(b.acName, [changed = b.nameChanged] { quietly(changed); });
    // F4 is claimed only on screens where the key handler below acts on it; elsewhere it stays
    // available to the window. F2 is claimed in both cases because the menu uses it for printing.
    if (b.f4ShowsList) keepKeys(b.acName, {Qt::Key_F2, Qt::Key_F4});
    else keepKeys(b.acName, {Qt::Key_F2});
    onKeyDown(b.acName, [b](int key, int) {
        if (key == vbKeyReturn) {
            if (b.acName->text().trimmed().isEmpty()) {
                showList(b.list);
            } else {
                // This runs even when the list is not on show, so takeFromList has to cope with a
                // hidden list or one without a selection.
                b.takeFromList();
                // Asked for after the pick, so the answer reflects the state the pick has left. A
                // null answer means there is nowhere to go and the focus stays where it is.
                if (QWidget* next = b.afterPick()) next->setFocus();
            }
        } else if (key == vbKeyF2 || (key == vbKeyF4 && b.f4ShowsList)) {
            // F4 as the sale screens' hint says, F2 as the screens have always had it.
            showList(b.list);
        } else if (key == vbKeyEscape) {
            hideList(b.list);
        } else if (key == vbKeyDown) {
            if (isShown(b.list)) b.list->setFocus();
        } else if (key == vbKeyF10) {
            // The account master beside the screen; a new account reaches the list at its refill.
            if (auto* a = admin::openWindow<frmAccount>()) a->raise();
        }
    });
    onDblClick(b.list, b.takeFromList);
    onKeyDown(b.list, [b](int key, int) {
        if (key == vbKeyReturn) b.takeFromList();
        else if (key == vbKeyEscape) hideList(b.list);
    });
}

// Selects the first entry that starts with the typed text, ignoring case. With the entries Paint,
// Paper and Pipe, typing "pap" selects index 1 and "p" selects index 0. If nothing matches, found
// stays -1 and the selection is removed, so a row left over from earlier typing cannot be taken by
// mistake. A hidden list or a blank name changes nothing.
void positionOnName(platform::PickList* list, const QString& name) {
    if (name.trimmed().isEmpty() || !platform::isShown(list)) return;
    int found = -1;
    for (int i = 0; i < list->ListCount() && found < 0; ++i)
        if (list->List(i).startsWith(name, Qt::CaseInsensitive)) found = i;
    list->setListIndex(found);
}

// The box is editable, so code that reads it cannot assume that the text is one of these six
// entries.
QComboBox* makeRateChoice(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems({QStringLiteral("SRate"), QStringLiteral("SRate2"), QStringLiteral("SRate+Tax"), QStringLiteral("MRP"),
                   QStringLiteral("Net Rate"), QStringLiteral("User Define")});
    return box;
}

// Clears the list and sets its headings before the query, so an empty result leaves a list with
// headings and no rows, and the code and name boxes stay as typed.
void fillBatchList(const BatchListFace& face, platform::ListView* list, QLineEdit* code, QLineEdit* name,
                   const QString& filter, bool stockOnly) {
    list->clear();
    // The headings must keep the order of the cells below. The batch number is column 0, passed as
    // the key, and the cells start at column 1: 11 headings go with 10 cells, or 13 with 12 when
    // the brand columns are on.
    QStringList cols = {QStringLiteral("BHNO"), QStringLiteral("CURQTY"), QStringLiteral("SRATE"), QStringLiteral("MRP"),
                        QStringLiteral("SSIZE"), QStringLiteral("COLOUR"), QStringLiteral("MFG"), QStringLiteral("EXP"),
                        face.brandColumns ? QStringLiteral("LOTNO") : QStringLiteral("LOTON"), QStringLiteral("PRATE"),
                        QStringLiteral("NRATE")};
    if (face.brandColumns) cols << QStringLiteral("Brand/Company") << QStringLiteral("Style");
    list->setColumns(cols);
    const auto rows = documents::batchList(AccLib::gConn, code->text(), filter, stockOnly);
    if (rows.empty()) return;
    // The code box may hold a lot number at this point, since itemCodeLeft also asks for this list
    // when several batches share a lot. The item code of the first row takes its place, and
    // pickBatch depends on that: it looks the chosen batch up by the text of the code box.
    code->setText(rows.front().iCode);
    name->setText(rows.front().iName);
    for (const documents::BatchRow& b : rows) {
        QStringList cells = {documents::numberText(b.curQty), documents::numberText(b.sRate),
                             documents::numberText(b.mrp), b.sSize, b.colour, b.mfg, b.exp, b.lotNo,
                             documents::numberText(b.pRate), documents::numberText(b.nRate)};
        if (face.brandColumns) cells << b.company << b.style;
        list->addItem(b.bhNo, cells);
    }
}

// Falls back to the first row when nothing is selected, so an empty result means only that the
// list has no rows. Column 0 holds the batch number.
std::optional<QString> chosenBatch(const platform::ListView* list) {
    if (list->count() == 0) return std::nullopt;
    platform::ListItem item = list->selectedItem();
    if (!item) item = list->item(0);
    return item->text(0);
}

// A single batch, or none, leaves nothing to choose, so the list stays closed and the focus is not
// moved. Otherwise the first row is selected in advance, so Return takes it at once.
void showBatches(const BatchEntry& e) {
    if (e.list->count() <= 1) return;
    e.showList();
    e.list->setSelectedRow(0);
    e.list->setFocus();
}

// Apart from the net purchase box these values have no box of their own here: the pointers lead to
// variables of the caller. In SaleScreen they are members that entryRowOf copies into the line.
// Rate, quantity and batch number are left to the caller.
void takeBatchDetails(const BatchEntry& e, const documents::BatchRow& b) {
    e.pnRate->setText(documents::numberText(b.nRate));
    *e.lotNo = b.lotNo;
    *e.sSize = b.sSize;
    *e.colour = b.colour;
    *e.expiry = b.exp;
    *e.mfg = b.mfg;
}

// Used where the batch decides the item, not the other way round, so the name and code are taken
// from the batch row too. The name is written before the code because a change of the name can
// lead to the code box being emptied. The rate is not touched.
void takeLotBatch(const BatchEntry& e, const documents::BatchRow& b) {
    e.name->setText(b.iName);
    e.code->setText(b.iCode);
    e.setBatch(b.bhNo);
    takeBatchDetails(e, b);
}

// Ends a batch choice in one of three ways. WaitForQuantity goes straight to the quantity box;
// QuantityOne puts 1 there first; any other value keeps the quantity already entered. In the last
// two cases the total is worked out and, unless focusQty is 1, the line is added without a stop.
// With QuantityOne, a rate of 45 and focusQty 0, the total becomes 45 and the add runs at once;
// with focusQty 1 the same row waits in the quantity box.
void finishBatchLine(const BatchEntry& e, const QString& iCode) {
    // The product's own sale rate is only a fallback for a rate box that reads as 0; a rate
    // already worked out for the batch is kept.
    if (documents::leadingNumber(e.rate->Text()) == 0)
        if (auto p = documents::productByCode(AccLib::gConn, iCode)) e.rate->setText(documents::numberText(p->sRate));
    if (e.end != BatchLineEnd::WaitForQuantity) {
        if (e.end == BatchLineEnd::QuantityOne) e.qty->setText(QStringLiteral("1"));
        // The scheme runs before the total is computed, so the total is based on whatever it
        // leaves in the quantity and rate boxes.
        if (e.scheme) e.scheme();
        e.total->setText(documents::numberText(documents::leadingNumber(e.qty->Text()) *
                                               documents::leadingNumber(e.rate->Text())));
        if (e.focusQty != 1) {
            e.add();
            return;
        }
    }
    // With the text selected, the first digit typed replaces the old quantity instead of being
    // added to it.
    e.qty->setFocus();
    platform::selectAllText(e.qty);
}

// Does nothing while the list is hidden, so a late key or double click cannot change the row. The
// batch number is written even if the lookup below finds no record; in that case the list just
// closes and the line is not finished.
void pickBatch(const BatchEntry& e) {
    if (!platform::isShown(e.list)) return;
    const std::optional<QString> key = chosenBatch(e.list);
    if (!key) return;
    e.setBatch(*key);
    platform::Connection& c = AccLib::gConn;
    c.ensureOpen();
    // The row is filled while the list still holds the focus, so that the focus goes from the
    // list straight to the quantity (or, through the Add, back to the code box).
    if (const auto b = documents::batchOf(c, e.code->text(), *key, e.pickInStock)) {
        takeBatchDetails(e, *b);
        if (e.showMrp) e.showMrp(b->mrp);
        // The price is worked out after the batch number, its details and its MRP are in place,
        // and before finishBatchLine, which puts in the product's rate if the rate is still 0.
        e.price();
        finishBatchLine(e, b->iCode);
    }
    e.hideList();
}

// Tries the text in a fixed order: scale label, item code, lot number. The first match wins, so
// text that is both an item code and a lot is taken as the item. A blank box is left alone.
void itemCodeLeft(const BatchEntry& e, const CodeLookup& l) {
    const QString t = e.code->text();
    if (t.trimmed().isEmpty()) return;
    platform::Connection& c = AccLib::gConn;
    c.ensureOpen();
    // A screen without scale labels leaves this callback empty, hence the test before the call.
    if (l.scaleLabel && l.scaleLabel(t)) return;
    if (const auto p = documents::productByCode(c, t)) {
        e.name->setText(p->iName);
        l.setTax(p->stax);
        // A rate above 0 that is already in the box is kept; the product's rate goes in only where
        // the screen asks for it and the box has none.
        if (l.itemRateIfNone && documents::leadingNumber(e.rate->Text()) <= 0) e.rate->setText(documents::numberText(p->sRate));
        return;
    }
    // The lot is read without the stock filter and filtered afterwards, because fromLot needs both
    // lists: rows in all but none in lots means the lot exists and has no stock, while two empty
    // lists mean it was not found. If a lot has three batches and one has stock, a screen with
    // lotsInStock gets one row in lots and three in all, so no list opens and fromLot decides.
    const std::vector<documents::BatchRow> all = documents::batchesOfLot(c, t, false);
    const std::vector<documents::BatchRow> lots = l.lotsInStock ? documents::withStock(all) : all;
    if (lots.size() > 1) {
        l.fillBatches();
        showBatches(e);
        return;
    }
    l.fromLot(lots, all);
}

// Completes the row from the item name when the name box is left. An unknown name hides the remark
// frame and changes nothing else, so the text can be corrected.
void itemNameLeft(const BatchEntry& e, const NameLookup& l) {
    if (e.name->text().trimmed().isEmpty()) return;
    const auto p = documents::productByName(AccLib::gConn, e.name->text());
    if (!p) {
        l.remarkFrame->hide();
        return;
    }
    e.code->setText(p->iCode);
    l.setTax(p->stax);
    // A name that differs from takenBackName is treated as a new item: the quantity goes to 1 and
    // the rate is emptied so that the product's rate is filled in below. If the name is unchanged,
    // the quantity and rate already in the row survive a pass through the box.
    if (e.name->text() != l.takenBackName) {
        e.qty->setText(QStringLiteral("1"));
        e.rate->setText(QString());
    }
    // Anything that does not read as more than 0, an emptied box included, is replaced by the
    // product's sale rate.
    if (!(documents::leadingNumber(e.rate->Text()) > 0)) e.rate->setText(documents::numberText(p->sRate));
    l.fillBatches();
    // The list is filled either way, but it does not open over a batch already in the row when the
    // screen says that batch stays. The price is then worked out whether or not the list has
    // opened.
    if (!l.batchInRowStays || e.batch().isEmpty()) showBatches(e);
    e.price();
}

}  // namespace common

using namespace common;

namespace {

// The bill recalled for change, by its key (none for a new bill).
BillKey recalledKeyOf(const SaleScreen& f) {
    // Any mode other than EDIT gives an empty key. The credit note lookups receive the key, so
    // they can tell the bill on the screen from the others.
    if (f.mBillMode != QLatin1String("EDIT")) return {};
    return {f.txtSr->text(), f.txtbillno->text()};
}

}  // namespace

// Creates the bill frame only. Frames such as Pt2 and Frame3 must be made before makeEntryRow and
// makeTotalsBoxes run, since those use them as parents, and a Qt widget created with a null parent
// becomes a window of its own.
SaleScreen::SaleScreen(const char* name, const SaleScreenRow& row)
    : Form(QString::fromLatin1(name)), mLineMode(QString::fromLatin1(row.newLineMode)), row_(row) {
    startScreen(*this, Frame2, kSaleScreenStart);
}

// ---- Set-up --------------------------------------------------------------------------------------

void SaleScreen::makeBillHeader(QWidget* parent) {
    using platform::MaskedBox;
    txtSr = new QLineEdit(QStringLiteral("S"), parent);
    txtSr->setEnabled(false);  // F8 in the number box opens it
    txtbillno = new QLineEdit(parent);
    txtCounter = new QLineEdit(QStringLiteral("1"), parent);
    cmdPerv = new QPushButton(QStringLiteral("<"), parent);
    cmdNExt = new QPushButton(QStringLiteral(">"), parent);
    aVdate = new MaskedBox(parent);
    aVdate->setMask(QStringLiteral("##/##/####"));
    txtSMan = new QComboBox(parent);
    txtBillingRate = common::makeRateChoice(parent);
}

void SaleScreen::makeEntryRow() {
    using platform::MaskedBox;
    txtIName = new QLineEdit(Pt2);
    txtBHNo = new QComboBox(Pt2);
    txtBHNo->setEditable(true);
    txtQty = new MaskedBox(Pt2);
    txtFree = new MaskedBox(Pt2);
    txtRate = new MaskedBox(Pt2);
    txtDisc = new MaskedBox(Pt2);
    txtTotal = new MaskedBox(Pt2);
}

void SaleScreen::makeTotalsBoxes() {
    using platform::MaskedBox;
    // The array holds the addresses of the member pointers, so the loop can assign each new box to
    // its member.
    for (MaskedBox** b : {&txtSAmt, &txtDiscRate, &txtDiscRs, &txtDiscAmt, &txtTaxAmt, &txtAddCharge,
                          &txtReturnAmt, &txtRecAmt})
        *b = new MaskedBox(Frame3);
    lblDiscountAt = cap(Frame3, "Discount @");
}

// Builds the right-click menu and its shortcuts in one go; the order of the entry calls is the
// order in the menu. A null importFromOrder leaves that entry out, for a screen that does not
// offer the import.
common::MenuEntries common::makeMenu(QWidget* form, QAction** importFromOrder) {
    MenuEntries m;
    m.popup = new QMenu(QStringLiteral("Menu"), form);
    auto entry = [&](const char* caption, const QKeySequence& key) {
        QAction* a = m.popup->addAction(QString::fromUtf8(caption));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // Qt triggers a shortcut only if its action belongs to a visible widget, and the popup is
        // hidden most of the time. Adding the action to the form as well keeps F2, F5 and the
        // others working while the menu is closed.
        form->addAction(a);
        return a;
    };
    m.billPrint = entry("Print(Printer)", QKeySequence(Qt::Key_F2));
    m.screenPrint = entry("Print(Screen)", QKeySequence(Qt::Key_F3));
    m.save5 = entry("Save", QKeySequence(Qt::Key_F5));
    m.newAdd = entry("New Add", QKeySequence(Qt::CTRL | Qt::Key_A));
    m.discount = entry("Discount", QKeySequence(Qt::CTRL | Qt::Key_D));
    m.customerDetail = entry("Customer Detail", QKeySequence(Qt::CTRL | Qt::Key_C));
    if (importFromOrder) *importFromOrder = entry("Import From Order", QKeySequence());
    m.save = entry("&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    return m;
}

// cmdave and cmdSave are two separate actions, F5 and Ctrl+S, and bindToolbar connects them
// differently, so they must not be swapped or merged here.
void SaleScreen::makeMenu(QAction** importFromOrder) {
    const MenuEntries m = common::makeMenu(this, importFromOrder);
    Popup = m.popup;
    cmdBillPrint = m.billPrint;
    cmdScreenPrint = m.screenPrint;
    cmdave = m.save5;
    cmdNewAdd = m.newAdd;
    cmdDiscount = m.discount;
    cmdCustomerDetail = m.customerDetail;
    cmdSave = m.save;
}

// popup expects screen coordinates, which is why the global position is passed and not the
// position within the form.
void SaleScreen::formMousePress(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) Popup->popup(e->globalPosition().toPoint());
}

// Puts the frames back to black as soon as the pointer moves over the form. setStyleSheet replaces
// the whole style sheet of a frame, so any other style set on it that way is lost as well.
void SaleScreen::formMouseMove() {
    for (QFrame* s : {NewSape, EditSape, DeleteSape, exitSape, RefreshSape})
        s->setStyleSheet(QStringLiteral("color: black"));
}

// The label is handed back through the reference because sharedPlaces needs it to give it a place.
// Extra_pt starts hidden; bindEntryRow shows it when the name box gets the focus and mExtra is 1.
void SaleScreen::makeFooter(QLabel*& quote) {
    St1 = new platform::StatusBar(5, this);
    St1->setAlignBottom(true);  // below the bill frame, which a maximised window centres
    Extra_pt = new QFrame(this);
    txtExtra = new QLineEdit(Extra_pt);
    Extra_pt->hide();
    quote = new QLabel(QStringLiteral("\""), this);
    quote->hide();
}

// Each entry gives left, top, width and height in twips, measured from the widget's own parent, so
// the boxes on Pt2 start again at 0. The list copies pointers, so makeBillHeader, makeEntryRow and
// makeFooter must have run, and txtICode must exist. In the entry row the boxes are 30 twips
// apart: the quantity ends at 4260 + 700 = 4960 and the free box starts at 4990.
std::vector<platform::Place> SaleScreen::sharedPlaces(QLabel* quote) {
    return {
        {Frame2, 60, 60, 11580, 5960},
        {cap(Frame2, "Invoice No"), 120, 150, 950, 285},
        {txtSr, 1080, 120, 450, 315},             {txtbillno, 1560, 120, 1500, 315},
        {txtCounter, 3090, 120, 350, 315},        {cmdPerv, 3470, 120, 350, 315},
        {cmdNExt, 3850, 120, 350, 315},
        {cap(Frame2, "Date"), 4300, 150, 450, 285}, {aVdate, 4760, 120, 1200, 315},
        {cap(Frame2, "S. Man"), 6060, 150, 650, 285}, {txtSMan, 6720, 120, 1300, 315},
        {cap(Frame2, "Billing Rate:"), 8100, 150, 1150, 285}, {txtBillingRate, 9260, 120, 1400, 315},
        {txtICode, 120, 1170, 1500, 330},
        {cap(Pt2, "Item Name"), 0, 30, 1200, 240},  {txtIName, 0, 270, 3100, 330},
        {txtBHNo, 3130, 270, 1100, 330},
        {cap(Pt2, "Qty"), 4260, 30, 600, 240},      {txtQty, 4260, 270, 700, 330},
        {cap(Pt2, "Free"), 4990, 30, 600, 240},     {txtFree, 4990, 270, 600, 330},
        {cap(Pt2, "Rate"), 5620, 30, 600, 240},     {txtRate, 5620, 270, 900, 330},
        {cap(Pt2, "Disc%"), 6550, 30, 650, 240},    {txtDisc, 6550, 270, 650, 330},
        {cap(Pt2, "Total"), 7230, 30, 600, 240},    {txtTotal, 7230, 270, 1000, 330},
        {St1, 0, 6180, 11700, 420},
        {Extra_pt, 3000, 2500, 4500, 600}, {txtExtra, 60, 120, 4380, 330},
        {quote, 11400, 6000, 150, 240},
    };
}

// Clears more than the boxes passed in: size, colour, manufacture and expiry live in members, and
// without this the next line would take them over from the previous item through entryRowOf.
void SaleScreen::clearEntryRow(std::initializer_list<QWidget*> boxes) {
    platform::ClearEntryFields(boxes);
    aExtra->clear();
    mSSize.clear();
    mColour.clear();
    mMfg.clear();
    mExpiry.clear();
    Extra_pt->hide();
    // A row taken back for change ends here. From now on the row counts as new again, which
    // batchEntry reads when it decides how a batch choice finishes.
    mLineMode = QString::fromLatin1(row_.newLineMode);
}

// ---- Binding ----------------------------------------------------------------------------------

void SaleScreen::bindToolbar(std::function<void()> onSaveKey) {
    using namespace platform;
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdremove, [this] { cmdremove_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdNExt, [this] { txtCounter->setText(nextSlot(txtCounter->text())); });
    onClick(cmdPerv, [this] { txtCounter->setText(previousSlot(txtCounter->text())); });
    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    CloseForm(cmdLogOff, this);
    onTriggered(cmdBillPrint, [this] { cmdBillPrint_Click(); });
    onTriggered(cmdScreenPrint, [this] { cmdScreenPrint_Click(); });
    onTriggered(cmdave, std::move(onSaveKey));
    onTriggered(cmdSave, [this] { cmdNew_Click(); });
    onLostFocus(txtSr, [this] { txtSr_LostFocus(); });
    onKeyDown(txtbillno, [this](int key, int) {
        if (key == vbKeyReturn) aVdate->setFocus();
        else if (key == vbKeyEscape) cmdRefresh->setFocus();
        else if (key == vbKeyF8) {
            txtSr->setEnabled(true);
            txtSr->setFocus();
        }
    });
}

// The pointers are copied into the list, so the boxes, the buttons and the status bar from
// makeFooter must already exist.
void SaleScreen::bindHints() {
    platform::StatusHint(St1, {
        {aVdate, QStringLiteral("Entre Invoice Date")},
        {cmdDelete, QStringLiteral("Press Entre For Delete Invoice ")},
        {cmdEdit, QStringLiteral("Press Entre and Select Invoice for Edit")},
        {cmdLogOff, QStringLiteral("Press Enter for Exit Sale Invoice")},
        {cmdSavePrint, QStringLiteral("Press Enter for Save & Print  ")},
        {cmdAdd, QStringLiteral("Press Entre for Add Record")},
        {cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
        {cmdremove, QStringLiteral("Press Edit Button and Select Invoice Then Press Delete Button For Delete  ")},
        {cmdNew, QStringLiteral("Add New Sale Invoices ")},
        {cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
        {txtbillno, QStringLiteral("Enter Bill No")},
        {txtICode, QStringLiteral("Enter Item Code or BarCode")},
        {txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
        {txtFree, QStringLiteral("Enter Free Qty")},
        {txtRate, QStringLiteral("Enter Rate")},
        {txtDisc, QStringLiteral("Enter Discount for This Item")},
        {txtTotal, QStringLiteral("Total Amount ")},
        {txtAcName, QStringLiteral("Entre Customer Name , Press F10 for New Customer, Press F4 for Select Customer")},
    });
}

// Connects the whole path of a line, from code and name through remark, quantity, free, rate and
// discount to the add. face supplies the points where screens differ: where Escape goes, how the
// batch list is shown and hidden, and whether leaving the quantity works out the price.
void SaleScreen::bindEntryRow(const EntryRowFace& face) {
    using namespace platform;
    auto clearRow = [this] {
        ClearEntryFields();
        txtICode->setFocus();
    };
    // The escape target, and hide for the batch list further down, are copied out of face because
    // the handlers go on running after this call, when the referenced struct may be gone.
    onKeyDown(txtICode, [this, to = face.codeEscapeTo](int key, int) {
        if (key == vbKeyReturn) txtIName->setFocus();
        else if (key == vbKeyEscape) to->setFocus();
    });
    onLostFocus(txtICode, [this] { txtICode_LostFocus(); });
    onGotFocus(txtIName, [this] {
        if (mExtra == 1) Extra_pt->show();
    });
    onKeyDown(txtIName, [this](int key, int) { quietly([&] { txtIName_KeyDown(key); }); });
    onChange(txtIName, [this] {
        if (txtIName->hasFocus()) quietly([this] { FillItemList(); });
    });
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    onDblClick(ListofItem, [this] { ListofItem_Pick(); });
    onKeyDown(ListofItem, [this](int key, int) {
        if (key == vbKeyReturn) ListofItem_Pick();
        else if (key == vbKeyEscape) {
            hideList(ListofItem);
            txtIName->setFocus();
        }
    });
    onKeyDown(txtExtra, [this](int key, int) {
        if (key == vbKeyReturn) txtQty->setFocus();
    });
    // Return in the remark box only moves the focus to the quantity; it is this handler, run by
    // the loss of focus, that stores the remark and hides the frame. Leaving by Tab or by a mouse
    // click therefore saves the remark too.
    onLostFocus(txtExtra, [this] {
        aExtra->setText(txtExtra->text());
        Extra_pt->hide();
    });
    docwindow::EntryStrip strip;
    strip.qty = txtQty, strip.free = txtFree, strip.rate = txtRate, strip.disc = txtDisc, strip.total = txtTotal;
    strip.add = cmdAdd;
    strip.status = St1;
    strip.clear = clearRow;
    strip.scheme = [this] { Scheme(); };
    // Passed as a callback and not as text, because the scheme text can change after this binding;
    // the strip gets the current one each time it asks.
    strip.schemeText = [this] { return mSchemeText; };
    strip.number = &documents::numberText;
    strip.batches = face.showBatches;
    // priced stays empty on the other screens, so leaving the quantity does not work out the price
    // again there.
    if (face.priceOnQtyLeave) strip.priced = [this] { PriceFromBatch(); };
    docwindow::bindEntryStrip(strip);
    onGotFocus(txtFree, [this] { txtFree_GotFocus(); });
    SelectAllOnFocus({txtRate, txtDisc});
    onDblClick(lVBatch, [this] { lVBatch_Pick(); });
    onKeyDown(lVBatch, [this, hide = face.hideBatches](int key, int) {
        if (key == vbKeyReturn) lVBatch_Pick();
        else if (key == vbKeyEscape) hide();
    });
    onClick(ChkReturn, [this] { ChkReturn_Click(); });
}

// ---- Parameters, colours and lists ------------------------------------------------------------

void SaleScreen::applySettings(const SaleSettings& s) {
    if (s.saleBillFormat) mSaleBillFormat = *s.saleBillFormat;
    if (s.changeSaleRate) mChangeSaleRate = *s.changeSaleRate;
    if (s.focusQty) mFocusQty = *s.focusQty;
    if (s.negative) mNegative = *s.negative;
    if (s.roundf) mRoundf = *s.roundf;
    if (s.allowModify) mAllowModify = *s.allowModify;
    if (s.extra) mExtra = *s.extra;
    if (s.rptSale) mRptSale = *s.rptSale;
    if (s.cLimit) mCLimit = *s.cLimit;
    if (s.addCharge) txtAddCharge->setText(*s.addCharge);
    if (s.sPrefix) mSPrefix = *s.sPrefix;
    if (s.iCodeLenth) mICodeLenth = *s.iCodeLenth;
    if (s.weightLenth) mWeightLenth = *s.weightLenth;
    if (s.defaultCash) mDefaultCash = *s.defaultCash;
    mNoofCopy = s.noofCopy;
}

void SaleScreen::applyColours(QWidget* report) {
    common::applyColours({this,
                          {PT1, Pt2},
                          {Frame1},
                          {cmdAdd, cmdModify, cmdremove, cmdNew, cmdEdit, cmdDelete, cmdRefresh, cmdLogOff, cmdSavePrint},
                          {accountList(), ListofItem},
                          report},
                         QStringLiteral("Sale Entry"));
}

// The number is fetched into a local variable first, so if the lookup fails both boxes keep their
// contents and the caller gets false.
bool SaleScreen::showNextBillNo() {
    QString next;
    if (!platform::guarded([&] { next = documents::saleBill().nextNumber(AccLib::gConn, txtSr->text()); })) return false;
    // The slot is reset before the number is written, because writing the number makes the screen
    // reload and the reload should find the right slot.
    if (row_.nextNumberResetsSlot) txtCounter->setText(QStringLiteral("1"));
    txtbillno->setText(next);
    return true;
}

// The series is put in capitals before Billno runs, because the next number is looked up by the
// text of this box: "s" has to count in the same series as "S".
void SaleScreen::seriesLeft() {
    txtSr->setText(txtSr->text().toUpper());
    Billno();
}

void SaleScreen::applyModifyRights() {
    common::applyModifyRights({txtbillno, cmdEdit, cmdDelete}, mAllowModify, txtRate, mChangeSaleRate);
}

// ---- The entry row -----------------------------------------------------------------------------

documents::EntryRow SaleScreen::entryRowOf(const QString& taxCode) const {
    documents::EntryRow r;
    // Without a configured short date format, dd/MM/yyyy is used, which fits the ##/##/#### mask
    // of the date box.
    r.dateValid = AccLib::DateOfFormat(aVdate->Text(), AccLib::gShortDateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy")
                                                                                           : AccLib::gShortDateFormat)
                      .isValid();
    r.isReturn = ChkReturn->isChecked();
    r.iCode = txtICode->text();
    r.iName = txtIName->text();
    r.bhNo = txtBHNo->currentText();
    r.qty = documents::leadingNumber(txtQty->Text());
    r.free = documents::leadingNumber(txtFree->Text());
    r.rate = documents::leadingNumber(txtRate->Text());
    r.disc = documents::leadingNumber(txtDisc->Text());
    r.billDisc = documents::leadingNumber(txtDiscRate->Text());
    r.pnRate = documents::leadingNumber(txtPNRate->Text());
    r.extra = txtExtra->text();
    r.taxCode = taxCode;
    r.lotNo = mLotNo;
    r.sSize = mSSize;
    r.colour = mColour;
    r.mfg = mMfg;
    r.exp = mExpiry;
    return r;
}

void SaleScreen::showShortStock(double available) {
    platform::MsgBox(QStringLiteral("Not sufficient stock for sale !!") + QChar(13) + QStringLiteral("Current Qty :") +
                         documents::numberText(available) + QChar(13) + QStringLiteral("Sale Qty    :") +
                         txtQty->Text(),
                     platform::vbCritical, platform::kAppTitle);
    txtQty->setFocus();
}

// Acts on the verdict about a prepared line; only true means that the caller may add it. Each
// refusal shows a message, and apart from a missing tax box it also puts the focus where the
// correction is made. The total is shown in all cases, even for a refused line.
bool SaleScreen::acceptLine(const documents::PreparedLine& p, QWidget* taxBox) {
    using namespace platform;
    txtTotal->setText(documents::numberText(p.total));
    switch (p.outcome) {
    case documents::AddCheck::BadDate:
        MsgBox(QStringLiteral("Invalid Date !!"));
        aVdate->setFocus();
        return false;
    case documents::AddCheck::NoItem:
        MsgBox(QStringLiteral("Invalid Item Code !!"), vbCritical, kAppTitle);
        txtICode->setFocus();
        return false;
    case documents::AddCheck::BadTax:
        MsgBox(QStringLiteral("Invalid tax Code !!"), vbCritical, kAppTitle);
        // A screen may have no tax box and pass null; the focus then stays where it is.
        if (taxBox) taxBox->setFocus();
        return false;
    case documents::AddCheck::UnknownTax:
        MsgBox(documents::unknownTaxCodeMessage(p.taxCode), vbCritical, kAppTitle);
        txtICode->setFocus();
        return false;
    case documents::AddCheck::NoStockBatch:
        MsgBox(QStringLiteral("Please Chk Stock No Record Found !!"), vbCritical, kAppTitle);
        // The other refusals keep the row so that it can be corrected. This one clears it and
        // starts again at the code box.
        ClearEntryFields();
        txtICode->setFocus();
        return false;
    default: break;
    }
    // From here on the item and tax are accepted, so the batch and net rate are shown before the
    // quantity is judged. When a quantity is refused below, the operator can see which batch it
    // was measured against.
    platform::writeEditText(txtBHNo, p.bhNo);
    if (p.pnRate) txtPNRate->setText(documents::numberText(*p.pnRate));
    // With two fixed decimals a net rate of 12.5 is shown as 12.50; otherwise it is shown as a
    // plain number.
    txtNRate->setText(row_.nRateFixed2 ? QString::number(p.nRate, 'f', 2) : documents::numberText(p.nRate));
    if (p.outcome == documents::AddCheck::BadQty) {
        MsgBox(QStringLiteral("Invalid Qty !!"), vbCritical, kAppTitle);
        txtQty->setFocus();
        return false;
    }
    if (p.outcome == documents::AddCheck::ShortStock) {
        showShortStock(p.available);
        return false;
    }
    // A zero rate is only pointed out; the line is still accepted.
    if (p.zeroRate) MsgBox(QStringLiteral("Zero Rate !!"), vbInformation, kAppTitle);
    // These members change only for an accepted line, so after a refusal they still hold the
    // values of the last line that passed.
    mIRate = p.line.iRate;
    mITotal = p.line.iTotal;
    mIDisc = p.line.iDisc;
    return true;
}

// Built afresh for each use, so the scale settings and the stock rule are the ones in force at
// that moment. A stored copy would miss a later applySettings.
common::ItemEntry SaleScreen::itemEntry(std::function<void(const QString&)> setTax) {
    common::ItemEntry e;
    e.code = txtICode;
    e.name = txtIName;
    e.list = ListofItem;
    e.remarkFrame = Extra_pt;
    e.remark = txtExtra;
    e.qty = txtQty;
    e.rate = txtRate;
    e.total = txtTotal;
    e.scale = {mSPrefix, mICodeLenth, mWeightLenth};
    e.stockOnly = mNegative == 1;
    e.fillList = [this] { FillItemList(); };
    e.pickFromList = [this] { ListofItem_Pick(); };
    e.add = [this] { cmdAdd_Click(); };
    e.setTax = std::move(setTax);
    e.takeBatch = [this](const documents::BatchRow& b) {
        txtBHNo->setEditText(b.bhNo);
        showBatchMrp(b.mrp);
        common::takeBatchDetails(batchEntry(), b);
    };
    return e;
}

// The key handling does not call setTax, so an empty callback is enough here. takeScaleLabel does
// call it, and an empty std::function throws when called, so that path needs a real one.
void SaleScreen::itemNameKeyDown(int keyCode) { common::itemNameKeyDown(itemEntry({}), keyCode); }

// Columns 0, 1 and 5 of the item list hold the code, name and rate; a change in the order in which
// FillItemList writes them must be followed here. The focus ends in the name box, so moving on
// from there runs that box's own lookup for the picked item.
void SaleScreen::pickItem() {
    if (!platform::isShown(ListofItem)) return;
    platform::ListItem item = ListofItem->selectedItem();
    if (!item) return;
    // Writing the name refills the list (its change handling), which deletes the row: take what
    // the row holds first. The refill of frmSale1 empties the code box, so the code goes after.
    const QString code = item->text(0), name = item->text(1), rate = item->text(5);
    txtIName->setText(name);
    txtICode->setText(code);
    txtRate->setText(rate);
    platform::hideList(ListofItem);
    txtIName->setFocus();
}

// Hands out pointers to members of this screen, so the result must not outlive it. Like itemEntry
// it is built for each use, because focusQty and end are copied values.
common::BatchEntry SaleScreen::batchEntry() {
    common::BatchEntry e;
    e.list = lVBatch;
    e.showList = [this] { showBatchList(); };
    e.hideList = [this] { hideBatchList(); };
    e.code = txtICode;
    e.name = txtIName;
    e.batch = [this] { return txtBHNo->currentText(); };
    e.setBatch = [this](const QString& bh) { platform::writeEditText(txtBHNo, bh); };
    e.qty = txtQty, e.rate = txtRate, e.total = txtTotal, e.pnRate = txtPNRate;
    e.lotNo = &mLotNo, e.sSize = &mSSize, e.colour = &mColour, e.expiry = &mExpiry, e.mfg = &mMfg;
    e.showMrp = [this](double mrp) { showBatchMrp(mrp); };
    e.price = [this] { PriceFromBatch(); };
    e.scheme = [this] { Scheme(); };
    e.add = [this] { cmdAdd_Click(); };
    e.focusQty = mFocusQty;
    // A new line ends with quantity one. For a line taken back for change the screen's row_ entry
    // decides, which keeps a batch choice from overwriting the quantity where that is not wanted.
    // The comparison ignores case.
    e.end = mLineMode.toUpper() == QLatin1String("NEW") ? common::BatchLineEnd::QuantityOne : row_.takenBackBatch;
    return e;
}

void SaleScreen::showBatchList() { platform::showList(lVBatch); }

void SaleScreen::hideBatchList() { platform::hideList(lVBatch); }

bool SaleScreen::takeScaleLabel(const QString& text, std::function<void(const QString&)> setTax) {
    return common::takeScaleLabel(itemEntry(std::move(setTax)), text);
}

// True means that the message has been shown and the focus is back in the quantity box, so the
// caller should not move it again. If the check itself fails, the answer is false. bh is a copy,
// so the check cannot change the batch box.
bool SaleScreen::freeBoxShortStock() {
    bool shown = false;
    platform::quietly([&] {
        QString bh = txtBHNo->currentText();
        const auto s = documents::CheckStk(AccLib::gConn, txtICode->text(), bh,
                                           documents::leadingNumber(txtQty->Text()), stockContext());
        if (!s.enough) {
            showShortStock(s.available);
            shown = true;
        }
    });
    return shown;
}

void SaleScreen::fillBatchList(const QString& filter) {
    common::fillBatchList({row_.batchBrandColumns}, lVBatch, txtICode, txtIName, filter, mNegative == 1);
}

void SaleScreen::showBatches() { common::showBatches(batchEntry()); }

void SaleScreen::pickBatch() { common::pickBatch(batchEntry()); }

// ---- Recall, edit and delete --------------------------------------------------------------------

void SaleScreen::showRecalledHeader(const platform::Row& h) {
    cmdNew->setText(QStringLiteral("&Save F5"));
    aVdate->setText(AccLib::DisplayDate(h.value(QStringLiteral("VDate"))));
    const std::pair<QWidget*, const char*> boxes[] = {
        {txtAcNo, "ACNO"},       {txtSMan, "SMAN"},        {txtMobile, "MOBILE"},    {txtCustomerName, "CUSTNAME"},
        {txtAdd1, "ADD1"},       {txtAdd2, "ADD2"},        {txtEmail, "EMAIL"},      {txtAcName, "ACNAME"},
        {txtSAmt, "SAmt"},       {txtTaxAmt, "TaxAmt"},    {txtDiscRate, "DiscRate"}, {txtDiscAmt, "Discount"},
        {txtBamt, "BAmt"},       {txtRecAmt, "RecAmt"},    {txtCashAmt, "CASHAMT"},  {txtCardAmt, "CARDAMT"},
        {txtCreditAmt, "CREDTAMT"}, {txtVoucher, "VDISC"}, {txtByCreditNoteno, "DRCRNO"},
    };
    for (const auto& [box, column] : boxes) putGuarded(box, h, column);
    // These three are read as numbers and written by numberText, so unlike the boxes above they
    // are always overwritten.
    txtAddCharge->setText(documents::numberText(h.number(QStringLiteral("AddAmt"))));
    txtReturnAmt->setText(documents::numberText(h.number(QStringLiteral("DrCr"))));
    txtLoyaltyID->setText(documents::numberText(h.number(QStringLiteral("LoyaltyID"))));
}

void SaleScreen::openPicker() {
    platform::guardedAs(
        [this] {
            picker::frmViewer::open(this, QStringLiteral("Sale2"),
                                    picker::writeInto(txtSr, txtbillno, txtbillno, {Pt2, PT1}), txtSr->text());
        },
        [](const QString& d) { platform::MsgBox(QStringLiteral("Error :") + d); });
}

// The caller mode is a global, so it is set before the picker opens. Edit and Delete are then set
// again by the modify flag, where 1 means disabled.
void SaleScreen::editBill() {
    AccLib::gCallerMode = QStringLiteral("Sale2");
    openPicker();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEdit, cmdDelete}) w->setEnabled(mAllowModify != 1);
    cmdNew->setText(QStringLiteral("&Save F5"));
    cmdSavePrint->setEnabled(true);
}

// saved chooses between removing the bill from the database and only dropping it from the screen.
// discard is the screen's own part of the work, such as its stored lines, and it runs in both
// cases unless the deletion is refused.
void SaleScreen::deleteBill(bool saved, const std::function<void()>& discard) {
    using namespace platform;
    const QString question = QStringLiteral("Are you sure to delete    ") + QChar(13) + QStringLiteral("This Entry  &") +
                             txtbillno->text();
    if (MsgBox(question, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    guardedAs(
        [&] {
            if (saved) {
                posting::MissingAccounts missing;
                DeleteRequest r{txtbillno->text(), txtSr->text(), aVdate->Text(), documents::leadingNumber(txtBamt->Text()),
                                row_.deleteWithVouchers, mAllowModify};
                QString refused;
                const DeleteOutcome outcome = deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, r, missing, &refused);
                // Returning here skips discard as well, so a bill that may not be deleted stays on
                // the screen unchanged.
                if (outcome == DeleteOutcome::NotAllowed || outcome == DeleteOutcome::Packed) {
                    MsgBox(outcome == DeleteOutcome::Packed ? refused : kModifyNotAllowed, vbExclamation, kAppTitle);
                    return;
                }
                for (const Notice& n : missing.notices()) MsgBox(n.text, vbInformation, kAppTitle);
            }
            // A bill not saved yet only leaves the screen: its number is provisional.
            discard();
            ClearEntryFields();
            // A bill that was never saved often gets the same number back. With 25 in the box and
            // 25 again as the next number, setText would raise no change signal; emptying the box
            // first makes sure that it does.
            txtbillno->clear();  // the number is written anew, so the screen reloads
            Billno();
            cmdRefresh_Click();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error  ") + d); });
}

bool SaleScreen::keepOpen(const std::function<int()>& pending, const QString& otherMessage) {
    return common::keepOpen(txtbillno, cmdNew, pending, otherMessage);
}

// ---- Print: save, then print only the bill that save stored ------------------------------------

QString SaleScreen::saveForPrint() { return common::saveForPrint(mPrintBillNo, [this] { cmdNew_Click(); }); }

void SaleScreen::printStoredBill(const QString& billNo, const printing::BillPrintMember& member, bool stored, const QString& quote) {
    common::printSavedBill(billNo, member, mSaleBillFormat, mRptSale, mNoofCopy, stored, quote);
}

// ---- The bill account ---------------------------------------------------------------------------

void SaleScreen::showCreditInfo() {
    const CreditInfo i = creditInfo(AccLib::gConn, txtAcNo->text(), AccLib::ParseDate(aVdate->Text()), mCLimit);
    CLimit->setText(i.cLimitCaption);
    TotalPurchase->setText(i.purchaseCaption);
    BALLIMIT->setText(i.balanceCaption);
    mCreditBalance = i.creditBalance;
}

void SaleScreen::bindAccountBoxes(const AccountFace& face) {
    common::AccountBoxes b;
    b.acNo = txtAcNo;
    b.acName = txtAcName;
    b.list = accountList();
    b.escapeTo = cmdNew;
    // While the code box is disabled the answer is null, and bindAccountBoxes then leaves the
    // focus where it is.
    b.afterPick = [this]() -> QWidget* { return txtICode->isEnabled() ? txtICode : nullptr; };
    b.takeFromList = face.takeFromList;
    b.nameChanged = face.nameChanged;
    b.left = [this] { showCreditInfo(); };
    b.warnBlocked = row_.warnBlockedAccount;
    b.numberChangeShowsName = true;
    b.f4ShowsList = true;
    common::bindAccountBoxes(b);
}

// ---- The walk-in customer ------------------------------------------------------------------------

void SaleScreen::showCustomerHistory() {
    platform::FlexGrid* g = MSGridCustomerSale;
    g->Clear();
    if (txtMobile->text().isEmpty()) return;
    // Column 0 has no heading and is next to invisible; the 14 values of a row go into columns 1
    // to 14, which is why put writes to c + 1.
    static const platform::GridColumn kColumns[] = {
        {"", 1},          {"SR ", 300},        {"Bill No", 1250},     {"Date", 1200},        {"Mobile", 1500},
        {"Customer", 2500}, {"Amount", 1200},   {"Cash Amt", 1000},    {"Card Amt", 1200},    {"Cheque Amt", 1000},
        {"Credit Amt", 1000}, {"Voucher Amt", 1000}, {"Point Dr", 1000}, {"Point Cr", 1000}, {"User Name", 1500},
    };
    g->setRows(2);
    g->Clear();
    g->setCols(15);
    for (int c = 0; c < 15; ++c) {
        g->setColWidth(c, kColumns[c].width);
        g->setTextMatrix(0, c, kColumns[c].heading);
    }
    const History h = LoadCustomerHistory(AccLib::gConn, txtMobile->text(), AccLib::ParseDate(txtFrom->Text()),
                                          AccLib::ParseDate(txtUpto->Text()));
    auto put = [g](int r, const HistoryRow& x) {
        const QString cells[] = {x.sr, x.billNo, x.date, x.mobile, x.customer, x.amount, x.cash, x.card,
                                 x.cheque, x.credit, x.voucher, x.pointDr, x.pointCr, x.user};
        for (int c = 0; c < 14; ++c) g->setTextMatrix(r, c + 1, cells[c]);
    };
    int r = 1;
    for (const HistoryRow& row : h.rows) {
        // Two more than r makes room for this row and for the total below it. With three bills the
        // grid ends with 5 rows: the heading, rows 1 to 3 and the total in row 4. Without bills it
        // keeps the 2 rows set above, and the total goes into row 1.
        g->setRows(r + 2);
        put(r, row);
        ++r;
    }
    put(r, h.total);
    QFont bold = g->font();
    bold.setBold(true);
    // Marks the total from the serial number to the voucher amount; the point and user columns
    // stay plain. A cell without an item gives null and is skipped.
    for (int c = 1; c <= 11; ++c)
        if (QTableWidgetItem* it = g->item(r, c)) {
            it->setFont(bold);
            it->setBackground(QColor(255, 100, 100));
        }
}

// Runs when the mobile box is left. An unknown number leaves the name and address boxes alone, so
// the details of a new customer can be typed in and then stored by updateCustomer.
void SaleScreen::lookUpMobile() {
    const CustomerLookup l = lookUpCustomer(AccLib::gConn, txtMobile->text());
    if (l.found) {
        const Customer& c = *l.found;
        txtCustomerName->setText(c.name);
        txtEmail->setText(c.email);
        txtAdd1->setText(c.add1);
        txtAdd2->setText(c.add2);
        txtadd3->setText(c.add3);
        txtArea->setText(c.area);
        txtCity->setText(c.city);
        txtCDisc->setText(c.disc);
        txtOpPoint->setText(c.opPoint);
        showFamily(c);
    }
    // Only a discount above 0 replaces the bill's discount rate. A customer with 5 sets the rate
    // to 5 and the totals are worked out again; with 0 a rate entered by hand stays.
    if (AccLib::ReadNumber(txtCDisc->text()) > 0) {
        txtDiscRate->setText(txtCDisc->text());
        CalcBillTotal();
    }
    txtPoints->setText(row_.counterCustomer() ? QStringLiteral("Point: ") + l.points : l.points);
    showCustomerHistory();
}

// Fills the list but does not open it; it only hides it when nothing matches. byEmail counts on
// the counter screen alone, because the other screens search all fields at once.
void SaleScreen::fillCustomerList(const QString& text, bool byEmail) {
    LVCustomer->clear();
    // Captions and widths (twips) are set on every fill; the counter screen shows the first four.
    static const platform::GridColumn kColumns[] = {
        {"Mobile", 1500}, {"Customer", 2500}, {"email", 2500}, {"Address", 2500},
        {"", 2500},       {"Land Mark", 2500}, {"Area", 1500}, {"City", 1500},
    };
    const int columns = row_.counterCustomer() ? 4 : 8;
    QStringList captions;
    for (int c = 0; c < columns; ++c) captions << kColumns[c].heading;
    LVCustomer->setColumns(captions);
    for (int c = 0; c < columns; ++c) LVCustomer->setColumnWidth(c, platform::twips(kColumns[c].width));
    const CustomerSearch by = !row_.counterCustomer() ? CustomerSearch::AnyField : byEmail ? CustomerSearch::Email : CustomerSearch::Mobile;
    const auto rows = searchCustomers(AccLib::gConn, text, by);
    if (rows.empty()) {
        platform::hideList(LVCustomer);
        return;
    }
    for (const Customer& c : rows) {
        // The order of these cells must match the headings above and the boxes in takeCustomer,
        // which copies column by column.
        if (row_.counterCustomer()) LVCustomer->addItem(c.mobile, {c.name, c.email, c.add1});
        else LVCustomer->addItem(c.mobile, {c.name, c.email, c.add1, c.add2, c.add3, c.area, c.city});
    }
}

void SaleScreen::takeCustomer() {
    if (LVCustomer->count() == 0) return;
    const int r = LVCustomer->selectedRow();
    if (r < 0) return;
    // Listed in the order of the list's columns, mobile first; the counter screen has the first
    // four columns only and so fills the first four boxes.
    QLineEdit* boxes[] = {txtMobile, txtCustomerName, txtEmail, txtAdd1, txtAdd2, txtadd3, txtArea, txtCity};
    const int n = row_.counterCustomer() ? 4 : 8;
    // Writing the mobile box refills the list (its change handling): take the whole entry first.
    QString texts[8];
    for (int i = 0; i < n; ++i) texts[i] = LVCustomer->itemText(r, i);
    for (int i = 0; i < n; ++i) boxes[i]->setText(texts[i]);
    platform::hideList(LVCustomer);
    // The focus ends in the mobile box on purpose: leaving it next runs lookUpMobile, which
    // fetches what the list does not carry, such as the discount and points.
    txtMobile->setFocus();
}

// Gathers the boxes into one record, lets readFamily add the fields that belong to the particular
// screen, and saves it. An invalid mobile number is reported and brings the focus back to that
// box; success is confimed by a message on the counter screen only.
void SaleScreen::updateCustomer() {
    using namespace platform;
    Customer c;
    c.mobile = txtMobile->text();
    c.email = txtEmail->text();
    c.name = txtCustomerName->text();
    c.add1 = txtAdd1->text();
    c.add2 = txtAdd2->text();
    c.add3 = txtadd3->text();
    c.area = txtArea->text();
    c.city = txtCity->text();
    c.disc = txtCDisc->text();
    c.opPoint = txtOpPoint->text();
    readFamily(c);
    if (saveCustomer(AccLib::gConn, row_.form, c) == CustomerSave::InvalidMobile) {
        MsgBox(QString::fromLatin1(kInvalidMobile), vbCritical, kAppTitle);
        txtMobile->setFocus();
        return;
    }
    if (row_.counterCustomer()) MsgBox(QString::fromLatin1(kCustomerUpdated), vbOKOnly, kAppTitle);
}

// Gives a search box the keys that work with the customer list. Return on an empty box opens the
// list; on a filled box it takes a customer and moves on to next.
void SaleScreen::searchBoxKeys(QLineEdit* box, QWidget* next) {
    using namespace platform;
    onKeyDown(box, [this, box, next](int key, int) {
        if (key == vbKeyReturn) {
            if (!box->text().trimmed().isEmpty()) {
                // The counter screen takes the selected row even while the list is hidden; the
                // others need it open, so that text typed by hand is not replaced. takeCustomer
                // does nothing when there is no row to take.
                if (row_.counterCustomer() || isShown(LVCustomer)) takeCustomer();
                next->setFocus();
            } else {
                showList(LVCustomer);
            }
        } else if (key == vbKeyEscape) {
            hideList(LVCustomer);
        } else if (key == vbKeyDown) {
            if (isShown(LVCustomer)) LVCustomer->setFocus();
        }
    });
}

void SaleScreen::bindCustomerList() {
    using namespace platform;
    onDblClick(LVCustomer, [this] { takeCustomer(); });
    onKeyDown(LVCustomer, [this](int key, int) {
        if (key == vbKeyReturn) takeCustomer();
        else if (key == vbKeyEscape) hideList(LVCustomer);
    });
    onClick(Command7, [this] { showCustomerHistory(); });
    onLostFocus(txtMobile, [this] { lookUpMobile(); });
}

// ---- Import from a sale order -------------------------------------------------------------------

void SaleScreen::importFromOrder(const SlotKey& slot, std::function<void()> reload) {
    using namespace platform;
    AccLib::gConn.ensureOpen();
    if (!accountByNo(AccLib::gConn, txtAcNo->text())) {
        MsgBox(QStringLiteral("Invalid Customer !!"), vbCritical, kAppTitle);
        txtAcName->setFocus();
        return;
    }
    // The values are matched to the fields by position, so their order here must follow the
    // declaration of OrderImportRequest.
    OrderImportRequest r{slot, txtAcNo->text(), txtAcName->text(), txtSr->text(), txtbillno->text(),
                         txtCounter->text(), aVdate->Text(), std::move(reload)};
    r.contact = [this](const QString& email, const QString& mobile, const QString& name, const QString& add1,
                       const QString& add2) {
        // Pairs each contact box with its text. A screen that lacks one of the boxes has a null
        // pointer there, and the test skips it.
        for (auto [box, text] : {std::pair{txtEmail, email}, std::pair{txtMobile, mobile}, std::pair{txtCustomerName, name},
                                 std::pair{txtAdd1, add1}, std::pair{txtAdd2, add2}})
            if (box) box->setText(text);
    };
    openOrderImport(r);
}

// ---- Credit notes --------------------------------------------------------------------------------


void SaleScreen::switchCreditNote(bool on) {
    if (on) {
        txtByCreditNoteno->clear();
        txtByCreditNoteno->addItems(openCreditNotes(AccLib::gConn, txtAcNo->text(), recalledKeyOf(*this)));
        // Adding items to an empty combo box makes Qt select the first one. Index -1 and an empty
        // text undo that, so no credit note looks chosen before the operator picks one.
        txtByCreditNoteno->setCurrentIndex(-1);
        txtByCreditNoteno->setEditText(QString());
        txtByCreditNoteno->setEnabled(true);
    } else {
        txtByCreditNoteno->setEnabled(false);
        txtByCreditNoteno->setEditText(QString());
        txtReturnAmt->setText(QString());
    }
    CalcReturnTotal();
}

void SaleScreen::applyCreditNote() { applyCreditNote(creditNoteAmount()); }

// An empty text means that no open note was found for this number and account, which differs from
// a note whose balance is 0.
QString SaleScreen::creditNoteAmount() const {
    const std::optional<double> open =
        creditNoteBalance(AccLib::gConn, txtByCreditNoteno->currentText(), txtAcNo->text(), recalledKeyOf(*this));
    return open ? AccLib::PlainNumber(*open) : QString();
}

// Writes the amount given instead of adding to the box, so applying the same note twice does not
// count it twice.
void SaleScreen::applyCreditNote(const QString& amount) {
    txtReturnAmt->setText(amount);
    CalcBillTotal();
}

// A pick from the list takes effect at once, and typed text when the box is left, both through the
// same handler; after a pick it therefore runs again on leaving. activated is raised by the user's
// choice only, so the resets in switchCreditNote do not set it off.
void SaleScreen::bindCreditNoteBox() {
    platform::onLostFocus(txtByCreditNoteno, [this] { txtByCreditNoteno_LostFocus(); });
    QObject::connect(txtByCreditNoteno, &QComboBox::activated, this,
                     platform::guard([this] { txtByCreditNoteno_LostFocus(); }));
}

}  // namespace sales
