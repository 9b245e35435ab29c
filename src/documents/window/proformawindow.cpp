/*
 * Carries out what a proforma window does with its document: reading it by number, listing its
 * lines, totalling, saving, deleting and resetting. The free functions work on a Face of control
 * pointers and a Shown holding the slot, header and lines read last, so they need no knowledge of
 * the window class. A recall fills Shown and the boxes, the list is painted from the lines in
 * Shown, and the totals are computed from those same lines. Window creates the controls, fills
 * page_ and face_ in finishLayout, and hands them to these functions from its handlers. The
 * controls must therefore exist and be placed before finishLayout, and finishLayout must run
 * before bindCommon.
 */
#include "documents/window/proformawindow.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "documents/totals.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/window/colours.h"
#include "documents/window/docwindow.h"
#include "masters/accounts.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace platform;
namespace pf = proformadocs;

namespace proformawindow {

namespace {
const QString kDeleteAsk = QStringLiteral("Are you sure to delete    \nThis Entry  &");
const QString kNotAllowed = QStringLiteral("Modification not allowed !!");
const QString kNoRecords = QStringLiteral("No Records For Save !! ");
const QString kInvalidDate = QStringLiteral("Invalid Date !!");
const QString kGone = QStringLiteral("This proforma was deleted at another counter; nothing was saved.");
// The text ends in "Item :" because saveShown appends the detail of the save result to it.
const QString kShortOnSave = QStringLiteral("Not sufficient stock for sale!!\rItem :");
const QString kNotSaved = QStringLiteral("The proforma is not saved; it is still on the screen.");
const QString kRemoveLine = QStringLiteral("Do you want to delete this entry ?");
const QString kSaveFirst = QStringLiteral("Please Save Data !!");
QString renumbered(const QString& shown, const QString& saved) {
    return QStringLiteral("The number %1 was taken at another counter: saved as %2.").arg(shown, saved);
}
}  // namespace

// Slot and header are stored before any box is touched. A number without a stored header leaves
// the header boxes as they are, but its slot is still listed, so new lines of an unsaved number
// show up too.
void readPerforma(const Face& f, Shown& s, const QString& counter) {
    guarded([&] {
        const pf::Recalled r = pf::recall(AccLib::gConn, counter, f.number->text(), *f.member);
        s.slot = r.slot;
        s.header = r.header;
        if (r.header) {
            const pf::Header& h = *r.header;
            f.newButton->setText(QStringLiteral("&Save"));
            f.date->setText(h.date);
            f.acNo->setEditText(h.acNo);
            f.acName->setText(h.acName);
            f.sAmt->setText(h.sAmt);
            f.taxAmt->setText(h.taxAmt);
            f.discRate->setText(h.discRate);
            f.discAmt->setText(h.discAmt);
            f.bAmt->setText(h.bAmt);
            // The salesman and remark boxes may be null in a Face, so both are tested here and
            // again in saveShown.
            if (f.sman) f.sman->setEditText(h.sman);
            if (f.remark) f.remark->setText(h.remark);
            f.add->setText(h.add1);
            f.recAmt->setText(h.recAmt);
        }
        // This has to come after the discount rate is in its box, because the totals read the rate
        // from there. The sub total, tax, discount and bill total set above are then replaced by
        // freshly computed ones, while the received amount stays as stored.
        showLines(f, s);
    });
}

void showLines(const Face& f, Shown& s) {
    // Without a slot the lines become empty, so the list is painted with captions and no rows, and
    // the totals are computed over nothing.
    s.lines = s.slot ? pf::listLines(AccLib::gConn, *s.slot, *f.member) : std::vector<pf::ListedLine>{};
    const pf::ShownList& list = pf::shownList(*f.member);
    std::vector<QStringList> rows;
    // One row is pushed for each line, in the same order. lineKey and removeChosen depend on this,
    // since they use the row number as an index into s.lines.
    for (const pf::ListedLine& l : s.lines) rows.push_back(list.cells(l));
    fillListView(f.lines, list.captions, list.widths, rows);
    calcTotals(f, s);
}

void calcTotals(const Face& f, Shown& s) {
    guarded([&] {
        // The tax rules are read from the database on each call, and the rate comes from the box
        // rather than from the stored header, so an edited discount counts at once.
        const pf::DocumentTotals t =
            pf::computeTotals(s.lines, documents::readTaxRules(AccLib::gConn), f.discRate->Text());
        s.inclusiveTax = t.inclusiveTax;
        f.sAmt->setText(t.sAmt);
        f.taxAmt->setText(t.taxAmt);
        f.discAmt->setText(t.discAmt);
        f.bAmt->setText(t.bAmt);
    });
}

// Rows count from 0. With three lines, rows 0 to 2 give their ids, while -1 and 3 give 0. An id
// that is not a number also gives 0, because toLongLong returns 0 when it cannot convert.
qint64 lineKey(const Shown& s, int row) {
    if (row < 0 || row >= int(s.lines.size())) return 0;
    return s.lines[std::size_t(row)].id.toLongLong();
}

void accountHelp(const Face& f) {
    // The visibility of the list decides the filter: while it is hidden an empty text is passed,
    // whatever the name box holds. A caller that wants the typed text to count must show the list
    // first.
    const QStringList names = pf::partyNames(AccLib::gConn, *f.member,
                                             f.parties->isVisible() ? f.acName->text() : QString(), f.listLimit);
    // The names are fetched before the list is cleared, so a query that throws leaves the previous
    // entries in place.
    f.parties->Clear();
    f.parties->addItems(names);
}

void bindParty(const Face& f, QWidget* next) {
    // The handlers capture the Face by value, so they keep the pointers it held at this moment.
    // Fields they use must be set before binding; a later change to the Face does not reach them.
    onChange(f.acName, [f] {
        quietly([&] {
            // Typing never opens the party list by itself; it refilters a list that F4 or Enter on
            // an empty name has already opened.
            if (f.acName->text().isEmpty() || !f.parties->isVisible()) return;
            // A text that is already a complete account name needs no suggestions, so the list is
            // left as it stands.
            if (rowExists(AccLib::gConn, QStringLiteral("HEAD"), QStringLiteral("ACName"), f.acName->text())) return;
            accountHelp(f);
            f.parties->setListIndex(findString(f.parties, f.acName->text()));
        });
    });
    onKeyDown(f.acName, [f, next](int key, int) {
        if (key == vbKeyReturn) {
            if (f.acName->text().trimmed().isEmpty()) {
                // Enter on a blank name opens the list and keeps the focus here, so the entry does
                // not move on without a party.
                f.parties->show();
            } else {
                pickFromList(f.parties, f.acName);
                next->setFocus();
            }
        } else if (key == vbKeyEscape) {
            f.parties->hide();
        } else if (key == vbKeyDown) {
            if (f.parties->isVisible()) f.parties->setFocus();
        } else if (key == vbKeyF4) {
            f.parties->show();
        } else if (key == vbKeyF10) {
            admin::openWindow<frmAccount>();
        }
    });
    // Any account's name or code: the pick list holds the member's parties only.
    onLostFocus(f.acName, [f] {
        quietly([&] {
            const auto account = masters::accountOfName(AccLib::gConn, f.acName->text());
            // A name that matches no account leaves the code and address boxes untouched, so typed
            // values there are kept.
            if (!account) return;
            f.acNo->setEditText(account->acNo);
            f.add->setText(account->add1);
        });
    });
    onLostFocus(f.acNo, [f] {
        // The reverse look-up: the code is searched in HEAD by ACNo, and the ACNAME found goes to
        // the name box.
        lookupOnLeave(AccLib::gConn, f.acNo, {QStringLiteral("HEAD"), QStringLiteral("ACNo"), QStringLiteral("ACNAME")},
                      f.acName);
    });
    PickFromList(f.parties, f.acName);
    ListKeyDown(f.parties, f.acName);
}

void itemHelp(const Face& f) {
    const QStringList names =
        pf::itemNames(AccLib::gConn, f.items->isVisible() ? f.itemName->text() : QString(), f.listLimit);
    f.items->Clear();
    f.items->addItems(names);
}

void bindItemName(const Face& f) {
    onChange(f.itemName, [f] {
        quietly([&] {
            // The focus test keeps the list closed when code rather than the user puts a text into
            // the box, for example when a line is taken back into the entry row.
            if (f.itemName->text().isEmpty() || !f.itemName->hasFocus()) return;
            if (rowExists(AccLib::gConn, QStringLiteral("PRODUCT"), QStringLiteral("INAME"), f.itemName->text())) return;
            // Showing comes before refilling on purpose: itemHelp filters by the typed text only
            // while the list is visible, and would otherwise fetch the unfiltered names.
            f.items->show();
            itemHelp(f);
            f.items->setListIndex(findString(f.items, f.itemName->text()));
        });
    });
    onKeyDown(f.itemName, [f](int key, int) {
        if (key == vbKeyReturn) {
            if (f.itemName->text().trimmed().isEmpty()) {
                f.items->show();
            } else {
                pickFromList(f.items, f.itemName);
                f.qty->setFocus();
            }
        } else if (key == vbKeyF4) {
            f.items->show();
        } else if (key == vbKeyEscape) {
            // Unlike in the party box, Esc here also steps back to the item code, besides hiding
            // the list.
            f.items->hide();
            f.itemCode->setFocus();
        } else if (key == vbKeyDown) {
            if (f.items->isVisible()) f.items->setFocus();
        } else if (key == vbKeyF10) {
            admin::openWindow<frmProduct>();
        }
    });
    PickFromList(f.items, f.itemName);
    // The option makes Esc inside the list hide it and return the focus to the item name.
    ListKeyDown(f.items, f.itemName, {ListKeys::Esc::HideAndFocusField});
}

void billno(const Face& f) {
    QString next;
    // The number is fetched into a local first, so when the query fails the box keeps what it had.
    if (!guarded([&] { next = f.member->kind().nextNumber(AccLib::gConn); })) return;
    f.number->setText(next);
}

void startNew(const Face& f) {
    // A failure to get a number does not stop the rest: the panels still open and the focus still
    // moves.
    billno(f);
    for (QWidget* w : {f.linePanel, f.headerPanel}) w->setEnabled(true);
    for (QWidget* w : f.openedByNew) w->setEnabled(true);
    // The focus is set after the header panel is enabled, because Qt ignores setFocus on a
    // disabled widget, and a child of a disabled panel counts as disabled.
    f.acName->setFocus();
    f.newButton->setText(QStringLiteral("&Save"));
    f.printButton->setEnabled(true);
}

bool recalled(const Face& f, const Shown& s) {
    // The slot number tells the two cases apart: the recalled slot of the member's kind holds a
    // copy of a stored document, any other slot holds new lines. No slot at all counts as not
    // recalled.
    return s.slot && s.slot->slot == f.member->kind().recalledSlot;
}

// Collects the document from the boxes, saves it, and resets the window only on success. An empty
// return means nothing was reset, so the user can correct the input and try again.
QString saveShown(const Face& f, const Shown& s, QString& saveToken, const QString& counter) {
    // The check looks at the rows on the screen, before anything is collected. saveProforma can
    // still answer NoLines by its own check, which gets the same message.
    if (f.lines->count() == 0) {
        MsgBox(kNoRecords, vbInformation, kAppTitle);
        return {};
    }
    pf::Document d;
    d.member = f.member;
    d.counter = counter;
    d.recalled = recalled(f, s);
    // The shown number is kept in the document so that it can be compared below with the number
    // really saved.
    d.shownNumber = f.number->text();
    d.dateText = f.date->Text();
    d.acNo = f.acNo->currentText();
    d.acName = f.acName->text();
    d.add1 = f.add->text();
    if (f.sman) d.sman = f.sman->currentText();
    if (f.remark) d.remark = f.remark->text();
    d.sAmt = f.sAmt->Text();
    d.discAmt = f.discAmt->Text();
    d.taxAmt = f.taxAmt->Text();
    d.bAmt = f.bAmt->Text();
    d.recAmt = f.recAmt->Text();
    d.discRate = f.discRate->Text();
    d.userName = AccLib::gUserName;
    // The lambda limits the life of the token object to the save call. It is destroyed when
    // saveProforma returns or throws, before any message appears and before saveToken is cleared
    // below.
    const pf::SaveResult r = [&] {
        const documents::TokenKept token(saveToken, d.saveToken);
        return pf::saveProforma(d, AccLib::gConn, AccLib::gMasterConn);
    }();
    using O = pf::SaveOutcome;
    // Each refusal pairs an outcome with its text and icon. BadDate also names the date box, as
    // the control the refusal concerns.
    const Refusals<O> refusals{
        {O::NoLines, kNoRecords, vbInformation},
        {O::BadDate, kInvalidDate, vbOKOnly, f.date},
        {O::ModifyNotAllowed, kNotAllowed, vbCritical},
        {O::Gone, kGone, vbCritical},
        {O::StockShort, kShortOnSave + r.detail, vbCritical},
        {O::NumbersExhausted, r.detail, vbCritical},
        {O::Failed, r.detail + QChar(13) + kNotSaved, vbOKOnly},
    };
    // Leaving here skips the clearing of saveToken, so a retry of the same document goes out with
    // the token kept from this attempt.
    if (refusals.show(r.outcome)) return {};
    // The save is done, so the next document must not carry this one's token.
    saveToken.clear();
    // Only a new document can be renumbered. If 41 was shown and 42 was saved, the user is told; a
    // recalled document raises no such message.
    if (!d.recalled && r.number != d.shownNumber) MsgBox(renumbered(d.shownNumber, r.number), vbInformation, kAppTitle);
    platform::show(r.notices);
    f.linePanel->setEnabled(false);
    clearAfterSave(f);
    // The number comes from the save result, because clearAfterSave has already emptied the box.
    return r.number;
}

void refresh(const Face& f, const returnkit::Face& kit, int allowModify) {
    f.newButton->setText(f.newCaption);
    f.headerPanel->setEnabled(false);
    f.linePanel->setEnabled(false);
    // The kit runs last, on its own Face of the same controls, after the caption and the panels
    // are set.
    returnkit::cmdRefresh_Click(kit, allowModify);
}

void removeChosen(const Face& f, Shown& s, const std::function<void(const pf::ListedLine&)>& removed) {
    // Without a slot there is no document to remove from, so not even the question is asked.
    if (!s.slot) return;
    docwindow::LineRemoval r;
    r.lines = f.lines;
    r.question = kRemoveLine;
    // The rows are the lines read last, in their order: a row's line key is read from them.
    r.remove = [&](int row) {
        const qint64 id = lineKey(s, row);
        // A row without a usable key is skipped: nothing is deleted and `removed` is not called.
        if (id == 0) return;
        // The line is copied before the delete, because the reload replaces s.lines and `removed`
        // needs the values of the line that went. It is called only after removeLine has returned,
        // so an error there skips it.
        const pf::ListedLine line = s.lines[std::size_t(row)];
        pf::removeLine(AccLib::gConn, *s.slot, id);
        removed(line);
    };
    r.reload = [&] { showLines(f, s); };
    guardedAs([&] { docwindow::removeLine(r); }, [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

bool keepOpen(const Face& f) {
    docwindow::CloseGuard g;
    g.number = f.number;
    // A list with any row reports 1 pending and an empty one 0, however many rows there are.
    g.pending = [&f] { return f.lines->count() == 0 ? 0 : 1; };
    g.saveFirst = kSaveFirst;
    g.focus = f.newButton;
    return docwindow::keepOpen(g);
}

// The number is copied from the box at the start, so the question and the request use the same
// value. An empty number ends the call without a question and without a refresh.
void deleteShown(const Face& f, const QString& counter, const std::function<void()>& refresh) {
    const QString number = f.number->text();
    if (number.isEmpty()) return;
    if (MsgBox(kDeleteAsk + number, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        const bool ran = guardedAs(
            [&] {
                // The bill total goes along as a number, read from the text in the box, together
                // with the date as shown.
                pf::DeleteRequest r{counter, number, f.date->Text(), AccLib::ReadNumber(f.bAmt->Text())};
                r.member = f.member;
                // NotAllowed is an answer, not an error: after the message the number is still
                // cleared and the window refreshed.
                if (pf::deleteProforma(AccLib::gConn, AccLib::gMasterConn, r) == pf::DeleteOutcome::NotAllowed)
                    MsgBox(kNotAllowed, vbCritical, kAppTitle);
            },
            [](const QString& d) { MsgBox(QStringLiteral("Error  ") + d); });
        // When the delete fails with an error, the number and the document stay on the screen and
        // no refresh runs.
        if (!ran) return;
    }
    f.number->clear();
    refresh();
}

void clearAfterSave(const Face& f) {
    f.newButton->setText(f.newCaption);
    f.number->clear();
    // The list type is spelled out because the boxes are a mix of QLineEdit and MaskedBox
    // pointers, from which a plain braced list could not deduce one type.
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{f.acName, f.bAmt, f.sAmt, f.taxAmt, f.discRate, f.discAmt})
        b->clear();
    // The code box is an editable combo box, so its edit text is emptied separately and its
    // entries are kept.
    f.acNo->setEditText(QString());
    f.lines->clear();
}

// ---- The window ---------------------------------------------------------------------------------

namespace {
constexpr int kListLimit = 200;  // rows a pick list holds for one typed text
}  // namespace

// The Row is held by reference, not copied, so it must outlive the window.
Window::Window(const char* name, const Row& row) : Form(QString::fromLatin1(name)), row_(row) {}

// The order of creation matters: Qt tabs through widgets in the order they were made, unless told
// otherwise.
void Window::makeHeader() {
    setCaption(QStringLiteral("Performa Invoice"));
    Frame2 = new QFrame(this);
    Frame1 = new QGroupBox(Frame2);
    PT1 = new QFrame(Frame2);
    txtbillno = new QLineEdit(PT1);
    // The proforma report finds the box by its name to open a number.
    txtbillno->setObjectName(QStringLiteral("txtbillno"));
    aVdate = new MaskedBox(PT1);
    aVdate->setMask(QStringLiteral("##/##/####"));
    // The code box is made by a lambda so that it can come either before or after the name box, as
    // the Row asks, and take its tab position from that.
    auto code = [this] {
        txtAcNo = new QComboBox(PT1);
        txtAcNo->setEditable(true);
    };
    if (row_.codeBeforeName) code();
    txtAcName = new QLineEdit(PT1);
    if (!row_.codeBeforeName) code();
    txtAdd = new QLineEdit(PT1);
}

void Window::makeLinePanel(const std::function<void()>& afterName, const std::function<void()>& afterRate) {
    Pt2 = new QFrame(Frame2);
    txtICode = new QLineEdit(Pt2);
    txtIName = new QLineEdit(Pt2);
    // The hooks run once Pt2 exists, so a window can place its extra boxes in the panel, and in
    // the tab order, at exactly this point. An empty function is skipped.
    if (afterName) afterName();
    txtQty = new MaskedBox(Pt2);
    txtFree = new MaskedBox(Pt2);
    txtRate = new MaskedBox(Pt2);
    if (afterRate) afterRate();
    txtDisc = new MaskedBox(Pt2);
    txtTotal = new MaskedBox(Pt2);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);
}

void Window::makeListsAndTotals() {
    lv1 = new ListView(Frame2);
    lVBatch = new ListView(Frame2);
    lVBatch->hide();
    ListofCustomer = new PickList(Frame2);
    ListofCustomer->hide();
    ListofItem = new PickList(Frame2);
    ListofItem->hide();
    // The loop runs over the addresses of the members, so each new box is stored in the member
    // itself and not in a copy of the pointer.
    for (MaskedBox** b : {&txtSAmt, &txtDiscRate, &txtDiscAmt, &txtTaxAmt, &txtBamt, &txtRecAmt}) *b = new MaskedBox(Frame2);
    Label16 = cap(Frame2, "Discount @");
}

void Window::makeToolbar(std::initializer_list<std::pair<QPushButton**, const char*>> buttons) {
    // Each pair holds the address of a button member and its caption. A button the window leaves
    // out of the list is not created here, though finishLayout and bindCommon use the members.
    for (const auto& [button, text] : buttons) *button = new QPushButton(QString::fromUtf8(text), Frame2);
    for (QFrame** s : {&NewSape, &EditSape, &DeleteSape, &exitSape, &RefreshSape}) *s = shape(Frame2);
    St1 = new StatusBar(1, this);
}

std::vector<Place> Window::sharedPlaces() const {
    std::vector<Place> places{{Frame2, 0, 0, 11580, 6000}, {St1, 0, 6100, 11580, 300}};
    // The totals block beside the list, one row each.
    const std::pair<QWidget*, MaskedBox*> totals[] = {
        {cap(Frame2, "Sub Total"), txtSAmt}, {Label16, txtDiscRate}, {cap(Frame2, "Discount"), txtDiscAmt},
        {cap(Frame2, "Tax Amt"), txtTaxAmt}, {cap(Frame2, "Bill Total"), txtBamt}, {cap(Frame2, "Rec Amt"), txtRecAmt},
    };
    // Rows are 360 twips apart. With a totalsTop of 1000 the boxes lie at 1000, 1360 and so on to
    // 2800 for the sixth, and each caption sits 30 lower than its box.
    int top = row_.totalsTop;
    for (const auto& [caption, box] : totals) {
        places.push_back({caption, 8520, top + 30, 1200, 285});
        places.push_back({box, 9760, top, 1700, 315});
        top += 360;
    }
    return places;
}

// Call this after the geometry is applied, since it reads positions, and after all controls are
// made, since it copies their pointers into both faces.
void Window::finishLayout(std::vector<returnkit::TakeBackField> takeBack) {
    // The pick lists lie under their fields.
    ListofCustomer->setGeometry(PT1->x() + txtAcName->x(), PT1->y() + txtAcName->y() + txtAcName->height() + twips(50),
                                txtAcName->width(), twips(2000));
    ListofItem->setGeometry(Pt2->x() + txtIName->x(), Pt2->y() + txtIName->y() + txtIName->height() + twips(50),
                            txtIName->width(), twips(2000));

    face_.screen = row_.screen;
    face_.form = this;
    face_.lines = lv1;
    face_.batches = lVBatch;
    face_.numberBox = txtbillno;
    face_.newButton = cmdNew;
    face_.editButton = cmdEdit;
    face_.deleteButton = cmdDelete;
    face_.exitButton = cmdLogOff;
    face_.printButton = cmdSavePrint;
    face_.entryAreas = {Pt2, PT1};
    face_.refreshEmptied = {txtAcName, txtAdd, txtAcNo, txtBamt, txtSAmt, txtTaxAmt, txtDiscRate, txtDiscAmt};
    face_.pickedFocus = aVdate;
    face_.clearLine = [this] { ClearLine(); };
    face_.takeBack = std::move(takeBack);
    face_.totalPosition = 7;
    face_.subTotal = txtSAmt;
    face_.takeBackFocus = txtICode;

    // The address of the member is kept, so the function in the Row must return an object that
    // lives as long as the window.
    page_.member = &row_.member();
    page_.number = txtbillno;
    page_.date = aVdate;
    page_.acNo = txtAcNo;
    page_.acName = txtAcName;
    page_.add = txtAdd;
    page_.sAmt = txtSAmt, page_.discRate = txtDiscRate, page_.discAmt = txtDiscAmt;
    page_.taxAmt = txtTaxAmt, page_.bAmt = txtBamt, page_.recAmt = txtRecAmt;
    page_.newButton = cmdNew;
    page_.newCaption = QString::fromLatin1(row_.newCaption);
    page_.lines = lv1;
    page_.parties = ListofCustomer;
    page_.listLimit = kListLimit;
    page_.linePanel = Pt2, page_.headerPanel = PT1;
    page_.printButton = cmdSavePrint;
    page_.itemCode = txtICode, page_.itemName = txtIName, page_.qty = txtQty, page_.items = ListofItem;
}

void Window::bindCommon(QWidget* afterAddress) {
    // The click handlers call virtual methods, so one binding here reaches whichever window's own
    // version applies.
    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdremove, [this] { cmdremove_Click(); });
    onClick(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    CloseForm(cmdLogOff, this);
    docwindow::bindNumberBox({txtbillno, nullptr, nullptr, {}, [this] { ReadPerforma(); }});
    onDblClick(lv1, [this] { lv1_DblClick(); });

    // Enter in the name box is handled by bindParty, which is why txtAcName has no entry of its
    // own in the chain below.
    bindParty(page_, txtAdd);
    EnterToNext({{txtbillno, aVdate, EscAction::focus(cmdRefresh)},
                 {aVdate, txtAcName, EscAction::focus(cmdRefresh)},
                 {txtAcNo, txtAcName, EscAction::focus(cmdNew)},
                 {txtAdd, afterAddress},
                 {txtDiscRate, cmdNew}});
    SelectAllOnFocus({aVdate, txtDiscRate});
    // The totals follow a changed discount rate when the box loses the focus, not on each
    // keystroke.
    onLostFocus(txtDiscRate, [this] { CalcTotals(); });
    onClickOf(Label16, [this] { txtDiscRate->setFocus(); });

    onKeyDown(txtICode, [this](int key, int) {
        if (key == vbKeyReturn) txtIName->setFocus();
        else if (key == vbKeyEscape) cmdNew->setFocus();
    });
    bindItemName(page_);
}

void Window::bindCommonHints(const QString& address) {
    const std::pair<QWidget*, const char*> hints[] = {
        {cmdNew, "Add New Performa Invoices "},
        {cmdEdit, "Press Entre and Select Invoice for Edit"},
        {cmdDelete, "Press Entre For Delete Invoice "},
        {cmdModify, "Selected Record And Press Entre for Modify  "},
        {cmdLogOff, "Press Entre for Exit Performa Invoice"},
        {cmdremove, "Press Edit Button and Select Invoice Then Press Delete Button For Delete  "},
        {cmdAdd, "Press Entre for Add Record"},
        {cmdSavePrint, "Press Enter for Save & Print  "},
        {aVdate, "Entre Invoice Date"},
        {txtAcName, "Entre Customer Name , Press F10 for New Customer, Press F4 for Select Customer"},
        {txtICode, "Enter Item Code or BarCode"},
        {txtIName, "Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List"},
        {txtFree, "Enter Free Qty"},
        {txtRate, "Enter Rate"},
        {txtDisc, "Enter Discount for This Item"},
        {txtTotal, "Total Amount "},
        {txtDiscRate, "Enter Discount (%) on Bill Amount "},
    };
    for (const auto& [control, text] : hints) StatusHint(St1, control, QString::fromLatin1(text));
    StatusHint(St1, txtAdd, address);
}

void Window::loadCommon(const std::function<void()>& readParameters) {
    // The connection is guarded on its own, so the set-up below still runs after an error in
    // opening it.
    guarded([] { AccLib::gConn.ensureOpen(); });
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    setTwipsSize(11700, 6535);
    LoadColours();
    Pt2->setEnabled(false);
    // The parameters must be read before the lines below, which act on mAllowModify and
    // mChangeSaleRate; both start at 0.
    readParameters();
    // The invoice's AllowModify locks Edit and Delete; the purchase's the number box too.
    if (row_.loadLocksNumberBox) {
        // The shared lock gets mAllowModify and decides by itself. The branch below instead acts
        // only on the value 1 and leaves the number box alone.
        returnkit::applyRecallLock(face_, mAllowModify);
    } else if (mAllowModify == 1) {
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    // Two separate quiet calls, so a failure in filling the parties does not keep the items from
    // being filled.
    quietly([this] { AccountHelp(); });
    quietly([this] { ItemHelp(); });
    mLineMode = QStringLiteral("NEW");
    // The rate can be typed only when the parameter is exactly 1; any other value leaves the box
    // disabled.
    txtRate->setEnabled(mChangeSaleRate == 1);
    const pf::ShownList& list = pf::shownList(row_.member());
    fillListView(lv1, list.captions, list.widths);
}

void Window::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Qt sends ActivationChange both when a window gains and when it loses activation, hence the
    // isActiveWindow test. isLoaded keeps the refill from running before the load is done.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) Form_Activate();
}

void Window::Form_Activate() {
    quietly([this] { AccountHelp(); });
    quietly([this] { ItemHelp(); });
}

void Window::Form_Resize() {
    // Centres the frame, raised by 500 twips. In a window 1000 wide an 800 wide frame starts at
    // 100. In a window smaller than the frame the position stops at 0, so the top left corner
    // stays visible.
    Frame2->move(std::max(0, (width() - Frame2->width()) / 2), std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
}

bool Window::Form_QueryUnload() { return keepOpen(page_); }

void Window::AccountHelp() { accountHelp(page_); }

void Window::ItemHelp() { itemHelp(page_); }

// Both windows paint from the proforma invoice's colour row.
void Window::LoadColours() {
    docwindow::applyColours({this,
                             {PT1, Pt2},
                             {Frame1},
                             {cmdAdd, cmdModify, cmdremove, cmdNew, cmdEdit, cmdDelete, cmdRefresh, cmdLogOff, cmdSavePrint},
                             {ListofCustomer, ListofItem},
                             lv1},
                            QStringLiteral("Performa Inv"));
}

void Window::CalcTotals() {
    calcTotals(page_, shown_);
    // The free function knows only Shown, so the window's own copy of the inclusive tax is brought
    // up to date here.
    mInclusiveTax = shown_.inclusiveTax;
}

void Window::cmdEdit_Click() {
    guardedAs([this] { returnkit::cmdEdit_Click(face_, mAllowModify); },
              [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void Window::cmdDelete_Click() {
    // The refresh passed on is the window's own virtual one, so a delete resets that window's
    // extra boxes in its own way.
    deleteShown(page_, AccLib::counterName(), [this] { cmdRefresh_Click(); });
}

void Window::Scheme() {
    const pf::SchemeFill f = pf::scheme(AccLib::gConn, txtICode->text(), txtQty->Text(), AccLib::ParseDate(aVdate->Text()));
    // The hint is the current item's scheme, or none.
    mSchemeText = f.schemeText.value_or(QString());
    // The free quantity and the discount are optional: a scheme that gives none leaves what is in
    // the box, unlike the hint text, which is replaced each time.
    if (f.free) txtFree->setText(*f.free);
    if (f.disc) txtDisc->setText(*f.disc);
}

void Window::BatchHelp() {
    // The batches are read through gConn5 when that connection is open, and through the main
    // connection otherwise.
    returnkit::BatchHelp(face_, AccLib::gConn5.isOpen() ? AccLib::gConn5 : AccLib::gConn, txtICode->text());
}

}  // namespace proformawindow
