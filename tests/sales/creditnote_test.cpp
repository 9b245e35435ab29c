// A credit note from its return to the sales that spend it, in both engines: every account's
// balance after a credit sale, the return and the spend, worked out by hand, and the trial
// balance balanced. The spend is taken off the account the return credited, so that nothing
// stands on the return adjustment account.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>
#include <functional>
#include <map>

#include "accounts/trialbalance.h"
#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/counter.h"
#include "core/globals.h"
#include "posting/ledger.h"
#include "platform/widgets.h"
#include "sales/credit.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/recall.h"
#include "sales/salereturn.h"
#include "sales/save.h"
#include "support/fixture.h"

namespace {

// The counter under which the helpers park their lines, and the day that the text 05/03/2026
// stands for in the date format set below.
const QString kCounter = QStringLiteral("C1");
const QDate kDay(2026, 3, 5);

using Balances = std::map<std::string, double>;

// The helpers are public because the cases call them through a CreditNote reference from inside
// the test's own derived class, where protected members could not be reached that way.
class CreditNote : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The bills carry their date as text, so the format has to be day first: read month first,
        // 05/03/2026 would be 3 May and miss kDay.
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        master("DELETE FROM PMETER");
        // SRA is named here as the return adjustment account, so a posting that went there would
        // be found under this number by the check on LEDTBL below.
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative, SRetAcno, SRetAcName) VALUES ('0', '0', 'SRA', 'S.Ret Adj.')");
        // The heads open at 0, so the balances expected below come from the postings alone.
        for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash"}, std::pair{"BANK", "Bank A/c"},
                                std::pair{"VID", "VOUCHER ACCOUNT"}, std::pair{"SRA", "S.Ret Adj."}, std::pair{"C001", "RAVI"},
                                std::pair{"CSALE", "COUNTER SALE"}})
            company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES (?, ?, 0, 0)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I1', 'Rice', '', 52.5)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES ('I1', 'B1', 'Rice', 100, 100, 'L1')");
    }

