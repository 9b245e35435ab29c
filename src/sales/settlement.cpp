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
#include <QTreeWidgetItem>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "masters/frmAccount.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "sales/credit.h"
#include "sales/customers.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/park.h"
#include "sales/vouchers.h"
#include "sales/loyalty.h"
#include "sales/schemes.h"
#include "sales/tender.h"
#include "sales/totals.h"

namespace sales {

namespace {

using platform::MsgBox;
using platform::quietly;

QString versionCompany() {
    const QString org = QCoreApplication::organizationName();
    return org.isEmpty() ? platform::kAppTitle : org;
}

// A click on a caption label runs `fn` through the guard.
class LabelClick : public QObject {
public:
    LabelClick(QLabel* label, std::function<void()> fn) : QObject(label), fn_(std::move(fn)) { label->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) platform::guarded(fn_);
        return false;
    }
private:
    std::function<void()> fn_;
};
void onLabelClick(QLabel* l, std::function<void()> fn) { new LabelClick(l, std::move(fn)); }

BillKey recalledKey(const frmSale2& f) {
    if (f.mBillMode != QLatin1String("EDIT")) return {};
    return {f.txtSr->text(), f.txtbillno->text()};
}

void cashFollows(frmSale2& f) {
    quietly([&] {
        f.txtCashAmt->setText(cashFollowing({f.txtBamt->Text(), f.txtCashAmt->text(), f.txtCardAmt->text(), QString(),
                                             f.txtCreditAmt->text(), f.txtVoucher->text()}));
    });
}

void fillCustomerList(frmSale2& f) {
    f.LVCustomer->clear();
    const auto rows = searchCustomers(AccLib::gConn, f.txtMobile->text(), CustomerSearch::AnyField);
    if (rows.empty()) {
        platform::hideList(f.LVCustomer);
        return;
    }
    for (const Customer& c : rows) f.LVCustomer->addItem(c.mobile, {c.name, c.email, c.add1, c.add2, c.add3, c.area, c.city});
}

void takeCustomer(frmSale2& f) {
    if (f.LVCustomer->count() == 0) return;
    const int r = f.LVCustomer->selectedRow();
    if (r < 0) return;
    QLineEdit* boxes[] = {f.txtMobile, f.txtCustomerName, f.txtEmail, f.txtAdd1, f.txtAdd2, f.txtadd3, f.txtArea, f.txtCity};
    for (int i = 0; i < 8; ++i) boxes[i]->setText(f.LVCustomer->itemText(r, i));
    platform::hideList(f.LVCustomer);
    f.txtMobile->setFocus();
}

void txtMobile_LostFocus(frmSale2& f) {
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
    }
    if (AccLib::ReadNumber(f.txtCDisc->text()) > 0) {
        f.txtDiscRate->setText(f.txtCDisc->text());
        CalcBillTotal(f);
    }
    f.txtPoints->setText(l.points);
    LoadCustomerHistory(f);
}

void closeCustomerFrame(frmSale2& f) {
    f.PT1->hide();
    f.chkCustomer->setChecked(false);
}

void showAccountInfo(frmSale2& f, const CreditInfo& i) {
    f.CLimit->setText(i.cLimitCaption);
    f.TotalPurchase->setText(i.purchaseCaption);
    f.BALLIMIT->setText(i.balanceCaption);
    f.mCreditBalance = i.creditBalance;
}

void fillCreditNotes(frmSale2& f) {
    f.txtByCreditNoteno->clear();
    f.txtByCreditNoteno->addItems(openCreditNotes(AccLib::gConn, f.txtAcNo->text(), recalledKey(f)));
    f.txtByCreditNoteno->setCurrentIndex(-1);
    f.txtByCreditNoteno->setEditText(QString());
}

}  // namespace

using platform::quietly;

