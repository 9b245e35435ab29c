// The main sale screen's save driven as an operator does it: lines in this counter's slot, the
// tender typed, "&Save F5" pressed; the refusal's message and focus, and what the screen shows
// after a save.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/behaviours.h"
#include "platform/widgets.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "core/counter.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "support/fixture.h"

namespace {

class SaveForm : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash'), ('BANK', 'Bank A/c')");  // the posting's books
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
        return f;
    }
    void parkLine(frmSale2* f) {
        const sales::SlotKey key = f->slot();
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
                "VALUES (?, ?, 'S', 'I1', 'Soap', 'B1', 2, 0, 50, 100, 1)",
                {key.counter, key.slot});
    }
};

TEST_P(SaveForm, SaveShowsTheNextNumberAndNamesTheSavedBill) {
    frmSale2* f = open();
    parkLine(f);
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->txtBamt->setText(QStringLiteral("100"));
    f->txtSAmt->setText(QStringLiteral("100"));
    f->txtCashAmt->setText(QStringLiteral("100"));
    vt::click(f->cmdNew);
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("S000000001"));
    EXPECT_EQ(vt::one("SELECT BillNo FROM SALE"), QStringLiteral("S000000001"));
    EXPECT_EQ(vt::count("SLD", "BillNo = 'S000000001' AND CounterNo = 'B'"), 1);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH").toDouble(), 8.0);
    // The screen is ready for the next bill of the slot.
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("S000000002"));
    EXPECT_EQ(AccLib::ReadNumber(f->txtBamt->Text()), 0.0);
    EXPECT_EQ(f->BALLIMIT->text(), QStringLiteral("Balance  : "));
    EXPECT_EQ(f->mBillMode, QStringLiteral("NEW"));
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));
}

