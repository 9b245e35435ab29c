// The delete and change utilities, the query window's run and the record verification, as
// domain routines on both engines: what they write, what they refuse, and that a failure
// halfway leaves every row.
#include <QSqlRecord>

#include "admin/bulkdelete.h"
#include "admin/codechange.h"
#include "admin/queryrun.h"
#include "admin/verification.h"
#include "core/globals.h"
#include "platform/dbbackup.h"
#include "support/fixture.h"

namespace {

using vt::count;
using vt::one;

// Holds two items, two accounts and two makers, overlapping so that deleting or merging one shows
// its effect on the other. Several stored totals are wrong on purpose, so a routine that does not
// recompute them is noticed.
class Utilities : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The stored 50 does not match the item's batches, which hold 10 and 4.
        company("INSERT INTO PRODUCT (Icode, IName, CurQty, Company) VALUES ('A1', 'Soap', 50, 'Acme')");
        company("INSERT INTO PRODUCT (Icode, IName, CurQty, Company) VALUES ('B1', 'Brush', 7, 'Bolt')");
        // Batch number X exists for both items, so merging A1 into B1 has to fold two batches into
        // one, while Y can simply move.
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES ('A1', 'X', 'Soap', 10, 10)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES ('A1', 'Y', 'Soap', 4, 4)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES ('B1', 'X', 'Brush', 3, 3)");
        company("INSERT INTO SLD (Billno, ICode, BhNo, AcNo, Qnty, Free, Rate, Total, Rec_Type) VALUES ('1', 'A1', 'X', 'C1', 2, 0, 5, 10, 'S')");
        // Shares bill number 1 with the sale line above, so a routine that picks lines by number
        // without looking at Rec_Type would hit this purchase as well.
        company("INSERT INTO SLD (Billno, ICode, BhNo, AcNo, Qnty, Free, Rate, Total, Rec_Type) VALUES ('1', 'A1', 'X', 'S1', 1, 0, 5, 5, 'P')");
        company("INSERT INTO SALE (Billno, Sr, AcNo, BAmt) VALUES ('1', 'A', 'C1', 10)");
        company("INSERT INTO PUR (Billno, AcNo, BAmt) VALUES ('P1', 'C1', 5)");
        // The stored 999 is wrong on purpose: the opening of 100 plus the ledger's 40 would make
        // 140.
        company("INSERT INTO Head (AcNo, AcName, AcType, Dr, Cr, CurBal) VALUES ('C1', 'Ram', 'C', 100, 0, '999')");
        company("INSERT INTO Head (AcNo, AcName, AcType, Dr, Cr, CurBal) VALUES ('C2', 'Ravi', 'C', 0, 0, '0')");
        // The two rows name each other's account, so a merge of C1 into C2 has to change ACNO in
        // one and SACNO in the other.
        company("INSERT INTO LEDTBL (ACNO, SACNO, DRAMT, CRAMT) VALUES ('C1', 'C2', 40, 0)");
        company("INSERT INTO LEDTBL (ACNO, SACNO, DRAMT, CRAMT) VALUES ('C2', 'C1', 0, 40)");
        company("INSERT INTO COMPANY (COMPCODE, CompName) VALUES ('AC', 'Acme')");
        company("INSERT INTO COMPANY (COMPCODE, CompName) VALUES ('BO', 'Bolt')");
    }
    // Makes emptying the table fail, for tests of a failure halfway. SQLite's trigger fires per
    // row, so there the table needs at least one row. On the server the function is created with a
    // fixed name, so a second call within one test would fail.
    void refuseEmptying(const char* table) {
        const QString t = QString::fromLatin1(table);
        if (server()) {
            company("CREATE FUNCTION refuse_empty() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'refused'; END$$");
            company(QStringLiteral("CREATE TRIGGER refuse BEFORE TRUNCATE OR DELETE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION refuse_empty()").arg(t));
        } else {
            company(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(t));
        }
    }
    // Adds a user of type 0 to the master and makes it the current one, so the calls that follow
    // in the same test are refused.
    void ordinaryUser() {
        master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('clerk', '0')");
        AccLib::gUserName = QStringLiteral("clerk");
    }
    // Counts the log entries of one kind in the master. It lets a test show that a finished run
    // was logged and that a failed or refused one was not.
    int audits(const char* type) {
        return platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Type = ?"), {QString::fromLatin1(type)}).toInt();
    }
};

