// The main sale screen's settlement driven as an operator does it: the totals of the slot's lines
// and the bill-level boxes, the tender boxes and the change figure, the payment options, the
// bill account with its credit captions and the blocked warning, the walk-in customer frame.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/widgets.h"
#include "sales/frmSale2.h"
#include "support/fixture.h"

namespace {

class Sale2Settlement : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('BANK', 'Bank A/c')");
        company("INSERT INTO HEAD (AcNo, AcName, Status) VALUES ('C001', 'Ravi', '1')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('EX12', 12.5, 0, '0', '0')");
        company("INSERT INTO PRODUCT (Icode, IName) VALUES ('I1', 'Soap')");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES ('I1', 'B1', 'Soap', 10, 10, 'L1')");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    frmSale2* open() {
        auto* f = platform::showForm<frmSale2>();
        vt::waitActive(f);
        f->aVdate->setText(QStringLiteral("15/03/2026"));
        return f;
    }
    void parkLine(frmSale2* f, double qty, double rate, double disc, const char* tax = "EX12") {
        const sales::SlotKey key = f->slot();
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, Disc, Tax, SRNO) "
                "VALUES (?, ?, 'S', 'I1', 'Soap', 'B1', ?, 0, ?, ?, ?, ?, 1)",
                {key.counter, key.slot, qty, rate, qty * rate, disc, QString::fromLatin1(tax)});
    }
};

}  // namespace

TEST_P(Sale2Settlement, TotalsFollowTheLinesAndTheBillLevelBoxes) {
    frmSale2* f = open();
    parkLine(f, 2, 100, 10);
    f->mRoundf = 0;
    f->CalcBillTotal();
    EXPECT_EQ(f->txtSAmt->Text(), QStringLiteral("200"));
    EXPECT_EQ(f->txtTaxAmt->Text(), QStringLiteral("22.5"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("202.5"));
    // The discount percentage, left: 5 % of the sub total and the tax on the lower amount.
    vt::retype(f->txtDiscRate, QStringLiteral("5"));
    vt::leave(f->txtDiscRate, f->txtAddCharge);
    EXPECT_EQ(f->txtDiscAmt->Text(), QStringLiteral("30"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("191.375"));
    EXPECT_EQ(AccLib::PlainNumber(f->mRoundOff), QStringLiteral("-0.375"));
    EXPECT_EQ(vt::one("SELECT TaxAmt FROM SLDPARK"), QStringLiteral("21.375"));
    // An additional charge, left.
    vt::retype(f->txtAddCharge, QStringLiteral("10"));
    vt::leave(f->txtAddCharge, f->txtDiscRs);
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("201.375"));
    // Money as the discount: 20 of the sub total of 200 is 10 %.
    vt::retype(f->txtDiscRs, QStringLiteral("20"));
    vt::leave(f->txtDiscRs, f->txtRecAmt);
    EXPECT_EQ(f->txtDiscRate->Text(), QStringLiteral("10"));
    EXPECT_EQ(f->txtDiscAmt->Text(), QStringLiteral("40"));
}

TEST_P(Sale2Settlement, TenderBoxesAndTheChangeFigure) {
    frmSale2* f = open();
    f->txtBamt->setText(QStringLiteral("500"));
    vt::retype(f->txtCardAmt, QStringLiteral("200"));
    EXPECT_EQ(f->txtCashAmt->Text(), QStringLiteral("300"));
    vt::retype(f->txtVoucher, QStringLiteral("50"));
    EXPECT_EQ(f->txtCashAmt->Text(), QStringLiteral("250"));
    vt::retype(f->txtRecAmt, QStringLiteral("520"));
    vt::leave(f->txtRecAmt, f->txtCashAmt);
    EXPECT_EQ(f->txtRefund->text(), QStringLiteral("-20"));
    EXPECT_EQ(f->mRefundTicks, 1);

    f->OpCreditCard->setChecked(true);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("BANK"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("Bank A/c"));
    EXPECT_FALSE(f->FCard->isHidden());
    f->OpCredit->setChecked(true);
    EXPECT_EQ(f->txtAcNo->text(), QString());
    EXPECT_EQ(f->txtAcName->text(), QString());
    EXPECT_TRUE(f->FCard->isHidden());
    f->OpCash->setChecked(true);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("CSALE"));
}