public:
    // A bill of frmSale2 of one line, its tender as given.
    sales::SaveResult sale(const char* acNo, double amount, double cash, double credit, double note = 0,
                           const QString& noteNo = {}) {
        // SaleBill carries no lines. The one line is parked under the same counter and slot that
        // the bill names, with a quantity of 1 so that rate and total both equal the amount.
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
                "VALUES (?, '1', 'S', 'I1', 'Rice', 'B1', 1, 0, ?, ?, 1)",
                {kCounter, amount, amount});
        sales::SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = kCounter;
        b.slot = QStringLiteral("1");
        b.series = QStringLiteral("S");
        b.shownBillNo = QStringLiteral("S000000009");
        b.dateText = QStringLiteral("05/03/2026");
        b.acNo = QString::fromLatin1(acNo);
        b.userName = QStringLiteral("ADMIN");
        // 170.10 - 157.50 is not exactly 12.60 in binary, so the difference goes through
        // ThroughText before it becomes the bill amount's text.
        const QString left = AccLib::PlainNumber(AccLib::ThroughText(amount - note));
        b.sAmt = AccLib::PlainNumber(amount);
        b.bAmt = left;
        // A tender that is not used goes in as an empty text, not as "0".
        b.cashAmt = cash ? AccLib::PlainNumber(cash) : QString();
        b.creditAmt = credit ? AccLib::PlainNumber(credit) : QString();
        b.payType = credit ? QStringLiteral("Credit") : QStringLiteral("Cash");
        // sAmt keeps the full amount and bAmt what the note leaves to pay. These fields name the
        // note and its share, for example 157.50 of 170.10.
        if (note) {
            b.returnAmt = AccLib::PlainNumber(note);
            b.creditNoteNo = noteNo;
            b.deductionFromNote = true;
        }
        sales::SaveResult r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
        // A fatal assertion cannot be used in a function that returns a value, so a failed save is
        // reported with its detail and the case runs on.
        EXPECT_EQ(r.outcome, sales::SaveOutcome::Saved) << r.detail.toStdString();
        return r;
    }
    // A return of one line to the account, on credit or paid back in cash.
    QString giveBack(const char* acNo, double amount, const char* payType) {
        // The return's line is parked with record type L in the slot for new returns, apart from
        // the sale lines in slot 1.
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
                "VALUES (?, ?, 'L', 'I1', 'Rice', 'B1', 1, 0, ?, ?, 1)",
                {kCounter, salereturn::kNewSlot, amount, amount});
        salereturn::ReturnDocument d;
        d.counter = kCounter;
        d.series = QStringLiteral("L");
        d.shownNumber = salereturn::nextNumber(AccLib::gConn, d.series);
        d.dateText = QStringLiteral("05/03/2026");
        d.acNo = QString::fromLatin1(acNo);
        d.acName = QStringLiteral("RAVI");
        d.payType = QString::fromLatin1(payType);
        d.sAmt = d.bAmt = AccLib::PlainNumber(amount);
        const salereturn::SaveResult r = salereturn::saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
        EXPECT_EQ(r.outcome, salereturn::SaveOutcome::Saved) << r.detail.toStdString();
        // The saved number is what a later sale quotes as its credit note.
        return r.number;
    }
    void remove(const QString& billNo) {
        posting::MissingAccounts missing;
        EXPECT_EQ(sales::deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, {billNo, QStringLiteral("S"), {}, 0}, missing),
                  sales::DeleteOutcome::Deleted);
    }
    // Every account's balance (debit positive) as the ledger holds it; accounts at 0 left out.
    static Balances balances() {
        Balances out;
        for (const QSqlRecord& r :
             platform::select(AccLib::gConn, QStringLiteral("SELECT AcNo, SUM(DrAmt) - SUM(CrAmt) FROM LEDTBL GROUP BY AcNo"))) {
            // Rounding removes the binary remainder of the two sums, so that a settled account
            // compares equal to 0 and is left out, and the others equal the literals in the cases.
            const double b = AccLib::ThroughText(r.value(1).toDouble());
            if (b != 0) out[r.value(0).toString().toStdString()] = b;
        }
        return out;
    }
};

