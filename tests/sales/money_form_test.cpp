// Money on the two sale screens as the operator sees it: the totals and tender boxes in their
// display formats (their texts as written), the tender taken at the precision the bill amount
// shows, the next bill after a card sale, the number a saved bill got when another counter took
// the one shown, and the bill date typed over after Enter.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/widgets.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "support/fixture.h"

using platform::MaskedBox;

namespace {

const QString kTenderRefused = QStringLiteral("Please Check , Invalid Recived Amount !!");

class SaleMoney : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('BANK', 'Bank A/c')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c'), ('CASH', 'Cash')");  // the posting's books
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('T5', 5, 0, '0', '0')");
        company("INSERT INTO PRODUCT (Icode, IName) VALUES ('I1', 'Soap')");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES ('I1', 'B1', 'Soap', 100, 100, 'L1')");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    frmSale2* open2() {
        auto* f = platform::showForm<frmSale2>();
        vt::waitActive(f);
        f->mRoundf = 0;
        f->aVdate->setText(QStringLiteral("15/03/2026"));
        return f;
    }
    void parkLine(frmSale2* f, double rate, const char* tax, int srno = 1) {
        const sales::SlotKey key = f->slot();
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, Disc, Tax, SRNO) "
                "VALUES (?, ?, 'S', 'I1', 'Soap', 'B1', 1, 0, ?, ?, 0, ?, ?)",
                {key.counter, key.slot, rate, rate, QString::fromLatin1(tax), srno});
    }
    // The box shows `shown` while it holds `text`.
    static void expectShows(MaskedBox* box, const char* text, const char* shown) {
        EXPECT_EQ(box->Text(), QString::fromLatin1(text)) << box->objectName().toStdString();
        EXPECT_EQ(box->displayText(), QString::fromLatin1(shown)) << text;
    }
};

}  // namespace

// A bill of 574 taxed 5 % and 1000 untaxed, 5 % off: sub total 1574, discount 78.7, tax 27.265,
// bill 1522.565. Each box shows two decimals (the tax rounded as the bill prints it, 27.27), the
// counter screen's sub total without groups; the cash box follows the card with 522.565 and
// shows 522.57, and that tender saves. On the counter screen an additional 10.5 and credit.
TEST_P(SaleMoney, TotalsAndTenderBoxesShowTwoDecimals) {
    frmSale2* f = open2();
    parkLine(f, 574, "T5", 1);
    parkLine(f, 1000, "", 2);
    vt::retype(f->txtDiscRate, QStringLiteral("5"));
    vt::leave(f->txtDiscRate, f->txtICode);
    expectShows(f->txtSAmt, "1574", "1,574.00");
    expectShows(f->txtDiscAmt, "78.7", "78.70");
    expectShows(f->txtTaxAmt, "27.265", "27.27");
    expectShows(f->txtBamt, "1522.565", "1,522.57");
    vt::retype(f->txtCardAmt, QStringLiteral("1000"));
    vt::leave(f->txtCardAmt, f->txtICode);
    expectShows(f->txtCardAmt, "1000", "1,000.00");
    expectShows(f->txtCashAmt, "522.565", "522.57");
    vt::retype(f->txtRecAmt, QStringLiteral("600"));
    vt::leave(f->txtRecAmt, f->txtICode);
    expectShows(f->txtRecAmt, "600", "600.00");
    vt::click(f->cmdNew);
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("S000000001"));
    EXPECT_EQ(vt::one("SELECT CashAmt FROM SALE").toDouble(), 522.57);  // received in whole paise

    vt::deleteWindows();
    auto* g = platform::showForm<frmSale1>();
    vt::waitActive(g);
    g->MSGRID->setRows(4);
    const QStringList rows[] = {{"1", "I1", "Soap", "B1", "574", "1", "0", "", "0", "574", "T5"},
                                {"2", "I1", "Soap", "B1", "1000", "1", "0", "", "0", "1000", ""}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < rows[r].size(); ++c) g->MSGRID->setTextMatrix(r + 1, c, rows[r][c]);
    g->mRoundf = 0;
    g->txtDiscRate->setText(QStringLiteral("5"));
    g->txtAddCharge->setText(QStringLiteral("10.5"));
    g->CalcBillTotal();
    expectShows(g->txtSAmt, "1574", "1574.00");
    expectShows(g->txtDiscAmt, "78.7", "78.70");
    expectShows(g->txtTaxAmt, "27.265", "27.27");
    expectShows(g->txtAddCharge, "10.5", "10.50");
    expectShows(g->txtBamt, "1533.065", "1,533.07");
    g->Command1_Click();  // the tender frame: a new bill starts as paid in cash
    expectShows(g->txtCashAmt, "1533.065", "1,533.07");
    vt::retype(g->txtCreditAmt, QStringLiteral("22.57"));
    vt::leave(g->txtCreditAmt, g->txtRecAmt);
    expectShows(g->txtCreditAmt, "22.57", "22.57");
    expectShows(g->txtCashAmt, "1510.495", "1,510.50");
}