// ---- Delete utility ----------------------------------------------------------------------------

TEST_P(Utilities, InventoryEmptiesTheModesListAndRecomputesStock) {
    // These four tables get a row each because the inventory choice treats them differently on the
    // two engines, and an empty table could not show that.
    company("INSERT INTO RSLD (ICode) VALUES ('A1')");
    company("INSERT INTO SBATCH (ICode) VALUES ('A1')");
    company("INSERT INTO QPN (BILLNO) VALUES ('1')");
    company("INSERT INTO VOUCHERS (VOUCHERNAME) VALUES ('V')");
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, ICode, Rec_Type) VALUES ('K1', 'A', 'A1', 'S')");
    admin::DeleteChoice choice;
    choice.inventory = true;
    ASSERT_EQ(admin::deleteRecords(AccLib::gConn, AccLib::gMasterConn, choice), admin::DeleteOutcome::Done);
    for (const char* t : {"SLD", "SALE", "PUR", "BATCH", "SLDPARK"}) EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;
    // The server's run empties these as well, while on the embedded engine the row inserted above
    // stays.
    for (const char* t : {"RSLD", "SBATCH", "QPN", "VOUCHERS"}) EXPECT_EQ(count(QString::fromLatin1(t)), server() ? 0 : 1) << t;
    // With every batch gone, the stored 50 is recomputed to 0.
    EXPECT_EQ(one("SELECT CurQty FROM PRODUCT WHERE Icode = 'A1'"), QStringLiteral("0"));
    // The inventory choice leaves the accounts alone, so both ledger rows remain.
    EXPECT_EQ(count("LEDTBL"), 2);
    EXPECT_EQ(audits("Delete Records"), 1);
}

TEST_P(Utilities, AccountsAndHeads) {
    // Nets the postings of the emptied rows left, one of them for an account that goes too.
    company("INSERT INTO BALMOVE (AcNo, Amt) VALUES ('C1', 500000), ('GONE1', 70000)");
    admin::DeleteChoice accounts;
    accounts.account = true;
    // C1 then keeps its opening of 100: the stored 999, the ledger's 40 and the waiting 500000
    // must all be gone from its balance.
    admin::deleteRecords(AccLib::gConn, AccLib::gMasterConn, accounts);
    EXPECT_EQ(count("LEDTBL"), 0);
    EXPECT_EQ(one("SELECT CurBal FROM Head WHERE AcNo = 'C1'"), QStringLiteral("100"));  // its opening alone
    EXPECT_EQ(count("BALMOVE"), 0);
    admin::DeleteChoice heads;
    heads.accountHeads = true;
    admin::deleteRecords(AccLib::gConn, AccLib::gMasterConn, heads);
    // The company's own heads go, and the fixed ones are put back in the same run, so the table
    // does not end up empty.
    EXPECT_EQ(count("Head", "AcNo = 'C1'"), 0);
    EXPECT_EQ(count("Head", "AcNo = 'CSALE'"), 1);  // a new company's fixed heads again
    EXPECT_EQ(count("PRODUCT"), 2);
}

TEST_P(Utilities, DeleteFailingHalfwayOrRefusedLeavesEveryRow) {
    refuseEmptying("PURR");
    // Gives the embedded engine's trigger a row to fire on.
    company("INSERT INTO PURR (Billno) VALUES ('R1')");
    // With every choice ticked, the run has to undo whatever it had already emptied in other
    // tables when PURR refuses.
    admin::DeleteChoice all{true, true, true, true, true};
    EXPECT_THROW(admin::deleteRecords(AccLib::gConn, AccLib::gMasterConn, all), platform::DbError);
    EXPECT_EQ(count("PRODUCT"), 2);
    EXPECT_EQ(count("SLD"), 2);
    EXPECT_EQ(count("Head"), 2);
    // The audit entry must be missing too, so the log does not tell of a deletion that was undone.
    EXPECT_EQ(audits("Delete Records"), 0);
    ordinaryUser();
    // The trigger is still in place, so a returned refusal instead of an exception shows that the
    // user is checked before any row is deleted.
    EXPECT_EQ(admin::deleteRecords(AccLib::gConn, AccLib::gMasterConn, all), admin::DeleteOutcome::NotAllowed);
    EXPECT_EQ(count("PRODUCT"), 2);
}