TEST_P(SaveForm, TenderThatDoesNotAddUpIsRefused) {
    frmSale2* f = open();
    parkLine(f);
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->txtBamt->setText(QStringLiteral("100"));
    f->txtCashAmt->setText(QStringLiteral("99.99"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    ASSERT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Check , Invalid Recived Amount !!")});
    EXPECT_TRUE(vt::focusIsOn(f->txtCashAmt));
    EXPECT_EQ(vt::count("SALE"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 1);
    EXPECT_TRUE(f->mPrintBillNo.isEmpty());
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("100"));
}

// A save that failed halfway keeps the bill's token on the screen: the next attempt saves the
// bill under the same token, once; Refresh starts a new save.
TEST_P(SaveForm, AFailedSaveIsRetriedUnderItsToken) {
    frmSale2* f = open();
    parkLine(f);
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->txtBamt->setText(QStringLiteral("100"));
    f->txtSAmt->setText(QStringLiteral("100"));
    f->txtCashAmt->setText(QStringLiteral("100"));
    failInserts("LEDTBL");  // the posting, after the lines, the header and the stock
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    EXPECT_EQ(vt::count("SALE"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 1);
    const QString token = f->mSaveToken;
    ASSERT_FALSE(token.isEmpty());
    stopFailing("LEDTBL");
    vt::click(f->cmdNew);
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("S000000001"));
    EXPECT_EQ(vt::count("SALE"), 1);
    EXPECT_EQ(vt::one("SELECT TOKEN FROM SAVETOKEN"), token);
    EXPECT_TRUE(f->mSaveToken.isEmpty());  // answered: the next bill is another save

    parkLine(f);
    f->txtBamt->setText(QStringLiteral("100"));
    f->txtSAmt->setText(QStringLiteral("100"));
    f->txtCashAmt->setText(QStringLiteral("100"));
    failInserts("LEDTBL");
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    EXPECT_EQ(vt::count("SALE"), 1);
    EXPECT_FALSE(f->mSaveToken.isEmpty());
    EXPECT_NE(f->mSaveToken, token);
    vt::click(f->cmdRefresh);
    EXPECT_TRUE(f->mSaveToken.isEmpty());
}

// The counter screen: its grid lines saved by Ctrl+S; a row without a quantity is left out.
TEST_P(SaveForm, CounterScreenSavesItsGridByCtrlS) {
    auto* f = platform::showForm<frmSale1>();
    vt::waitActive(f);
    f->MSGRID->setRows(3);
    const QStringList line{"1", "I1", "Soap", "B1", "50", "2", "0", "60", "0", "100"};
    for (int c = 0; c < line.size(); ++c) f->MSGRID->setTextMatrix(1, c, line[c]);
    f->MSGRID->setTextMatrix(2, 1, QStringLiteral("I1"));  // no quantity
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->txtBamt->setText(QStringLiteral("100"));
    f->txtSAmt->setText(QStringLiteral("100"));
    f->txtCashAmt->setText(QStringLiteral("60"));
    f->txtChequeAmt->setText(QStringLiteral("40"));
    f->cmdSave->trigger();
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("S000000001"));
    EXPECT_EQ(vt::one("SELECT CASHAMT FROM SALE").toDouble(), 60.0);
    EXPECT_EQ(vt::one("SELECT CHQAMT FROM SALE").toDouble(), 40.0);
    EXPECT_EQ(vt::one("SELECT Pamt_Type FROM SALE"), QStringLiteral("Cash"));
    EXPECT_EQ(vt::count("SLD", "BillNo = 'S000000001' AND Rec_Type = 'S' AND SRNO = 1"), 1);
    EXPECT_EQ(vt::count("SLD"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH").toDouble(), 8.0);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("S000000002"));
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("CSALE"));
    EXPECT_TRUE(f->txtCashAmt->Text().isEmpty() || f->txtCashAmt->Text() == QStringLiteral("0"));
}

// A new company (no parameters yet) sells for cash at once: the cash box takes the bill's amount
// and the save goes through.
TEST_P(SaveForm, ANewCompanysBillIsPaidInCashAtOnce) {
    frmSale2* f = open();
    parkLine(f);
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->CalcBillTotal();
    EXPECT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 100.0);
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT CashAmt FROM SALE").toDouble(), 100.0);
}

// The account name box's hint says F4 for the customer list: F4 opens it, as F2 does, on both
// sale screens.
TEST_P(SaveForm, F4OpensTheCustomerListAsTheHintSays) {
    auto check = [](auto* f) {
        for (Qt::Key k : {Qt::Key_F4, Qt::Key_F2}) {
            platform::hideList(f->ListofCustomer);
            f->txtAcName->setFocus();
            vt::key(f->txtAcName, k);
            EXPECT_TRUE(platform::isShown(f->ListofCustomer)) << k;
        }
    };
    check(open());
    vt::deleteWindows();
    auto* g = platform::showForm<frmSale1>();
    vt::waitActive(g);
    g->Command1_Click();
    check(g);
}

// Refresh after a recalled bill: the bill parked in the slot comes back with its own tender (the
// cash typed for it, or with "Default Cash" on its amount), not the recalled bill's, and saves.
TEST_P(SaveForm, RefreshAfterARecallShowsTheParkedBillsOwnCash) {
    master("DELETE FROM PMETER");
    master("INSERT INTO PMETER (ALLOWMODIFY, defaultcash) VALUES ('0', '0')");
    frmSale2* f = open();
    parkLine(f);
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->CalcBillTotal();
    vt::retype(f->txtCashAmt, QStringLiteral("100"));
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("SALE"), 1);
    // The next bill of the slot: one line of 3 at 50, parked; then the saved bill recalled.
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
            "VALUES (?, ?, 'S', 'I1', 'Soap', 'B1', 3, 0, 50, 150, 1)",
            {f->slot().counter, QStringLiteral("1")});
    vt::retype(f->txtbillno, QStringLiteral("S000000001"));
    EXPECT_EQ(f->mBillMode, QStringLiteral("EDIT"));
    EXPECT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 100.0);
    vt::click(f->cmdRefresh);
    EXPECT_EQ(f->mBillMode, QStringLiteral("NEW"));
    EXPECT_EQ(AccLib::ReadNumber(f->txtBamt->Text()), 150.0);
    EXPECT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 0.0);
    vt::retype(f->txtCashAmt, QStringLiteral("150"));
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT CashAmt FROM SALE WHERE BillNo = 'S000000002'").toDouble(), 150.0);
}

