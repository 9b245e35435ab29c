// Purchase Entry's in-bill return panel ("Purchase Return / Replacement"): return and
// replacement lines of the supplier's goods, parked as "R" lines in the bill's own slot and saved
// with the bill; their rounded net is what the bill deducts. The panel is frmPurchase's: it shares
// the bill's slot, its batch list and the batch detail boxes of the purchase row.
#include "purchases/frmPurchase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/linelist.h"
#include "documents/lookups.h"
#include "documents/window/docwindow.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/widgets.h"
#include "purchases/entrytexts.h"
#include "purchases/inbillreturn.h"
#include "purchases/lines.h"
#include "purchases/purreturn.h"
#include "purchases/totals.h"

using namespace platform;
using namespace purchases;

namespace {
namespace msg = purchases::entrytexts;
namespace rmsg {
const QString invalidParty = QStringLiteral("Invalid Party Code !!");
const QString invalidItemName = QStringLiteral("Invalid Item Name !!");
const QString invalidBatch = QStringLiteral("Invalid Batch !!");
}  // namespace rmsg

double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }
QString plain(double v) { return plainNumber(v); }

}  // namespace

// The panel's own visibility is the only record of whether it is open. Check3_Click tests the same
// thing, so no separate flag has to be kept in step.
bool frmPurchase::returnPanelShown() const { return FramePurchaseReturn->isVisible(); }

