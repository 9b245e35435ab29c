#include <gtest/gtest.h>
#include <QHeaderView>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include "accounts/frmBankPayment.h"
#include "accounts/frmBankRecive.h"
#include "accounts/frmCashPayment.h"
#include "accounts/frmCashReceived.h"
#include "accounts/vouchers.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/accounts.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "posting/ledger.h"
#include "posting/stock.h"
#include "posting/values.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;
using accounts::VoucherLine;
using accounts::VoucherOutcome;
using accounts::VoucherScreen;

namespace {
class Vouchers : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto [no, name, group, dr, cr] :
             {std::tuple{"CASH", "CASH BOOK", "CASH", 1000.0, 0.0}, std::tuple{"CASH2", "PETTY CASH", "CASH IN HAND", 0.0, 0.0},
              std::tuple{"SBI", "SBI BANK", "BANK", 5000.0, 0.0}, std::tuple{"RAM001", "RAM TRADERS", "SUNDRY DEBTORS", 100.0, 0.0},
              std::tuple{"SIT001", "SITA STORES", "SUNDRY CREDITORS", 0.0, 50.0}})
            // As the account form stores a new account: its balance its opening.
            company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr, CurBal) VALUES (?, ?, ?, ?, ?, ?)",
                    {s(no), s(name), s(group), dr, cr, QString::number(dr - cr)});
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    double curBal(const char* acNo) { return vt::one("SELECT CurBal FROM HEAD WHERE AcNo = ?", {s(acNo)}).toDouble(); }
    // The voucher rows, one text a row, in the order written ("~" for Null).
    QStringList rows() {
        QStringList out;
        for (const QSqlRecord& r : select(AccLib::gConn,
                                          "SELECT VNo, VDate, AcNo, Name, SacNo, SacName, VMode, BCode, Sts, DrAmt, CrAmt, "
                                          "Narr1, VType, RefNo, RefDate, BillNo FROM LEDTBL ORDER BY id")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                if (v.isNull()) cells << QStringLiteral("~");
                else if (i == 1) cells << AccLib::DisplayDate(v);
                else if (i == 9 || i == 10) cells << AccLib::NullToStr(v.toDouble());
                else cells << AccLib::NullToStr(v);
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    DialogScript& script() { return dialogs; }
};

// One voucher kind as the tests drive it.
struct KindCase {
    const char* name;
    std::function<VoucherScreen*()> open;
    const accounts::VoucherKind& (*kind)();
    bool cash;
    const char* book;      // the book account number
    const char* bookName;
};

const KindCase kKinds[] = {
    {"CashPayment", [] { return static_cast<VoucherScreen*>(showForm<frmCashPayment>()); }, accounts::cashPayment, true,
     "CASH", "CASH BOOK"},
    {"CashReceived", [] { return static_cast<VoucherScreen*>(showForm<frmCashReceived>()); }, accounts::cashReceived, true,
     "CASH", "CASH BOOK"},
    {"BankPayment", [] { return static_cast<VoucherScreen*>(showForm<frmBankPayment>()); }, accounts::bankPayment, false,
     "SBI", "SBI BANK"},
    {"BankDeposit", [] { return static_cast<VoucherScreen*>(showForm<frmBankRecive>()); }, accounts::bankDeposit, false,
     "SBI", "SBI BANK"},
};

// Types the line into the form as the operator does and presses Add.
void enterLine(VoucherScreen* f, bool cash, const QString& bankName, const QString& party, const QString& amount,
               const QString& narr) {
    if (!cash && !bankName.isEmpty()) {
        vt::retype(f->txtBankName, bankName);
        vt::leave(f->txtBankName, f->txtAccountName);
    }
    vt::retype(f->txtAccountName, party);
    vt::leave(f->txtAccountName, f->amountBox());
    vt::retype(f->amountBox(), amount);
    vt::enter(f->amountBox());
    vt::retype(f->txtnarr, narr);
    vt::leave(f->txtnarr, f->cmdAdd);
    vt::click(f->cmdAdd);
}

// The four kinds: a new voucher, an edit to another amount and party, a delete, each compared
// with the rows worked out by hand and the balances of every account touched.
TEST_P(Vouchers, NewEditDeleteOnEveryForm) {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        company("DELETE FROM LEDTBL");
        for (const char* a : {"CASH", "SBI", "RAM001", "SIT001"}) modTime::RecalcAccountBalance(s(a), AccLib::gConn);
        VoucherScreen* f = k.open();
        ASSERT_NE(f, nullptr);
        vt::waitActive(f);
        const accounts::VoucherKind& kind = k.kind();
        EXPECT_EQ(f->txtVoucherNo->text(), s("V0000001"));
        if (k.cash) { EXPECT_EQ(f->txtBookCode->currentText(), s("CASH")); }
        enterLine(f, k.cash, s(k.bookName), s("RAM TRADERS"), s("1,500"), s("paid by hand"));
        EXPECT_TRUE(script().prompts().isEmpty()) << script().prompts().join('|').toStdString();

        const bool partyDebit = kind.partyMode == "D";
        auto row = [&](const char* acNo, const char* name, const char* sacNo, const char* sacName, bool debit,
                       const char* amt) {
            return QStringList{s("V0000001"), today, s(acNo), s(name), s(sacNo), s(sacName), debit ? s("D") : s("C"),
                               kind.bCode, s("A"), debit ? s(amt) : s("0"), debit ? s("0") : s(amt), s("paid by hand"),
                               // The cash forms write no reference; no voucher writes a bill number.
                               kind.vType, k.cash ? s("~") : QString(), k.cash ? s("~") : QDate::currentDate().toString(Qt::ISODate),
                               s("~")}
                .join('|');
        };
        const QString party = row("RAM001", "RAM TRADERS", k.book, k.bookName, partyDebit, "1500");
        const QString book = row(k.book, k.bookName, "RAM001", "RAM TRADERS", !partyDebit, "1500");
        EXPECT_EQ(rows(), kind.bookFirst ? QStringList({book, party}) : QStringList({party, book}));
        const double sign = partyDebit ? 1 : -1;
        EXPECT_DOUBLE_EQ(curBal("RAM001"), 100 + sign * 1500);
        EXPECT_DOUBLE_EQ(curBal(k.book), (k.cash ? 1000 : 5000) - sign * 1500);
        EXPECT_EQ(f->txtVoucherNo->text(), s("V0000002"));
        ASSERT_EQ(f->lv1->count(), k.cash ? 1 : 2);

        // Recall the line and save it for another party and amount.
        f->lv1->setSelectedRow(0);
        f->Recall();
        EXPECT_EQ(f->txtVoucherNo->text(), s("V0000001"));
        EXPECT_EQ(f->txtAccountName->currentText(), s("RAM TRADERS"));
        enterLine(f, k.cash, QString(), s("SITA STORES"), s("250.5"), s("paid by hand"));
        EXPECT_TRUE(script().prompts().isEmpty()) << script().prompts().join('|').toStdString();
        EXPECT_EQ(vt::count("LEDTBL"), 2);
        EXPECT_EQ(vt::count("LEDTBL", "VNo = 'V0000001' AND AcNo = 'SIT001'"), 1);
        EXPECT_DOUBLE_EQ(curBal("RAM001"), 100);
        EXPECT_DOUBLE_EQ(curBal("SIT001"), -50 + sign * 250.5);
        EXPECT_DOUBLE_EQ(curBal(k.book), (k.cash ? 1000 : 5000) - sign * 250.5);

        // Delete it from the list.
        ASSERT_GE(f->lv1->count(), 1);
        f->lv1->setSelectedRow(0);
        script().answer(vbYes);
        f->cmdDelete_Click();
        EXPECT_EQ(script().prompts(), QStringList{s("Are you sure to delete this entry ?\r ")});
        script().clear();
        EXPECT_EQ(vt::count("LEDTBL"), 0);
        EXPECT_DOUBLE_EQ(curBal("SIT001"), -50);
        EXPECT_DOUBLE_EQ(curBal(k.book), k.cash ? 1000 : 5000);
        f->Unload();
        vt::deleteWindows();
    }
}