TEST_P(Sale2Settlement, AccountByNameWarnsOfABlockedAccountAndShowsItsCredit) {
    company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, BAmt) VALUES ('S', 'S1', ?, 'C001', 1000)", {QDate(2026, 3, 2)});
    company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, BAmt) VALUES ('S', 'S2', ?, 'C001', 500)", {QDate(2026, 2, 2)});
    frmSale2* f = open();
    f->mCLimit = 5000;
    dialogs.answer(platform::vbOK);
    vt::retype(f->txtAcName, QStringLiteral("Ravi"));
    vt::leave(f->txtAcName, f->txtICode);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Ravi is a blocked customer ")});
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("C001"));
    EXPECT_EQ(f->CLimit->text(), QStringLiteral("C.Limit : 5000"));
    EXPECT_EQ(f->TotalPurchase->text(), QStringLiteral("Purchase : 1000"));
    EXPECT_EQ(f->BALLIMIT->text(), QStringLiteral("Balance  : 4000"));
    EXPECT_EQ(f->mCreditBalance, 4000);
    // A name of no account leaves the number as it was.
    vt::retype(f->txtAcName, QStringLiteral("Nobody"));
    vt::leave(f->txtAcName, f->txtICode);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("C001"));
}

TEST_P(Sale2Settlement, CustomerFrameLooksUpUpdatesAndRedeems) {
    company("INSERT INTO CUSTOMER (MOBILE, CNAME, ADD1, DISC, OPPOINT) VALUES ('9876543210', 'Asha', 'Lane 1', 5, 20)");
    company("INSERT INTO SALE (Sr, BillNo, VDate, Mobile, CustName, AcName, BAmt, POINTCR) "
            "VALUES ('S', 'S1', ?, '9876543210', 'Asha', 'COUNTER SALE', 100, 100)",
            {QDate(2026, 3, 2)});
    AccLib::gFromDate = QDate(2026, 1, 1);
    frmSale2* f = open();
    parkLine(f, 2, 100, 10);
    f->chkCustomer->setChecked(true);
    EXPECT_FALSE(f->PT1->isHidden());
    EXPECT_EQ(f->txtFrom->Text(), QStringLiteral("01/01/2026"));
    vt::retype(f->txtMobile, QStringLiteral("9876543210"));
    vt::leave(f->txtMobile, f->txtEmail);
    EXPECT_EQ(f->txtCustomerName->text(), QStringLiteral("Asha"));
    EXPECT_EQ(f->txtDiscRate->Text(), QStringLiteral("5"));  // the customer's discount, and the bill totalled
    EXPECT_EQ(f->txtDiscAmt->Text(), QStringLiteral("30"));
    EXPECT_EQ(f->txtPoints->text(), QStringLiteral("120"));
    EXPECT_EQ(f->MSGridCustomerSale->TextMatrix(1, 2), QStringLiteral("S1"));
    EXPECT_EQ(f->MSGridCustomerSale->TextMatrix(2, 5), QStringLiteral("Total"));
    EXPECT_EQ(f->MSGridCustomerSale->TextMatrix(2, 6), QStringLiteral("100.00"));

    // "Update" refuses a short mobile, then writes the frame.
    vt::retype(f->txtMobile, QStringLiteral("987654321"));
    dialogs.answer(platform::vbOK);
    vt::click(f->Command6);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Mobile No ")});
    vt::retype(f->txtMobile, QStringLiteral("9000000001"));
    vt::retype(f->txtCustomerName, QStringLiteral("Bala"));
    vt::click(f->Command6);
    EXPECT_EQ(vt::one("SELECT CNAME FROM CUSTOMER WHERE MOBILE = '9000000001'"), QStringLiteral("Bala"));

    // "Redeem points": the points into the voucher box, the frame closed.
    f->txtPoints->setText(QStringLiteral("120"));
    f->txtBamt->setText(QStringLiteral("500"));
    vt::click(f->Command5);
    EXPECT_EQ(f->txtVoucher->Text(), QStringLiteral("120"));
    EXPECT_EQ(f->txtCashAmt->Text(), QStringLiteral("380"));
    EXPECT_TRUE(f->PT1->isHidden());
    EXPECT_FALSE(f->chkCustomer->isChecked());
}

VT_BOTH_ENGINES(Sale2Settlement);