// Creates the panel's widgets inside Frame6, places them and wires their events. It relies on
// lVBatch and Check3 existing already, since it raises the one and connects the other.
void frmPurchase::buildReturnPanel() {
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    auto box = [](QWidget* p) { return new MaskedBox(p); };
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };
    FramePurchaseReturn = new QGroupBox(QStringLiteral("Purchase Return / Replacement"), Frame6);
    FramePurchaseReturn->setAutoFillBackground(true);  // the purchase row under it does not show through
    Frame8 = new QGroupBox(FramePurchaseReturn);
    txtRICODE = edit(Frame8);
    TXTRINAME = edit(Frame8);
    TXTRBhno = box(Frame8);
    TXTRQTY = box(Frame8);
    TXTRFREE = box(Frame8);
    TXTRRATE = box(Frame8);
    txtRDisc = box(Frame8);
    txtRTotal = box(Frame8);
    cmdRAdd = button(Frame8, "&Add");
    LVR = new ListView(FramePurchaseReturn);
    cmdRModify = button(FramePurchaseReturn, "&Modify");
    cmdRRemove = button(FramePurchaseReturn, "&Remove");
    cmdClose = button(FramePurchaseReturn, "&Close");
    txtRStotal = edit(FramePurchaseReturn);
    txtRDiscount = edit(FramePurchaseReturn);
    txtRVATAmt = edit(FramePurchaseReturn);
    txtRNetTotal = edit(FramePurchaseReturn);
    // These four boxes are results: CalcReturnTotals fills them from the slot's lines, so nothing
    // typed there could count.
    for (QLineEdit* e : {txtRStotal, txtRDiscount, txtRVATAmt, txtRNetTotal}) e->setReadOnly(true);
    ListofItem1 = new PickList(FramePurchaseReturn);
    ListofItem1->hide();
    // ListofItem1 belongs to the panel while the name box belongs to Frame8, so its place adds the
    // frame's offset to the box's: 60 + 1400 across, and 220 + 340 + 285 + 50 = 895 down, which is
    // 50 below the lower edge of TXTRINAME. Moving the name box means changing these sums too.
    applyPlaces({
        {FramePurchaseReturn, 120, 2520, 11900, 3700},
        {Frame8, 60, 220, 11780, 700},
        {label(Frame8, "Code/BarCode"), 60, 100, 1300, 240}, {txtRICODE, 60, 340, 1300, 285},
        {label(Frame8, "INAME"), 1400, 100, 3000, 240}, {TXTRINAME, 1400, 340, 3000, 285},
        {label(Frame8, "Batch"), 4450, 100, 1400, 240}, {TXTRBhno, 4450, 340, 1400, 285},
        {label(Frame8, "Qty"), 5900, 100, 800, 240}, {TXTRQTY, 5900, 340, 800, 285},
        {label(Frame8, "Free"), 6750, 100, 700, 240}, {TXTRFREE, 6750, 340, 700, 285},
        {label(Frame8, "Rate"), 7500, 100, 900, 240}, {TXTRRATE, 7500, 340, 900, 285},
        {label(Frame8, "Disc%"), 8450, 100, 700, 240}, {txtRDisc, 8450, 340, 700, 285},
        {label(Frame8, "Total"), 9200, 100, 1100, 240}, {txtRTotal, 9200, 340, 1100, 285},
        {cmdRAdd, 10400, 300, 1000, 360},
        {LVR, 60, 980, 8600, 2200},
        {cmdRModify, 60, 3260, 1000, 360}, {cmdRRemove, 1160, 3260, 1000, 360}, {cmdClose, 2260, 3260, 1000, 360},
        {label(FramePurchaseReturn, "Sub Total:"), 8800, 980, 1300, 240}, {txtRStotal, 10150, 980, 1600, 285},
        {label(FramePurchaseReturn, "Discount:"), 8800, 1330, 1300, 240}, {txtRDiscount, 10150, 1330, 1600, 285},
        {label(FramePurchaseReturn, "VAT Amt:"), 8800, 1680, 1300, 240}, {txtRVATAmt, 10150, 1680, 1600, 285},
        {label(FramePurchaseReturn, "NEt Total:"), 8800, 2030, 1300, 240}, {txtRNetTotal, 10150, 2030, 1600, 285},
        {ListofItem1, 60 + 1400, 220 + 340 + 285 + 50, 3000, 2000},
    });
    FramePurchaseReturn->hide();
    // The batch list serves this row while the panel shows: it comes above the panel.
    lVBatch->raise();

    // TXTRBhno is left out of the chain because its Return key has a handler of its own below,
    // which may open the batch list instead of moving on.
    EnterToNext({
        {txtRICODE, TXTRINAME},
        {TXTRQTY, TXTRFREE},
        {TXTRFREE, TXTRRATE},
        {TXTRRATE, txtRDisc},
        {txtRDisc, cmdRAdd},
    });
    TypeAheadFilter(AccLib::gConn, TXTRINAME, ListofItem1, {QStringLiteral("PRODUCT"), QStringLiteral("IName")});
    // Refills the pick list while a name is being typed. A text that already is a product's full
    // name leaves the list as it stands, so taking a name from the list does not rebuild it around
    // that one name.
    onChange(TXTRINAME, [this] {
        const QString t = TXTRINAME->text();
        if (t.isEmpty() || documents::productByName(AccLib::gConn, t)) return;
        ListofItem1->clear();
        ListofItem1->addItems(itemNamesBeginning(AccLib::gConn, t));
    });
    PickFromList(ListofItem1, TXTRINAME);
    ListKeyDown(ListofItem1, TXTRINAME);
    ListOnDownKey(TXTRINAME, ListofItem1, TXTRBhno, DownKeys{{}, {}, [] { admin::openWindow<frmProduct>(); }, false, false, true});
    // Return goes on to the quantity only when a batch is entered; on an empty box it opens the
    // batch list. F2 opens the list whatever the box holds, and Down enters it only while it is
    // showing.
    onKeyDown(TXTRBhno, [this](int key, int) {
        if (key == vbKeyReturn) {
            if (TXTRBhno->Text().isEmpty()) {
                BatchHelp();
                showList(lVBatch);
            } else {
                focus(TXTRQTY);
            }
        } else if (key == vbKeyEscape) {
            lVBatch->hide();
        } else if (key == vbKeyDown && lVBatch->isVisible()) {
            lVBatch->setFocus();
        } else if (key == vbKeyF2) {
            BatchHelp();
            showList(lVBatch);
        }
    });
    onLostFocus(txtRICODE, [this] { txtRICODE_LostFocus(); });
    onLostFocus(TXTRINAME, [this] { TXTRINAME_LostFocus(); });
    onGotFocus(TXTRBhno, [this] { TXTRBhno_GotFocus(); });
    SelectAllOnFocus({TXTRQTY, TXTRFREE, TXTRRATE, txtRDisc});
    connect(Check3, &QCheckBox::clicked, this, guard([this] { Check3_Click(); }));
    // Close only hides the panel. The lines stay parked in the slot, the deduction stays in the
    // bill, and a line being edited stays in edit mode.
    onClick(cmdClose, [this] { FramePurchaseReturn->hide(); });
    onClick(cmdRAdd, [this] { cmdRAdd_Click(); });
    onClick(cmdRModify, [this] { LVR_DblClick(); });
    onClick(cmdRRemove, [this] { cmdRRemove_Click(); });
    onDblClick(LVR, [this] { LVR_DblClick(); });
}