// ---- Change utility ----------------------------------------------------------------------------

TEST_P(Utilities, ChangeCases) {
    // The pointer is dereferenced straight away, so the kind's name must be one that findKind
    // knows.
    const admin::KindRow& product = *admin::findKind(QStringLiteral("Product"));
    const admin::KindRow& customer = *admin::findKind(QStringLiteral("Customer"));
    const admin::KindRow& maker = *admin::findKind(QStringLiteral("Company"));
    // Equal codes, as the database compares them, would merge a record into itself.
    EXPECT_EQ(admin::checkCodeChange(AccLib::gConn, product, QStringLiteral("A1"), QStringLiteral("a1")), admin::CodeCheck::InvalidCode);
    EXPECT_EQ(admin::checkCodeChange(AccLib::gConn, product, QStringLiteral("A1"), QString()), admin::CodeCheck::InvalidCode);
    EXPECT_EQ(admin::changeCode(AccLib::gConn, AccLib::gMasterConn, product, QStringLiteral("A1"), QStringLiteral("a1")),
              admin::ChangeOutcome::InvalidCode);
    EXPECT_EQ(count("PRODUCT", "Icode = 'A1'"), 1);
    // The code b1 finds the existing B1 whatever its letters, so this is a merge. N1 below finds
    // no record and is a plain change.
    EXPECT_EQ(admin::checkCodeChange(AccLib::gConn, product, QStringLiteral("A1"), QStringLiteral("b1")), admin::CodeCheck::Merge);
    EXPECT_EQ(admin::checkCodeChange(AccLib::gConn, product, QStringLiteral("A1"), QStringLiteral("N1")), admin::CodeCheck::Change);
    EXPECT_EQ(admin::changeQuestion(product, admin::CodeCheck::Change), QStringLiteral("Do you want to Change ? "));
    EXPECT_EQ(admin::finishedProgress(customer, admin::CodeCheck::Merge), 77);

    // Item A1 merged into B1: batches of one number folded, lines moved, stock recomputed.
    company("INSERT INTO ORD (ICode) VALUES ('A1')");
    ASSERT_EQ(admin::changeCode(AccLib::gConn, AccLib::gMasterConn, product, QStringLiteral("A1"), QStringLiteral("B1")),
              admin::ChangeOutcome::Done);
    EXPECT_EQ(count("PRODUCT"), 1);
    // The record merged into keeps its own name, and that of A1 disappears with its record.
    EXPECT_EQ(one("SELECT IName FROM PRODUCT"), QStringLiteral("Brush"));
    EXPECT_EQ(count("BATCH", "ICode = 'B1' AND Bhno = 'X'"), 1);
    // The openings of the two X batches are added: 10 from A1 and 3 from B1.
    EXPECT_EQ(one("SELECT OpQty FROM BATCH WHERE ICode = 'B1' AND Bhno = 'X'"), QStringLiteral("13"));
    EXPECT_EQ(one("SELECT CurQty FROM BATCH WHERE ICode = 'B1' AND Bhno = 'X'"), QStringLiteral("12"));  // 13 - 2 sold + 1 bought
    // The product is the sum of its batches: 12 in X and 4 in Y, which moved over with its number
    // unchanged.
    EXPECT_EQ(one("SELECT CurQty FROM PRODUCT"), QStringLiteral("16"));
    EXPECT_EQ(count("SLD", "ICode = 'B1'"), 2);
    EXPECT_EQ(count("ORD", "ICode = 'B1'"), 1);

    // Account C1 merged into C2: every document and both ledger sides move; balance recomputed.
    ASSERT_EQ(admin::changeCode(AccLib::gConn, AccLib::gMasterConn, customer, QStringLiteral("C1"), QStringLiteral("C2")),
              admin::ChangeOutcome::Done);
    EXPECT_EQ(count("Head"), 1);
    EXPECT_EQ(count("PUR", "AcNo = 'C2'"), 1);
    EXPECT_EQ(count("SALE", "AcNo = 'C2'"), 1);
    // Each row held C1 on one side and C2 on the other, so both now name C2 twice.
    EXPECT_EQ(count("LEDTBL", "ACNO = 'C2' AND SACNO = 'C2'"), 2);
    // C2 keeps its own opening of 0, and the two ledger rows cancel out at 40 each. The opening of
    // 100 goes with C1's head.
    EXPECT_EQ(one("SELECT CurBal FROM Head"), QStringLiteral("0"));

    // A maker's change moves no product (they hold its name); a merge renames its products.
    admin::changeCode(AccLib::gConn, AccLib::gMasterConn, maker, QStringLiteral("BO"), QStringLiteral("BX"));
    EXPECT_EQ(count("COMPANY", "COMPCODE = 'BX'"), 1);
    // The item merge above has left one product, so the query needs no condition.
    EXPECT_EQ(one("SELECT Company FROM PRODUCT"), QStringLiteral("Bolt"));
    // BX exists since the change before and AC from the start, so this is a merge, and the product
    // named Bolt has to take the surviving maker's name.
    admin::changeCode(AccLib::gConn, AccLib::gMasterConn, maker, QStringLiteral("BX"), QStringLiteral("AC"));
    EXPECT_EQ(count("COMPANY"), 1);
    EXPECT_EQ(one("SELECT Company FROM PRODUCT"), QStringLiteral("Acme"));
    // One entry each for the item merge, the account merge, the maker's change and the maker's
    // merge. The change refused for its invalid code left none.
    EXPECT_EQ(audits("Change Utility"), 4);
}