// Each refusal with its text and focus, and nothing written.
TEST_P(Vouchers, RefusalsNameTheFieldAndWriteNothing) {
    struct Case {
        int kind;
        const char* book;
        const char* party;
        const char* partyName;
        const char* amount;
        const char* text;
        const char* focus;  // "party", "book", "amount"
    };
    const Case cases[] = {
        {0, "CASH", "CASH", "CASH BOOK", "10", "Invalid Account !!", "party"},
        {0, "NOPE", "RAM001", "RAM TRADERS", "10", "Account not exist in Recordset ", "book"},
        {0, "CASH", "GHOST", "GHOST", "10", "Account not exist in recordset ", "party"},
        {0, "CASH", "RAM001", "SITA STORES", "10", "Account not exist in recordset ", "party"},
        {0, "CASH", "RAM001", "RAM TRADERS", "abc", "Invalid Amount !! ", "amount"},
        {1, "NOPE", "RAM001", "RAM TRADERS", "10", "Account not exist in Recordset ", "book"},
        {1, "CASH", "RAM001", "RAM TRADERS", "-5", "Invalid Amount !! ", "amount"},
        {2, "", "RAM001", "RAM TRADERS", "10", "Invalid Bank Code !!", "book"},
        {2, "SBI", "", "", "10", "Invalid Account Code !!", "party"},
        {2, "SBI", "SBI", "SBI BANK", "10", "Invalid Account !!", "party"},
        {3, "SBI", "RAM001", "RAM TRADERS", "0", "Invalid Amount !!", "amount"},
        {3, "GHOST", "RAM001", "RAM TRADERS", "10", "Invalid Bank Code !!", "book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kKinds[c.kind].name) + " " + c.text);
        VoucherScreen* f = kKinds[c.kind].open();
        vt::waitActive(f);
        QComboBox* bookNo = kKinds[c.kind].cash ? f->txtBookCode : f->txtBankCode;
        QComboBox* bookName = kKinds[c.kind].cash ? f->txtBookName : f->txtBankName;
        bookNo->setEditText(s(c.book));
        if (auto acc = accounts::accountByNo(AccLib::gConn, s(c.book))) bookName->setEditText(acc->acName);
        f->txtAccountcode->setEditText(s(c.party));
        f->txtAccountName->setEditText(s(c.partyName));
        f->amountBox()->setText(s(c.amount));
        script().clear();
        f->cmdAdd_Click();
        EXPECT_EQ(script().prompts(), QStringList{s(c.text)});
        ASSERT_FALSE(script().shown().empty());
        EXPECT_EQ(script().shown().back().style, vbCritical);
        QWidget* want = QString(c.focus) == "party" ? static_cast<QWidget*>(f->txtAccountName)
                        : QString(c.focus) == "book" ? static_cast<QWidget*>(bookName)
                                                     : f->amountBox();
        EXPECT_TRUE(vt::focusIsOn(want));
        EXPECT_EQ(vt::count("LEDTBL"), 0);
        script().clear();
        f->Unload();
        vt::deleteWindows();
    }
}

// A statement that fails halfway leaves the recalled voucher as it was.
TEST_P(Vouchers, FailedEditLeavesTheVoucherWhole) {
    VoucherLine line{{}, QDate(2024, 3, 5), s("CASH"), s("CASH BOOK"), s("RAM001"), s("RAM TRADERS"), s("100"), s("n"), {}, {}};
    const auto first = accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), line);
    ASSERT_EQ(first.outcome, VoucherOutcome::Saved);
    const QStringList before = rows();
    failInserts("LEDTBL", "AcNo", "SIT001");
    VoucherLine edit = line;
    edit.editNo = first.vno;
    edit.partyNo = s("SIT001");
    edit.partyName = s("SITA STORES");
    edit.amount = s("300");
    EXPECT_THROW(accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), edit), DbError);
    EXPECT_EQ(rows(), before);
    EXPECT_DOUBLE_EQ(curBal("RAM001"), 200);
}