void CalcBillTotal(frmSale2& f) {
    BillInputs in;
    in.discRate = f.txtDiscRate->Text();
    in.addCharge = f.txtAddCharge->Text();
    in.returnAmt = f.txtReturnAmt->Text();
    in.roundf = f.mRoundf;
    in.defaultCash = f.mDefaultCash;
    in.billMode = f.mBillMode;
    for (platform::MaskedBox* b : {f.txtDiscAmt, f.txtBamt, f.txtSAmt, f.txtTaxAmt, f.txtINCDiscount}) b->setText(QString());
    const BillTotals t = sales::CalcBillTotal(AccLib::gConn, f.slot(), in);
    f.txtSAmt->setText(t.sAmt);
    f.txtDiscAmt->setText(t.discAmt);
    f.txtTaxAmt->setText(t.taxAmt);
    f.txtINCDiscount->setText(t.incDiscount);
    f.txtBamt->setText(t.bAmt);
    if (!t.lines.empty()) f.txtNRate->setText(t.nRate);
    f.mRoundOff = t.roundOff;
    if (t.cashAmt) f.txtCashAmt->setText(*t.cashAmt);
}

void CalcReturnTotal(frmSale2& f) {
    f.txtReturnAmt->setText(QString());
    const ReturnTotal r = sales::CalcReturnTotal(AccLib::gConn, f.slot(), f.mRoundf);
    f.txtReturnAmt->setText(r.returnAmt);
    f.mRoundOff = r.roundOff;
    if (r.isZero()) txtByCreditNoteno_LostFocus(f);
}

void txtByCreditNoteno_LostFocus(frmSale2& f) {
    const std::optional<double> open =
        creditNoteBalance(AccLib::gConn, f.txtByCreditNoteno->currentText(), f.txtAcNo->text(), recalledKey(f));
    f.txtReturnAmt->setText(open ? AccLib::PlainNumber(*open) : QString());
    CalcBillTotal(f);
}

void Scheme(frmSale2& f) {
    const SchemeResult s = sales::Scheme(AccLib::gConn, f.txtICode->text(), f.txtQty->Text(), AccLib::ParseDate(f.aVdate->Text()));
    f.mSchemeText = s.schemeText;
    if (s.free) f.txtFree->setText(*s.free);
    if (s.disc) f.txtDisc->setText(*s.disc);
}

void ShowCreditInfo(frmSale2& f) {
    showAccountInfo(f, creditInfo(AccLib::gConn, f.txtAcNo->text(), AccLib::ParseDate(f.aVdate->Text()), f.mCLimit));
}

