/*
 * Works out what a sale bill comes to and how it is paid, for both sale screens. bindSettlement
 * attaches the handlers the two have in common, with a SettlementFace supplying boxes and rules in
 * which they differ; bindCustomerFrame and bindCounterTender add what belongs to one screen. The
 * frmSale2 functions total the lines stored under the slot, the frmSale1 ones the lines in the
 * grids. Results go into the boxes and into mRoundOff, which the save later copies. Some boxes
 * react to being written, so the order of writes inside a handler matters.
 */
#include "sales/settlement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidgetItem>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "masters/frmAccount.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/gridlayout.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "sales/coupons.h"
#include "sales/credit.h"
#include "sales/customers.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/vouchers.h"
#include "sales/loyalty.h"
#include "documents/schemes.h"
#include "sales/salescreen.h"
#include "sales/tender.h"
#include "documents/totals.h"

namespace sales {

namespace {

using platform::MsgBox;
using platform::quietly;

using common::versionCompany;
void onLabelClick(QLabel* l, std::function<void()> fn) { common::onClickOf(l, std::move(fn)); }


// The cash box takes what the other tender boxes leave of the bill.
void cashFollows(SaleScreen& f, const platform::MaskedBox* cheque) {
    // A null cheque stands for a screen without that box and counts as empty text. The present
    // cash figure is passed in as well, and quietly keeps an error in the calculation from
    // breaking off the handler that called this.
    quietly([&] {
        f.txtCashAmt->setText(cashFollowing({f.txtBamt->Text(), f.txtCashAmt->Text(), f.txtCardAmt->Text(),
                                             cheque ? cheque->Text() : QString(), f.txtCreditAmt->Text(),
                                             f.txtVoucher->Text()}));
    });
}


void fillCustomerList(frmSale2& f) { f.fillCustomerList(f.txtMobile->text()); }

void closeCustomerFrame(frmSale2& f) {
    // Unticking the box hides the frame through its toggled handler, but a box already unticked
    // emits nothing, so the frame is hidden here directly.
    f.PT1->hide();
    f.chkCustomer->setChecked(false);
}


// A total's box is written when it is to show another value (no change handler of this screen
// watches these boxes), so that a total run after a line changed writes only what it changed.
void show(platform::MaskedBox* box, const QString& text) {
    if (box->Text() != text) box->setText(text);
}

// The boxes a total run writes are left empty when the run fails (the guard then says why).
class EmptiedOnFailure {
public:
    // Declare the guard before the calculation and call done() right after it: a guard made later
    // would not cover the throw, and without done() the boxes are emptied even after a good run.
    explicit EmptiedOnFailure(std::initializer_list<platform::MaskedBox*> boxes) : boxes_(boxes) {}
    EmptiedOnFailure(const EmptiedOnFailure&) = delete;
    EmptiedOnFailure& operator=(const EmptiedOnFailure&) = delete;
    ~EmptiedOnFailure() {
        if (!done_)
            for (platform::MaskedBox* b : boxes_) b->setText(QString());
    }
    void done() { done_ = true; }

private:
    std::vector<platform::MaskedBox*> boxes_;
    bool done_ = false;
};

}  // namespace

// The handlers made here hold the form by reference and must not outlive it, while what they need
// of the face is copied into them. Both screens come through here, so a rule that holds for one of
// them belongs in its settlementFace and not in this function.
void bindSettlement(SaleScreen& f, const SettlementFace& face) {
    using namespace platform;
    // Bill-level boxes.
    SelectAllOnFocus({f.txtDiscRate, f.txtDiscAmt, f.txtAddCharge});
    onLostFocus(f.txtDiscRate, [&f] { f.CalcBillTotal(); });
    onKeyDown(f.txtDiscRate, [&f](int key, int) {
        if (key == vbKeyReturn) f.cmdNew->setFocus();
    });
    onLostFocus(f.txtAddCharge, [&f] { f.CalcBillTotal(); });
    if (face.returnAmtTotals) onLostFocus(f.txtReturnAmt, [&f] { f.CalcBillTotal(); });
    // lineDisc is captured as a pointer and read at each leave, so it gives the line discount of
    // the latest total run; a copied value would stay at what it was when the handler was bound. A
    // screen without one counts 0.
    onLostFocus(f.txtDiscRs, [&f, lineDisc = face.lineDiscTotal] {
        quietly([&] {
            if (auto p = documents::discountFromMoney(f.row().form, f.txtSAmt->Text(), f.txtDiscRs->Text(),
                                                      lineDisc ? *lineDisc : 0))
                f.txtDiscRate->setText(*p);
        });
        f.CalcBillTotal();
    });
    onLabelClick(f.lblDiscountAt, [&f] { f.txtDiscRate->setFocus(); });

    // Tender.
    const auto follow = [&f, cheque = face.cheque] { cashFollows(f, cheque); };
    // A box listed here moves the cash figure with each change, also when code writes it; the
    // boxes of the next loop do so once they are left.
    for (QLineEdit* box : face.cashOnChange) onChange(box, follow);
    for (QLineEdit* box : face.cashOnLeave) onLostFocus(box, follow);
    onLostFocus(f.txtRecAmt, [&f, refund = face.refund, shown = face.changeShown] {
        if (!writesChange(f.row().form, f.txtRecAmt->Text())) return;
        if (shown) shown();
        refund->setText(changeFigure(f.txtBamt->Text(), f.txtRecAmt->Text()));
    });
    onKeyDown(f.txtRecAmt, [&f](int key, int) {
        if (key == vbKeyReturn) f.cmdNew->setFocus();
    });

    f.bindCreditNoteBox();
    f.bindAccountBoxes(face.account);
    f.bindCustomerList();
    for (const auto& [box, next] : face.searchBoxes) f.searchBoxKeys(box, next);
}

using platform::quietly;

SettlementFace settlementFace(frmSale2& f) {
    using namespace platform;
    SettlementFace s;
    s.refund = f.txtRefund;
    // A change figure shown again stays its full time.
    s.changeShown = [&f] { f.mRefundTicks = 1; };
    s.cashOnChange = {f.txtCardAmt, f.txtCreditAmt, f.txtVoucher};
    s.cashOnLeave = {f.txtCardAmt};
    // The bill account: the pick list holds names only; Enter or a double click takes the name,
    // and the number follows when the name box is left.
    s.account = {[&f] {
                     // With the list closed there is no pick to take, and the name typed in the
                     // box must not be replaced by the list's current row.
                     if (!isShown(f.ListofCustomer)) return;
                     f.txtAcName->setText(f.ListofCustomer->Text());
                     hideList(f.ListofCustomer);
                     f.txtAcName->setFocus();
                 },
                 [&f] { common::positionOnName(f.ListofCustomer, f.txtAcName->text()); }};
    s.searchBoxes = {{f.txtMobile, f.txtEmail}};
    return s;
}

// Reads its inputs from the boxes, totals the slot's lines through the database and writes back
// the boxes whose text differs. txtNRate is written only when there are lines, and the cash box
// only when the calculation supplies a cash figure; otherwise both keep what they show.
void CalcBillTotal(frmSale2& f) {
    documents::BillInputs in;
    in.discRate = f.txtDiscRate->Text();
    in.addCharge = f.txtAddCharge->Text();
    in.returnAmt = f.txtReturnAmt->Text();
    in.roundf = f.mRoundf;
    in.defaultCash = f.mDefaultCash;
    in.billMode = f.mBillMode;
    // Guards the five result boxes: if the calculation throws, they go blank and no total of the
    // earlier lines stays on display beside the changed ones.
    EmptiedOnFailure written{f.txtDiscAmt, f.txtBamt, f.txtSAmt, f.txtTaxAmt, f.txtINCDiscount};
    const documents::BillTotals t = documents::CalcBillTotal(AccLib::gConn, f.slot(), in);
    written.done();
    show(f.txtSAmt, t.sAmt);
    show(f.txtDiscAmt, t.discAmt);
    show(f.txtTaxAmt, t.taxAmt);
    show(f.txtINCDiscount, t.incDiscount);
    show(f.txtBamt, t.bAmt);
    if (!t.lines.empty()) show(f.txtNRate, t.nRate);
    f.mRoundOff = t.roundOff;
    if (t.cashAmt) show(f.txtCashAmt, *t.cashAmt);
}

// Returns true when nothing was taken back and the credit note decided the amount, false when
// return lines gave it; on the false path the bill total is not run here. With slotHoldsReturns
// false the database is not asked for return lines, and the empty total leads straight to the
// credit note.
bool CalcReturnTotal(frmSale2& f, bool slotHoldsReturns) {
    EmptiedOnFailure written{f.txtReturnAmt};
    const documents::ReturnTotal r = slotHoldsReturns ? documents::CalcReturnTotal(AccLib::gConn, f.slot(), f.mRoundf)
                                           : documents::emptyReturnTotal(f.mRoundf);
    written.done();
    f.mRoundOff = r.roundOff;
    if (!r.isZero()) {
        show(f.txtReturnAmt, r.returnAmt);
        return false;
    }
    // Nothing taken back: the box shows what the credit note takes off, written once (a zero
    // written first would be laid out and written over at once); a note that cannot be read
    // leaves the zero shown.
    QString note;
    try {
        note = f.creditNoteAmount();
    } catch (...) {
        show(f.txtReturnAmt, r.returnAmt);
        throw;
    }
    f.applyCreditNote(note);
    return true;
}

void txtByCreditNoteno_LostFocus(frmSale2& f) { f.applyCreditNote(); }

void Scheme(frmSale2& f) {
    const documents::SchemeResult s = documents::Scheme(AccLib::gConn, f.txtICode->text(), f.txtQty->Text(), AccLib::ParseDate(f.aVdate->Text()));
    // Overwritten on every call, so the text of an earlier item does not linger, while the free
    // quantity and discount boxes change only when the scheme supplies a value.
    f.mSchemeText = s.schemeText;
    if (s.free) f.txtFree->setText(*s.free);
    if (s.disc) f.txtDisc->setText(*s.disc);
}

void ShowCreditInfo(frmSale2& f) { f.showCreditInfo(); }

void LoadCustomerHistory(frmSale2& f) { f.showCustomerHistory(); }
void txtMobile_LostFocus(frmSale2& f) { f.lookUpMobile(); }

void FillAccountPickList(frmSale2& f) {
    quietly([&] {
        f.ListofCustomer->Clear();
        for (const QString& n : lists::accountNames(AccLib::gConn)) f.ListofCustomer->AddItem(n);
    });
}

void loadSettlement(frmSale2& f) {
    // Each part is guarded by itself, so a failed vendor query still leaves the account and
    // customer lists to load. txtAcNo has to be filled beforehand, as the last part looks up the
    // name by it.
    quietly([&] {
        f.txtPAcNo->clear();
        const QStringList vendors = supplierAccounts(AccLib::gConn);
        f.txtPAcNo->addItems(vendors);
        if (!vendors.isEmpty()) f.txtPAcNo->setCurrentIndex(0);
    });
    FillAccountPickList(f);
    quietly([&] { fillCustomerList(f); });
    platform::hideList(f.LVCustomer);
    quietly([&] {
        if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) f.txtAcName->setText(a->acName);
    });
}

