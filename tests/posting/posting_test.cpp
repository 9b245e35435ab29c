// The four bill posters against postings worked out by hand: every row, every code, and that
// each posting balances, in both engines.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <algorithm>
#include <functional>

#include "core/globals.h"
#include "platform/dialogs.h"
#include "posting/ledger.h"
#include "posting/posting.h"
#include "posting/values.h"
#include "schema/tabledefs.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// The bill headers in these tests carry this date, and expectWholePosting looks for it in the
// ledger. A posting dated from something other than its header therefore shows up as soon as a
// test passes another date to the poster.
const QDate kDate(2026, 3, 5);

// One ledger row as "BCODE|ACNO|NAME|SACNO|SACNAME|VMODE|DRAMT|CRAMT|VTYPE|NARR1".
std::vector<std::string> ledgerRows(const QString& bill, const QString& sts) {
    std::vector<std::string> out;
    // The voucher and serial numbers are left out on purpose, since they depend on what was posted
    // before. The tests that care about them read them separately.
    for (const QSqlRecord& r : select(AccLib::gConn,
                                      QStringLiteral("SELECT BCODE, ACNO, NAME, SACNO, SACNAME, VMODE, DRAMT, CRAMT, VTYPE, "
                                                     "NARR1 FROM LEDTBL WHERE BILLNO = ? AND STS = ?"),
                                      {bill, sts})) {
        QStringList f;
        // Columns 6 and 7 are the amounts. They go through plainNumber so that the expected text
        // reads "1000" or "0.375" whatever type the engine hands back for the column.
        for (int i = 0; i < 10; ++i)
            f << ((i == 6 || i == 7) ? posting::plainNumber(r.value(i).toDouble()) : r.value(i).toString());
        out.push_back(f.join(QLatin1Char('|')).toStdString());
    }
    // The query asks for no order, so the rows are sorted here by their bytes. The expected lists
    // must be written in the same order, or a correct posting fails the comparison. Duplicates are
    // kept, which is how two equal bank rows can be told from one.
    std::sort(out.begin(), out.end());
    return out;
}

// Fixture for the posters. Each test starts with a head for every account the parameters name,
// then writes bill headers with sale() or insert(), posts them through post() and reads the ledger
// back with ledgerRows() and expectWholePosting().
class Posting : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // A posting to an account without a head is refused, so every account used below needs its
        // row here. The voucher account VID is left out deliberately: the sale poster makes that
        // head itself, and a later test counts that it does so once.
        for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash A/c"}, std::pair{"BANK", "Bank A/c"},
                                std::pair{"PUR", "Purchase A/c"}, std::pair{"C001", "Ravi"}, std::pair{"S001", "Mehta Traders"},
                                // the posting accounts of the parameters below
                                std::pair{"SDISC", "Sale Discount"}, std::pair{"ROFF", "Round Off"}, std::pair{"SOTH", "Sale Other"},
                                std::pair{"TAX", "Output Tax"}, std::pair{"SRET", "Sale Ret Adj"}, std::pair{"PDISC", "Purchase Discount"},
                                std::pair{"PROFF", "P Round Off"}, std::pair{"POTH", "Purchase Other"}, std::pair{"PRET", "Pur Ret Adj"}})
            company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES (?, ?, 0, 0)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        setParameters();
    }
    // The posting accounts of every case; a case may change them first.
    void setParameters() {
        // Deleting first keeps PMETER at a single row, so this can be called again to undo
        // whatever a case did to the parameters, including removing the row altogether.
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (SDiscAcno, SDiscAcname, SRoffAcNo, SRoffAcName, SOtherAcNo, SOtherAcName, TaxAcNo, "
               "TaxAcName, SRetAcno, SRetAcName, PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, POtherAcName, "
               "PRetAcno, PRetAcName) VALUES ('SDISC','Sale Discount','ROFF','Round Off','SOTH','Sale Other','TAX','Output Tax',"
               "'SRET','Sale Ret Adj','PDISC','Purchase Discount','PROFF','P Round Off','POTH','Purchase Other','PRET','Pur Ret Adj')");
    }
    // A sale header for customer C001. The caller adds the amounts; a column left out stays at its
    // table default, which is how the cases show what a poster makes of a missing amount.
    void sale(const QString& bill, std::vector<std::pair<const char*, QVariant>> cols) {
        insert("SALE", {{"BillNo", bill}, {"Sr", QStringLiteral("S")}, {"VDate", kDate}, {"AcNo", QStringLiteral("C001")},
                        {"AcName", QStringLiteral("Ravi")}}, cols);
    }
    void insert(const char* table, std::vector<std::pair<const char*, QVariant>> base,
                const std::vector<std::pair<const char*, QVariant>>& cols) {
        // The two lists are joined, not merged. A column present in both would be named twice in
        // the INSERT and the engine would refuse it, so a case must not repeat a column that the
        // base already sets. Names go into the statement's text while values are bound, which lets
        // one helper serve all four header tables.
        base.insert(base.end(), cols.begin(), cols.end());
        QStringList names, marks;
        Params values;
        for (auto& [n, v] : base) {
            names << QString::fromLatin1(n);
            marks << QStringLiteral("?");
            values.push_back(v);
        }
        company(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QString::fromLatin1(table), names.join(','), marks.join(',')),
                values);
    }
    // Posts with the test's connections and answers what the poster left for its caller to say.
    using Poster = void (*)(const QString&, const QDate&, Connection&, Connection&, posting::MissingAccounts&);
    // Each call collects into a fresh MissingAccounts, so the notices returned belong to this
    // posting alone. Tests that want messages gathered over several bills must hold their own
    // collector and call the poster directly.
    static Notices post(Poster poster, const QString& bill, const QDate& date = kDate) {
        posting::MissingAccounts missing;
        poster(bill, date, AccLib::gConn, AccLib::gMasterConn, missing);
        return missing.notices();
    }
    static QStringList texts(const Notices& notices) {
        QStringList out;
        for (const Notice& n : notices) out << n.text;
        return out;
    }
    // Checks the rows that every posted row shares and that the posting balances.
    void expectWholePosting(const QString& bill, const QString& sts) {
        // A bill with no rows would pass the balance check, because both sums come back null and
        // read as 0. The distinct counts catch that case: they would be 0 where exactly one
        // voucher number and one serial are required.
        const auto rows = select(AccLib::gConn,
                                 QStringLiteral("SELECT SUM(DRAMT), SUM(CRAMT), COUNT(DISTINCT VNo), COUNT(DISTINCT SRNO), "
                                                "MIN(VDATE), MIN(VNo) FROM LEDTBL WHERE BILLNO = ? AND STS = ?"),
                                 {bill, sts});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(rows[0].value(0).toDouble(), rows[0].value(1).toDouble(), 1e-9) << "debits equal credits";
        EXPECT_EQ(rows[0].value(2).toInt(), 1);
        EXPECT_EQ(rows[0].value(3).toInt(), 1);
        EXPECT_EQ(rows[0].value(4).toDate(), kDate);
        EXPECT_TRUE(rows[0].value(5).toString().startsWith('V')) << rows[0].value(5).toString().toStdString();
    }
};