// What the operator can see is compared: the bill as it shows (two decimals) against the
// tender's sum so shown. The cash box typed, or left to follow the card box.
TEST_P(SaleMoney, TenderIsTakenAtTheBillsShownPrecision) {
    struct Case {
        const char *bill, *card, *cash;  // cash nullptr: the box follows the card
        bool saves;
    };
    const Case cases[] = {
        {"572.565", "", "572.57", true},    // shown 572.57, tendered 572.57
        {"572.565", "", "572.565", true},   // the exact amount
        {"572.565", "300", nullptr, true},  // the cash box follows with 272.565
        {"572.565", "", "572.56", false},   // a paisa short of what the bill shows
        {"572.564", "", "572.57", false},   // this bill shows 572.56
        {"1235", "", "1235", true},         // a rounded bill
        {"1235", "1000", "234.99", false},
    };
    frmSale2* f = open2();
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bill) + " card " + c.card + " cash " + (c.cash ? c.cash : "following"));
        if (vt::count("SLDPARK") == 0) parkLine(f, 100, "");
        dialogs.clear();
        f->txtBamt->setText(QString::fromLatin1(c.bill));
        vt::retype(f->txtCardAmt, QString::fromLatin1(c.card));
        if (c.cash) vt::retype(f->txtCashAmt, QString::fromLatin1(c.cash));
        vt::leave(f->txtCashAmt, f->txtRecAmt);
        if (!c.saves) dialogs.answer(platform::vbOK);
        vt::click(f->cmdNew);
        if (c.saves) {
            ++saved;
            EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(vt::count("SALE"), saved);
            EXPECT_EQ(vt::count("SLDPARK"), 0);
        } else {
            EXPECT_EQ(dialogs.prompts(), QStringList{kTenderRefused});
            EXPECT_TRUE(vt::focusIsOn(f->txtCashAmt));
            EXPECT_EQ(vt::count("SALE"), saved);
        }
    }
}

// Money is received and posted in whole paise: a main-screen bill of 392.175 paid 392.18 in
// cash, and a counter bill of 1,453.725 split with 453.73 by card (the cash box following with
// 999.995), store and post their tender as shown, and the half paisa goes to the round-off: the
// counter's account keeps nothing and the ledger balances.
TEST_P(SaleMoney, TenderIsReceivedAndPostedInWholePaise) {
    master("DELETE FROM PMETER");
    master("INSERT INTO PMETER (ALLOWMODIFY, SRoffAcNo, SRoffAcName) VALUES ('0', 'ROFF', 'Round Off')");
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('ROFF', 'Round Off'), ('VID', 'VOUCHER ACCOUNT')");
    auto ledger = [] {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, QStringLiteral("SELECT AcNo, SUM(DrAmt) - SUM(CrAmt) FROM LEDTBL "
                                                                                  "GROUP BY AcNo ORDER BY AcNo")))
            out << r.value(0).toString() + QLatin1Char('=') + AccLib::PlainNumber(AccLib::ThroughText(r.value(1).toDouble()));
        return out;
    };

    frmSale2* f = open2();
    parkLine(f, 392.175, "");
    f->CalcBillTotal();
    vt::retype(f->txtCashAmt, QStringLiteral("392.18"));
    vt::leave(f->txtCashAmt, f->txtRecAmt);
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT BAmt FROM SALE").toDouble(), 392.18);
    EXPECT_EQ(vt::one("SELECT CashAmt FROM SALE").toDouble(), 392.18);
    EXPECT_EQ(ledger(), (QStringList{"CASH=392.18", "ROFF=-0.005", "SALE=-392.175"}));

    vt::deleteWindows();
    company("DELETE FROM LEDTBL");
    auto* g = platform::showForm<frmSale1>();
    vt::waitActive(g);
    g->mRoundf = 0;
    g->aVdate->setText(QStringLiteral("15/03/2026"));
    g->MSGRID->setRows(3);
    const QStringList line{"1", "I1", "Soap", "B1", "1453.725", "1", "0", "", "0", "1453.725", ""};
    for (int c = 0; c < line.size(); ++c) g->MSGRID->setTextMatrix(1, c, line[c]);
    g->CalcBillTotal();
    g->Command1_Click();  // the tender frame
    vt::retype(g->txtCardAmt, QStringLiteral("453.73"));
    vt::leave(g->txtCardAmt, g->txtChequeAmt);
    expectShows(g->txtCashAmt, "999.995", "1,000.00");
    g->cmdSave->trigger();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT CashAmt FROM SALE WHERE CardAmt > 0").toDouble(), 1000.0);
    EXPECT_EQ(vt::one("SELECT BAmt FROM SALE WHERE CardAmt > 0").toDouble(), 1453.73);
    EXPECT_EQ(ledger(), (QStringList{"BANK=453.73", "CASH=1000", "ROFF=-0.005", "SALE=-1453.725"}));
}