void bindCustomerFrame(frmSale2& f) {
    using namespace platform;
    auto option = [&f](QRadioButton* b, PaymentOption o) {
        QObject::connect(b, &QRadioButton::toggled, &f, guard([&f, b, o] {
                             // Switching from one option to another toggles two buttons; the one
                             // being released is ignored here, or it would overwrite what the
                             // newly checked one sets.
                             if (!b->isChecked()) return;
                             f.FCard->setVisible(o == PaymentOption::CreditCard);
                             // A credit bill has no default account: both boxes are emptied, so
                             // the customer has to be named. The other options bring their own
                             // account number.
                             if (o == PaymentOption::Credit) {
                                 f.txtAcName->clear();
                                 f.txtAcNo->clear();
                             } else {
                                 f.txtAcNo->setText(paymentAccount(o));
                             }
                         }));
    };
    option(f.OpCash, PaymentOption::Cash);
    option(f.OpCredit, PaymentOption::Credit);
    option(f.OpCreditCard, PaymentOption::CreditCard);

    // The credit note is switched by its caption.
    onLabelClick(f.lblSalesReturn, [&f] {
        // The frame's enabled state is itself the switch: each click reads it, reverses it and
        // passes the new state on, so there is no separate flag to keep in step.
        const bool on = !f.Frame6->isEnabled();
        f.Frame6->setEnabled(on);
        f.switchCreditNote(on);
    });

    // The walk-in customer frame.
    QObject::connect(f.chkCustomer, &QCheckBox::toggled, &f, [&f](bool on) {
        quietly([&] {
            if (!on) {
                f.PT1->hide();
                return;
            }
            f.txtFrom->setText(AccLib::DisplayDate(AccLib::gFromDate));
            f.txtUpto->setText(AccLib::DisplayDate(QDate::currentDate()));
            f.PT1->show();
            f.PT1->raise();
            f.txtMobile->setFocus();
        });
    });
    onClick(f.Command4, [&f] { closeCustomerFrame(f); });
    onClick(f.Command5, [&f] {
        // Writing txtVoucher makes the cash box follow, so the points reduce the cash due as soon
        // as they are taken over.
        f.txtVoucher->setText(f.txtPoints->text());
        closeCustomerFrame(f);
    });
    onClick(f.Command6, [&f] {
        if (f.chkCustomer->isChecked()) f.updateCustomer();
    });
    onLostFocus(f.txtCDisc, [&f] {
        if (AccLib::ReadNumber(f.txtCDisc->text()) > 0) {
            f.txtDiscRate->setText(f.txtCDisc->text());
            CalcBillTotal(f);
        }
    });
    onChange(f.txtMobile, [&f] {
        // With an empty box the list is refilled without a search text and kept closed. With text
        // it is refilled only while open, so typing with a closed list runs no customer query.
        if (f.txtMobile->text().isEmpty()) {
            hideList(f.LVCustomer);
            quietly([&] { fillCustomerList(f); });
            hideList(f.LVCustomer);
        } else if (isShown(f.LVCustomer)) {
            quietly([&] { fillCustomerList(f); });
        }
    });
    for (QLineEdit* box : {f.txtEmail, f.txtCustomerName, f.txtAdd1, f.txtAdd2, f.txtadd3, f.txtArea, f.txtCity})
        onKeyDown(box, [&f](int key, int) {
            if (key == vbKeyEscape) hideList(f.LVCustomer);
            else if (key == vbKeyDown && isShown(f.LVCustomer)) f.LVCustomer->setFocus();
        });
    auto toggleList = [&f] {
        if (isShown(f.LVCustomer)) hideList(f.LVCustomer);
        else showList(f.LVCustomer);
    };
    onLabelClick(f.lblMobile, toggleList);
    onLabelClick(f.lblEmail, toggleList);
    EnterToNext({{f.txtEmail, f.txtCustomerName}, {f.txtCustomerName, f.txtAdd1}, {f.txtAdd1, f.txtAdd2},
                 {f.txtAdd2, f.txtadd3}, {f.txtadd3, f.txtArea}, {f.txtArea, f.txtCity}, {f.txtCity, f.txtCDisc},
                 {f.txtCDisc, f.txtOpPoint}, {f.txtOpPoint, f.Command6}});
}

}  // namespace sales