// Rows that bill posting wrote are listed but neither recalled nor deleted, and no voucher save
// removes them.
TEST_P(Vouchers, PostedRowsAreListedButProtected) {
    company("INSERT INTO LEDTBL (VNo, VDate, AcNo, Name, VMode, DrAmt, CrAmt, VType, Sts, BillNo, BCode) "
            "VALUES ('V0000007', ?, 'SBI', 'SBI BANK', 'D', 400, 0, 'Deposit', 'S', '12', 'BANK')",
            {AccLib::DbDate(QDate::currentDate())});
    company("INSERT INTO LEDTBL (VNo, VDate, AcNo, Name, VMode, DrAmt, CrAmt, VType, Sts, BillNo, BCode) "
            "VALUES ('V0000008', ?, 'RAM001', 'RAM TRADERS', 'D', 70, 0, 'PAYMENT', 'P', 'P5', 'CASH')",
            {AccLib::DbDate(QDate::currentDate())});
    auto* bd = showForm<frmBankRecive>();
    vt::waitActive(bd);
    vt::leave(bd->aVdate, bd->txtBankName);
    ASSERT_EQ(bd->lv1->count(), 1);
    bd->lv1->setSelectedRow(0);
    bd->cmdDelete_Click();
    bd->Recall();
    EXPECT_EQ(script().prompts(), QStringList(2, s("This entry was posted from bill 12; change it through the bill.")));
    script().clear();
    EXPECT_EQ(vt::count("LEDTBL"), 2);

    auto* cp = showForm<frmCashPayment>();
    vt::waitActive(cp);
    ASSERT_EQ(cp->lv1->count(), 1);  // "PAYMENT" is listed under "Payment"
    EXPECT_EQ(cp->lv1->headerItem()->text(3), s("Cr Amount: 70 Cr"));
    cp->lv1->setSelectedRow(0);
    cp->DeleteKey();
    EXPECT_EQ(script().prompts(), QStringList{s("This entry was posted from bill P5; change it through the bill.")});
    script().clear();
    // Typing the posted number and saving writes a new voucher beside it.
    // The first "Payment" row stored is the posted one, whose contra account is empty.
    EXPECT_EQ(cp->txtBookCode->currentText(), QString());
    cp->txtBookCode->setEditText(s("CASH"));
    cp->txtVoucherNo->setText(s("V0000008"));
    cp->txtAccountcode->setEditText(s("SIT001"));
    cp->txtAccountName->setEditText(s("SITA STORES"));
    cp->txtAmount->setText(s("5"));
    cp->cmdAdd_Click();
    EXPECT_TRUE(script().prompts().isEmpty()) << script().prompts().join('|').toStdString();
    EXPECT_EQ(vt::count("LEDTBL", "Sts = 'A' AND VNo = 'V0000009'"), 2);
    EXPECT_EQ(vt::count("LEDTBL", "Sts <> 'A'"), 2);
    EXPECT_EQ(accounts::deleteVoucher(AccLib::gConn, accounts::bankDeposit(), s("V0000007")).outcome,
              accounts::DeleteOutcome::Posted);
}