// After a card sale the next bill starts as a cash bill on "CSALE", the card frame hidden.
TEST_P(SaleMoney, NextBillAfterACardSaleIsCash) {
    frmSale2* f = open2();
    parkLine(f, 250, "");
    f->CalcBillTotal();
    vt::click(f->OpCreditCard);
    ASSERT_TRUE(f->OpCreditCard->isChecked());
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("BANK"));
    EXPECT_FALSE(f->FCard->isHidden());
    vt::retype(f->txtCardAmt, QStringLiteral("250"));
    vt::leave(f->txtCardAmt, f->txtRecAmt);
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("SALE"), 1);
    EXPECT_EQ(vt::one("SELECT Pamt_Type FROM SALE"), QStringLiteral("CreditCard"));
    EXPECT_EQ(vt::one("SELECT AcNo FROM SALE"), QStringLiteral("BANK"));
    EXPECT_TRUE(f->OpCash->isChecked());
    EXPECT_FALSE(f->OpCreditCard->isChecked());
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("CSALE"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("COUNTER SALE"));
    EXPECT_TRUE(f->FCard->isHidden());
}

// Another counter saved a bill under the number this screen shows: the save draws the next one
// and says so; a save under the number shown says nothing (both screens).
TEST_P(SaleMoney, SavedNumberIsShownWhenItDiffersFromTheOneShown) {
    frmSale2* f = open2();
    parkLine(f, 100, "");
    f->CalcBillTotal();
    f->txtCashAmt->setText(QStringLiteral("100"));
    ASSERT_EQ(f->txtbillno->text(), QStringLiteral("S000000001"));
    company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, BAmt) VALUES ('S', 'S000000001', ?, 'CSALE', 10)", {QDate(2026, 3, 15)});
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdNew);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Saved as Bill No S000000002 !!")});
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("S000000002"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("S000000003"));

    vt::deleteWindows();
    dialogs.clear();
    auto* g = platform::showForm<frmSale1>();
    vt::waitActive(g);
    ASSERT_EQ(g->txtbillno->text(), QStringLiteral("S000000003"));
    g->MSGRID->setRows(3);
    const QStringList line{"1", "I1", "Soap", "B1", "50", "2", "0", "", "0", "100"};
    for (int c = 0; c < line.size(); ++c) g->MSGRID->setTextMatrix(1, c, line[c]);
    g->aVdate->setText(QStringLiteral("15/03/2026"));
    g->txtBamt->setText(QStringLiteral("100"));
    g->txtCashAmt->setText(QStringLiteral("100"));
    g->cmdSave->trigger();  // under the number shown: no word
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g->mPrintBillNo, QStringLiteral("S000000003"));
    company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, BAmt) VALUES ('S', 'S000000004', ?, 'CSALE', 10)", {QDate(2026, 3, 15)});
    g->MSGRID->setRows(3);
    for (int c = 0; c < line.size(); ++c) g->MSGRID->setTextMatrix(1, c, line[c]);
    g->txtBamt->setText(QStringLiteral("100"));
    g->txtCashAmt->setText(QStringLiteral("100"));
    dialogs.answer(platform::vbOK);
    g->cmdSave->trigger();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Saved as Bill No S000000005 !!")});
    EXPECT_EQ(g->mPrintBillNo, QStringLiteral("S000000005"));
}

// Enter in the number box goes to the filled bill date, whose digits typed replace it.
TEST_P(SaleMoney, BillDateReachedByEnterIsTypedOver) {
    frmSale2* f = open2();
    f->txtbillno->setFocus();
    vt::enter(f->txtbillno);
    ASSERT_TRUE(vt::focusIsOn(f->aVdate));
    EXPECT_EQ(f->aVdate->selectedText(), QStringLiteral("15/03/2026"));
    QTest::keyClicks(f->aVdate, QStringLiteral("16032026"));
    EXPECT_EQ(f->aVdate->Text(), QStringLiteral("16/03/2026"));
    vt::enter(f->aVdate);
    EXPECT_TRUE(vt::focusIsOn(f->txtAcName));
}

VT_BOTH_ENGINES(SaleMoney);
