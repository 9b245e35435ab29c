/*
 * Runs the party ledger from its question form to the filled grid and the exported workbook,
 * against rows stored straight into HEAD and LEDTBL. The fixture stores two accounts with dated
 * and undated rows, and ask() fills in name and dates and presses OK, which opens or refills the
 * ledger window. That window takes a long ledger in portions, so a test calls finishFilling() or
 * waits on isFilling() before it reads the last rows. Paths the export would open are caught in a
 * list by a hook, and the workbook is read back from there.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

#include "accounts/frmLedSchreen.h"
#include "accounts/frmLedger1.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "support/fixture.h"
#include "support/texts.h"
#include "support/workbook.h"

using namespace platform;

namespace {
using vt::sheetCells;

class PartyLedgerForms : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone, so it has to
        // be asked for here before the company is used.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES ('RAM001', 'RAM TRADERS', 'SUNDRY DEBTORS', 1000, 0)");
        company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES ('SIT001', 'SITA STORES', 'SUNDRY DEBTORS', 0, 0)");
        row("RAM001", "V0000009", QDate(2024, 2, 28), 100, 0);
        row("RAM001", "V0000008", QDate(2024, 2, 29), 0, -50);   // a negative amount counts with its sign
        row("RAM001", "V0000007", QDate(), 10, 0);               // undated: before every date
        row("RAM001", "V0000002", QDate(2024, 3, 1), 200, 0, "Sale", "SALE A/C", "B1", "", "n1");
        row("RAM001", "V0000001", QDate(2024, 3, 1), 0, 300, "Deposit", "", "", "2024-03-02");
        row("RAM001", "V0000003", QDate(2024, 3, 15), -40, 0);
        row("RAM001", "V0000004", QDate(2024, 3, 31), 0, 25);
        row("RAM001", "V0000005", QDate(2024, 4, 1), 999, 0);
        row("SIT001", "V0000006", QDate(2024, 3, 5), 7, 0);
        // The hook captures this fixture and stands in for opening the workbook: it notes the path
        // and reports success.
        setSpreadsheetOpenHook([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is cleared before the fixture goes. The
        // windows are deleted before the base class takes down the company they were opened on.
        setSpreadsheetOpenHook(nullptr);
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    void row(const char* acNo, const char* vno, const QDate& d, double dr, double cr, const char* type = "Sale",
             const char* sac = "", const char* bill = "", const char* refDate = "", const char* narr = "") {
        // Empty text arguments are stored as NULL rather than as '', and an invalid date as a NULL
        // typed as a date, so that the ledger meets rows with these fields unset.
        company("INSERT INTO LEDTBL (AcNo, VNo, VDate, DrAmt, CrAmt, VType, SacName, BillNo, RefDate, Narr1, Sts) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')",
                {s(acNo), s(vno), d.isValid() ? QVariant(AccLib::DbDate(d)) : QVariant(QMetaType::fromType<QDate>()), dr,
                 cr, s(type), *sac ? QVariant(s(sac)) : QVariant(), *bill ? QVariant(s(bill)) : QVariant(),
                 *refDate ? QVariant(s(refDate)) : QVariant(), *narr ? QVariant(s(narr)) : QVariant()});
    }
    // One string a row, columns 1 to 11 joined by '|'. Row 0 holds the titles and is left out; the
    // closing row is included.
    QStringList grid(FlexGrid* g) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < 12; ++c) cells << g->TextMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // Calls the click handler directly, so a refusal is already in dialogs.prompts() when this
    // returns.
    frmLedger1* ask(const char* name, const char* from, const char* upto) {
        auto* d = showForm<frmLedger1>();
        d->aAcName->setText(s(name));
        d->aFrom->setText(s(from));
        d->aUpto->setText(s(upto));
        d->cmdOk_Click();
        return d;
    }
    QStringList opened;
};

TEST_P(PartyLedgerForms, GridOpeningRowsAndClosing) {
    ask("RAM TRADERS", "01/03/2024", "31/03/2024");
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    auto* f = findForm<frmLedSchreen>();
    ASSERT_NE(f, nullptr);
    f->finishFilling();
    // Opening of RAM001: 1000 from HEAD, plus 100 of 28 February, plus 50 because a credit of -50
    // raises the debit side, plus 10 undated = 1160 Dr.
    EXPECT_EQ(f->aOpn->text(), s("1160.00 Dr"));
    EXPECT_EQ(f->aFrom->text(), s("01-03-2024"));
    EXPECT_EQ(f->txtAccount->text(), s("RAM TRADERS"));
    EXPECT_EQ(f->MSGRID->TextMatrix(0, 2), s("Date "));
    EXPECT_EQ(f->MSGRID->TextMatrix(0, 3), s("Ref. Date "));
    EXPECT_EQ(f->MSGRID->ColWidth(6), twips(3500) * kTwipsPerPixel);
    // Rows of one date follow the voucher number, not the order stored: V0000001 takes 1160 to
    // 860, then V0000002 to 1060. The closing debit includes the opening: 1160 + 200 - 40 = 1320,
    // less 325 credit = 995 Dr. The row of 1 April stays out.
    EXPECT_EQ(grid(f->MSGRID), (QStringList{
                                   "V0000001|01-Mar-2024|02/03/2024||Deposit| |0.00|300.00|860.00 Dr||",
                                   "V0000002|01-Mar-2024||B1|Sale|SALE A/C|200.00|0.00|1060.00 Dr|n1|",
                                   "V0000003|15-Mar-2024|||Sale| |-40.00|0.00|1020.00 Dr||",
                                   "V0000004|31-Mar-2024|||Sale| |0.00|25.00|995.00 Dr||",
                                   "|||||Closing Balances|1320.00|325.00|995.00 Dr||",
                               }));
    // Row 5 is the closing row, after the titles and four vouchers; column 6 carries its label.
    QTableWidgetItem* closing = f->MSGRID->item(5, 6);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->background().color(), QColor(100, 100, 200));
    EXPECT_TRUE(closing->font().bold());
    EXPECT_EQ(closing->font().pointSize(), 11);

    // The export waits for the whole ledger and carries the title row.
    f->ExportToExcel();
    // Sheet row 1 is the title row and row 2 the grid's titles, so the vouchers start at row 3 and
    // the closing row is row 7. Grid column 1 becomes column A.
    ASSERT_EQ(opened.size(), 1);
    auto cells = sheetCells(opened[0]);
    EXPECT_EQ(cells[s("A1")], s("Account"));
    EXPECT_EQ(cells[s("B1")], s("RAM TRADERS"));
    EXPECT_EQ(cells[s("D1")], s("From :01-03-2024"));
    EXPECT_EQ(cells[s("E1")], s("Upto :31-03-2024"));
    EXPECT_EQ(cells[s("H1")], s("Opening Balance"));
    EXPECT_EQ(cells[s("I1")], s("1160.00 Dr"));
    EXPECT_EQ(cells[s("B2")], s("Date "));
    EXPECT_EQ(cells[s("A3")], s("V0000001"));
    EXPECT_EQ(cells[s("F7")], s("Closing Balances"));
    EXPECT_EQ(cells[s("I7")], s("995.00 Dr"));

    // A second OK with From after Upto: only the closing row, the opening as the closing.
    ask("RAM TRADERS", "15/03/2024", "14/03/2024");
    // The window found before is filled anew, so f stays in use. The opening now takes in both
    // vouchers of 1 March: 1160 - 300 + 200 = 1060.
    f->finishFilling();
    EXPECT_EQ(f->aOpn->text(), s("1060.00 Dr"));
    EXPECT_EQ(grid(f->MSGRID), QStringList{"|||||Closing Balances|1060.00|0.00|1060.00 Dr||"});
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    // An account without rows in the period, and one whose opening is a credit.
    company("UPDATE HEAD SET Cr = 20 WHERE AcNo = 'SIT001'");
    ask("SITA STORES", "01/01/2024", "01/02/2024");
    f->finishFilling();
    // The one row of SIT001 is dated 5 March, after this period, so the credit of 20 in HEAD is
    // both opening and closing.
    EXPECT_EQ(grid(f->MSGRID), QStringList{"|||||Closing Balances|0.00|20.00|20.00 Cr||"});
}

TEST_P(PartyLedgerForms, RefusesUnknownNamesAndDates) {
    const struct { const char* name; const char* from; const char* upto; const char* text; } cases[] = {
        {"NOBODY", "01/03/2024", "31/03/2024", "Invalid Account !!"},
        {"RAM TRADERS", "31/02/2024", "31/03/2024", "Invalid Date !!"},
        {"RAM TRADERS", "01/03/2024", "", "Invalid Date !!"},
    };
    for (const auto& c : cases) {
        // Prompts pile up across runs, so they are cleared to leave one message a case.
        dialogs.clear();
        ask(c.name, c.from, c.upto);
        EXPECT_EQ(dialogs.prompts(), QStringList{s(c.text)}) << c.name << c.from << c.upto;
        EXPECT_EQ(findForm<frmLedSchreen>(), nullptr);
    }
}

// A long ledger shows its first page at once and takes the rest between events.
TEST_P(PartyLedgerForms, LongLedgerFillsBetweenEvents) {
    company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES ('BIG', 'BIG ACCOUNT', 0, 0)");
    // 450 rows of 1.00 debit over 30 dates, 15 a date, so the running balance equals the number of
    // rows taken and a lost or doubled row would show.
    for (int i = 0; i < 450; ++i)
        company("INSERT INTO LEDTBL (AcNo, VNo, VDate, DrAmt, CrAmt, VType, Sts) VALUES ('BIG', ?, ?, 1, 0, 'Sale', 'S')",
                {QString("V%1").arg(i, 7, 10, QChar('0')), AccLib::DbDate(QDate(2024, 1, 1).addDays(i % 30))});
    ask("BIG ACCOUNT", "01/01/2024", "31/12/2024");
    auto* f = findForm<frmLedSchreen>();
    ASSERT_NE(f, nullptr);
    // Must be read before events run again, since the rest of the rows arrives between them.
    EXPECT_TRUE(f->isFilling());
    EXPECT_EQ(f->MSGRID->Rows(), 200 + 2);
    EXPECT_TRUE(QTest::qWaitFor([f] { return !f->isFilling(); }, 5000));
    // Titles and closing row make the two extra rows. Row 450 is the last voucher and row 451 the
    // closing, both at 450.00 Dr.
    EXPECT_EQ(f->MSGRID->Rows(), 450 + 2);
    EXPECT_EQ(f->MSGRID->TextMatrix(451, 9), s("450.00 Dr"));
    EXPECT_EQ(f->MSGRID->TextMatrix(450, 9), s("450.00 Dr"));
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 2), s("01-Jan-2024"));
    EXPECT_EQ(f->MSGRID->TextMatrix(450, 2), s("30-Jan-2024"));
}

}  // namespace

// TEST_P bodies run only through an instantiation of their fixture, so without this line none of
// the tests above would run.
VT_BOTH_ENGINES(PartyLedgerForms);