// The shown number is provisional: a number taken meanwhile by another counter's voucher never
// makes the save replace it; "1,500" is 1500; the narration takes 50 characters.
TEST_P(Vouchers, ShownNumberIsProvisional) {
    auto* f = showForm<frmCashReceived>();
    vt::waitActive(f);
    EXPECT_EQ(f->txtVoucherNo->text(), s("V0000001"));
    EXPECT_EQ(f->lv1->headerItem()->text(2), s("Dr Amount"));
    // Another counter saves under the same shown number.
    VoucherLine other{{}, QDate::currentDate(), s("CASH"), s("CASH BOOK"), s("SIT001"), s("SITA STORES"), s("9"), s("x"), {}, {}};
    EXPECT_EQ(accounts::saveVoucher(AccLib::gConn, accounts::cashReceived(), other).vno, s("V0000001"));
    enterLine(f, true, {}, s("RAM TRADERS"), s("1,500"), QString(60, 'n'));
    EXPECT_TRUE(script().prompts().isEmpty()) << script().prompts().join('|').toStdString();
    EXPECT_EQ(vt::count("LEDTBL", "VNo = 'V0000001'"), 2);
    EXPECT_EQ(vt::count("LEDTBL", "VNo = 'V0000002' AND CrAmt = 1500"), 1);
    EXPECT_EQ(vt::one("SELECT Narr1 FROM LEDTBL WHERE VNo = 'V0000002'"), QString(50, 'n'));
    // The list holds the appended line under the number drawn, and the day's total beside the
    // heading of the column it empties.
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 5), s("V0000002"));
    EXPECT_EQ(f->lv1->itemText(0, 3), s("1500.00"));
    EXPECT_EQ(f->lv1->headerItem()->text(2), s("Dr Amount: 1500 Dr"));
    // The heading shows whole, a large total too.
    const QString large = s("Dr Amount: 1234567.89 Dr");
    EXPECT_LT(f->lv1->header()->fontMetrics().horizontalAdvance(large) + 12, f->lv1->columnWidth(2));
    EXPECT_EQ(f->txtVoucherNo->text(), s("V0000003"));
    EXPECT_EQ(f->txtCashBal->text(), s("2,509.00"));
}