using Rows = std::vector<std::string>;

// One worked posting: the header columns beyond the fixture's own, the ledger rows it must give in
// sorted order, and the notices the caller must receive. An optional PMETER statement runs before
// the bill is posted; the loops that use it call setParameters() afterwards.
struct Case {
    const char* name;
    std::vector<std::pair<const char*, QVariant>> header;
    Rows rows;
    QStringList messages = {};
    const char* parameterChange = nullptr;  // statement on PMETER before posting
};

const QString kTo = QStringLiteral("To Bill No  S1");

TEST_P(Posting, SaleBills) {
    // The longest case balances at 231.375. Debits are 50 card, 100 cash, 21 on account, 0.375
    // round-off, 30 discount and 30 voucher; credits are 200 sales, 10 charges and 21.375 tax. In
    // the inclusive case the sales account gets 100 - 10 = 90, and 79 cash plus the 20 credit note
    // equals 90 + 9. Where an account is unset its amount is folded into the sales row: 1000 - 50
    // = 950, or 1000 + 50 = 1050 without any parameters.
    const std::vector<Case> cases = {
        {"cash",
         {{"SAmt", 1000}, {"BAmt", 1000}, {"CashAmt", 1000}},
         {"CASH|CASH|Cash A/c|C001|Ravi|D|1000|0|Received|To Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|1000|Sale|To Bill No  S1"}},
        {"on account",
         {{"SAmt", 1000}, {"BAmt", 1000}, {"CredtAmt", 1000}},
         {"SALE|C001|Ravi|SALE|Sales A/c|D|1000|0|Sale|By Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|1000|Sale|To Bill No  S1"}},
        {"cash, card and cheque",
         {{"SAmt", 1000}, {"BAmt", 1000}, {"CashAmt", 400}, {"CardAmt", 300}, {"ChqAmt", 300}},
         {"BANK|BANK|Bank A/c|SALE|Sales A/c|D|300|0|Deposit|To Bill No  S1",
          "BANK|BANK|Bank A/c|SALE|Sales A/c|D|300|0|Deposit|To Bill No  S1",
          "CASH|CASH|Cash A/c|C001|Ravi|D|400|0|Received|To Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|1000|Sale|To Bill No  S1"}},
        // 200 + 21.375 tax + 10 charge - 30 discount = 201.375, billed as 201.
        {"charges, round-off and voucher",
         {{"SAmt", 200}, {"Discount", 30}, {"TaxAmt", 21.375}, {"AddAmt", 10}, {"BAmt", 201}, {"RoundOff", "-0.375"},
          {"CashAmt", 100}, {"CardAmt", 50}, {"VDisc", 30}, {"CRVNDISC", "30"}, {"CredtAmt", 21}},
         {"BANK|BANK|Bank A/c|SALE|Sales A/c|D|50|0|Deposit|To Bill No  S1",
          "CASH|CASH|Cash A/c|C001|Ravi|D|100|0|Received|To Bill No  S1",
          "SALE|C001|Ravi|SALE|Sales A/c|D|21|0|Sale|By Bill No  S1",
          "SALE|ROFF|Round Off|C001|Ravi|D|0.375|0|Sale|To Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|200|Sale|To Bill No  S1",
          "SALE|SDISC|Sale Discount|C001|Ravi|D|30|0|Sale|To Bill No  S1",
          "SALE|SOTH|Sale Other|C001|Ravi|C|0|10|Sale|To Bill No  S1",
          "SALE|TAX|Output Tax|C001|Ravi|C|0|21.375|Sale|To Bill No  S1",
          "SALE|VID|VOUCHER ACCOUNT|C001|Ravi|D|30|0|Sale|To Bill No  S1"}},
        // An inclusive line of 100 holding 10 of tax, taxed 9; a credit note of 20 set against it.
        {"inclusive tax and credit note",
         {{"SAmt", 100}, {"TaxAmt", 9}, {"IDiscAmt", 10}, {"DrCr", 20}, {"BAmt", 79}, {"CashAmt", 79}},
         {"CASH|CASH|Cash A/c|C001|Ravi|D|79|0|Received|To Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|90|Sale|To Bill No  S1",
          "SALE|SRET|Sale Ret Adj|C001|Ravi|D|20|0|Sale|To Bill No  S1",
          "SALE|TAX|Output Tax|C001|Ravi|C|0|9|Sale|To Bill No  S1"}},
        {"rounded up",
         {{"SAmt", 1045.6}, {"BAmt", 1046}, {"CashAmt", 1046}},
         {"CASH|CASH|Cash A/c|C001|Ravi|D|1046|0|Received|To Bill No  S1",
          "SALE|ROFF|Round Off|C001|Ravi|C|0|0.4|Sale|To Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|1045.6|Sale|To Bill No  S1"}},
        // The customer's account takes what the stored tender leaves unpaid.
        {"tender short of the bill",
         {{"SAmt", 100}, {"BAmt", 100}, {"CashAmt", 60}},
         {"CASH|CASH|Cash A/c|C001|Ravi|D|60|0|Received|To Bill No  S1",
          "SALE|C001|Ravi|SALE|Sales A/c|D|40|0|Sale|By Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|100|Sale|To Bill No  S1"}},
        {"whole bill, no round-off row",
         {{"SAmt", 0}, {"BAmt", 0}},
         {"SALE|SALE|Sales A/c|C001|Ravi|C|0|0|Sale|To Bill No  S1"}},
        {"discount account unset",
         {{"SAmt", 1000}, {"Discount", 50}, {"BAmt", 950}, {"CashAmt", 950}},
         {"CASH|CASH|Cash A/c|C001|Ravi|D|950|0|Received|To Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|950|Sale|To Bill No  S1"},
         {QStringLiteral("Discount A/c not Define \nBill No  S1")},
         "UPDATE PMETER SET SDiscAcno = ''"},
        {"no parameters",
         {{"SAmt", 1000}, {"TaxAmt", 50}, {"BAmt", 1050}, {"CashAmt", 1050}},
         {"CASH|CASH|Cash A/c|C001|Ravi|D|1050|0|Received|To Bill No  S1",
          "SALE|SALE|Sales A/c|C001|Ravi|C|0|1050|Sale|To Bill No  S1"},
         {},
         "DELETE FROM PMETER"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share the number S1 within one test, so both tables are emptied first.
        // Otherwise a second header S1 would stand beside the new one, and rows of the earlier
        // case could be taken for this one's.
        company("DELETE FROM SALE");
        company("DELETE FROM LEDTBL");
        // The order matters: the poster reads the parameters while it posts, so the change must be
        // in place by then. SetUp runs once for the whole test and not per case, which is why the
        // loop puts the parameters back at its end.
        if (k.parameterChange) master(QString::fromLatin1(k.parameterChange));
        sale(QStringLiteral("S1"), k.header);
        dialogs.clear();
        // The date passed here is deliberately not the header's. expectWholePosting still requires
        // kDate in the rows, which proves that the header's own date wins over the argument.
        const Notices said = post(&QelLib::PostSale, QStringLiteral("S1"), QDate(2000, 1, 1));
        EXPECT_EQ(ledgerRows(QStringLiteral("S1"), QStringLiteral("S")), k.rows);
        expectWholePosting(QStringLiteral("S1"), QStringLiteral("S"));
        EXPECT_EQ(texts(said), k.messages);
        // An unset account does not stop the posting. The poster hands back a critical notice
        // under the application's title and leaves it to the caller to show, since a dialog opened
        // while posting would make the work wait for the operator.
        for (const auto& d : said) {
            EXPECT_EQ(d.style, vbCritical);
            EXPECT_EQ(d.title, kAppTitle);
        }
        EXPECT_TRUE(dialogs.prompts().isEmpty());  // the poster shows nothing itself
        if (k.parameterChange) setParameters();
    }
}

TEST_P(Posting, SaleReturns) {
    // BAmt includes the tax, so the tax row takes its share out of the sales row: 525 - 25 = 500
    // against a customer credit of 525. A cash return has four rows, because the customer is
    // credited for the goods and then debited for the money paid out. The payment kind is compared
    // exactly: "cash" in small letters posts as credit. With the tax account unset, the whole 525
    // stays on sales.
    const std::vector<Case> cases = {
        {"credit",
         {{"TaxAmt", 0}, {"BAmt", 500}, {"Pamt_Type", "Credit"}},
         {"SALE|C001|Ravi|SALE|Sales A/c|C|0|500|Sale|By Bill No  L1",
          "SALE|SALE|Sales A/c|C001|Ravi|D|500|0|Sale|To Bill No  L1"}},
        {"cash",
         {{"TaxAmt", 0}, {"BAmt", 500}, {"Pamt_Type", "Cash"}},
         {"CASH|C001|Ravi|CASH|Cash A/c|D|500|0|PAYMENT|To Bill No  L1",
          "CASH|CASH|Cash A/c|C001|Ravi|C|0|500|PAYMENT|To Bill No  L1",
          "SALE|C001|Ravi|SALE|Sales A/c|C|0|500|Sale|By Bill No  L1",
          "SALE|SALE|Sales A/c|C001|Ravi|D|500|0|Sale|To Bill No  L1"}},
        {"other letter case is no cash",
         {{"TaxAmt", 0}, {"BAmt", 500}, {"Pamt_Type", "cash"}},
         {"SALE|C001|Ravi|SALE|Sales A/c|C|0|500|Sale|By Bill No  L1",
          "SALE|SALE|Sales A/c|C001|Ravi|D|500|0|Sale|To Bill No  L1"}},
        {"tax counted once",
         {{"TaxAmt", 25}, {"BAmt", 525}, {"Pamt_Type", "Credit"}},
         {"SALE|C001|Ravi|SALE|Sales A/c|C|0|525|Sale|By Bill No  L1",
          "SALE|SALE|Sales A/c|C001|Ravi|D|500|0|Sale|To Bill No  L1",
          "SALE|TAX|Output Tax|C001|Ravi|D|25|0|Sale|To Bill No  L1"}},
        {"tax account unset",
         {{"TaxAmt", 25}, {"BAmt", 525}, {"Pamt_Type", "Credit"}},
         {"SALE|C001|Ravi|SALE|Sales A/c|C|0|525|Sale|By Bill No  L1",
          "SALE|SALE|Sales A/c|C001|Ravi|D|525|0|Sale|To Bill No  L1"},
         {QStringLiteral("Tax  A/c not Define \nBill No  L1")},
         "UPDATE PMETER SET TaxAcNo = NULL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        company("DELETE FROM SALR");
        company("DELETE FROM LEDTBL");
        if (k.parameterChange) master(QString::fromLatin1(k.parameterChange));
        // Unlike sale(), the header is spelled out, because the table differs. The rows it gives
        // are stored under status X, which keeps them apart from a sale's S rows.
        insert("SALR", {{"BillNo", QStringLiteral("L1")}, {"Sr", QStringLiteral("L")}, {"VDate", kDate},
                        {"AcNo", QStringLiteral("C001")}, {"AcName", QStringLiteral("Ravi")}}, k.header);
        dialogs.clear();
        const Notices said = post(&QelLib::PostSaleReturn, QStringLiteral("L1"));
        EXPECT_EQ(ledgerRows(QStringLiteral("L1"), QStringLiteral("X")), k.rows);
        expectWholePosting(QStringLiteral("L1"), QStringLiteral("X"));
        EXPECT_EQ(texts(said), k.messages);
        EXPECT_TRUE(dialogs.prompts().isEmpty());
        if (k.parameterChange) setParameters();
    }
}

TEST_P(Posting, PurchaseBills) {
    // The long case balances at 1101. The purchase account is debited 1000.6 - 10 = 990.6, joined
    // by 45 tax, 20 + 30 + 15 charges and 0.4 round-off; against them stand 951 to the supplier,
    // 100 discount and a 50 note. A negative charge changes sides: Other of -10 becomes a credit
    // of 10 rather than a negative debit.
    const std::vector<Case> cases = {
        {"credit",
         {{"SAmt", 1000}, {"BAmt", 1000}, {"Pamt_Type", "Credit"}},
         {"PUR|PUR|Purchase A/c|S001|Mehta Traders|D|1000|0|Purchase|To Bill No  INV-9",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|C|0|1000|Purchase|By Bill No  INV-9"}},
        {"cash",
         {{"SAmt", 1000}, {"BAmt", 1000}, {"Pamt_Type", "Cash"}},
         {"CASH|CASH|Cash A/c|S001|Mehta Traders|C|0|1000|PAYMENT|To Bill No  INV-9",
          "CASH|S001|Mehta Traders|CASH|Cash A/c|D|1000|0|PAYMENT|To Bill No  INV-9",
          "PUR|PUR|Purchase A/c|S001|Mehta Traders|D|1000|0|Purchase|To Bill No  INV-9",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|C|0|1000|Purchase|By Bill No  INV-9"}},
        {"no payment kind is credit",
         {{"SAmt", 1000}, {"BAmt", 1000}},
         {"PUR|PUR|Purchase A/c|S001|Mehta Traders|D|1000|0|Purchase|To Bill No  INV-9",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|C|0|1000|Purchase|By Bill No  INV-9"}},
        // 1000.6 + 45 + 20 + 30 + 15 - (10 + 100 + 50) = 950.6, billed as 951.
        {"freight, packing, note, charges and round-off",
         {{"SAmt", 1000.6}, {"DiscAmt", 100}, {"Other", 20}, {"TaxAmt", 45}, {"IDiscAmt", "10"}, {"Fright", 30},
          {"Packingcharge", 15}, {"DRCR", 50}, {"BAmt", 951}, {"Pamt_Type", "Credit"}},
         {"PUR|PDISC|Purchase Discount|S001|Mehta Traders|C|0|100|Purchase|To Bill No  INV-9",
          "PUR|POTH|Purchase Other|S001|Mehta Traders|D|15|0|Purchase|To Bill No  INV-9",
          "PUR|POTH|Purchase Other|S001|Mehta Traders|D|20|0|Purchase|To Bill No  INV-9",
          "PUR|POTH|Purchase Other|S001|Mehta Traders|D|30|0|Purchase|To Bill No  INV-9",
          "PUR|PRET|Pur Ret Adj|S001|Mehta Traders|C|0|50|Purchase|To Bill No  INV-9",
          "PUR|PROFF|P Round Off|S001|Mehta Traders|D|0.4|0|Purchase|To Bill No  INV-9",
          "PUR|PUR|Purchase A/c|S001|Mehta Traders|D|990.6|0|Purchase|To Bill No  INV-9",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|C|0|951|Purchase|By Bill No  INV-9",
          "PUR|TAX|Output Tax|S001|Mehta Traders|D|45|0|Purchase|To Bill No  INV-9"}},
        {"charges taken off",
         {{"SAmt", 1000}, {"Other", -10}, {"BAmt", 990}, {"Pamt_Type", "Credit"}},
         {"PUR|POTH|Purchase Other|S001|Mehta Traders|C|0|10|Purchase|To Bill No  INV-9",
          "PUR|PUR|Purchase A/c|S001|Mehta Traders|D|1000|0|Purchase|To Bill No  INV-9",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|C|0|990|Purchase|By Bill No  INV-9"}},
        {"other-charges account unset",
         {{"SAmt", 1000}, {"Fright", 30}, {"Packingcharge", 20}, {"BAmt", 1050}, {"Pamt_Type", "Credit"}},
         {"PUR|PUR|Purchase A/c|S001|Mehta Traders|D|1050|0|Purchase|To Bill No  INV-9",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|C|0|1050|Purchase|By Bill No  INV-9"},
         {QStringLiteral("Other  A/c not Define \nBill No  P1")},
         "UPDATE PMETER SET POtherAcNo = ''"},
        {"no parameters",
         {{"SAmt", 1000}, {"TaxAmt", 50}, {"BAmt", 1050}, {"Pamt_Type", "Credit"}},
         {"PUR|PUR|Purchase A/c|S001|Mehta Traders|D|1050|0|Purchase|To Bill No  INV-9",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|C|0|1050|Purchase|By Bill No  INV-9"},
         {},
         "DELETE FROM PMETER"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        company("DELETE FROM PUR");
        company("DELETE FROM LEDTBL");
        if (k.parameterChange) master(QString::fromLatin1(k.parameterChange));
        // Two numbers are in play. PBillNo, the supplier's INV-9, is what the narrations quote,
        // while the rows are stored and found under the own number P1. The notice about an unset
        // account also quotes P1, and does so once even when freight and packing both miss the
        // same account.
        insert("PUR", {{"Billno", QStringLiteral("P1")}, {"Sr", QStringLiteral("P")}, {"VDate", kDate},
                       {"AcNo", QStringLiteral("S001")}, {"AcName", QStringLiteral("Mehta Traders")},
                       {"PBillNo", QStringLiteral("INV-9")}}, k.header);
        dialogs.clear();
        const Notices said = post(&QelLib::PostPurchase, QStringLiteral("P1"));
        EXPECT_EQ(ledgerRows(QStringLiteral("P1"), QStringLiteral("P")), k.rows);
        expectWholePosting(QStringLiteral("P1"), QStringLiteral("P"));
        EXPECT_EQ(texts(said), k.messages);
        EXPECT_TRUE(dialogs.prompts().isEmpty());
        if (k.parameterChange) setParameters();
    }
}

TEST_P(Posting, PurchaseReturns) {
    // The mirror of a purchase: the supplier is debited and the purchase account credited, with
    // 840 - 40 = 800 left after the tax. The tax row alone carries the type Purchase among
    // PurReturn rows. A bill of 0 must still leave its pair of rows, so that the return can be
    // found in the ledger.
    const std::vector<Case> cases = {
        {"credit",
         {{"TaxAmt", 0}, {"BAmt", 800}, {"Pamt_Type", "Credit"}},
         {"PUR|PUR|Purchase A/c|S001|Mehta Traders|C|0|800|PurReturn|To Bill No  R00001",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|D|800|0|PurReturn|By Bill No  R00001"}},
        {"cash",
         {{"TaxAmt", 0}, {"BAmt", 800}, {"Pamt_Type", "Cash"}},
         {"CASH|CASH|Cash A/c|S001|Mehta Traders|D|800|0|Received|To Bill No  R00001",
          "CASH|S001|Mehta Traders|CASH|Cash A/c|C|0|800|Received|To Bill No  R00001",
          "PUR|PUR|Purchase A/c|S001|Mehta Traders|C|0|800|PurReturn|To Bill No  R00001",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|D|800|0|PurReturn|By Bill No  R00001"}},
        {"tax counted once",
         {{"TaxAmt", 40}, {"BAmt", 840}, {"Pamt_Type", "Credit"}},
         {"PUR|PUR|Purchase A/c|S001|Mehta Traders|C|0|800|PurReturn|To Bill No  R00001",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|D|840|0|PurReturn|By Bill No  R00001",
          "PUR|TAX|Output Tax|S001|Mehta Traders|C|0|40|Purchase|To Bill No  R00001"}},
        {"zero amount still has its pair",
         {{"BAmt", 0}, {"Pamt_Type", "Credit"}},
         {"PUR|PUR|Purchase A/c|S001|Mehta Traders|C|0|0|PurReturn|To Bill No  R00001",
          "PUR|S001|Mehta Traders|PUR|Purchase A/c|D|0|0|PurReturn|By Bill No  R00001"}},
    };
    // This loop runs no parameterChange and expects no notices, so a case that sets either would
    // need the steps of the other three tests.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        company("DELETE FROM PURR");
        company("DELETE FROM LEDTBL");
        insert("PURR", {{"BillNo", QStringLiteral("R00001")}, {"Sr", QStringLiteral("R")}, {"VDate", kDate},
                        {"AcNo", QStringLiteral("S001")}, {"AcName", QStringLiteral("Mehta Traders")}}, k.header);
        dialogs.clear();
        const Notices said = post(&QelLib::PostPurchaseReturn, QStringLiteral("R00001"));
        EXPECT_EQ(ledgerRows(QStringLiteral("R00001"), QStringLiteral("U")), k.rows);
        expectWholePosting(QStringLiteral("R00001"), QStringLiteral("U"));
        EXPECT_TRUE(said.empty());
        EXPECT_TRUE(dialogs.prompts().isEmpty());
    }
}

// Re-posting keeps the voucher number, replaces the rows as a whole and draws the serial again;
// the rows of another source under the same number stay; a deleted header leaves no rows.
TEST_P(Posting, RepostingReplacesTheBillsRowsOnly) {
    // A row of another source that happens to share the number S1. Its voucher V0000009 is the
    // highest in the ledger, so the first sale must get V0000010: voucher numbers run over all
    // sources. Its serial 3 is of type Purchase and must not count for sales, whose first serial
    // is 1.
    company("INSERT INTO LEDTBL (BILLNO, STS, VTYPE, VNo, SRNO, ACNO, DRAMT, CRAMT) VALUES ('S1','P','Purchase','V0000009',3,'X',1,0)");
    sale(QStringLiteral("S1"), {{"SAmt", 100}, {"BAmt", 100}, {"CashAmt", 100}});
    sale(QStringLiteral("S2"), {{"SAmt", 50}, {"BAmt", 50}, {"CashAmt", 50}});
    post(&QelLib::PostSale, QStringLiteral("S1"));
    post(&QelLib::PostSale, QStringLiteral("S2"));
    auto voucherOf = [](const char* bill) {
        return scalar(AccLib::gConn, QStringLiteral("SELECT MIN(VNo) FROM LEDTBL WHERE BILLNO = ? AND STS = 'S'"),
                      {QString::fromLatin1(bill)}).toString();
    };
    auto serialOf = [](const char* bill) {
        return scalar(AccLib::gConn, QStringLiteral("SELECT MIN(SRNO) FROM LEDTBL WHERE BILLNO = ? AND STS = 'S'"),
                      {QString::fromLatin1(bill)}).toDouble();
    };
    EXPECT_EQ(voucherOf("S1"), QStringLiteral("V0000010"));
    EXPECT_EQ(voucherOf("S2"), QStringLiteral("V0000011"));
    EXPECT_EQ(serialOf("S1"), 1.0);
    EXPECT_EQ(serialOf("S2"), 2.0);

    company("UPDATE SALE SET SAmt = 120, BAmt = 120, CashAmt = 120 WHERE BillNo = 'S1'");
    // The spaces around the number are intended: the poster has to trim them to find both the
    // header and the rows already posted.
    post(&QelLib::PostSale, QStringLiteral(" S1 "));
    EXPECT_EQ(ledgerRows(QStringLiteral("S1"), QStringLiteral("S")),
              (Rows{"CASH|CASH|Cash A/c|C001|Ravi|D|120|0|Received|To Bill No  S1",
                    "SALE|SALE|Sales A/c|C001|Ravi|C|0|120|Sale|To Bill No  S1"}));
    EXPECT_EQ(voucherOf("S1"), QStringLiteral("V0000010"));
    // Serials 1 and 2 are in use when S1 is posted again, so the new rows take 3, while the
    // voucher number stays what the customer's bill had before.
    EXPECT_EQ(serialOf("S1"), 3.0);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM LEDTBL WHERE BILLNO = 'S1' AND STS = 'P'")).toInt(), 1);

    // With its header gone, posting S1 is a pure removal: the bill's sale rows go and nothing
    // replaces them. The one row left under S1 is the purchase row planted at the start, which
    // shows that the removal goes by status as well as by number.
    company("DELETE FROM SALE WHERE BillNo = 'S1'");
    post(&QelLib::PostSale, QStringLiteral("S1"));
    EXPECT_TRUE(ledgerRows(QStringLiteral("S1"), QStringLiteral("S")).empty());
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM LEDTBL WHERE BILLNO = 'S1'")).toInt(), 1);
    // The voucher account is made once.
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM HEAD WHERE AcNo = 'VID'")).toInt(), 1);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT GName FROM HEAD WHERE AcNo = 'VID'")).toString(),
              QStringLiteral("SALE ACCOUNT"));
}

// A posting that fails half way leaves the bill's earlier rows exactly as they were.
TEST_P(Posting, FailedPostingLeavesTheOldRows) {
    sale(QStringLiteral("S1"), {{"SAmt", 100}, {"BAmt", 100}, {"CashAmt", 100}});
    post(&QelLib::PostSale, QStringLiteral("S1"));
    // The amounts in this copy are 100. After the header is raised to 150, any row showing 150, or
    // any missing row, would reveal a posting that was left half done.
    const Rows before = ledgerRows(QStringLiteral("S1"), QStringLiteral("S"));
    company("UPDATE SALE SET SAmt = 150, BAmt = 150, CashAmt = 150 WHERE BillNo = 'S1'");
    // The trigger refuses the cash row, so the posting breaks off inside its own work. The two
    // engines need different wording. In SQLite, ABORT undoes just the failing statement and
    // leaves the transaction open, so the old rows return only if the poster's transaction is
    // rolled back as a whole.
    if (server()) {
        company("CREATE FUNCTION no_cash() RETURNS trigger AS $$ BEGIN IF NEW.acno = 'CASH' THEN RAISE EXCEPTION 'refused'; "
                "END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        company("CREATE TRIGGER no_cash BEFORE INSERT ON LEDTBL FOR EACH ROW EXECUTE FUNCTION no_cash()");
    } else {
        company("CREATE TRIGGER no_cash BEFORE INSERT ON LEDTBL WHEN NEW.ACNO = 'CASH' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_THROW(post(&QelLib::PostSale, QStringLiteral("S1")), DbError);
    EXPECT_EQ(ledgerRows(QStringLiteral("S1"), QStringLiteral("S")), before);
}

// No row goes to an account without a head: the posting is refused with the message for that
// account, and the bill keeps the rows it had. The voucher account alone is made on the way.
TEST_P(Posting, AccountWithoutHeadRefusesThePosting) {
    // Each case names a head to remove, the poster and bill that need it, and the refusal
    // expected. party is true where the missing head is the customer or supplier of the bill, and
    // false for accounts from the parameters or fixed ones such as BANK and PUR.
    struct Refusal {
        const char* name;
        const char* removed;  // the head deleted before the second posting
        Poster poster;
        const char* bill;
        const char* text;
        bool party;
    } cases[] = {
        {"parameter account", "ROFF", &QelLib::PostSale, "S1", "Round off A/c not Define ", false},
        {"customer", "C001", &QelLib::PostSale, "S1", "Invalid Customer !!", true},
        {"fixed account", "BANK", &QelLib::PostSale, "S1", "Account not exist in Recordset BANK", false},
        {"sale return's customer", "C001", &QelLib::PostSaleReturn, "L1", "Invalid Customer !!", true},
        {"supplier", "S001", &QelLib::PostPurchase, "P1", "Invalid Party Head !!", true},
        {"purchase return's tax account", "TAX", &QelLib::PostPurchaseReturn, "R1", "Tax  A/c not Define ", false},
        {"purchases account", "PUR", &QelLib::PostPurchaseReturn, "R1", "Account not exist in Recordset PUR", false},
    };
    // This bill is built to touch every kind of account at once: 40 cash, 50.4 by card through
    // BANK, 10 unpaid on the customer, and 0.4 round-off beside the 100 of sales. That makes five
    // rows, the number counted at the end of the test.
    sale(QStringLiteral("S1"), {{"SAmt", 100}, {"BAmt", 100.4}, {"CashAmt", 40}, {"CardAmt", 50.4}});
    insert("SALR", {{"BillNo", QStringLiteral("L1")}, {"VDate", kDate}, {"AcNo", QStringLiteral("C001")}},
           {{"TaxAmt", 5}, {"BAmt", 105}, {"Pamt_Type", QStringLiteral("Cash")}});
    insert("PUR", {{"Billno", QStringLiteral("P1")}, {"VDate", kDate}, {"AcNo", QStringLiteral("S001")}},
           {{"PBillNo", QStringLiteral("A9")}, {"SAmt", 100}, {"BAmt", 100}, {"Pamt_Type", QStringLiteral("Credit")}});
    insert("PURR", {{"BillNo", QStringLiteral("R1")}, {"VDate", kDate}, {"AcNo", QStringLiteral("S001")}},
           {{"TaxAmt", 4}, {"BAmt", 84}, {"Pamt_Type", QStringLiteral("Credit")}});
    for (const Refusal& k : cases) {
        SCOPED_TRACE(k.name);
        const QString bill = QString::fromLatin1(k.bill);
        // Each poster stores its rows under its own status letter, and the comparison of rows
        // needs the one that belongs to the poster of this case.
        const QString sts = k.poster == &QelLib::PostSale         ? QStringLiteral("S")
                            : k.poster == &QelLib::PostSaleReturn ? QStringLiteral("X")
                            : k.poster == &QelLib::PostPurchase   ? QStringLiteral("P")
                                                                  : QStringLiteral("U");
        // The first posting runs with all heads present. It gives the rows that the refused one
        // must leave untouched, and the check for emptiness makes sure that the later comparison
        // is not between two empty lists.
        post(k.poster, bill);
        const Rows before = ledgerRows(bill, sts);
        ASSERT_FALSE(before.empty());
        company("DELETE FROM HEAD WHERE AcNo = ?", {QString::fromLatin1(k.removed)});
        try {
            post(k.poster, bill);
            ADD_FAILURE() << "posted without the head";
        } catch (const posting::AccountRefused& e) {
            EXPECT_EQ(e.text, QString::fromLatin1(k.text));
            EXPECT_EQ(e.party, k.party);
        }
        EXPECT_EQ(ledgerRows(bill, sts), before);
        // The head is put back for the next case, with its code in place of its name. That does no
        // harm, because each case posts afresh and takes its own copy of the rows before
        // comparing.
        company("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)", {QString::fromLatin1(k.removed), QString::fromLatin1(k.removed)});
    }
    // The re-posting run keeps going: a refused bill keeps its rows and is said once with its bill.
    company("DELETE FROM HEAD WHERE AcNo = 'ROFF'");
    // One collector serves both bills, as in a run over a whole company. repostBill turns the
    // refusal of S1 into a notice instead of letting it out, so P1, which needs no round-off
    // account, is still posted and adds no message.
    posting::MissingAccounts said;
    for (const char* b : {"S1", "P1"}) {
        const Poster poster = b[0] == 'S' ? &QelLib::PostSale : &QelLib::PostPurchase;
        posting::repostBill(poster, QString::fromLatin1(b), kDate, AccLib::gConn, AccLib::gMasterConn, said);
    }
    EXPECT_EQ(texts(said.notices()), QStringList{QStringLiteral("Round off A/c not Define \nBill No  S1")});
    EXPECT_EQ(vt::count("LEDTBL", "BILLNO = 'S1' AND STS = 'S'"), 5);
}

TEST_P(Posting, LineWriterAndSerialNumbers) {
    // A blank voucher number asks the writer to supply one. On an empty ledger that is "01", and
    // it is written back into this variable, so that a caller can give the following rows of the
    // same posting the same number.
    QString vno = QStringLiteral("  ");
    // The amounts are passed as 0 and then 12.5, and the row reads back with 12.5 in DRAMT and 0
    // in CRAMT, so the first of the two must not be taken for the debit. The mode " D " is stored
    // trimmed, and QNTY stays null.
    QelLib::InsertLedgerLine(QStringLiteral("SALE"), kDate, QStringLiteral("C001"), 0, 12.5, QStringLiteral(" D "),
                             QStringLiteral("To Bill No  S9"), QStringLiteral("S"), vno, 7, QStringLiteral("SALE"),
                             QStringLiteral("Ravi"), QStringLiteral("Sales A/c"), QStringLiteral("Sale"), 4,
                             QStringLiteral("S9"), AccLib::gConn);
    EXPECT_EQ(vno, QStringLiteral("01"));
    const auto r = select(AccLib::gConn, QStringLiteral("SELECT VNo, VMODE, DRAMT, CRAMT, SRNO, VDATE, QNTY FROM LEDTBL"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value(0).toString(), QStringLiteral("01"));
    EXPECT_EQ(r[0].value(1).toString(), QStringLiteral("D"));
    EXPECT_EQ(r[0].value(2).toDouble(), 12.5);
    EXPECT_EQ(r[0].value(3).toDouble(), 0.0);
    EXPECT_EQ(r[0].value(4).toDouble(), 4.0);
    EXPECT_EQ(r[0].value(5).toDate(), kDate);
    EXPECT_TRUE(r[0].isNull(6));

    company("DELETE FROM LEDTBL");
    EXPECT_EQ(QelLib::NextLedgerSrNo(kDate, QStringLiteral("SALE"), AccLib::gConn), 1.0);
    // The rows are typed 'Sale' while the serial is asked for 'SALE', so letter case must not
    // matter. They also carry no date, yet they count, so the numbering does not start again for
    // each day. The highest of the kind is 7, which gives 8, and the 40 and 90 of other kinds are
    // passed over.
    for (int i = 1; i <= 7; ++i) company("INSERT INTO LEDTBL (VTYPE, SRNO) VALUES ('Sale', ?)", {double(i)});
    company("INSERT INTO LEDTBL (VTYPE, SRNO) VALUES ('Purchase', 40)");
    company("INSERT INTO LEDTBL (VTYPE, SRNO) VALUES ('Received', 90)");
    EXPECT_EQ(QelLib::NextLedgerSrNo(kDate, QStringLiteral("SALE"), AccLib::gConn), 8.0);
    // The number drawn is also left in this shared variable, which has to agree with the value
    // returned.
    EXPECT_EQ(QelLib::gLedgerSrNo, 8.0);
    EXPECT_EQ(QelLib::NextLedgerSrNo(kDate, QStringLiteral("PURCHASE"), AccLib::gConn), 41.0);
}

// The serial number is drawn under the engine's write lock: while another counter holds it, a
// posting waits (here: gives up after a short wait) instead of reading the same highest serial.
TEST_P(Posting, SerialIsDrawnUnderTheWriteLock) {
    sale(QStringLiteral("S1"), {{"SAmt", 100}, {"BAmt", 100}, {"CashAmt", 100}});
    // The second counter is a connection of its own to the same database, because a lock held by
    // the test's own connection would not make its posting wait.
    Connection other(QStringLiteral("posting-other-counter"));
    other.setSettings(AccLib::gConn.settings());
    other.open();
    {
        Transaction tx(other);
        // On the server an open transaction alone blocks nobody, so the key for the sale serials
        // is locked by name. In the embedded engine the transaction itself has to hold the write
        // lock. The short timeouts are essential: this same thread holds the lock until the block
        // ends, so a posting that waited without limit would never return.
        if (server()) {
            other.dialect().lockKey(other, QStringLiteral("LEDTBL.SRNO.SALE"));
            company("SET lock_timeout = '300ms'");
        } else {
            company("PRAGMA busy_timeout = 300");
        }
        EXPECT_THROW(post(&QelLib::PostSale, QStringLiteral("S1")), DbError);
        // The posting that gave up must leave no rows behind, not even ones with a serial still to
        // come.
        EXPECT_TRUE(ledgerRows(QStringLiteral("S1"), QStringLiteral("S")).empty());
    }
    // The other counter's transaction ended with the block above, so the same posting now goes
    // through and writes its cash and sales rows.
    post(&QelLib::PostSale, QStringLiteral("S1"));
    EXPECT_EQ(ledgerRows(QStringLiteral("S1"), QStringLiteral("S")).size(), 2u);
    other.close();
}

// A re-posting run reports each unset account once, with every bill it concerns.
TEST_P(Posting, UnsetAccountIsReportedOnceForManyBills) {
    master("UPDATE PMETER SET TaxAcNo = ''");
    for (const char* b : {"S1", "S2", "S3"}) sale(QString::fromLatin1(b), {{"SAmt", 100}, {"TaxAmt", 5}, {"BAmt", 105}, {"CashAmt", 105}});
    // One collector is passed to all three postings, which is what lets it join the bill numbers
    // into a single notice. Going through post() would make a new one each time and give three
    // notices.
    posting::MissingAccounts missing;
    for (const char* b : {"S1", "S2", "S3"})
        QelLib::PostSale(QString::fromLatin1(b), kDate, AccLib::gConn, AccLib::gMasterConn, missing);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_EQ(texts(missing.notices()), QStringList{QStringLiteral("Tax  A/c not Define \nBill No  S1, S2, S3")});
}

// The posting accounts come from the master connection the caller names, not from the
// program's own: a second master with its own tax account books the tax there.
TEST_P(Posting, ParametersComeFromTheMasterGiven) {
    Connection other(QStringLiteral("posting-other-master"));
    ConnectionSettings s;
    // The second master needs a place of its own: a newly created database on the server, or
    // another file in the test's folder for the embedded engine. Its tables are then built as for
    // any master.
    if (server()) {
        s = vt::pgSettings(vt::createPgDatabase());
    } else {
        s.file = QDir(folder()).filePath(QStringLiteral("Other.mdb"));
        s.createIfMissing = true;
    }
    vt::openAndBuild(other, s, schema::Db::Master);
    // Only the tax account is set in this master. The bill below has no discount, charge or
    // round-off, so none of the unset accounts is needed and the collector must stay empty.
    execute(other, QStringLiteral("INSERT INTO PMETER (TaxAcNo, TaxAcName) VALUES ('TAX2', 'Branch Tax')"));
    // The company needs a head for TAX2, or the posting would be refused before it showed which
    // master was read. TAX from the program's own master has a head as well, so a poster reading
    // the wrong one would succeed and be found out by the row's account.
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('TAX2', 'Branch Tax')");
    sale(QStringLiteral("S1"), {{"SAmt", 100}, {"TaxAmt", 5}, {"BAmt", 105}, {"CashAmt", 105}});
    posting::MissingAccounts missing;
    QelLib::PostSale(QStringLiteral("S1"), kDate, AccLib::gConn, other, missing);
    EXPECT_EQ(ledgerRows(QStringLiteral("S1"), QStringLiteral("S")),
              (Rows{"CASH|CASH|Cash A/c|C001|Ravi|D|105|0|Received|To Bill No  S1",
                    "SALE|SALE|Sales A/c|C001|Ravi|C|0|100|Sale|To Bill No  S1",
                    "SALE|TAX2|Branch Tax|C001|Ravi|C|0|5|Sale|To Bill No  S1"}));
    EXPECT_TRUE(missing.empty());
    other.close();
}

// Many bills posted at once write the rows, voucher and serial numbers that posting them one by
// one in the same order writes: a new bill, a number held by two headers, a bill posted before
// (its voucher number kept), a bill whose header is gone (its rows removed), a charge whose
// account is unset (reported with its bill); the other kind's rows of those numbers stay.
TEST_P(Posting, ManyBillsAtOnceAsOneByOne) {
    // Describes a bill kind twice over: kind is what PostBills takes, poster is the function for
    // single bills, and the test holds the two against each other. number is the header table's
    // own spelling of its number column, and unset is the statement that clears the discount
    // account.
    struct Kind {
        const char* name;
        const char* table;
        const char* number;
        const QelLib::PosterKind& (*kind)();
        Poster poster;
        std::vector<std::pair<const char*, QVariant>> header;
        const char* unset;
    };
    const Kind kinds[] = {
        {"sale", "SALE", "BillNo", &QelLib::salePoster, &QelLib::PostSale,
         {{"AcNo", QStringLiteral("C001")}, {"AcName", QStringLiteral("Ravi")}, {"SAmt", 100}, {"Discount", 5}, {"BAmt", 95},
          {"CashAmt", 60}},
         "UPDATE PMETER SET SDiscAcno = ''"},
        {"purchase", "PUR", "Billno", &QelLib::purchasePoster, &QelLib::PostPurchase,
         {{"AcNo", QStringLiteral("S001")}, {"AcName", QStringLiteral("Mehta Traders")}, {"PBillNo", QStringLiteral("INV-9")},
          {"SAmt", 100}, {"DiscAmt", 5}, {"BAmt", 95}, {"Pamt_Type", QStringLiteral("Cash")}},
         "UPDATE PMETER SET PDiscAcno = ''"},
    };
    // The four bills take different roles: B1 is new, B2 will have two headers, B3 is posted
    // beforehand and then again, and B4 is posted beforehand and then loses its header.
    const QStringList bills{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")};
    auto ledger = [] {
        std::vector<std::string> out;
        // Unlike ledgerRows, this takes the whole ledger with voucher numbers, serials and dates,
        // because those have to agree too. The engine may do the sorting here, since both lists
        // come from the same database and share its order.
        for (const QSqlRecord& r : select(AccLib::gConn, QStringLiteral(
                 "SELECT BILLNO, STS, VNo, SRNO, BCODE, ACNO, NAME, SACNO, SACNAME, VMODE, DRAMT, CRAMT, VTYPE, NARR1, VDATE "
                 "FROM LEDTBL ORDER BY BILLNO, STS, VNo, SRNO, BCODE, ACNO, VMODE, DRAMT, CRAMT"))) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i)
                f << (r.value(i).typeId() == QMetaType::Double || i == 3 || i == 10 || i == 11 ? posting::plainNumber(r.value(i).toDouble())
                                                                                              : r.value(i).toString());
            out.push_back(f.join(QLatin1Char('|')).toStdString());
        }
        return out;
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        company(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(k.table)));
        company("DELETE FROM LEDTBL");
        // A row of another source under B3, which both ways of posting must leave alone. Its
        // V0000005 also sets the point from which new voucher numbers are drawn, so B3 and B4 do
        // not start from an empty ledger.
        company("INSERT INTO LEDTBL (BILLNO, STS, VTYPE, VNo, SRNO, ACNO, DRAMT, CRAMT) VALUES ('B3','X','Other','V0000005',1,'X',1,0)");
        auto header = [&](const QString& bill, const char* series) {
            insert(k.table, {{k.number, bill}, {"Sr", QString::fromLatin1(series)}, {"VDate", kDate}}, k.header);
        };
        header(bills[2], "A");
        header(bills[3], "A");
        post(k.poster, bills[2]);
        post(k.poster, bills[3]);
        // B4's ledger rows stay while its header goes, so both runs below have something to remove
        // without replacing it.
        company(QStringLiteral("DELETE FROM %1 WHERE %2 = 'B4'").arg(QString::fromLatin1(k.table), QString::fromLatin1(k.number)));
        header(bills[0], "A");
        header(bills[1], "A");
        header(bills[1], "Z");
        // Cleared only after the first postings, so the old rows of B3 still use the discount
        // account while the new ones must fold the 5 into the main account and report it.
        master(QString::fromLatin1(k.unset));
        std::vector<std::string> oneByOne, atOnce;
        QStringList saidOneByOne, saidAtOnce;
        {
            // Both runs work inside a transaction that is never committed, so the second begins
            // with the ledger the first began with. The ledger has to be read before the block
            // ends, while the rows are still there. If the first run's rows were kept, the second
            // would draw higher serials and the lists could not agree.
            Transaction tx(AccLib::gConn);
            // Each bill here gets its own collector through post(), so the notices are not joined
            // as they are in the run at once. The texts therefore differ between the two runs, and
            // the test compares them by content further down instead of for equality.
            for (const QString& b : bills) saidOneByOne << texts(post(k.poster, b));
            oneByOne = ledger();
        }
        {
            Transaction tx(AccLib::gConn);
            posting::MissingAccounts missing;
            QelLib::PostBills(k.kind(), bills, AccLib::gConn, AccLib::gMasterConn, missing);
            saidAtOnce = texts(missing.notices());
            atOnce = ledger();
        }
        setParameters();
        EXPECT_EQ(atOnce, oneByOne);
        const QString said = saidAtOnce.join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(QStringLiteral("Discount A/c not Define")) && said.contains(QStringLiteral("B1")) &&
                    said.contains(QStringLiteral("B2")) && said.contains(QStringLiteral("B3")))
            << said.toStdString();
        // B1, B2 and B3 give one notice each, B2 in spite of its two headers. B4 has no header
        // left, so no charge of it can miss an account.
        EXPECT_EQ(saidOneByOne.size(), 3);
        // Two empty ledgers would also be equal, so this confirms that the comparison above had
        // rows to compare.
        ASSERT_FALSE(oneByOne.empty());
    }
}

VT_BOTH_ENGINES(Posting);

}  // namespace
