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
#include "sales/frmSale2.h"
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