// A stored balance is figured from what the saves left since it was last figured, never by
// reading the account's ledger again, and comes out as that ledger's sum: a sale's posting
// leaves the balance as it stands until a voucher or the look-up figures it; a changed opening
// counts like a row; a voucher's edit and delete take back what its first save left.
TEST_P(Vouchers, AFiguredBalanceIsTheSumOfTheAccountsRows) {
    auto& c = AccLib::gConn;
    auto fromLedger = [&](const char* acNo) {
        return vt::one("SELECT h.Dr - h.Cr + COALESCE((SELECT SUM(DrAmt) - SUM(CrAmt) FROM LEDTBL WHERE AcNo = h.AcNo), 0) FROM HEAD h "
                       "WHERE h.AcNo = ?",
                       {s(acNo)})
            .toDouble();
    };
    // Rows a posting wrote, with the nets it leaves: the balances stand until figured.
    {
        platform::Transaction tx(c);
        QelLib::InsertLedgerLines({platform::Row{{"VNo", s("S1")}, {"AcNo", s("RAM001")}, {"DrAmt", 75.25}, {"CrAmt", 0.0}, {"Sts", s("S")}},
                                   platform::Row{{"VNo", s("S1")}, {"AcNo", s("CASH")}, {"DrAmt", 0.0}, {"CrAmt", 75.25}, {"Sts", s("S")}}},
                                  c);
        modTime::BalanceMoves moves;
        moves.add(s("ram001"), posting::toUnits(75.25));
        moves.add(s("CASH"), -posting::toUnits(75.25));
        moves.apply(c);
        tx.commit();
    }
    EXPECT_DOUBLE_EQ(curBal("RAM001"), 100);
    // A voucher figures both of its accounts; the look-up figures the one it shows.
    VoucherLine line{{}, QDate::currentDate(), s("CASH"), s("CASH BOOK"), s("RAM001"), s("RAM TRADERS"), s("10"), s("x"), {}, {}};
    const QString vno = accounts::saveVoucher(c, accounts::cashReceived(), line).vno;
    ASSERT_FALSE(vno.isEmpty());
    for (const char* no : {"RAM001", "CASH"}) EXPECT_DOUBLE_EQ(curBal(no), fromLedger(no)) << no;
    EXPECT_DOUBLE_EQ(curBal("RAM001"), 100 + 75.25 - 10);
    ASSERT_EQ(masters::saveAccount(c, {{"AcNo", s("SIT001")}, {"AcName", s("SITA STORES")}, {"GName", s("SUNDRY CREDITORS")}, {"Cr", 80.0}},
                                   false),
              masters::SaveOutcome::Updated);
    EXPECT_DOUBLE_EQ(curBal("SIT001"), -50);
    ASSERT_TRUE(accounts::recalcAccount(c, s("SIT001")));
    EXPECT_DOUBLE_EQ(curBal("SIT001"), -80);
    // The voucher edited to another party, then deleted.
    VoucherLine edit{vno, QDate::currentDate(), s("CASH"), s("CASH BOOK"), s("SIT001"), s("SITA STORES"), s("30"), s("x"), {}, {}};
    ASSERT_EQ(accounts::saveVoucher(c, accounts::cashReceived(), edit).vno, vno);
    for (const char* no : {"RAM001", "CASH", "SIT001"}) EXPECT_DOUBLE_EQ(curBal(no), fromLedger(no)) << no;
    EXPECT_DOUBLE_EQ(curBal("SIT001"), -110);
    ASSERT_EQ(accounts::deleteVoucher(c, accounts::cashReceived(), vno).outcome, accounts::DeleteOutcome::Deleted);
    for (const char* no : {"RAM001", "CASH", "SIT001"}) EXPECT_DOUBLE_EQ(curBal(no), fromLedger(no)) << no;
    // Nothing waits that a recompute from every row would not give.
    EXPECT_EQ(modTime::RecalcAllAccountBalances(c), 0);
}