TEST_P(CreditNote, TheSpendIsTakenOffTheAccountTheReturnCredited) {
    const struct {
        const char* what;
        // In the first case C001 owes 787.50, the return brings that to 630, and spending the note
        // puts 157.50 back. SALE stands at -787.50 + 157.50 - 170.10 = -800.10, and CASH takes the
        // 12.60 left over.
        std::function<void(CreditNote&)> week;
        Balances expected;
        // -1 marks a case that leaves no credit note at all, as against 0 for a note used up.
        double noteOpen;  // what the note still holds
    } cases[] = {
        {"a credit return spent in one sale",
         [](CreditNote& t) {
             t.sale("C001", 787.50, 0, 787.50);
             const QString note = t.giveBack("C001", 157.50, "Credit");
             t.sale("C001", 170.10, 12.60, 0, 157.50, note);
         },
         {{"C001", 787.50}, {"SALE", -800.10}, {"CASH", 12.60}},
         0},
        {"a cash return is paid back at once and leaves no note",
         [](CreditNote& t) {
             t.sale("C001", 787.50, 0, 787.50);
             // The 157.50 leaves CASH here and the next sale brings in 170.10, which gives the
             // same 12.60 as in the first case.
             t.giveBack("C001", 157.50, "Cash");
             t.sale("C001", 170.10, 170.10, 0);
         },
         {{"C001", 787.50}, {"SALE", -800.10}, {"CASH", 12.60}},
         -1},
        {"a note spent over two sales",
         [](CreditNote& t) {
             t.sale("C001", 787.50, 0, 787.50);
             const QString note = t.giveBack("C001", 157.50, "Credit");
             t.sale("C001", 100, 0, 0, 100, note);
             // 100 + 57.50 uses up the note, and the two sales together come to the 170.10 of the
             // first case.
             t.sale("C001", 70.10, 12.60, 0, 57.50, note);
         },
         {{"C001", 787.50}, {"SALE", -800.10}, {"CASH", 12.60}},
         0},
        {"a sale deleted after spending gives the note back",
         [](CreditNote& t) {
             t.sale("C001", 787.50, 0, 787.50);
             const QString note = t.giveBack("C001", 157.50, "Credit");
             // The sale's own postings go with it, so what remains is the credit sale less the
             // return, 787.50 - 157.50 = 630, and the note holds its full amount again.
             t.remove(t.sale("C001", 170.10, 12.60, 0, 157.50, note).billNo);
         },
         {{"C001", 630}, {"SALE", -630}},
         157.50},
        {"a counter return spent at the counter",
         [](CreditNote& t) {
             // CSALE is credited 40 and then debited 40, so it ends at 0 and is missing from the
             // expected balances.
             const QString note = t.giveBack("CSALE", 40, "Credit");
             t.sale("CSALE", 100, 60, 0, 40, note);
         },
         {{"SALE", -60}, {"CASH", 60}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty ledger, and with SALR empty its return is numbered
        // L0000001 again, the number asked for below. BATCH is not reset; its 100 units are enough
        // for all the cases together.
        for (const char* t : {"SALE", "SLD", "SALR", "LEDTBL", "SLDPARK"}) company(QStringLiteral("DELETE FROM %1").arg(t));
        c.week(*this);
        EXPECT_EQ(balances(), c.expected);
        // This counts rows, not a balance: an amount posted to SRA and taken off again would net
        // to 0 and go unseen in balances().
        EXPECT_EQ(vt::count("LEDTBL", "AcNo = 'SRA'"), 0);
        // The trial balance: every head's balance adds up to nothing, and no row stands outside a head.
        posting::Units total = 0;
        for (const accounts::AccountBalance& b : accounts::balancesAsOn(AccLib::gConn, kDay)) total += b.balance;
        EXPECT_EQ(total, 0);
        EXPECT_TRUE(accounts::unheadedBalances(AccLib::gConn, kDay).empty());
        // Each case makes a single return, so the one row of SALR gives the note's account.
        const auto open = sales::creditNoteBalance(AccLib::gConn, QStringLiteral("L0000001"),
                                                   vt::one("SELECT AcNo FROM SALR"));
        // A note that is missing where one is expected shows up as -1 and fails the comparison,
        // without reading an empty optional.
        if (c.noteOpen < 0) EXPECT_FALSE(open.has_value());
        else EXPECT_EQ(open.value_or(-1), c.noteOpen);
    }
}

// At the counter: the customer's note chosen on the main sale screen by the keyboard takes its
// balance off the bill, the cash follows, and the save (a click) leaves the customer where the
// credit sale put him.
TEST_P(CreditNote, SpentOnTheSaleScreen) {
    master("UPDATE PMETER SET defaultcash = '1'");
    // The same credit sale and return as in the first case of the table, so the same balances are
    // expected at the end.
    sale("C001", 787.50, 0, 787.50);
    const QString note = giveBack("C001", 157.50, "Credit");
    auto* f = platform::showForm<frmSale2>();
    vt::waitActive(f);
    // The line is parked only once the form is open, because it must lie in the counter and slot
    // the form itself reports.
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
            "VALUES (?, ?, 'S', 'I1', 'Rice', 'B1', 1, 0, 170.1, 170.1, 1)",
            {f->slot().counter, f->slot().slot});
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    vt::retype(f->txtAcNo, QStringLiteral("C001"));
    vt::leave(f->txtAcNo, f->txtAcName);
    // The label switches the note box on and off.
    QTest::mouseClick(f->lblSalesReturn, Qt::LeftButton);
    // The starting state is not assumed: if the first click switched the box off, a second one
    // switches it on.
    if (!f->txtByCreditNoteno->isEnabled()) QTest::mouseClick(f->lblSalesReturn, Qt::LeftButton);
    ASSERT_TRUE(f->txtByCreditNoteno->isEnabled());
    // With a single entry in the list, the Down key can land on nothing but this note.
    ASSERT_EQ(f->txtByCreditNoteno->count(), 1);
    f->txtByCreditNoteno->setFocus();
    vt::key(f->txtByCreditNoteno, Qt::Key_Down);
    vt::leave(f->txtByCreditNoteno, f->txtCashAmt);
    EXPECT_EQ(f->txtByCreditNoteno->currentText(), note);
    EXPECT_EQ(AccLib::ReadNumber(f->txtReturnAmt->Text()), 157.5);
    EXPECT_EQ(AccLib::ReadNumber(f->txtBamt->Text()), 12.6);
    // Nothing is typed into the cash box; 170.10 - 157.50 = 12.60 reaches it when the note box is
    // left.
    EXPECT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 12.6);
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    // Two sales are stored by now. The earlier one is 787.50, so a bill amount under 100 picks out
    // the 12.60 bill.
    EXPECT_EQ(vt::one("SELECT DRCRNO FROM SALE WHERE BAmt < 100"), note);
    EXPECT_EQ(balances(), (Balances{{"C001", 787.50}, {"SALE", -800.10}, {"CASH", 12.60}}));
    vt::deleteWindows();
}

