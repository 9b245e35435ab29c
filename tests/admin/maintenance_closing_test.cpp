// The financial-year closing: the new year's folder and databases, its emptied documents with
// stock and balances carried as openings, the last year untouched, and the runs it refuses.
#include <QDir>
#include <QDirIterator>
#include <QSqlRecord>

#include "admin/bulkdelete.h"
#include "admin/yearclosing.h"
#include "core/globals.h"
#include "platform/dbbackup.h"
#include "support/fixture.h"

namespace {

using platform::ConnectionSettings;

// The first number keeps two digits and the second is that number plus one without padding: 2008
// gives 08 and 9, and 2099 gives 99 and 100. The January day shows that the calendar year counts,
// not the financial year it falls in.
TEST(YearClosingNames, TwoYearNumbers) {
    struct Case {
        QDate day;
        const char* folder;
        const char* suffix;
    };
    for (const Case& c : {Case{QDate(2024, 5, 1), "QELDadiza24-25", "_24_25"}, Case{QDate(2008, 1, 31), "QELDadiza08-9", "_08_9"},
                          Case{QDate(2099, 12, 31), "QELDadiza99-100", "_99_100"}}) {
        EXPECT_EQ(admin::newYearFolderName(c.day), QLatin1String(c.folder));
        EXPECT_EQ(admin::newYearSuffix(c.day), QLatin1String(c.suffix));
    }
    // The new folder stands beside the program's folder, not inside it.
    EXPECT_EQ(admin::newYearFolder(QStringLiteral("/srv/shop/Vantrel"), QDate(2024, 5, 1)), QStringLiteral("/srv/shop/QELDadiza24-25"));
}

// Its year has to agree with the 24-25 and _24_25 names written out in SetUp. A day in another
// year would give databases that the checks and the clean-up do not look for.
const QDate kDay(2024, 5, 1);

// Holds a small last year whose stored stock and balances disagree on purpose with its movements,
// so a new year that copied them instead of computing them is found out.
class YearClosing : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The 999 matches no sum of the movements: opening 10, bought 5, sold 2 and 1 free leave
        // 12 before a test adds its own lines.
        company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES ('I1', 'Soap', 999)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES ('I1', 'B1', 'Soap', 10, 999)");
        company("INSERT INTO SLD (Billno, ICode, BhNo, Qnty, Free, Rec_Type) VALUES ('P1', 'I1', 'B1', 5, 0, 'P')");
        company("INSERT INTO SLD (Billno, ICode, BhNo, Qnty, Free, Rec_Type) VALUES ('S1', 'I1', 'B1', 2, 1, 'S')");
        company("INSERT INTO SALE (Billno, Sr, BAmt) VALUES ('S1', 'A', 30)");
        company("INSERT INTO PUR (Billno, BAmt) VALUES ('P1', 50)");
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, ICode, Rec_Type) VALUES ('K1', 'A', 'I1', 'S')");
        // The stored balance of 0 is wrong as well. With the ledger rows below, C1 stands at 130
        // debit and S1 at 150 credit.
        company("INSERT INTO Head (AcNo, AcName, Dr, Cr, CurBal) VALUES ('C1', 'Ram', 100, 0, '0')");
        company("INSERT INTO Head (AcNo, AcName, Dr, Cr, CurBal) VALUES ('S1', 'Shyam', 0, 100, '0')");
        company("INSERT INTO LEDTBL (ACNO, DRAMT, CRAMT) VALUES ('C1', 50, 20)");
        company("INSERT INTO LEDTBL (ACNO, DRAMT, CRAMT) VALUES ('S1', 0, 50)");
        QDir(folder()).mkpath(QStringLiteral("Report"));
        vt::writeFile(AccLib::programFile(QStringLiteral("Report/Bill.rpt")), "bill");
        // This loose file is expected in the new year's folder, whereas the Report folder above is
        // not.
        vt::writeFile(AccLib::programFile(QStringLiteral("notes.txt")), "notes");
        next = QDir(folder()).filePath(QStringLiteral("QELDadiza24-25"));
        if (server()) {
            // The names are written out instead of being built with newYearSuffix, so a wrong
            // suffix cannot hide by being wrong on both sides.
            newCompany = companyDb + QStringLiteral("_24_25");
            newMaster = masterDb + QStringLiteral("_24_25");
        }
    }
    void TearDown() override {
        if (server() && vt::pgAvailable()) {
            // The closing makes these databases during the test, so they are dropped here by name,
            // including the _new one that a broken-off run could leave.
            for (const QString& db : {newCompany, newMaster, newCompany + QStringLiteral("_new")})
                platform::dropDatabase(AccLib::gConn.settings(), db);
        }
        vt::CompanyTest::TearDown();
    }
    // Each run uses the same source, target and day, so calling it again is a repeated closing of
    // the same year.
    admin::Closing close() { return admin::closeYear(AccLib::gConn, AccLib::gMasterConn, folder(), next, kDay); }
    // The new year's company.
    ConnectionSettings newYear() const {
        // Starts from last year's settings and swaps the database name or the file, so the server
        // and login stay the same.
        ConnectionSettings s = AccLib::gConn.settings();
        if (server()) s.database = newCompany;
        else s.file = QDir(next).filePath(QStringLiteral("Fenwarp.mdb"));
        return s;
    }
    bool newYearStands() const {
        return server() ? platform::databaseExists(newYear(), newCompany) : QFile::exists(newYear().file);
    }
    // A statement trigger that fails when PURR is emptied.
    void refuseEmptyingPurr() {
        // PostgreSQL needs a trigger function and can also catch TRUNCATE, which SQLite does not
        // have, so each engine gets its own form.
        if (server()) {
            company("CREATE FUNCTION refuse_empty() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'refused'; END$$");
            company("CREATE TRIGGER purr_refuse BEFORE TRUNCATE OR DELETE ON PURR FOR EACH STATEMENT EXECUTE FUNCTION refuse_empty()");
        } else {
            company("CREATE TRIGGER purr_refuse BEFORE DELETE ON PURR BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        // SQLite's triggers fire once per row, so with PURR empty its DELETE would pass unrefused.
        // The row also lets the failure test see that last year kept it.
        company("INSERT INTO PURR (Billno) VALUES ('R1')");
    }
    QString next, newCompany, newMaster;
};

// Closes a year with quotations, waiting postings and company dates, then checks the new year's
// files, tables, stock, balances and dates, last year's data, and finally a repeated run.
TEST_P(YearClosing, NewYearStartsWhole) {
    // A saved quotation's lines hold their goods until the closing clears them; a conversion's
    // consumed line ("M" as well) is a movement that stays in the stock carried.
    company("INSERT INTO PERFORMA (BillNo, Sr, BAmt) VALUES ('M00001', 'S', 40)");
    company("INSERT INTO SLD (Billno, ICode, BhNo, Qnty, Free, Rec_Type) VALUES ('M00001', 'I1', 'B1', 4, 0, 'M')");
    company("INSERT INTO SLD (Billno, ICode, BhNo, Qnty, Free, Rec_Type) VALUES ('PKT00001', 'I1', 'B1', 1, 0, 'M')");
    // Nets postings left waiting, one for an account no longer there.
    company("INSERT INTO BALMOVE (AcNo, Amt) VALUES ('C1', 300000), ('GONE1', 70000)");
    // Cleared first so that the record read back from the new master by index 0 is the one
    // inserted here.
    master("DELETE FROM MCOMP");
    master("INSERT INTO MCOMP (COMPANY, FROMDATE, UPTODATE) VALUES ('Acme', ?, ?)", {QDate(2024, 4, 1), QDate(2025, 3, 31)});
    const admin::Closing done = close();
    // Everything below opens the new year, so there is no point in going on without it.
    ASSERT_EQ(done.outcome, admin::ClosingOutcome::Done);

    // Hidden entries and folders are listed too, so a working file left behind or a copied Report
    // folder would fail the comparison.
    QStringList files = QDir(next).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    files.sort();
    if (server()) {
        // The sort goes by character code, so Sql.txt with its capital stands before the names in
        // small letters.
        EXPECT_EQ(files, (QStringList{"Sql.txt", "notes.txt", "tempTbl.mdb"}));
        EXPECT_EQ(done.companyDatabase, newCompany);
        // The lines end in CR LF and are counted from zero here, so the company's name is on the
        // second line and the master's on the sixth.
        const QStringList lines = QString::fromLatin1(vt::readFile(QDir(next).filePath(QStringLiteral("Sql.txt")))).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.value(1), newCompany);
        EXPECT_EQ(lines.value(5), newMaster);
        EXPECT_TRUE(platform::databaseExists(newYear(), newMaster));
    } else {
        EXPECT_EQ(files, (QStringList{"Fenwarp.mdb", "MComp.mdb", "notes.txt", "tempTbl.mdb"}));
    }

    platform::Connection c(QStringLiteral("new-year"));
    c.setSettings(newYear());
    c.open();
    // Reads from the new year's connection, unlike vt::one, which the checks further down use for
    // last year.
    auto one = [&](const char* sql) { return platform::scalar(c, QString::fromLatin1(sql)).toString(); };
    for (const QString& t : admin::closingTables(server())) {
        // The list may name tables that this company does not have, and counting rows in one of
        // those would fail.
        if (platform::tableExists(c, t)) {
            EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 0) << t.toStdString();
        }
    }
    // Opening 10, bought 5, sold 2 and 1 free, 1 packed into another item; the quoted 4 still
    // here: 11 carried as the opening and the stock.
    EXPECT_EQ(one("SELECT OpQty FROM BATCH"), QStringLiteral("11"));
    // The stored 999 must be gone from both the batch and the product. With one batch, the
    // product's stock equals the batch's.
    EXPECT_EQ(one("SELECT CurQty FROM BATCH"), QStringLiteral("11"));
    EXPECT_EQ(one("SELECT CurQty FROM PRODUCT"), QStringLiteral("11"));
    // Each head opens at last year's closing balance, on its side.
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT Dr FROM Head WHERE AcNo = 'C1'")).toDouble(), 130);
    // C1 comes to 100 + 50 - 20 = 130 debit and S1 to 100 + 50 = 150 credit, and the opposite side
    // of each must be zero. The 300000 waiting in BALMOVE for C1 must not enter its opening.
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT Cr FROM Head WHERE AcNo = 'C1'")).toDouble(), 0);
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT Dr FROM Head WHERE AcNo = 'S1'")).toDouble(), 0);
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT Cr FROM Head WHERE AcNo = 'S1'")).toDouble(), 150);
    // Nothing waits for the emptied ledger.
    EXPECT_EQ(one("SELECT COUNT(*) FROM BALMOVE"), QStringLiteral("0"));
    // The second closing below replaces this company, which an open connection would stand in the
    // way of.
    c.close();

    // The new year's company record holds the new year's dates.
    {
        ConnectionSettings m = AccLib::gMasterConn.settings();
        if (server()) m.database = newMaster;
        else m.file = QDir(next).filePath(QStringLiteral("MComp.mdb"));
        platform::Connection mc(QStringLiteral("new-year-master"));
        mc.setSettings(m);
        mc.open();
        const QSqlRecord r = platform::select(mc, QStringLiteral("SELECT FROMDATE, UPTODATE FROM MCOMP"))[0];
        // The first ten characters are the ISO date whether the engine hands back a date or a text
        // with a time behind it.
        EXPECT_EQ(QDate::fromString(r.value(0).toString().left(10), Qt::ISODate), QDate(2025, 4, 1));
        EXPECT_EQ(QDate::fromString(r.value(1).toString().left(10), Qt::ISODate), QDate(2026, 3, 31));
        mc.close();
    }
    // The dates move on a year in the copy alone, and the master in use keeps its own.
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT UPTODATE FROM MCOMP")).toDate(), QDate(2025, 3, 31));

    // Last year as it was, stored figures included.
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 4);
    EXPECT_EQ(vt::count(QStringLiteral("LEDTBL")), 2);
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH")), QStringLiteral("999"));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Type = 'F.Y. Closing'")).toInt(), 1);

    // A second run before the new year has a document replaces it; once it has one, it is refused.
    ASSERT_EQ(close().outcome, admin::ClosingOutcome::Done);
    c.open();
    // One sale is enough to count as a document of the new year. The count after the refused run
    // shows that it was not replaced.
    platform::execute(c, QStringLiteral("INSERT INTO SALE (Billno, Sr, BAmt) VALUES ('N1', 'A', 5)"));
    c.close();
    EXPECT_EQ(close().outcome, admin::ClosingOutcome::YearBegun);
    c.open();
    EXPECT_EQ(platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SALE")).toInt(), 1);
    c.close();
}