// ---- frmSale1 ------------------------------------------------------------------------------------

namespace sales {

namespace {

using platform::MsgBox;
using platform::quietly;

// Blank rows are passed on too, one entry per row below the heading. Columns 0 to 18 are read at
// most, and fewer from a narrower grid, so TextMatrix is not asked for a column that does not
// exist.
std::vector<documents::TotalsLine> gridTotalsLines(platform::FlexGrid* g) {
    std::vector<documents::TotalsLine> out;
    const int rows = g->Rows(), cols = std::min(g->Cols(), 19);
    for (int r = 1; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c) cells << g->TextMatrix(r, c);
        out.push_back(documents::gridLine(cells));
    }
    return out;
}


// A recalled bill keeps its vouchers under slot B and a new one under slot 1 of the same counter,
// so editing an old bill does not mix with vouchers entered for a new one. Loading, adding and
// deleting must all use this key.
SlotKey voucherSlot(const frmSale1& f) {
    return {AccLib::counterName(), f.mBillMode == QLatin1String("EDIT") ? QStringLiteral("B") : QStringLiteral("1")};
}


// Writes no heading row: the first programme stands in row 0, and one blank row follows the last,
// so three programmes make four rows. The click handler of MSOffer2 relies on this and on the id
// in column 0, which withId turns on; without it the column stays empty.
void programmeGrid(platform::FlexGrid* g, const std::vector<ProgrammeRow>& rows, bool withId) {
    g->Clear();
    g->setRows(2);
    g->setCols(5);
    const int widths[] = {1, 1800, 2000, 800, 500};
    for (int c = 0; c < 5; ++c) g->setColWidth(c, widths[c]);
    int r = 0;
    for (const ProgrammeRow& p : rows) {
        g->setRows(r + 2);
        if (withId) g->setTextMatrix(r, 0, p.id);
        g->setTextMatrix(r, 1, p.name);
        g->setTextMatrix(r, 2, p.offer);
        g->setTextMatrix(r, 3, p.onSale);
        g->setTextMatrix(r, 4, p.points);
        ++r;
    }
}

void loadVouchers(frmSale1& f) {
    const VoucherGrid v = loadVoucherGrid(AccLib::gConn, voucherSlot(f));
    platform::FlexGrid* g = f.MSGridSodexoVoucher;
    g->Clear();
    g->setRows(2);
    g->setCols(4);
    // A width of -1 leaves the column's width as it is. The ID column must be filled, since the
    // delete button reads the voucher's id from it.
    const platform::GridColumn cols[] = {{"", 5}, {"ID", -1}, {"vOUCHER CODE/ ID", 3500}, {"aMOUNT", 1500}};
    for (int c = 0; c < 4; ++c) {
        if (cols[c].width > 0) g->setColWidth(c, cols[c].width);
        g->setTextMatrix(0, c, cols[c].heading);
    }
    // Points at the free row below the last voucher, and the grid is kept long enough to hold that
    // row: two vouchers take rows 1 and 2, leave this at 3 and the grid at four rows.
    f.mNextVoucherRow = 1;
    for (const VoucherRow& row : v.rows) {
        g->setTextMatrix(f.mNextVoucherRow, 1, row.id.toString());
        g->setTextMatrix(f.mNextVoucherRow, 2, row.voucherNo);
        g->setTextMatrix(f.mNextVoucherRow, 3, row.amount);
        ++f.mNextVoucherRow;
        g->setRows(f.mNextVoucherRow + 1);
    }
    f.txtVoucher->setText(v.total);
}


using platform::vbCritical;
using platform::vbInformation;
using platform::vbExclamation;

void resetQuopnGrid(frmSale1& f) {
    platform::FlexGrid* g = f.QuopnGrid;
    g->Clear();
    g->setRows(2);
    g->setCols(3);
    const platform::GridColumn cols[] = {{"", 1}, {"ITEM NAME", 4500}, {"DISCOUNT", 1400}};
    for (int c = 0; c < 3; ++c) {
        g->setColWidth(c, cols[c].width);
        g->setTextMatrix(0, c, cols[c].heading);
    }
}

CouponExchange& couponExchange(frmSale1& f) {
    // One exchange is kept per form as its child, found again by type and destroyed with the form.
    // With a new object for each click, the busy() test would not see a request that is still
    // running.
    if (auto* x = f.findChild<CouponExchange*>(QString(), Qt::FindDirectChildrenOnly)) return *x;
    return *new CouponExchange(&f);
}

std::optional<Endpoint> couponEndpoint(const QString& setting) {
    const EndpointCheck e = endpointOf(setting);
    if (!e.endpoint) {
        if (e.title == QLatin1String("ERROR")) MsgBox(e.message, vbCritical, e.title);
        else MsgBox(e.message);
    }
    return e.endpoint;
}

// Redeem: the discount exchange's reply, read by its keys.
void redeemCoupon(frmSale1& f) {
    // Cleared before the reply is read, so a refused coupon leaves no earlier discounts in the
    // grid. The reply comes from a form property, which lets Command5 redeem again without a new
    // request.
    resetQuopnGrid(f);
    const QByteArray reply = f.property("vtCouponReply").toByteArray();
    if (f.OpQupan->isChecked()) {
        QStringList lots;
        // One entry for each grid row, blank ones included, keeps positions aligned: entry 0 is
        // row 1. That is why an item index is turned back into a row with index + 1 below.
        for (int r = 1; r < f.MSGRID->Rows(); ++r) lots << (f.MSGRID->Cols() > 18 ? f.MSGRID->TextMatrix(r, 18) : QString());
        const WalletReply w = parseWalletReply(reply, f.txtBamt->Text(), lots);
        if (!w.ok) {
            MsgBox(w.message, vbCritical, versionCompany());
            return;
        }
        f.txtCRVNTRID->setText(w.transactionId);
        f.txtCRVNDiscount->setText(w.discount);
        f.txtVoucher->setText(w.discount);
        f.mRedemptionData = w.redemptionData;
        int row = 1;
        for (const auto& [index, discount] : w.items) {
            f.QuopnGrid->setRows(row + 2);
            f.QuopnGrid->setTextMatrix(row, 1, f.MSGRID->TextMatrix(index + 1, 2));
            f.QuopnGrid->setTextMatrix(row, 2, discount);
            ++row;
        }
        MsgBox(redeemedMessage(f.txtVoucher->Text()), vbInformation, versionCompany());
    } else {
        const SingleReply s = parseSingleReply(reply, f.txtBamt->Text());
        if (!s.ok) {
            MsgBox(QStringLiteral("Error ") + QString::fromLatin1(reply).left(210), vbCritical, versionCompany());
            return;
        }
        MsgBox(s.offerMessage);
        f.txtVoucher->setText(s.value);
        f.txtCRVNDiscount->setText(s.value);
    }
}

}  // namespace