// The party look-up shows the balance; the book account follows the number typed.
TEST_P(Vouchers, PartyBalanceAndBookAccount) {
    // A changed opening, as the account form stores it.
    ASSERT_EQ(masters::saveAccount(AccLib::gConn,
                                   {{"AcNo", s("SIT001")}, {"AcName", s("SITA STORES")}, {"GName", s("SUNDRY CREDITORS")}, {"Dr", 0.0},
                                    {"Cr", 1334.5}},
                                   false),
              masters::SaveOutcome::Updated);
    auto* bp = showForm<frmBankPayment>();
    vt::waitActive(bp);
    vt::retype(bp->txtAccountName, s("SITA STORES"));
    vt::leave(bp->txtAccountName, bp->txtDrAmt);
    EXPECT_EQ(bp->txtBal->text(), s("Cur Bal  : 1,334.50 Cr"));
    EXPECT_EQ(bp->txtAccountcode->currentText(), s("SIT001"));
    vt::retype(bp->txtAccountName, s("sit"));
    EXPECT_TRUE(isShown(bp->ListofAccount));
    EXPECT_EQ(bp->ListofAccount->Text(), s("SITA STORES"));
    bp->Unload();

    auto* cp = showForm<frmCashPayment>();
    vt::waitActive(cp);
    EXPECT_EQ(cp->txtBookName->currentText(), s("CASH BOOK"));
    EXPECT_EQ(cp->txtCashBal->text(), s("1,000.00"));
    vt::retype(cp->txtBookCode, s("CASH2"));
    EXPECT_EQ(cp->txtBookName->currentText(), s("PETTY CASH"));
    EXPECT_EQ(cp->txtCashBal->text(), s("0.00"));
    // A run of payments from the second book stays on it.
    enterLine(cp, true, {}, s("RAM TRADERS"), s("10"), s("a"));
    enterLine(cp, true, {}, s("RAM TRADERS"), s("20"), s("b"));
    EXPECT_EQ(vt::count("LEDTBL", "AcNo = 'CASH2'"), 2);
    EXPECT_EQ(cp->txtCashBal->text(), s("-30.00"));
    EXPECT_EQ(cp->lv1->headerItem()->text(3), s("Cr Amount: 30 Cr"));
    // F3 brings the last narration back.
    vt::retype(cp->txtnarr, QString());
    vt::key(cp->txtnarr, Qt::Key_F3);
    EXPECT_EQ(cp->txtnarr->text(), s("b"));
    // An invalid date is refused and today's date comes back.
    vt::retype(cp->aVdate, s("31022024"));
    vt::leave(cp->aVdate, cp->txtAccountName);
    EXPECT_EQ(script().prompts(), QStringList{s("Invalid Date !!")});
    EXPECT_EQ(cp->aVdate->Text(), AccLib::DisplayDate(QDate::currentDate()));
}

