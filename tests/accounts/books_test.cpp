// The books agree: a company whose ledger is written by the bill posters and the voucher save,
// with edits and deletes; the group trial balance balances, and every account's party-ledger
// closing, its recomputed balance and the trial balance's figure equal a sum over its rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlRecord>

#include "accounts/partyledger.h"
#include "accounts/trialbalance.h"
#include "accounts/vouchers.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;

namespace {
// Date of the bills and, unless another is given, of the vouchers; it lies before the cut-off of
// 10 March used for the trial balance.
const QDate kDate(2024, 3, 5);

class Books : public vt::CompanyTest {
protected:
    // Inserts one bill header. The bill column's name is a parameter because the tables spell it
    // differently, and cols is taken by value, so adding the common columns in front leaves the
    // caller's list alone. Names, marks and values are built in one loop and so stay in the same
    // order.
    void header(const char* table, const char* billColumn, const char* bill, const char* sr, const char* acNo,
                std::vector<std::pair<const char*, QVariant>> cols) {
        cols.insert(cols.begin(), {{billColumn, s(bill)}, {"Sr", s(sr)}, {"VDate", kDate}, {"AcNo", s(acNo)}});
        QStringList names, marks;
        Params values;
        for (auto& [n, v] : cols) {
            names << s(n);
            marks << "?";
            values.push_back(v);
        }
        company(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(s(table), names.join(','), marks.join(',')), values);
    }
};

TEST_P(Books, TrialBalanceLedgerAndBalancesAgree) {
    // UNLISTED, the group of account ODD below, is left out on purpose: the reports must also cope
    // with an account whose group has no GRP row.
    for (const char* g : {"CASH", "BANK", "SUNDRY DEBTORS", "SUNDRY CREDITORS", "SALE ACCOUNT", "PURCHASE ACCOUNT", "DUTIES"})
        company("INSERT INTO GRP (GName) VALUES (?)", {s(g)});
    for (auto [no, name, group, dr, cr] :
         {std::tuple{"CASH", "CASH BOOK", "CASH", 5000.0, 0.0}, std::tuple{"BANK", "SBI BANK", "BANK", 20000.0, 0.0},
          std::tuple{"SALE", "SALES", "SALE ACCOUNT", 0.0, 0.0}, std::tuple{"PUR", "PURCHASES", "PURCHASE ACCOUNT", 0.0, 0.0},
          std::tuple{"C001", "RAVI", "SUNDRY DEBTORS", 300.25, 0.0}, std::tuple{"S001", "MEHTA TRADERS", "SUNDRY CREDITORS", 0.0, 1200.0},
          std::tuple{"TAX", "OUTPUT TAX", "DUTIES", 0.0, 0.0}, std::tuple{"SRET", "SALE RET ADJ", "SALE ACCOUNT", 0.0, 0.0},
          std::tuple{"PRET", "PUR RET ADJ", "PURCHASE ACCOUNT", 0.0, 0.0}, std::tuple{"SDISC", "SALE DISCOUNT", "SALE ACCOUNT", 0.0, 0.0},
          std::tuple{"ROFF", "ROUND OFF", "SALE ACCOUNT", 0.0, 0.0}, std::tuple{"SOTH", "SALE OTHER", "SALE ACCOUNT", 0.0, 0.0},
          std::tuple{"PDISC", "PUR DISCOUNT", "PURCHASE ACCOUNT", 0.0, 0.0}, std::tuple{"PROFF", "P ROUND OFF", "PURCHASE ACCOUNT", 0.0, 0.0},
          std::tuple{"POTH", "PUR OTHER", "PURCHASE ACCOUNT", 0.0, 0.0}, std::tuple{"ODD", "NO GROUP ACC", "UNLISTED", 0.0, 75.5}})
        company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES (?, ?, ?, ?, ?)", {s(no), s(name), s(group), dr, cr});
    // Leaves a single settings row. Each account number it names is also in HEAD above; a ledger
    // row for an account outside HEAD would stop the test at the check further down.
    master("DELETE FROM PMETER");
    master("INSERT INTO PMETER (SDiscAcno, SDiscAcname, SRoffAcNo, SRoffAcName, SOtherAcNo, SOtherAcName, TaxAcNo, "
           "TaxAcName, SRetAcno, SRetAcName, PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, POtherAcName, "
           "PRetAcno, PRetAcName) VALUES ('SDISC','SALE DISCOUNT','ROFF','ROUND OFF','SOTH','SALE OTHER','TAX','OUTPUT TAX',"
           "'SRET','SALE RET ADJ','PDISC','PUR DISCOUNT','PROFF','P ROUND OFF','POTH','PUR OTHER','PRET','PUR RET ADJ')");

    // Bills, posted by the posters.
    header("SALE", "BillNo", "S1", "S", "C001", {{"AcName", s("RAVI")}, {"SAmt", 1000}, {"TaxAmt", 50}, {"BAmt", 1050}, {"CashAmt", 1050}});
    // Unlike S1, which is paid in full by its CashAmt, this sale carries no cash amount, so both
    // shapes of sale are posted.
    header("SALE", "BillNo", "S2", "S", "C001", {{"AcName", s("RAVI")}, {"SAmt", 400}, {"BAmt", 400}});
    header("SALR", "BillNo", "L1", "L", "C001", {{"AcName", s("RAVI")}, {"TaxAmt", 0}, {"BAmt", 500}, {"Pamt_Type", s("Cash")}});
    header("PUR", "Billno", "P1", "P", "S001", {{"AcName", s("MEHTA TRADERS")}, {"SAmt", 1000}, {"TaxAmt", 50}, {"BAmt", 1050}, {"Pamt_Type", s("Cash")}});
    header("PURR", "BillNo", "R1", "R", "S001", {{"AcName", s("MEHTA TRADERS")}, {"TaxAmt", 40}, {"BAmt", 840}, {"Pamt_Type", s("Credit")}});
    posting::MissingAccounts missing;
    // The posters are given just a bill's number and date, so the header rows must be stored
    // before these calls.
    QelLib::PostSale("S1", kDate, AccLib::gConn, AccLib::gMasterConn, missing);
    QelLib::PostSale("S2", kDate, AccLib::gConn, AccLib::gMasterConn, missing);
    QelLib::PostSaleReturn("L1", kDate, AccLib::gConn, AccLib::gMasterConn, missing);
    QelLib::PostPurchase("P1", kDate, AccLib::gConn, AccLib::gMasterConn, missing);
    QelLib::PostPurchaseReturn("R1", kDate, AccLib::gConn, AccLib::gMasterConn, missing);
    // Without ledger rows the comparisons below would see little more than the opening balances.
    ASSERT_GT(vt::count("LEDTBL"), 0);

    // Vouchers of the four kinds, with an edit to another party and a delete.
    auto save = [](const accounts::VoucherKind& k, const char* book, const char* bookName, const char* party,
                   const char* partyName, const char* amount, const QString& edit = {}, QDate d = kDate) {
        // An empty `edit` saves a new voucher; a number rewrites the voucher that has it.
        accounts::VoucherLine line{edit, d, s(book), s(bookName), s(party), s(partyName), s(amount), s("v"), {}, {}};
        const auto r = accounts::saveVoucher(AccLib::gConn, k, line);
        EXPECT_EQ(r.outcome, accounts::VoucherOutcome::Saved);
        return r.vno;
    };
    const QString p1 = save(accounts::cashPayment(), "CASH", "CASH BOOK", "S001", "MEHTA TRADERS", "700.5");
    // The amount has a thousands separator, and the date lies after the cut-off: this voucher
    // counts in the full balances but not in those as on 10 March.
    save(accounts::cashReceived(), "CASH", "CASH BOOK", "C001", "RAVI", "1,250", {}, QDate(2024, 3, 20));
    const QString w1 = save(accounts::bankPayment(), "BANK", "SBI BANK", "CASH", "CASH BOOK", "2000");
    // More decimals than money has, so the balances agree only if each routine rounds the amount
    // alike.
    save(accounts::bankDeposit(), "BANK", "SBI BANK", "C001", "RAVI", "333.3333");
    // Rewrites the first payment from 700.5 for S001 to 99 for C001. Rows left behind under S001
    // would be summed below as well.
    save(accounts::cashPayment(), "CASH", "CASH BOOK", "C001", "RAVI", "99", p1);  // moved to another party
    EXPECT_EQ(accounts::deleteVoucher(AccLib::gConn, accounts::bankPayment(), w1).outcome, accounts::DeleteOutcome::Deleted);
    save(accounts::bankDeposit(), "BANK", "SBI BANK", "ODD", "NO GROUP ACC", "12.75");

    // Brute force: every account's balance from its opening and its rows, on or before the date.
    const QDate upto(2024, 3, 10);
    // `brute` stops at the cut-off and `all` takes every row. Debits count as plus and credits as
    // minus, so S001 opens at -1200 and C001 at 300.25.
    std::map<QString, posting::Units> brute, all;
    for (const QSqlRecord& h : select(AccLib::gConn, "SELECT AcNo, Dr, Cr FROM HEAD")) {
        const QString acNo = h.value(0).toString();
        brute[acNo] = all[acNo] = posting::toUnits(h.value(1).toDouble()) - posting::toUnits(h.value(2).toDouble());
    }
    for (const QSqlRecord& r : select(AccLib::gConn, "SELECT AcNo, VDate, DrAmt, CrAmt FROM LEDTBL")) {
        const posting::Units u = posting::toUnits(r.value(2).toDouble()) - posting::toUnits(r.value(3).toDouble());
        // Checked before the sums are touched, because indexing the map with an unknown account
        // would quietly add it with a zero opening.
        ASSERT_TRUE(all.count(r.value(0).toString())) << r.value(0).toString().toStdString();
        all[r.value(0).toString()] += u;
        // Only the first ten characters are parsed, so a time after the date does no harm.
        if (QDate::fromString(r.value(1).toString().left(10), Qt::ISODate) <= upto) brute[r.value(0).toString()] += u;
    }
    for (const auto& a : accounts::balancesAsOn(AccLib::gConn, upto)) EXPECT_EQ(a.balance, brute[a.acNo]) << a.acNo.toStdString();

    for (const auto& [acNo, total] : all) {
        // Recomputed first, so the next line tests the result of the recompute and not the balance
        // the posters and vouchers had stored.
        modTime::RecalcAccountBalance(acNo, AccLib::gConn);
        EXPECT_EQ(posting::toUnits(vt::one("SELECT CurBal FROM HEAD WHERE AcNo = ?", {acNo}).toDouble()), total) << acNo.toStdString();
        // The range starts on the day of the earliest rows and ends years after the last one, so
        // its closing balance must equal the sum over all rows.
        accounts::PartyLedger ledger(AccLib::gConn, acNo, QDate(2024, 3, 5), QDate(2030, 1, 1));
        posting::Units rows = 0;
        // Pages of three make an account with more rows cross a page border, where a skipped or
        // repeated row would show in the sum. The ledger's totals are compared only after the
        // empty page that ends the reading.
        for (auto page = ledger.next(3); !page.empty(); page = ledger.next(3))
            for (const auto& r : page) rows += r.dr - r.cr;
        EXPECT_EQ(ledger.balance(), ledger.opening() + rows);
        EXPECT_EQ(ledger.balance(), total) << acNo.toStdString();
        // `total` includes the opening, so the debit and credit totals must include it too.
        EXPECT_EQ(ledger.debitTotal() - ledger.creditTotal(), total);
    }

    // The group trial balance balances.
    accounts::writeTrialReport(AccLib::gConn, accounts::TrialReport::GroupTrial, upto, {}, {s("CO"), s("ADDR")});
    // The report is checked through the text file it is written to, as its reader would see it.
    QFile f(AccLib::programFile("DEV.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString total;
    for (const QString& line : QString::fromLatin1(f.readAll()).split("\r\n"))
        if (line.contains("Total :")) total = line;
    // A line such as "Total :   150.00   150.00" becomes four parts: "Total", ":", the debit and
    // the credit. The loop above keeps the last line that matches, so an earlier total is passed
    // over.
    const QStringList parts = total.simplified().split(' ');
    ASSERT_EQ(parts.size(), 4) << total.toStdString();
    EXPECT_EQ(parts[2], parts[3]);
    // Two zero totals would also be equal, so an empty report must not pass.
    EXPECT_NE(parts[2], s("0.00"));
}

}  // namespace

VT_BOTH_ENGINES(Books);