void CalcBillTotal(frmSale1& f) {
    documents::BillInputs in;
    in.discRate = f.txtDiscRate->Text();
    in.addCharge = f.txtAddCharge->Text();
    in.returnAmt = f.txtReturnAmt->Text();
    in.roundf = f.mRoundf;
    in.defaultCash = f.mDefaultCash;
    in.billMode = f.mBillMode;
    const documents::BillTotals t = documents::CalcBillTotal(AccLib::gConn, gridTotalsLines(f.MSGRID), in);
    f.txtSAmt->setText(t.sAmt);
    f.txtDiscAmt->setText(t.discAmt);
    f.txtTaxAmt->setText(t.taxAmt);
    f.txtINCDiscount->setText(t.incDiscount);
    f.txtBamt->setText(t.bAmt);
    f.txtNRate->setText(t.nRate);
    f.txtTItems->setText(t.tItems);
    f.mRoundOff = t.roundOff;
    // Read through a pointer by the txtDiscRs handler, which turns a money discount into a rate,
    // so each total run has to store it.
    f.mLineDiscTotal = t.lineDiscTotal;
    if (t.cashAmt) f.txtCashAmt->setText(*t.cashAmt);
    // Comes after txtBamt is written, because the offers are looked up by the amount in that box.
    ShowLoyaltyOffers(f);
}