// Works as a toggle on what is visible, not on the box's check mark, because cmdClose hides the
// panel without touching Check3.
void frmPurchase::Check3_Click() {
    if (FramePurchaseReturn->isVisible()) {
        FramePurchaseReturn->hide();
        return;
    }
    FramePurchaseReturn->show();
    // The order matters: raising the panel puts it above the batch list, so the list has to be
    // raised again after it or it would open underneath.
    FramePurchaseReturn->raise();
    lVBatch->raise();
    focus(txtRICODE);
}

// Redraws the list from the slot and then recalculates the totals, so a caller that has changed a
// line needs no other call to bring the deduction up to date. Without a bill number the slot is
// not read and the list is emptied.
void frmPurchase::LoadReturnLines() {
    const linelist::ListCopy copy = linelist::withCaptions(linelist::billReturnList(), mCapSSize, mCapColour);
    fillListView(LVR, linelist::captions(copy), linelist::widths(copy),
                 txtSrNo->text().isEmpty() ? std::vector<QStringList>{} : linelist::lineTexts(AccLib::gConn, slot(), copy));
    CalcReturnTotals();
}

// Without a bill number, or without lines, the first three boxes go blank while the net box still
// shows its zero. The net is also written to txtDRCr, replacing what stood there, before either
// branch below runs.
void frmPurchase::CalcReturnTotals() {
    const BillReturnTotals t = txtSrNo->text().isEmpty() ? BillReturnTotals{}
                                                         : billReturnTotals(AccLib::gConn, slot(), num(txtDiscRate));
    txtRStotal->setText(t.hasLines ? plain(t.sTotal) : QString());
    txtRDiscount->setText(t.hasLines ? plain(t.discount) : QString());
    txtRVATAmt->setText(t.hasLines ? plain(t.vat) : QString());
    txtRNetTotal->setText(plain(t.net));
    txtDRCr->setText(plain(t.net));
    // Without a return net the deduction is the chosen debit note's. The bill's amount follows
    // the deduction at once, so that a save never stores the one without the other.
    if (t.net == 0) txtDRcrNoteNo_LostFocus();
    else CalcTotals();
}