// A bill on credit: "Credit" with the whole bill still in the cash box is refused (the customer
// would owe nothing); with the amount on credit it is stored and posted to the customer, and
// recalled it keeps its option and account, so saving it again leaves the customer owing.
TEST_P(SaveForm, ACreditBillIsOwedByItsAccountAndRecalledWithIt) {
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('C1', 'RAVI')");
    auto ledger = [] {
        QStringList out;
        for (const QSqlRecord& r : platform::select(
                 AccLib::gConn, QStringLiteral("SELECT AcNo, SUM(DrAmt) - SUM(CrAmt) FROM LEDTBL GROUP BY AcNo ORDER BY AcNo")))
            if (r.value(1).toDouble() != 0) out << r.value(0).toString() + QLatin1Char('=') + AccLib::PlainNumber(r.value(1).toDouble());
        return out;
    };
    auto stored = [] {
        const QSqlRecord r = platform::select(AccLib::gConn, QStringLiteral("SELECT AcNo, Pamt_Type, CASHAMT, CREDTAMT, BAmt FROM SALE")).front();
        return QStringList{r.value(0).toString(), r.value(1).toString(), AccLib::PlainNumber(r.value(2).toDouble()),
                           AccLib::PlainNumber(r.value(3).toDouble()), AccLib::PlainNumber(r.value(4).toDouble())};
    };
    frmSale2* f = open();
    parkLine(f);
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->CalcBillTotal();
    vt::click(f->OpCredit);
    EXPECT_TRUE(f->txtAcNo->text().isEmpty());
    vt::retype(f->txtAcName, QStringLiteral("RAVI"));
    vt::leave(f->txtAcName, f->txtICode);
    ASSERT_EQ(f->txtAcNo->text(), QStringLiteral("C1"));
    ASSERT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 100.0);
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Check , Credit Amount is empty for a Credit bill !!")});
    EXPECT_TRUE(vt::focusIsOn(f->txtCreditAmt));
    EXPECT_EQ(vt::count("SALE"), 0);
    EXPECT_TRUE(ledger().isEmpty());

    dialogs.clear();
    vt::retype(f->txtCreditAmt, QStringLiteral("100"));
    EXPECT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 0.0);
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("SALE"), 1) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(), (QStringList{"C1", "Credit", "0", "100", "100"}));
    EXPECT_EQ(ledger(), (QStringList{"C1=100", "SALE=-100"}));

    vt::retype(f->txtbillno, QStringLiteral("S000000001"));
    ASSERT_EQ(f->mBillMode, QStringLiteral("EDIT"));
    EXPECT_TRUE(f->OpCredit->isChecked());
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("C1"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("RAVI"));
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(), (QStringList{"C1", "Credit", "0", "100", "100"}));
    EXPECT_EQ(ledger(), (QStringList{"C1=100", "SALE=-100"}));
}

// The counter screen's reset asks about vouchers left waiting under its slot; No keeps them.
TEST_P(SaveForm, CounterResetAsksAboutWaitingVouchers) {
    auto* f = platform::showForm<frmSale1>();
    vt::waitActive(f);
    company("INSERT INTO VOUCHERPARK (VOUCHERNAME, VOUCHERNO, VOUCHERAMT, COUNTERID, SLOT) VALUES ('Sodexo', 'SX1', 50, ?, ?)",
            {AccLib::counterName(), f->txtCounter->text()});
    const QString question = QStringLiteral("Vouchers exist in this billno ! Do you want to delete ");
    dialogs.answer(platform::vbNo);
    vt::click(f->cmdRefresh);
    EXPECT_EQ(dialogs.prompts(), QStringList{question});
    EXPECT_EQ(vt::count("VOUCHERPARK"), 1);
    dialogs.clear();
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdRefresh);
    EXPECT_EQ(dialogs.prompts(), QStringList{question});
    EXPECT_EQ(vt::count("VOUCHERPARK"), 0);
}

// Delete on a bill not saved yet discards its waiting vouchers with the screen; nothing is
// stored, so no audit row is written.
TEST_P(SaveForm, CounterDeleteOfAnUnsavedBillDiscardsItsVouchers) {
    auto* f = platform::showForm<frmSale1>();
    vt::waitActive(f);
    company("INSERT INTO VOUCHERPARK (VOUCHERNAME, VOUCHERNO, VOUCHERAMT, COUNTERID, SLOT) VALUES ('Sodexo', 'SX1', 50, ?, '1')",
            {AccLib::counterName()});
    const int audit = platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG")).toInt();
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("VOUCHERPARK"), 0);
    EXPECT_EQ(dialogs.prompts().size(), 1);  // the delete question only: no voucher question after it
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG")).toInt(), audit);
}

VT_BOTH_ENGINES(SaveForm);

}  // namespace