void ShowLoyaltyOffers(frmSale1& f) {
    const auto rows = loyaltyOffers(AccLib::gConn, f.txtBamt->Text());
    programmeGrid(f.MSOffers, rows, false);
    if (!rows.empty()) f.Frame_Offers->show();
}

void CalcReturnTotal(frmSale1& f) {
    const documents::ReturnTotal r = documents::CalcReturnTotal(AccLib::gConn, gridTotalsLines(f.MsGrid2), f.mRoundf);
    f.txtReturnAmt->setText(r.returnAmt);
    // Exactly one of the two paths runs: without returned goods the credit note supplies the
    // deduction, with them the bill is totalled again with the new return amount.
    if (r.isZero()) txtByCreditNoteno_LostFocus(f);
    else CalcBillTotal(f);
}

void txtByCreditNoteno_LostFocus(frmSale1& f) {
    f.applyCreditNote();
    // In the tender frame the cash box follows the bill the note lowered, as it follows the
    // other tender boxes.
    if (f.Frame9->isVisible()) cashFollows(f, f.txtChequeAmt);
}

void Scheme(frmSale1& f) {
    double onBill = 0;
    // For a new line the quantity already in the grid is passed along, so 3 there and 2 being
    // entered are both known to the scheme. In any other line mode 0 is passed.
    if (f.mLineMode.toUpper() == QLatin1String("NEW"))
        onBill = documents::quantityOnBill(gridTotalsLines(f.MSGRID), f.txtICode->text(), f.txtBHNo->currentText());
    const documents::SchemeResult s =
        documents::Scheme(AccLib::gConn, f.txtICode->text(), f.txtQty->Text(), AccLib::ParseDate(f.aVdate->Text()), onBill);
    f.mSchemeText = s.schemeText;
    if (s.free) f.txtFree->setText(*s.free);
    if (s.disc) f.txtDisc->setText(*s.disc);
}

void ShowCreditInfo(frmSale1& f) { f.showCreditInfo(); }
void LoadCustomerHistory(frmSale1& f) { f.showCustomerHistory(); }