void LoadCustomerHistory(frmSale2& f) {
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
    const History h = sales::LoadCustomerHistory(AccLib::gConn, f.txtMobile->text(), AccLib::ParseDate(f.txtFrom->Text()),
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

void loadSettlement(frmSale2& f) {
    quietly([&] {
        f.txtPAcNo->clear();
        const QStringList vendors = supplierAccounts(AccLib::gConn);
        f.txtPAcNo->addItems(vendors);
        if (!vendors.isEmpty()) f.txtPAcNo->setCurrentIndex(0);
    });
    quietly([&] {
        f.ListofCustomer->Clear();
        for (const QString& n : accountNames(AccLib::gConn)) f.ListofCustomer->AddItem(n);
    });
    quietly([&] { fillCustomerList(f); });
    platform::hideList(f.LVCustomer);
    quietly([&] {
        if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) f.txtAcName->setText(a->acName);
    });
}

void bindSettlement(frmSale2& f) {
    using namespace platform;
    // Bill-level boxes.
    SelectAllOnFocus({f.txtDiscRate, f.txtDiscAmt, f.txtAddCharge});
    onLostFocus(f.txtDiscRate, [&f] { CalcBillTotal(f); });
    onKeyDown(f.txtDiscRate, [&f](int key, int) {
        if (key == vbKeyReturn) f.cmdNew->setFocus();
    });
    onLostFocus(f.txtAddCharge, [&f] { CalcBillTotal(f); });
    onLostFocus(f.txtDiscRs, [&f] {
        quietly([&] {
            if (auto p = discountFromMoney(SaleForm::Sale2, f.txtSAmt->Text(), f.txtDiscRs->Text(), 0)) f.txtDiscRate->setText(*p);
        });
        CalcBillTotal(f);
    });
    onLabelClick(f.lblDiscountAt, [&f] { f.txtDiscRate->setFocus(); });

    // Tender.
    for (QLineEdit* box : {f.txtCardAmt, f.txtCreditAmt, f.txtVoucher}) onChange(box, [&f] { cashFollows(f); });
    onLostFocus(f.txtCardAmt, [&f] { cashFollows(f); });
    onLostFocus(f.txtRecAmt, [&f] {
        f.mRefundTicks = 1;
        f.txtRefund->setText(changeFigure(f.txtBamt->Text(), f.txtRecAmt->Text()));
    });
    onKeyDown(f.txtRecAmt, [&f](int key, int) {
        if (key == vbKeyReturn) f.cmdNew->setFocus();
    });
    auto option = [&f](QRadioButton* b, PaymentOption o) {
        QObject::connect(b, &QRadioButton::toggled, &f, guard([&f, b, o] {
                             if (!b->isChecked()) return;
                             f.FCard->setVisible(o == PaymentOption::CreditCard);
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

    // Credit note.
    onLabelClick(f.lblSalesReturn, [&f] {
        if (f.Frame6->isEnabled()) {
            f.Frame6->setEnabled(false);
            f.txtByCreditNoteno->setEnabled(false);
            f.txtByCreditNoteno->setEditText(QString());
            f.txtReturnAmt->setText(QString());
        } else {
            f.Frame6->setEnabled(true);
            fillCreditNotes(f);
            f.txtByCreditNoteno->setEnabled(true);
        }
        CalcReturnTotal(f);
    });
    onLostFocus(f.txtByCreditNoteno, [&f] { txtByCreditNoteno_LostFocus(f); });
    QObject::connect(f.txtByCreditNoteno, &QComboBox::activated, &f, guard([&f] { txtByCreditNoteno_LostFocus(f); }));

    // The bill account.
    onChange(f.txtAcNo, [&f] {
        quietly([&] {
            if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) f.txtAcName->setText(a->acName);
        });
    });
    onLostFocus(f.txtAcNo, [&f] {
        quietly([&] {
            if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) {
                f.txtAcName->setText(a->acName);
                f.txtAcNo->setText(a->acNo);
            }
        });
        ShowCreditInfo(f);
    });
    onKeyDown(f.txtAcNo, [&f](int key, int) {
        if (key == vbKeyReturn) f.txtAcName->setFocus();
        else if (key == vbKeyEscape) f.cmdNew->setFocus();
    });
    onLostFocus(f.txtAcName, [&f] {
        std::optional<Account> a;
        quietly([&] { a = accountByName(AccLib::gConn, f.txtAcName->text()); });
        if (a) {
            f.txtAcNo->setText(a->acNo);
            if (a->blocked) MsgBox(f.txtAcName->text() + QString::fromLatin1(kBlockedSuffix), vbCritical, versionCompany());
        }
        ShowCreditInfo(f);
    });
    onChange(f.txtAcName, [&f] {
        if (f.txtAcName->text().trimmed().isEmpty() || !isShown(f.ListofCustomer)) return;
        const QString t = f.txtAcName->text();
        int found = -1;
        for (int i = 0; i < f.ListofCustomer->ListCount() && found < 0; ++i)
            if (f.ListofCustomer->List(i).startsWith(t, Qt::CaseInsensitive)) found = i;
        f.ListofCustomer->setListIndex(found);
    });
    auto takeAccount = [&f] {
        if (!isShown(f.ListofCustomer)) return;
        f.txtAcName->setText(f.ListofCustomer->Text());
        hideList(f.ListofCustomer);
        f.txtAcName->setFocus();
    };
    onKeyDown(f.txtAcName, [&f, takeAccount](int key, int) {
        if (key == vbKeyReturn) {
            if (f.txtAcName->text().trimmed().isEmpty()) {
                showList(f.ListofCustomer);
            } else {
                takeAccount();
                if (f.txtICode->isEnabled()) f.txtICode->setFocus();
            }
        } else if (key == vbKeyF2) {
            showList(f.ListofCustomer);
        } else if (key == vbKeyEscape) {
            hideList(f.ListofCustomer);
        } else if (key == vbKeyDown) {
            if (isShown(f.ListofCustomer)) f.ListofCustomer->setFocus();
        } else if (key == vbKeyF10) {
            if (auto* a = showForm<frmAccount>()) a->raise();
        }
    });
    onDblClick(f.ListofCustomer, takeAccount);
    onKeyDown(f.ListofCustomer, [&f, takeAccount](int key, int) {
        if (key == vbKeyReturn) takeAccount();
        else if (key == vbKeyEscape) hideList(f.ListofCustomer);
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
        f.txtVoucher->setText(f.txtPoints->text());
        closeCustomerFrame(f);
    });
    onClick(f.Command6, [&f] {
        if (!f.chkCustomer->isChecked()) return;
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
        if (saveCustomer(AccLib::gConn, SaleForm::Sale2, c) == CustomerSave::InvalidMobile) {
            MsgBox(QString::fromLatin1(kInvalidMobile), vbCritical, kAppTitle);
            f.txtMobile->setFocus();
        }
    });
    onClick(f.Command7, [&f] { LoadCustomerHistory(f); });
    onLostFocus(f.txtMobile, [&f] { txtMobile_LostFocus(f); });
    onLostFocus(f.txtCDisc, [&f] {
        if (AccLib::ReadNumber(f.txtCDisc->text()) > 0) {
            f.txtDiscRate->setText(f.txtCDisc->text());
            CalcBillTotal(f);
        }
    });
    onChange(f.txtMobile, [&f] {
        if (f.txtMobile->text().isEmpty()) {
            hideList(f.LVCustomer);
            quietly([&] { fillCustomerList(f); });
            hideList(f.LVCustomer);
        } else if (isShown(f.LVCustomer)) {
            quietly([&] { fillCustomerList(f); });
        }
    });
    onKeyDown(f.txtMobile, [&f](int key, int) {
        if (key == vbKeyReturn) {
            if (!f.txtMobile->text().trimmed().isEmpty()) {
                if (isShown(f.LVCustomer)) takeCustomer(f);
                f.txtEmail->setFocus();
            } else {
                showList(f.LVCustomer);
            }
        } else if (key == vbKeyEscape) {
            hideList(f.LVCustomer);
        } else if (key == vbKeyDown) {
            if (isShown(f.LVCustomer)) f.LVCustomer->setFocus();
        }
    });
    for (QLineEdit* box : {f.txtEmail, f.txtCustomerName, f.txtAdd1, f.txtAdd2, f.txtadd3, f.txtArea, f.txtCity})
        onKeyDown(box, [&f](int key, int) {
            if (key == vbKeyEscape) hideList(f.LVCustomer);
            else if (key == vbKeyDown && isShown(f.LVCustomer)) f.LVCustomer->setFocus();
        });
    onDblClick(f.LVCustomer, [&f] { takeCustomer(f); });
    onKeyDown(f.LVCustomer, [&f](int key, int) {
        if (key == vbKeyReturn) takeCustomer(f);
        else if (key == vbKeyEscape) hideList(f.LVCustomer);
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

std::vector<TotalsLine> gridTotalsLines(platform::FlexGrid* g) {
    std::vector<TotalsLine> out;
    const int rows = g->Rows(), cols = std::min(g->Cols(), 19);
    for (int r = 1; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c) cells << g->TextMatrix(r, c);
        out.push_back(gridLine(cells));
    }
    return out;
}

BillKey recalledKey1(const frmSale1& f) {
    if (f.mBillMode != QLatin1String("EDIT")) return {};
    return {f.txtSr->text(), f.txtbillno->text()};
}

SlotKey voucherSlot(const frmSale1& f) {
    return {counterId(), f.mBillMode == QLatin1String("EDIT") ? QStringLiteral("B") : QStringLiteral("1")};
}

void cashFollows1(frmSale1& f) {
    quietly([&] {
        f.txtCashAmt->setText(cashFollowing({f.txtBamt->Text(), f.txtCashAmt->text(), f.txtCardAmt->text(),
                                             f.txtChequeAmt->text(), f.txtCreditAmt->text(), f.txtVoucher->text()}));
    });
}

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
    const struct { const char* caption; int width; } cols[] = {{"", 5}, {"ID", -1}, {"vOUCHER CODE/ ID", 3500}, {"aMOUNT", 1500}};
    for (int c = 0; c < 4; ++c) {
        if (cols[c].width > 0) g->setColWidth(c, cols[c].width);
        g->setTextMatrix(0, c, QString::fromLatin1(cols[c].caption));
    }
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

}  // namespace

void CalcBillTotal(frmSale1& f) {
    BillInputs in;
    in.discRate = f.txtDiscRate->Text();
    in.addCharge = f.txtAddCharge->Text();
    in.returnAmt = f.txtReturnAmt->Text();
    in.roundf = f.mRoundf;
    in.defaultCash = f.mDefaultCash;
    in.billMode = f.mBillMode;
    const BillTotals t = sales::CalcBillTotal(AccLib::gConn, gridTotalsLines(f.MSGRID), in);
    f.txtSAmt->setText(t.sAmt);
    f.txtDiscAmt->setText(t.discAmt);
    f.txtTaxAmt->setText(t.taxAmt);
    f.txtINCDiscount->setText(t.incDiscount);
    f.txtBamt->setText(t.bAmt);
    f.txtNRate->setText(t.nRate);
    f.txtTItems->setText(t.tItems);
    f.mRoundOff = t.roundOff;
    f.mLineDiscTotal = t.lineDiscTotal;
    if (t.cashAmt) f.txtCashAmt->setText(*t.cashAmt);
    ShowLoyaltyOffers(f);
}

void ShowLoyaltyOffers(frmSale1& f) {
    const auto rows = loyaltyOffers(AccLib::gConn, f.txtBamt->Text());
    programmeGrid(f.MSOffers, rows, false);
    if (!rows.empty()) f.Frame_Offers->show();
}

void CalcReturnTotal(frmSale1& f) {
    const ReturnTotal r = sales::CalcReturnTotal(AccLib::gConn, gridTotalsLines(f.MsGrid2), f.mRoundf);
    f.txtReturnAmt->setText(r.returnAmt);
    if (r.isZero()) txtByCreditNoteno_LostFocus(f);
    else CalcBillTotal(f);
}

void txtByCreditNoteno_LostFocus(frmSale1& f) {
    const std::optional<double> open =
        creditNoteBalance(AccLib::gConn, f.txtByCreditNoteno->currentText(), f.txtAcNo->text(), recalledKey1(f));
    f.txtReturnAmt->setText(open ? AccLib::PlainNumber(*open) : QString());
    CalcBillTotal(f);
}

void Scheme(frmSale1& f) {
    double onBill = 0;
    if (f.mLineMode.toUpper() == QLatin1String("NEW"))
        onBill = quantityOnBill(gridTotalsLines(f.MSGRID), f.txtICode->text(), f.txtBHNo->currentText());
    const SchemeResult s =
        sales::Scheme(AccLib::gConn, f.txtICode->text(), f.txtQty->Text(), AccLib::ParseDate(f.aVdate->Text()), onBill);
    f.mSchemeText = s.schemeText;
    if (s.free) f.txtFree->setText(*s.free);
    if (s.disc) f.txtDisc->setText(*s.disc);
}

void ShowCreditInfo(frmSale1& f) {
    const CreditInfo i = creditInfo(AccLib::gConn, f.txtAcNo->text(), AccLib::ParseDate(f.aVdate->Text()), f.mCLimit);
    f.CLimit->setText(i.cLimitCaption);
    f.TotalPurchase->setText(i.purchaseCaption);
    f.BALLIMIT->setText(i.balanceCaption);
    f.mCreditBalance = i.creditBalance;
}

void Command1_Click(frmSale1& f) {
    if (f.MSGRID->Rows() < 2 || f.MSGRID->TextMatrix(1, 1).isEmpty()) return;
    f.Frame9->show();
    f.Frame9->raise();
    f.SSTab1->move(0, 0);
    f.txtFrom->setText(AccLib::DisplayDate(AccLib::gFromDate));
    f.txtUpto->setText(AccLib::DisplayDate(QDate::currentDate()));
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

void bindSettlement(frmSale1& f) {
    using namespace platform;
    SelectAllOnFocus({f.txtDiscRate, f.txtDiscAmt, f.txtAddCharge});
    onLostFocus(f.txtDiscRate, [&f] { CalcBillTotal(f); });
    onKeyDown(f.txtDiscRate, [&f](int key, int) {
        if (key == vbKeyReturn) f.cmdNew->setFocus();
    });
    onLostFocus(f.txtAddCharge, [&f] { CalcBillTotal(f); });
    onLostFocus(f.txtReturnAmt, [&f] { CalcBillTotal(f); });
    onLostFocus(f.txtDiscRs, [&f] {
        quietly([&] {
            if (auto p = discountFromMoney(SaleForm::Sale1, f.txtSAmt->Text(), f.txtDiscRs->Text(), f.mLineDiscTotal))
                f.txtDiscRate->setText(*p);
        });
        CalcBillTotal(f);
    });
    onLabelClick(f.lblDiscountAt, [&f] { f.txtDiscRate->setFocus(); });
    onLabelClick(f.lblOffersClose, [&f] { f.Frame_Offers->hide(); });

    // Tender.
    for (QLineEdit* box : {f.txtCardAmt, f.txtChequeAmt, f.txtCreditAmt}) onLostFocus(box, [&f] { cashFollows1(f); });
    onChange(f.txtVoucher, [&f] { cashFollows1(f); });
    onLostFocus(f.txtRecAmt, [&f] {
        if (writesChange(SaleForm::Sale1, f.txtRecAmt->Text()))
            f.txtRefund->setText(changeFigure(f.txtBamt->Text(), f.txtRecAmt->Text()));
    });
    onKeyDown(f.txtRecAmt, [&f](int key, int) {
        if (key == vbKeyReturn) f.cmdNew->setFocus();
    });
    onClick(f.Command2, [&f] {
        f.MSOffer2->hide();
        f.txtLoyaltyID->setText(QString());
        f.Frame9->hide();
    });
    QObject::connect(f.Check7, &QCheckBox::clicked, &f, [&f] { f.Frame5->setVisible(f.Frame5->isHidden()); });
    QObject::connect(f.Check1, &QCheckBox::clicked, &f, guard([&f] {
                         if (f.Check1->isChecked()) {
                             f.txtByCreditNoteno->clear();
                             f.txtByCreditNoteno->addItems(openCreditNotes(AccLib::gConn, f.txtAcNo->text(), recalledKey1(f)));
                             f.txtByCreditNoteno->setEditText(QString());
                             f.txtByCreditNoteno->setEnabled(true);
                         } else {
                             f.txtByCreditNoteno->setEnabled(false);
                             f.txtByCreditNoteno->setEditText(QString());
                             f.txtReturnAmt->setText(QString());
                         }
                         CalcReturnTotal(f);
                     }));
    onLostFocus(f.txtByCreditNoteno, [&f] { txtByCreditNoteno_LostFocus(f); });
    QObject::connect(f.txtByCreditNoteno, &QComboBox::activated, &f, guard([&f] { txtByCreditNoteno_LostFocus(f); }));

    // The bill account.
    onChange(f.txtAcNo, [&f] {
        quietly([&] {
            if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) f.txtAcName->setText(a->acName);
        });
    });
    onLostFocus(f.txtAcNo, [&f] {
        quietly([&] {
            if (auto a = accountByNo(AccLib::gConn, f.txtAcNo->text())) {
                f.txtAcName->setText(a->acName);
                f.txtAcNo->setText(a->acNo);
            }
        });
        ShowCreditInfo(f);
    });
    onLostFocus(f.txtAcName, [&f] {
        quietly([&] {
            if (auto a = accountByName(AccLib::gConn, f.txtAcName->text())) f.txtAcNo->setText(a->acNo);
        });
        ShowCreditInfo(f);
    });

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
        for (int r = 1; r < f.MSGridSodexoVoucher->Rows(); ++r) amounts << f.MSGridSodexoVoucher->TextMatrix(r, 3);
        f.txtVoucher->setText(sumVoucherCells(amounts));
    });
}

}  // namespace sales
