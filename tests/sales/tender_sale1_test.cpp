// The Lan Ver sale screen's settlement: the totals of its grid ending with the loyalty offers, F5
// opening the tender with cash = bill amount, the cash following the other tender boxes, paper
// vouchers waiting under the counter, and a loyalty programme taken from the choice grid.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "sales/frmSale1.h"
#include "support/fixture.h"

namespace {

class Sale1Settlement : public vt::FormTest<frmSale1> {
protected:
    void SetUp() override {
        vt::FormTest<frmSale1>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('EX12', 12.5, 0, '0', '0')");
        company("INSERT INTO LOYALTY (LOYALTYNAME, LOYALTYOFFER, LOYALTYONSALE, EARNPOINT, ISDEFAULT, ISACTIVE) "
                "VALUES ('Points', 'p', 100, 1, 1, 1)");
        company("INSERT INTO LOYALTY (LOYALTYNAME, LOYALTYOFFER, LOYALTYONSALE, EARNPOINT, ISDEFAULT, ISACTIVE) "
                "VALUES ('Gift', 'bag', 300, 50, 0, 1)");
        open();
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::FormTest<frmSale1>::TearDown();
    }
    // One sale line in grid row 1 (the grid keeps an empty row after it).
    void gridLine(const char* qty, const char* rate, const char* disc, const char* total) {
        platform::FlexGrid* g = form->MSGRID;
        if (g->Rows() < 3) g->setRows(3);
        const std::pair<int, const char*> cells[] = {{1, "I1"}, {2, "Soap"}, {3, "B1"}, {4, rate}, {5, qty},
                                                      {6, "0"},  {8, disc},   {9, total}, {10, "EX12"}, {18, "8901"}};
        for (const auto& [c, t] : cells) g->setTextMatrix(1, c, QString::fromLatin1(t));
    }
};

}  // namespace

TEST_P(Sale1Settlement, TotalsTenderAndOffers) {
    gridLine("4", "100", "10", "400");
    form->txtDiscRate->setText(QStringLiteral("5"));
    form->mRoundf = 1;
    form->CalcBillTotal();
    // 400 less 40 and 5 % of 400; tax 12.5 % of 342.
    EXPECT_EQ(form->txtSAmt->Text(), QStringLiteral("400"));
    EXPECT_EQ(form->txtDiscAmt->Text(), QStringLiteral("60"));
    EXPECT_EQ(form->txtTaxAmt->Text(), QStringLiteral("42.75"));
    EXPECT_EQ(form->txtBamt->Text(), QStringLiteral("383"));
    EXPECT_EQ(form->txtTItems->text(), QStringLiteral("4"));
    EXPECT_EQ(form->mLineDiscTotal, 40);
    // The offers near the bill amount: the active programmes above 200 up to the bill plus 1000.
    EXPECT_FALSE(form->Frame_Offers->isHidden());
    EXPECT_EQ(form->MSOffers->TextMatrix(0, 1), QStringLiteral("Gift"));

    // F5 opens the tender with the bill paid in cash.
    form->Command1_Click();
    EXPECT_FALSE(form->Frame9->isHidden());
    EXPECT_EQ(form->txtCashAmt->Text(), QStringLiteral("383"));
    vt::retype(form->txtCardAmt, QStringLiteral("83"));
    vt::leave(form->txtCardAmt, form->txtChequeAmt);
    EXPECT_EQ(form->txtCashAmt->Text(), QStringLiteral("300"));
    vt::retype(form->txtRecAmt, QStringLiteral("0"));
    vt::leave(form->txtRecAmt, form->txtCashAmt);
    EXPECT_EQ(form->txtRefund->text(), QString());  // nothing received: no change figure
}