// The emptying of PURR is made to fail in the middle of the run. The error must reach the caller,
// and neither a finished nor a half-made company may remain.
TEST_P(YearClosing, AFailureHalfwayLeavesNoNewCompany) {
    refuseEmptyingPurr();
    EXPECT_THROW(close(), platform::DbError);
    EXPECT_FALSE(newYearStands());
    if (server()) {
        // The database under the working name has to go too, not just the one under the final
        // name.
        EXPECT_FALSE(platform::databaseExists(newYear(), newCompany + QStringLiteral("_new")));
    } else {
        // The pattern also catches a working file whose name begins like the company's. The folder
        // itself is not required to be gone.
        EXPECT_EQ(QDir(next).entryList({QStringLiteral("Fenwarp*")}, QDir::Files), QStringList());
    }
    EXPECT_EQ(vt::count(QStringLiteral("PURR")), 1);
}

TEST_P(YearClosing, OrdinaryUserRefused) {
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('clerk', '0')");
    AccLib::gUserName = QStringLiteral("clerk");
    EXPECT_EQ(close().outcome, admin::ClosingOutcome::NotAllowed);
    // The user is refused before anything is made, so not even the new folder exists.
    EXPECT_FALSE(QFileInfo::exists(next));
}

VT_BOTH_ENGINES(YearClosing);

}  // namespace