TEST_P(Utilities, ChangeLookUpAndRefusal) {
    const admin::KindRow& supplier = *admin::findKind(QStringLiteral("Supplier"));
    // Both heads have the customer's type, so the supplier list is empty, although the look-up by
    // name below still finds them.
    EXPECT_EQ(admin::nameList(AccLib::gConn, supplier), QStringList());
    // The look-up finds an account by name whatever its AcType.
    EXPECT_EQ(admin::codeOfName(AccLib::gConn, supplier, QStringLiteral("Ravi")).value_or(QString()), QStringLiteral("C2"));
    EXPECT_EQ(admin::nameList(AccLib::gConn, *admin::findKind(QStringLiteral("Customer"))), (QStringList{"Ram", "Ravi"}));
    // On the server this call also creates refuse_empty(), which the update trigger below
    // executes, so it has to come first.
    refuseEmptying("LEDTBL");  // no effect on updates; the update trigger below fails the change
    if (server()) {
        company("CREATE TRIGGER refuse_upd BEFORE UPDATE ON LEDTBL FOR EACH STATEMENT EXECUTE FUNCTION refuse_empty()");
    } else {
        company("CREATE TRIGGER refuse_upd BEFORE UPDATE ON LEDTBL BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // The update of the ledger fails, and the counts below show that neither the head nor the sale
    // kept the new code.
    EXPECT_THROW(admin::changeCode(AccLib::gConn, AccLib::gMasterConn, supplier, QStringLiteral("C1"), QStringLiteral("N9")), platform::DbError);
    EXPECT_EQ(count("Head", "AcNo = 'C1'"), 1);
    EXPECT_EQ(count("SALE", "AcNo = 'C1'"), 1);
    ordinaryUser();
    EXPECT_EQ(admin::changeCode(AccLib::gConn, AccLib::gMasterConn, supplier, QStringLiteral("C1"), QStringLiteral("N9")),
              admin::ChangeOutcome::NotAllowed);
}

// Every table that holds an item's or an account's code follows it, here written down from the
// schema on its own: a merge that missed one would leave rows naming a deleted record.
TEST_P(Utilities, ChangeReachesEveryTableHoldingTheCode) {
    // One merge together with the table and column pairs that can hold the old code. LEDTBL is
    // named twice because it holds an account on either side.
    struct Case {
        const char* select;
        const char* oldCode;
        const char* newCode;  // an existing record's: the merge
        std::vector<std::pair<const char*, const char*>> holders;
    };
    const Case cases[] = {
        {"Product", "A1", "B1",
         {{"BATCH", "ICode"}, {"SLD", "ICode"}, {"SBATCH", "ICode"}, {"SCHEME", "Icode"}, {"ORD", "ICode"}, {"PRODUCT_BR", "ICODE"},
          {"SLDPARK", "ICode"}, {"RSLD", "ICODE"}, {"PSLIP", "ICODE"}, {"PRICELOGIC", "ICODE"}}},
        {"Customer", "C1", "C2",
         {{"SALE", "AcNo"}, {"SALR", "AcNo"}, {"SLD", "AcNo"}, {"RECV", "AcNo"}, {"PAYM", "AcNo"}, {"LEDTBL", "AcNo"},
          {"LEDTBL", "SacNo"}, {"PUR", "AcNo"}, {"PURR", "AcNo"}, {"PERFORMA", "AcNo"}, {"PORD", "AcNo"}, {"SORD", "AcNo"},
          {"ORD", "AcNo"}, {"RSLD", "AcNo"}, {"PAYREV", "AcNo"}, {"RORDER", "AcNo"}, {"SALEA", "AcNo"}, {"PURA", "AcNo"},
          {"TAX", "AcNo"}, {"COMPANY", "AcNo"}, {"SLDPARK", "AcNo"}, {"LBILL", "AcNo"}, {"PSLIP", "ACNO"}, {"CUSTPOINT", "AcNo"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        const QString oldCode = QString::fromLatin1(c.oldCode), newCode = QString::fromLatin1(c.newCode);
        // Remembers the pairs that really got a row, so the check afterwards asks for no column
        // this database lacks.
        std::vector<std::pair<QString, QString>> present;
        for (const auto& [table, column] : c.holders) {
            const QString t = QString::fromLatin1(table), col = QString::fromLatin1(column);
            // The schemas need not all have every table, and an insert into a missing column would
            // end the test for the wrong reason.
            if (!platform::columnExists(AccLib::gConn, t, col)) continue;
            // Each holder gets a row of its own with nothing but the old code, so it is found by
            // that column alone.
            company(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t, col), {oldCode});
            present.emplace_back(t, col);
        }
        ASSERT_EQ(admin::changeCode(AccLib::gConn, AccLib::gMasterConn, *admin::findKind(QString::fromLatin1(c.select)), oldCode, newCode),
                  admin::ChangeOutcome::Done);
        for (const auto& [t, col] : present) {
            // Compares the way the database does for this column, so a code left behind in other
            // letters is found as well. The rows from SetUp are covered too.
            const platform::Condition same = AccLib::gConn.dialect().sameText(col, oldCode);
            EXPECT_EQ(count(t, same.sql, same.params), 0) << t.toStdString() << "." << col.toStdString();
        }
    }
}

// ---- Query window ------------------------------------------------------------------------------

TEST_P(Utilities, QueryRunsLoggedOnItsOwnConnection) {
    const QString& list = admin::preparedAlterList();
    // The length, the number of line ends and the first statement together pin the prepared text,
    // so an accidental edit or a change of its line endings is noticed.
    EXPECT_EQ(list.size(), 1116);
    EXPECT_EQ(list.count(QStringLiteral("\r\n")), 25);
    EXPECT_TRUE(list.startsWith(QStringLiteral("ALTER TABLE PUR ALTER COLUMN VDATE DATE;\r\n")));
    // The run gets the settings, not the open connection, so it works on a connection of its own.
    const auto s = AccLib::gConn.settings();
    // Empty text is turned away before the log, as the next check shows.
    EXPECT_EQ(admin::runQuery(s, AccLib::gMasterConn, QString()), admin::QueryOutcome::Empty);
    EXPECT_EQ(audits("Query Analyzer"), 0);

    // The server runs both commands in one go. The embedded engine refuses the pair, and the
    // missing row shows that the second command did not run.
    const QString two = QStringLiteral("UPDATE SMAN SET SCode = SCode; INSERT INTO SMAN (SCode) VALUES ('Q1')");
    EXPECT_EQ(admin::runQuery(s, AccLib::gMasterConn, two), server() ? admin::QueryOutcome::Executed : admin::QueryOutcome::SeveralCommands);
    EXPECT_EQ(count("SMAN"), server() ? 1 : 0);
    EXPECT_EQ(admin::runQuery(s, AccLib::gMasterConn, QStringLiteral("SELECT * FROM SLD")), admin::QueryOutcome::Executed);
    // Blanks and a line end are not the same as empty text: this counts as executed and gets its
    // log entry.
    EXPECT_EQ(admin::runQuery(s, AccLib::gMasterConn, QStringLiteral("  \r\n")), admin::QueryOutcome::Executed);
    // The statement fails in the database, yet its entry stays in the log and belongs to the six
    // counted below.
    EXPECT_THROW(admin::runQuery(s, AccLib::gMasterConn, QStringLiteral("DELETE FROM NOSUCHTABLE")), platform::DbError);

    // A transaction the text leaves open ends with its connection.
    admin::runQuery(s, AccLib::gMasterConn, server() ? QStringLiteral("BEGIN; INSERT INTO SMAN (SCode) VALUES ('Q2')") : QStringLiteral("BEGIN"));
    // Writing through the company's connection shows that the open transaction no longer holds a
    // lock in its way. On the server Q2 was rolled back when its connection ended.
    company("INSERT INTO SMAN (SCode) VALUES ('Q3')");
    EXPECT_EQ(count("SMAN", "SCode = 'Q2'"), 0);

    // Every run is logged before it runs, with the whole statement.
    const QString longText = QStringLiteral("SELECT 1 AS ") + QString(200, QLatin1Char('x'));
    admin::runQuery(s, AccLib::gMasterConn, longText);
    const auto rows = platform::select(AccLib::gMasterConn, QStringLiteral("SELECT Remark, QUERYTEXT, UserName FROM VIEWLOG WHERE Type = 'Query Analyzer' ORDER BY Remark"));
    // The six are the pair of commands, the SELECT, the blank text, the failing DELETE, the open
    // transaction and the long text. The pair is logged even where it is refused as several
    // commands.
    EXPECT_EQ(rows.size(), 6u);
    bool found = false;
    for (const QSqlRecord& r : rows)
        if (r.value(1).toString() == longText) found = r.value(0).toString() == longText.left(150);
    EXPECT_TRUE(found);
    ordinaryUser();
    // The refusal comes before the statement reaches the database, so both lines in SLD are still
    // there.
    EXPECT_EQ(admin::runQuery(s, AccLib::gMasterConn, QStringLiteral("DELETE FROM SLD")), admin::QueryOutcome::NotAllowed);
    EXPECT_EQ(count("SLD"), 2);
}

// ---- Record verification -----------------------------------------------------------------------

TEST_P(Utilities, VerificationTouchesSaleLinesOnly) {
    // The bill is dated the 5th and its lines the 4th, which gives the date scan something to
    // find.
    company("UPDATE SALE SET VDate = ?", {QDate(2026, 1, 5)});
    // Has no condition on purpose: the purchase line gets the same figures as the sale line, so it
    // would show at once if a routine reached it.
    company("UPDATE SLD SET VDate = ?, NetSRate = 0, NetPRate = 3, NetPAmt = 6", {QDate(2026, 1, 4)});
    company("INSERT INTO SLD (Billno, ICode, Rec_Type, VDate) VALUES ('9', 'A1', 'S', ?)", {QDate(2026, 1, 4)});  // no bill
    const admin::ScanResult dates = admin::showDateMismatch(AccLib::gConn);
    ASSERT_EQ(dates.rows.size(), 1u);
    EXPECT_EQ(dates.rows[0].text, QStringLiteral("1"));
    EXPECT_EQ(dates.rows[0].subItems.value(2), QStringLiteral("A1"));
    // Three is the number of rows in SLD at this point, not the number found.
    EXPECT_EQ(dates.barMaximum, 3);
    EXPECT_EQ(admin::showZeroNetRate(AccLib::gConn, admin::NetRate::Sale).rows.size(), 1u);  // null NetSRate is not 0
    // The purchase rate is 3 on two lines and null on the third, so none of them is zero.
    EXPECT_EQ(admin::showZeroNetRate(AccLib::gConn, admin::NetRate::Purchase).rows.size(), 0u);
    EXPECT_EQ(admin::showMissingBatch(AccLib::gConn).rows.size(), 1u);
    const admin::ScanResult totals = admin::showBillTotals(AccLib::gConn);
    ASSERT_EQ(totals.rows.size(), 1u);
    // The bill and its sale line are both 10, so the difference is 0. Counting in the purchase
    // line of 5 with the same number would give 15.
    EXPECT_EQ(totals.rows[0].subItems.mid(2), (QStringList{"10", "10", "0"}));

    admin::VerifyBoxes both{true, true, true};
    // The rows found by the scan are passed in, and the sale line among them takes its bill's
    // date. The purchase line keeps its date and its 6.
    admin::verifyRecords(AccLib::gConn, AccLib::gMasterConn, both, dates.rows, false);
    EXPECT_EQ(count("SLD", "Rec_Type = 'S' AND Billno = '1' AND VDate = ?", {QDate(2026, 1, 5)}), 1);
    EXPECT_EQ(count("SLD", "Rec_Type = 'P' AND VDate = ?", {QDate(2026, 1, 4)}), 1);
    EXPECT_EQ(one("SELECT NetPAmt FROM SLD WHERE Rec_Type = 'P'"), QStringLiteral("6"));
    EXPECT_EQ(one("SELECT NetPAmt FROM SLD WHERE Rec_Type = 'S' AND Billno = '1'"), QStringLiteral("0"));
    // With no box ticked, the last argument alone has the sale line's Total set to 0. The purchase
    // line's 5 stays.
    admin::verifyRecords(AccLib::gConn, AccLib::gMasterConn, {}, dates.rows, true);
    EXPECT_EQ(one("SELECT Total FROM SLD WHERE Rec_Type = 'S' AND Billno = '1'"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT Total FROM SLD WHERE Rec_Type = 'P'"), QStringLiteral("5"));
    // With several boxes ticked one scan has to win: here the third box goes before the second,
    // and on the next line the first goes before the third.
    EXPECT_EQ(admin::scanFor({false, true, true}), admin::Scan::DateMismatch);
    EXPECT_EQ(admin::scanFor({true, false, true}), admin::Scan::ZeroNetPRate);
    EXPECT_EQ(admin::scanFor({}), admin::Scan::None);
}

// Shows that all the writes of one verification stand or fall together, and that a refused user
// changes nothing.
TEST_P(Utilities, VerificationFailingHalfwayOrRefusedWritesNothing) {
    company("UPDATE SALE SET VDate = ?", {QDate(2026, 1, 5)});
    company("UPDATE SLD SET VDate = ?, NetSRate = 0, NetPRate = 3, NetPAmt = 6", {QDate(2026, 1, 4)});
    const admin::ScanResult dates = admin::showDateMismatch(AccLib::gConn);
    ASSERT_EQ(dates.rows.size(), 1u);
    // The re-dating runs first; the zeroing after it is refused.
    if (server()) {
        company("CREATE FUNCTION refuse_zero() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'refused'; END$$");
        // The trigger watches NetPAmt alone, so the re-dating gets through and there is something
        // to undo when the zeroing fails.
        company("CREATE TRIGGER refuse BEFORE UPDATE OF NetPAmt ON SLD FOR EACH STATEMENT EXECUTE FUNCTION refuse_zero()");
    } else {
        company("CREATE TRIGGER refuse BEFORE UPDATE OF NetPAmt ON SLD BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const admin::VerifyBoxes all{true, true, true};
    EXPECT_THROW(admin::verifyRecords(AccLib::gConn, AccLib::gMasterConn, all, dates.rows, false), platform::DbError);
    // Both lines are back on the 4th, so the re-dating already done was rolled back with the rest.
    EXPECT_EQ(count("SLD", "VDate = ?", {QDate(2026, 1, 4)}), 2);
    EXPECT_EQ(count("SLD", "NetPAmt = 6"), 2);
    EXPECT_EQ(audits("Verify Records"), 0);
    ordinaryUser();
    // This box alone does not touch NetPAmt, so the trigger cannot be what stops the run. The
    // refusal comes from the user's type.
    const admin::VerifyBoxes date{false, false, true};
    EXPECT_EQ(admin::verifyRecords(AccLib::gConn, AccLib::gMasterConn, date, dates.rows, false), admin::VerifyOutcome::NotAllowed);
    EXPECT_EQ(count("SLD", "VDate = ?", {QDate(2026, 1, 4)}), 2);
}

VT_BOTH_ENGINES(Utilities);

}  // namespace