// Cash Received's exit question: Esc in its fields asks; in the party name only while the pick
// list is hidden (a shown list is hidden first). Numbers run out after V9999999.
TEST_P(Vouchers, ExitQuestionAndExhaustedNumbers) {
    auto* f = showForm<frmCashReceived>();
    vt::waitActive(f);
    vt::retype(f->txtAccountName, s("ra"));
    ASSERT_TRUE(isShown(f->ListofAccount));
    vt::key(f->txtAccountName, Qt::Key_Escape);
    EXPECT_FALSE(isShown(f->ListofAccount));
    EXPECT_TRUE(script().prompts().isEmpty()) << script().prompts().join('|').toStdString();
    script().answer(vbNo);
    vt::key(f->txtAccountName, Qt::Key_Escape);
    EXPECT_EQ(script().prompts(), QStringList{s("Do you want to Exit ? ")});
    script().answer(vbYes);
    f->txtAmount->setFocus();
    vt::key(f->txtAmount, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return findForm<frmCashReceived>() == nullptr; }, 30000));
    script().clear();

    company("INSERT INTO LEDTBL (VNo, VType, Sts) VALUES ('V9999999', 'Sale', 'S')");
    VoucherLine line{{}, QDate::currentDate(), s("CASH"), s("CASH BOOK"), s("RAM001"), s("RAM TRADERS"), s("5"), {}, {}, {}};
    EXPECT_EQ(accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), line).outcome, VoucherOutcome::Exhausted);
    EXPECT_EQ(vt::count("LEDTBL"), 1);
}

// A second recall before saving puts the first line back; the next fill ends the recall.
TEST_P(Vouchers, SecondRecallPutsTheFirstLineBack) {
    for (const char* amt : {"10", "20"}) {
        VoucherLine line{{}, QDate::currentDate(), s("CASH"), s("CASH BOOK"), s("RAM001"), s("RAM TRADERS"), s(amt), {}, {}, {}};
        ASSERT_EQ(accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), line).outcome, VoucherOutcome::Saved);
    }
    auto* f = showForm<frmCashPayment>();
    vt::waitActive(f);
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->headerItem()->text(3), s("Cr Amount: 30 Cr"));
    f->lv1->setSelectedRow(0);
    f->Recall();
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->headerItem()->text(3), s("Cr Amount: 20 Cr"));
    EXPECT_EQ(f->txtAmount->text(), s("10.00"));
    f->lv1->setSelectedRow(0);
    f->Recall();
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 5), s("V0000001"));
    EXPECT_EQ(f->txtVoucherNo->text(), s("V0000002"));
    // Leaving the date box fills the list again with a fresh number: the next Add is a new voucher.
    vt::leave(f->aVdate, f->txtAccountName);
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->txtVoucherNo->text(), s("V0000003"));
    f->txtAmount->setText(s("5"));
    f->cmdAdd_Click();
    EXPECT_EQ(vt::count("LEDTBL"), 6);
}

}  // namespace

VT_BOTH_ENGINES(Vouchers);