void FillAccountList(frmSale1& f) {
    f.ListofCustomer->clear();
    // A box of spaces is searched as if empty; other text goes in untrimmed. The first two columns
    // must stay number and name, because the pick handler takes them by position 0 and 1.
    for (const AccountListRow& a : searchAccounts(AccLib::gConn, f.txtAcName->text().trimmed().isEmpty() ? QString()
                                                                                                   : f.txtAcName->text()))
        f.ListofCustomer->addItem(a.acNo, {a.acName, a.mobile, a.add1, a.add2, a.phone});
}

void Command1_Click(frmSale1& f) {
    if (f.MSGRID->Rows() < 2 || f.MSGRID->TextMatrix(1, 1).isEmpty()) return;
    f.Frame9->show();
    f.Frame9->raise();
    f.SSTab1->move(0, 0);
    f.txtFrom->setText(AccLib::DisplayDate(AccLib::gFromDate));
    f.txtUpto->setText(AccLib::DisplayDate(QDate::currentDate()));
    // A new bill starts as paid wholly in cash; a recalled one keeps the cash amount already in
    // the box.
    if (f.mBillMode == QLatin1String("NEW")) f.txtCashAmt->setText(f.txtBamt->Text());
    f.txtRecAmt->setFocus();
}

void loadSettlement(frmSale1& f) {
    quietly([&] {
        f.txtCashinHandAcName->clear();
        f.txtCashinHandAcName->addItems(accountsOfGroup(AccLib::gConn, QStringLiteral("CASH IN HAND")));
        if (f.txtCashinHandAcName->count() > 0) f.txtCashinHandAcName->setCurrentIndex(0);
    });
    quietly([&] {
        const QStringList banks = accountsOfGroup(AccLib::gConn, QStringLiteral("BANK"));
        for (QComboBox* c : {f.txtCardACName, f.txtChequeACName}) {
            c->clear();
            c->addItems(banks);
            if (!banks.isEmpty()) c->setCurrentIndex(0);
        }
    });
}

SettlementFace settlementFace(frmSale1& f) {
    using namespace platform;
    SettlementFace s;
    s.refund = f.txtRefund;
    s.cheque = f.txtChequeAmt;
    s.cashOnChange = {f.txtVoucher};
    s.cashOnLeave = {f.txtCardAmt, f.txtChequeAmt, f.txtCreditAmt};
    s.lineDiscTotal = &f.mLineDiscTotal;
    s.returnAmtTotals = true;
    // The bill account: the list narrows with every change of the name box; a row taken gives
    // both boxes.
    s.account = {[&f] {
                     if (!isShown(f.ListofCustomer)) return;
                     if (platform::ListItem row = f.ListofCustomer->selectedItem()) {
                         // The name's change refills the list: take both texts first.
                         const QString no = row->text(0), name = row->text(1);
                         f.txtAcName->setText(name);
                         f.txtAcNo->setText(no);
                     }
                     hideList(f.ListofCustomer);
                     f.txtAcName->setFocus();
                 },
                 [&f] { FillAccountList(f); }};
    s.searchBoxes = {{f.txtMobile, f.txtEmail}, {f.txtEmail, f.txtCustomerName}};
    return s;
}