// Collects the bill's state and the entry row, leaves checking and writing to addBillReturnLine,
// and turns its outcome into messages and cursor moves. Tax, size, colour, dates, MRP and lot
// discount come from the boxes shared with the purchase row, so what those hold at this moment
// goes into the return line.
void frmPurchase::cmdRAdd_Click() {
    BillReturnContext b;
    b.slot = slot();
    b.recalled = recalled_;
    b.billNo = txtSrNo->text();
    b.series = txtS->text();
    b.acNo = txtAcNo->text();
    b.acName = txtAcName->text();
    b.discRate = num(txtDiscRate);
    b.negative = int(mNegative);
    BillReturnLine l;
    l.icode = txtRICODE->text();
    l.iname = TXTRINAME->text();
    l.bhno = TXTRBhno->Text();
    l.tax = txtTax->currentText();
    l.lotNo = mReturnLotNo;
    l.size = txtSize->text();
    l.colour = txtColour->text();
    l.mfg = txtMfgDate->Text();
    l.exp = txtExPdate->Text();
    l.qty = num(TXTRQTY);
    l.free = num(TXTRFREE);
    l.rate = num(TXTRRATE);
    l.disc = num(txtRDisc);
    l.mrp = num(txtMRP);
    l.lotDisc = num(txtLotDisc);
    // Serial 0 asks for a new line. In edit mode the serial remembered by LVR_DblClick is passed,
    // so that line is rewritten in place.
    const BillReturnOutcome out =
        addBillReturnLine(AccLib::gConn, b, l, mReturnLineMode == QLatin1String("NEW") ? 0 : mReturnLineSrNo);
    auto stop = [this](const QString& text, QWidget* to) {
        MsgBox(text, vbOKOnly | vbCritical, msg::title);
        focus(to);
    };
    // In these three outcomes the total, size and colour of the outcome are put on screen even if
    // the batch or stock was then refused. In the others the outcome's fields are not used, as
    // their defaults would overwrite what was typed with a zero total and an empty size and
    // colour.
    const bool pastRate = out.check == BillReturnCheck::Ok || out.check == BillReturnCheck::NoSuchBatch ||
                          out.check == BillReturnCheck::ShortStock;
    if (pastRate) {
        if (out.zeroRate) MsgBox(msg::invalidRate, vbOKOnly | vbCritical, msg::title);
        txtRTotal->setText(plain(out.total));
        txtSize->setText(out.size);
        txtColour->setText(out.colour);
        if (txtRDisc->Text().isEmpty()) txtRDisc->setText(QStringLiteral("0"));
    }
    switch (out.check) {
    case BillReturnCheck::Ok: break;
    case BillReturnCheck::NoBill:
        MsgBox(msg::invalidBillNo, vbOKOnly | vbCritical, msg::title);
        cmdRefresh_Click();
        return;
    case BillReturnCheck::NoParty: return stop(rmsg::invalidParty, txtAcNo);
    case BillReturnCheck::NoItemCode: return stop(msg::invalidItem, txtRICODE);
    case BillReturnCheck::NoItemName: return stop(rmsg::invalidItemName, TXTRINAME);
    // Frame5 may be closed at this point, as a successful Add hides it, so it is shown before the
    // cursor is sent to txtMRP.
    case BillReturnCheck::BadMrp:
        Frame5->show();
        return stop(msg::invalidMrp, txtMRP);
    case BillReturnCheck::BadQty: return stop(msg::invalidQty, TXTRQTY);
    case BillReturnCheck::NoSuchBatch: return stop(rmsg::invalidBatch, TXTRBhno);
    case BillReturnCheck::ShortStock: return stop(shortStockMessage(out.available, TXTRQTY->Text()), TXTRQTY);
    // The entry boxes keep their contents here. With the mode back at NEW, pressing Add again
    // stores them as a new line instead of looking for the missing one again.
    case BillReturnCheck::LineGone:
        mReturnLineMode = QStringLiteral("NEW");
        LoadReturnLines();
        return;
    }
    txtNRate->setText(plain(out.netRate));
    Frame5->hide();
    // The mode has to return to NEW after a rewrite, or the next Add would overwrite the same
    // line.
    mReturnLineMode = QStringLiteral("NEW");
    LoadReturnLines();
    ClearEntryFields({txtRICODE, TXTRINAME, txtRDisc, TXTRQTY, TXTRRATE, txtRTotal, TXTRFREE, TXTRBhno, txtSize, txtSRate,
                      txtColour, txtMRP, txtNRate, txtLotDisc});
    mReturnEditItemName.clear();
    focus(txtRICODE);
}

void frmPurchase::txtRICODE_LostFocus() { docwindow::codeLeft(AccLib::gConn, returnLotRow()); }

void frmPurchase::ReadReturnLotNo() { docwindow::takeLot(AccLib::gConn, returnLotRow()); }

// Describes the return row to the shared lot and barcode routines: which boxes to fill and what to
// call back. It is built anew for each call, and its callbacks hold this form, so it must not
// outlive the window.
docwindow::LotEntry frmPurchase::returnLotRow() {
    docwindow::LotEntry e;
    e.code = txtRICODE;
    e.name = TXTRINAME;
    e.batch = TXTRBhno;
    e.rate = TXTRRATE;
    e.qty = TXTRQTY;
    e.mrp = txtMRP;
    e.negative = mNegative == 1;
    e.number = &plainNumber;
    // The lot number has no box in this row. It is kept in mReturnLotNo, from where cmdRAdd_Click
    // puts it into the line.
    e.details = [this](const documents::BatchRow& b) {
        mReturnLotNo = b.lotNo;
        txtColour->setText(b.colour);
        txtSize->setText(b.sSize);
        txtExPdate->setText(b.exp);
        txtMfgDate->setText(b.mfg);
    };
    e.setTax = [this](const QString& tax) { txtTax->setEditText(tax); };
    // A line added through the shared routines runs the same handler as the button, with the same
    // checks and messages.
    e.add = [this] { cmdRAdd_Click(); };
    return e;
}