TEST_P(Sale1Settlement, PaperVouchersAndALoyaltyChoice) {
    gridLine("4", "100", "0", "400");
    form->CalcBillTotal();
    form->Command1_Click();
    form->Option1->click();
    EXPECT_FALSE(form->fSodexoVoucher->isHidden());
    vt::retype(form->txtSodexoVoucherCode, QStringLiteral("SX100"));
    vt::retype(form->txtVoucherAmount, QStringLiteral("250"));
    vt::leave(form->txtVoucherAmount, form->txtSodexoVoucherCode);
    EXPECT_EQ(form->MSGridSodexoVoucher->TextMatrix(1, 2), QStringLiteral("SX100"));
    EXPECT_EQ(form->txtVoucher->Text(), QStringLiteral("250"));
    EXPECT_EQ(form->txtCashAmt->Text(), QStringLiteral("200"));
    EXPECT_EQ(vt::count("VOUCHERPARK"), 1);
    EXPECT_EQ(vt::count("VOUCHERS"), 0);  // not before the save
    // The same code again is refused.
    vt::retype(form->txtSodexoVoucherCode, QStringLiteral("SX100"));
    vt::retype(form->txtVoucherAmount, QStringLiteral("10"));
    dialogs.answer(platform::vbOK);
    vt::leave(form->txtVoucherAmount, form->txtSodexoVoucherCode);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("iNVALID Or eXIST vOUCHER !! ")});

    // "My Quopns": the programmes for the bill; one with points other than 1 puts its points in.
    form->txtMobile->setText(QStringLiteral("9876543210"));
    form->Option4->click();
    EXPECT_FALSE(form->MSOffer2->isHidden());
    ASSERT_GE(form->MSOffer2->Rows(), 3);
    EXPECT_EQ(form->MSOffer2->TextMatrix(1, 1), QStringLiteral("Gift"));
    emit form->MSOffer2->cellClicked(1, 1);
    EXPECT_EQ(form->txtVoucher->Text(), QStringLiteral("50"));
    EXPECT_EQ(form->txtLoyaltyID->text(), QStringLiteral("2"));
}

// A bill left all on credit, its tender rows ticked by mouse and by keyboard: saved as the counter
// screen saves every bill (payment type "Cash") with its credit amount; the next bill's tender
// starts without the ticks of the one before.
TEST_P(Sale1Settlement, TheNextBillsTenderStartsWithoutThePreviousTicks) {
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c'), ('CASH', 'Cash'), ('BANK', 'Bank A/c')");
    gridLine("2", "100", "0", "200");
    form->CalcBillTotal();
    vt::key(form->txtICode, Qt::Key_F5);
    ASSERT_FALSE(form->Frame9->isHidden());
    QTest::mouseClick(form->Check6, Qt::LeftButton, {}, QPoint(8, form->Check6->height() / 2));  // "On Credit"
    form->Check4->setFocus();  // the card row, by the space bar
    vt::key(form->Check4, Qt::Key_Space);
    ASSERT_TRUE(form->Check6->isChecked() && form->Check4->isChecked());
    vt::retype(form->txtCreditAmt, form->txtBamt->Text());
    vt::leave(form->txtCreditAmt, form->txtChequeAmt);
    EXPECT_EQ(AccLib::ReadNumber(form->txtCashAmt->Text()), 0.0);
    vt::key(form->txtChequeAmt, Qt::Key_F5);
    ASSERT_EQ(vt::count("SALE"), 1) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT Pamt_Type FROM SALE"), QStringLiteral("Cash"));
    EXPECT_EQ(vt::one("SELECT CREDTAMT FROM SALE").toDouble(), AccLib::ReadNumber(vt::one("SELECT BAmt FROM SALE")));
    EXPECT_EQ(vt::one("SELECT CASHAMT FROM SALE").toDouble(), 0.0);

    gridLine("1", "100", "0", "100");
    form->CalcBillTotal();
    vt::key(form->txtICode, Qt::Key_F5);
    ASSERT_FALSE(form->Frame9->isHidden());
    for (const QCheckBox* tick : {form->Check3, form->Check4, form->Check5, form->Check6})
        EXPECT_FALSE(tick->isChecked()) << tick->text().toStdString();
}

VT_BOTH_ENGINES(Sale1Settlement);
