// The re-posting form driven as an operator would: dates, ticks, OK, the question, Esc.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "admin/frmtransfer.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class Transfer : public vt::FormTest<frmtransfer> {
protected:
    void SetUp() override {
        vt::FormTest<frmtransfer>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (TaxAcNo, TaxAcName) VALUES ('', '')");
        for (const char* no : {"SALE", "PUR", "C1", "S1"})
            company("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)", {QString::fromLatin1(no), QString::fromLatin1(no)});
        for (auto [bill, day] : {std::pair{"S1", 9}, std::pair{"S2", 10}, std::pair{"S3", 20}, std::pair{"S4", 21}})
            company("INSERT INTO SALE (BillNo, VDate, AcNo, SAmt, TaxAmt, BAmt, CredtAmt) VALUES (?, ?, 'C1', 100, 5, 105, 105)",
                    {QString::fromLatin1(bill), QDate(2026, 3, day)});
        for (auto [bill, day] : {std::pair{"P1", 9}, std::pair{"P2", 15}})
            company("INSERT INTO PUR (Billno, VDate, AcNo, SAmt, BAmt, Pamt_Type) VALUES (?, ?, 'S1', 100, 100, 'Credit')",
                    {QString::fromLatin1(bill), QDate(2026, 3, day)});
    }
    QStringList postedBills() {
        QStringList out;
        for (const QSqlRecord& r :
             select(AccLib::gConn, QStringLiteral("SELECT DISTINCT BILLNO FROM LEDTBL ORDER BY BILLNO")))
            out << r.value(0).toString();
        return out;
    }
    frmtransfer& open() { return *vt::FormTest<frmtransfer>::open(); }
    static QString confirmText(const char* from, const char* upto) {
        return QStringLiteral("Re-post the ticked bills dated from %1 to %2 into the ledger ?")
            .arg(QString::fromLatin1(from), QString::fromLatin1(upto));
    }
};

TEST_P(Transfer, OpensWithTodayAndDisabledOptions) {
    frmtransfer& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Transfer "));
    EXPECT_EQ(f.aFrom->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.aUpto->Text(), f.aFrom->Text());
    EXPECT_FALSE(f.chkSale->isChecked());
    for (QCheckBox* b : {f.chkSaleReturn, f.chkPurchaseReturn, f.chkPaymentRecive, f.ChkPayment}) EXPECT_FALSE(b->isEnabled());
}

// Both ends of the range count, for purchases too; the run asks first, shows each unset
// account once with its bills, and closes.
TEST_P(Transfer, RepostsTheRangeAfterAsking) {
    frmtransfer& f = open();
    f.aFrom->setText(QStringLiteral("10/03/2026"));
    f.aUpto->setText(QStringLiteral("20/03/2026"));
    f.chkSale->setChecked(true);
    f.chkPurchase->setChecked(true);
    dialogs.answer(vbYes);
    vt::click(f.cmdOk);
    EXPECT_EQ(postedBills(), (QStringList{"P2", "S2", "S3"}));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].prompt, confirmText("10/03/2026", "20/03/2026"));
    EXPECT_EQ(dialogs.shown()[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(dialogs.shown()[1].prompt, QStringLiteral("Tax  A/c not Define \nBill No  S2, S3"));
    EXPECT_EQ(f.PBar1->maximum(), 2);  // the purchase option ran last
    EXPECT_EQ(f.PBar1->value(), 2);
    EXPECT_EQ(findForm<frmtransfer>(), nullptr);
}

TEST_P(Transfer, NoAnswerBadDateOrEscPostNothing) {
    frmtransfer& f = open();
    f.aFrom->setText(QStringLiteral("01/03/2026"));
    f.aUpto->setText(QStringLiteral("31/03/2026"));
    f.chkSale->setChecked(true);
    dialogs.answer(vbNo);
    vt::click(f.cmdOk);
    EXPECT_TRUE(postedBills().isEmpty());
    EXPECT_NE(findForm<frmtransfer>(), nullptr);

    dialogs.clear();
    f.aUpto->setText(QStringLiteral("31/02/2026"));
    vt::click(f.cmdOk);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Date !!")});
    EXPECT_TRUE(postedBills().isEmpty());

    QTest::keyClick(f.chkSale, Qt::Key_Escape);
    EXPECT_EQ(findForm<frmtransfer>(), nullptr);
    EXPECT_TRUE(postedBills().isEmpty());
}

TEST_P(Transfer, EmptyTableGivesBarOfTen) {
    company("DELETE FROM SALE");
    frmtransfer& f = open();
    f.SaleTrn();
    EXPECT_EQ(f.PBar1->maximum(), 10);
    EXPECT_EQ(f.PBar1->value(), 0);
    EXPECT_EQ(f.txtC->text(), QStringLiteral("0"));
}

VT_BOTH_ENGINES(Transfer);

}  // namespace