// The code is set before ReadReturnBatch, which looks the batch up by it. The batch's rate comes
// first and the product's rate fills in only when the box is still not above zero: with a batch
// rate of 95 and a product rate of 100 the row shows 95, and with no batch and an empty box it
// shows 100.
void frmPurchase::TXTRINAME_LostFocus() {
    if (const auto p = documents::productByName(AccLib::gConn, TXTRINAME->text())) {
        txtRICODE->setText(p->iCode);
        txtTax->setEditText(p->ptax);
        ReadReturnBatch();
        if (!(num(TXTRRATE) > 0)) TXTRRATE->setText(plain(p->pRate));
    }
    BatchHelp();
    // With a single batch there is nothing to choose, so the list takes the focus only from two
    // batches up.
    if (lVBatch->count() > 1) {
        showList(lVBatch);
        lVBatch->setFocus();
    }
}

// Fills the row from the batch of the current code and batch number. If there is none, the boxes
// stay as they are; if there is one, its rate replaces a typed rate. The style box changes only
// when the batch has a style.
void frmPurchase::ReadReturnBatch() {
    const auto b = documents::batchOf(AccLib::gConn, txtRICODE->text(), TXTRBhno->Text(), false);
    if (!b) return;
    txtMRP->setText(plain(b->mrp));
    txttempmrp->setText(plain(b->mrp));
    txtNRate->setText(plain(b->nRate));
    if (!b->style.isEmpty()) txtBatchStyle->setText(b->style);
    TXTRRATE->setText(plain(b->pRate));
    if (const auto p = documents::productByName(AccLib::gConn, TXTRINAME->text())) txtTax->setEditText(p->ptax);
}

// Opens the batch list when a code is present but the box does not yet hold one of its batches.
// Stopping on a known batch lets the user come back to the box after a choice without the list
// taking the focus again.
void frmPurchase::TXTRBhno_GotFocus() {
    if (txtRICODE->text().isEmpty() || documents::batchOf(AccLib::gConn, txtRICODE->text(), TXTRBhno->Text(), false))
        return;
    BatchHelp();
    showList(lVBatch);
    lVBatch->setFocus();
}

// Loads the selected line into the entry row, for both the double click and Modify, which is why
// an empty list or a missing selection is tested here. Cells are read by position, so a change in
// the column order of billReturnList must be followed here and in cmdRRemove_Click. The line stays
// in the slot until Add rewrites it.
void frmPurchase::LVR_DblClick() {
    const int r = LVR->selectedRow();
    if (LVR->count() == 0 || r < 0) return;
    auto cell = [this, r](int c) { return LVR->itemText(r, c); };
    txtRICODE->setText(cell(0));
    TXTRINAME->setText(cell(1));
    mReturnEditItemName = cell(1);
    TXTRQTY->setText(cell(2));
    TXTRRATE->setText(cell(3));
    txtRTotal->setText(cell(4));
    txtRDisc->setText(cell(5));
    txtTax->setEditText(cell(7));
    TXTRFREE->setText(cell(8));
    // The serial number identifies the line in the slot, since the row's position in the list says
    // nothing about it.
    mReturnLineSrNo = cell(9).toInt();
    TXTRBhno->setText(cell(10));
    mReturnLotNo = cell(11);
    txtSize->setText(cell(12));
    txtColour->setText(cell(13));
    txtMRP->setText(cell(14));
    txtExPdate->setText(cell(15));
    txtMfgDate->setText(cell(16));
    // setChecked does not emit clicked in Qt, so the handler is called directly.
    Check1->setChecked(false);
    Check1_Click();
    mReturnLineMode = QStringLiteral("EDIT");
    focus(txtRICODE);
}

void frmPurchase::cmdRRemove_Click() {
    if (MsgBox(msg::askRemove, vbYesNo | vbCritical, kAppTitle) != vbYes) return;
    const int r = LVR->selectedRow();
    if (r >= 0) {
        const int srNo = LVR->itemText(r, 9).toInt();
        removeBillReturnLine(AccLib::gConn, slot(), srNo);
        if (mReturnLineMode == QLatin1String("EDIT") && mReturnLineSrNo == srNo) mReturnLineMode = QStringLiteral("NEW");
    }
    LoadReturnLines();
}