// The counter screen: the note chosen in the tender frame (by the keyboard) takes its balance off
// the bill, the cash box that the frame filled with the bill amount follows with what is left,
// and the bill saves (Ctrl+S) with the note spent.
TEST_P(CreditNote, ChosenInTheCounterScreensTender) {
    // No sale comes before this return, so C001 stands at -40 until the note is spent.
    const QString note = giveBack("C001", 40, "Credit");
    auto* f = platform::showForm<frmSale1>();
    vt::waitActive(f);
    f->mRoundf = 0;
    f->aVdate->setText(QStringLiteral("05/03/2026"));
    f->MSGRID->setRows(3);
    const QStringList line{"1", "I1", "Rice", "B1", "100", "1", "0", "", "0", "100", ""};
    // This screen keeps its lines in the grid, so the line is written into row 1 instead of being
    // parked.
    for (int c = 0; c < line.size(); ++c) f->MSGRID->setTextMatrix(1, c, line[c]);
    // The total has to be worked out before the tender frame opens, since the frame fills the cash
    // box from it.
    f->CalcBillTotal();
    f->Command1_Click();
    // The starting value matters: only from 100 does the 60 read later show that the box followed
    // the note.
    EXPECT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 100.0);
    vt::retype(f->txtAcNo, QStringLiteral("C001"));
    vt::leave(f->txtAcNo, f->txtAcName);
    f->Check1->setFocus();
    vt::key(f->Check1, Qt::Key_Space);
    ASSERT_EQ(f->txtByCreditNoteno->count(), 1);
    f->txtByCreditNoteno->setFocus();
    vt::key(f->txtByCreditNoteno, Qt::Key_Down);
    vt::leave(f->txtByCreditNoteno, f->txtCardAmt);
    EXPECT_EQ(AccLib::ReadNumber(f->txtBamt->Text()), 60.0);
    EXPECT_EQ(AccLib::ReadNumber(f->txtCashAmt->Text()), 60.0);
    f->cmdSave->trigger();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vt::one("SELECT DRCRNO FROM SALE"), note);
    EXPECT_EQ(vt::one("SELECT CashAmt FROM SALE").toDouble(), 60.0);
    // C001 went to -40 and back to 0, so it is absent. SALE is 40 - 100 = -60, matched by the 60
    // in cash.
    EXPECT_EQ(balances(), (Balances{{"SALE", -60}, {"CASH", 60}}));
    vt::deleteWindows();
}

VT_BOTH_ENGINES(CreditNote);

}  // namespace