void bindCounterTender(frmSale1& f) {
    using namespace platform;
    onLabelClick(f.lblOffersClose, [&f] { f.Frame_Offers->hide(); });
    onClick(f.Command2, [&f] {
        f.MSOffer2->hide();
        f.txtLoyaltyID->setText(QString());
        f.Frame9->hide();
    });
    // isHidden reports the frame's own flag, so the switch also works while a parent is not
    // visible; isVisible would then be false in both states.
    QObject::connect(f.Check7, &QCheckBox::clicked, &f, [&f] { f.Frame5->setVisible(f.Frame5->isHidden()); });
    // The credit note is switched by its tick.
    QObject::connect(f.Check1, &QCheckBox::clicked, &f, guard([&f] { f.switchCreditNote(f.Check1->isChecked()); }));

    // The customer tab: the account list's columns; the customer list follows the mobile box one
    // key behind (the text before the key decides), or the e-mail box while "email" is ticked.
    f.ListofCustomer->setColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Mobile"),
                                  QStringLiteral("Address"), QStringLiteral("Address"), QStringLiteral("Phone")});
    common::onKeyPress(f.txtMobile, [&f](const QString& typed) {
        // Enter, Escape and the apostrophe start no search. With 98 in the box, typing 7 searches
        // for 98, and the first key into an empty box closes the list.
        if (typed == QLatin1String("\r") || typed == QLatin1String("\x1b") || typed == QLatin1String("'")) return;
        quietly([&] {
            if (!f.txtMobile->text().isEmpty()) {
                showList(f.LVCustomer);
                f.fillCustomerList(f.txtMobile->text());
            } else {
                hideList(f.LVCustomer);
            }
        });
    });
    onChange(f.txtEmail, [&f] {
        if (!f.chkemail->isChecked()) return;
        if (f.txtEmail->text().isEmpty()) hideList(f.LVCustomer);
        else f.fillCustomerList(f.txtEmail->text(), true);
    });
    // The list lies beside the customer boxes, under the mobile box.
    onGotFocus(f.txtMobile, [&f] {
        f.LVCustomer->move(f.PT1->x() + f.txtMobile->x(), f.PT1->y() + f.txtMobile->y() + f.txtMobile->height() + twips(50));
    });
    onClick(f.cmdUpdate, [&f] { f.updateCustomer(); });
    EnterToNext({{f.txtCustomerName, f.txtAdd1}, {f.txtAdd1, f.txtAdd2}, {f.txtAdd2, f.txtArea}, {f.txtadd3, f.txtPhone},
                 {f.txtArea, f.txtCity}, {f.txtCity, f.txtadd3}, {f.txtPhone, f.txtFMobile1}, {f.txtFMobile1, f.txtFName1},
                 {f.txtFName1, f.txtFmobile2}, {f.txtFmobile2, f.txtFName2}, {f.txtFName2, f.txtCDisc},
                 {f.txtCDisc, f.txtOpPoint}, {f.txtOpPoint, f.cmdUpdate}});

    // Paper vouchers and the loyalty choices.
    QObject::connect(f.Option1, &QRadioButton::clicked, &f, guard([&f] {
                         f.fSodexoVoucher->show();
                         f.fSodexoVoucher->raise();
                         f.MSOffer2->hide();
                         f.FCRVNCorvane->hide();
                         loadVouchers(f);
                     }));
    QObject::connect(f.Option3, &QRadioButton::clicked, &f, [&f] {
        f.fSodexoVoucher->hide();
        f.FCRVNCorvane->hide();
        f.MSOffer2->hide();
    });
    QObject::connect(f.Option4, &QRadioButton::clicked, &f, guard([&f] {
                         f.fSodexoVoucher->hide();
                         f.FCRVNCorvane->hide();
                         programmeGrid(f.MSOffer2, loyaltyChoices(AccLib::gConn, f.txtBamt->Text()), true);
                         f.MSOffer2->show();
                         f.txtVoucher->setEnabled(true);
                     }));
    QObject::connect(f.MSOffer2, &QTableWidget::cellClicked, &f, [&f](int row, int) {
        guarded([&] {
            ProgrammeRow p;
            QString* cells[] = {&p.id, &p.name, &p.offer, &p.onSale, &p.points};
            for (int c = 0; c < 5; ++c) *cells[c] = f.MSOffer2->TextMatrix(row, c);
            if (auto choice = chooseProgramme(AccLib::gConn, f.txtMobile->text(), p)) {
                f.txtLoyaltyID->setText(choice->loyaltyId);
                f.txtVoucher->setText(choice->voucher);
            }
        });
    });
    // Leaving the amount box is what enters a voucher. An accepted one, recorded or not, empties
    // the two entry boxes and reloads the grid; a refused one keeps them for correction.
    onLostFocus(f.txtVoucherAmount, [&f] {
        VoucherEntry e;
        e.bAmt = f.txtBamt->Text();
        e.code = f.txtSodexoVoucherCode->text();
        e.amount = f.txtVoucherAmount->text();
        e.record = f.Option1->isChecked();
        e.kind = f.Option1->text();
        e.vdate = AccLib::ParseDate(f.aVdate->Text());
        if (f.mBillMode == QLatin1String("EDIT")) e.recalledBillNo = f.txtbillno->text();
        const VoucherCheck v = addVoucher(AccLib::gConn, voucherSlot(f), e);
        if (v == VoucherCheck::Added || v == VoucherCheck::NotRecorded) {
            f.txtSodexoVoucherCode->clear();
            f.txtVoucherAmount->clear();
            loadVouchers(f);
        } else {
            MsgBox(voucherMessage(v), vbCritical, versionCompany());
        }
    });
    onKeyDown(f.txtSodexoVoucherCode, [&f](int key, int) {
        if (key == vbKeyReturn) f.txtVoucherAmount->setFocus();
        else if (key == vbKeyEscape) f.cmdSodexoClose->setFocus();
    });
    // Enter takes the focus away, which runs the handler above and enters the voucher; the cursor
    // then stands ready for the next code. Escape leaves the box too, so an amount still in it is
    // handed in the same way.
    onKeyDown(f.txtVoucherAmount, [&f](int key, int) {
        if (key == vbKeyReturn) f.txtSodexoVoucherCode->setFocus();
        else if (key == vbKeyEscape) f.cmdSodexoClose->setFocus();
    });
    onClick(f.cmdSodexoDelete, [&f] {
        if (MsgBox(QString::fromLatin1(kDeleteVoucherQuestion), vbYesNo | vbCritical, versionCompany()) == vbYes) {
            const int r = f.MSGridSodexoVoucher->Row();
            if (r > 0 && r < f.MSGridSodexoVoucher->Rows())
                deleteSlotVoucher(AccLib::gConn, voucherSlot(f), f.MSGridSodexoVoucher->TextMatrix(r, 1));
        }
        loadVouchers(f);
    });
    onClick(f.cmdSodexoClose, [&f] {
        f.fSodexoVoucher->hide();
        QStringList amounts;
        // The total is taken from the grid's amount column, including the blank last row, and
        // writing it makes the cash box follow.
        for (int r = 1; r < f.MSGridSodexoVoucher->Rows(); ++r) amounts << f.MSGridSodexoVoucher->TextMatrix(r, 3);
        f.txtVoucher->setText(sumVoucherCells(amounts));
    });

    // The coupon wallet.
    QObject::connect(f.Option2, &QRadioButton::clicked, &f, guard([&f] {
                         f.fSodexoVoucher->hide();
                         f.FCRVNCorvane->show();
                         f.FCRVNCorvane->raise();
                         // A recalled bill keeps the coupon figures on the screen; for a new one,
                         // opening this panel starts the coupon afresh.
                         if (f.mBillMode != QLatin1String("EDIT")) {
                             for (QLineEdit* b : std::initializer_list<QLineEdit*>{f.txtCRVNDiscount, f.Walletid,
                                                                                   f.txtCRVNTRID, f.txtVoucher})
                                 b->clear();
                             resetQuopnGrid(f);
                         }
                         f.MSOffer2->hide();
                     }));
    // Connected to both buttons, so a switch can run it twice; the last run, with both buttons
    // settled, decides what is visible.
    auto couponKind = [&f] {
        const bool single = f.OpSingle->isChecked();
        f.Frame7->setVisible(single);
        f.Frame8->setVisible(!single);
        f.QuopnGrid->setVisible(!single);
    };
    QObject::connect(f.OpSingle, &QRadioButton::toggled, &f, couponKind);
    QObject::connect(f.OpQupan, &QRadioButton::toggled, &f, couponKind);
    onClick(f.Command3, [&f] { f.FCRVNCorvane->hide(); });
    onLostFocus(f.txtUserCodesingle, [&f] {
        if (!f.txtUserCodesingle->text().isEmpty() && f.txtUserCodesingle->text().size() != 10) {
            MsgBox(QStringLiteral("Invalid Mobile No.!!"), vbCritical, versionCompany());
            f.txtUserCodesingle->setFocus();
        }
    });
    onClick(f.Command4, [&f] {
        CouponExchange& x = couponExchange(f);
        // A click while a request is running is ignored; going on would empty the stored reply and
        // cut the handlers of the exchange under way.
        if (x.busy()) return;
        const bool wallet = f.OpQupan->isChecked();
        const auto e = couponEndpoint(wallet ? f.mApi2 : f.mApi4);
        if (!e) return;
        QString body;
        if (wallet) {
            std::vector<std::pair<QString, QString>> lots;
            for (int r = 1; r < f.MSGRID->Rows(); ++r)
                lots.emplace_back(f.MSGRID->Cols() > 18 ? f.MSGRID->TextMatrix(r, 18) : QString(), f.MSGRID->TextMatrix(r, 5));
            body = walletBody(f.Walletid->text(), AccLib::gStoreId, AccLib::gDeviceId, lotList(lots));
        } else {
            body = singleBody(f.txtUserCodesingle->text(), f.txtQuopnCodeSingle->text(), AccLib::gStoreId, AccLib::gDeviceId);
        }
        const QByteArray request = requestText(*e, body);
        f.txtResponse->setText(QString::fromLatin1(request));
        // The earlier reply is dropped before the new request, so that Command5 cannot redeem it
        // if this exchange fails.
        f.setProperty("vtCouponReply", QByteArray());
        // The exchange object is reused, and without this each click would add another pair of
        // handlers: the second reply would be shown and redeemed twice.
        x.disconnect(&f);
        QObject::connect(&x, &CouponExchange::chunk, &f, [&f](const QString& c) { f.txtResponse->setText(f.txtResponse->text() + c); });
        QObject::connect(&x, &CouponExchange::done, &f, [&f](const Exchange& r) {
            guarded([&] {
                if (r.end != Exchange::End::Replied) {
                    MsgBox(r.message(), vbExclamation, QStringLiteral("ERROR"));
                    return;
                }
                f.setProperty("vtCouponReply", r.reply);
                redeemCoupon(f);
            });
        });
        // Started last, when both handlers are connected, so no signal can be missed.
        x.start(*e, request, f.mCouponTimeoutMs);
    });
    onClick(f.Command5, [&f] { redeemCoupon(f); });
    onClick(f.Command6, [&f] {
        // The cancellation is sent when an endpoint is set, but the boxes are emptied and the
        // panels closed in either case, also when the exchange reports a failure.
        if (const auto e = couponEndpoint(f.mApi3)) {
            const QByteArray request = requestText(*e, confirmBody(f.Walletid->text(), AccLib::gStoreId, AccLib::gDeviceId,
                                                                   f.txtCRVNTRID->text(), QStringLiteral("cancel")));
            const Exchange r = CouponExchange::run(*e, request, f.mCouponTimeoutMs);
            f.txtResponse1->setText(QString::fromLatin1(request) + NormalizeNewlines(QString::fromLatin1(r.reply)));
            if (r.end != Exchange::End::Replied) MsgBox(r.message(), vbExclamation, QStringLiteral("ERROR"));
        }
        for (QLineEdit* b : std::initializer_list<QLineEdit*>{f.txtCRVNDiscount, f.Walletid, f.txtCRVNTRID, f.txtVoucher,
                                                              f.txtUserCodesingle, f.txtQuopnCodeSingle})
            b->clear();
        resetQuopnGrid(f);
        // Setting the option from code emits no clicked signal, so the handler of Option3 does not
        // hide the panels; the lines below do it.
        f.Option3->setChecked(true);
        f.fSodexoVoucher->hide();
        f.MSOffer2->hide();
        f.FCRVNCorvane->hide();
    });
}

}  // namespace sales
