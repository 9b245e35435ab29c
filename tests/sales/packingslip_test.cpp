// Packing slips through their domain routines, on both engines: the lines offered and their
// balances, the add's checks, the save compared row for row (the header on every row, the totals,
// the number drawn and backed), a stored slip opened, changed and saved again, two counters
// packing one invoice line, a failure halfway and its retry, the delete, the box sizes, the slip
// list and the courier manifest, and the print's staging and "DEV.txt" byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/kinds.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "printing/staging/staging.h"
#include "sales/packingslip.h"
#include "support/fixture.h"

using namespace sales;

namespace {

// Fixture for the packing-slip routines. SetUp stores two accounts, three bills and four invoice
// lines, and fills a valid header, so a test only changes the field it is about. The helpers share
// two members: save() sends head as it stands at that moment, and token carries the save token
// from one save to the next.
class PackingSlips : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so control still
        // arrives here. Without this return the inserts below would run with no company database
        // prepared.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO HEAD (AcNo, AcName, CNAME, PhNo, MNo, EMail, Add1, Add2, ADD3, AREA, PIN) "
                "VALUES ('C1', 'Asha Stores', 'Asha', '0221', '98200', 'asha@x.in', 'Lane 1', 'Fort', 'Mumbai', 'South', '400001')");
        company("INSERT INTO HEAD (AcNo, AcName, MNo) VALUES ('C2', 'Bala Traders', '98300')");
        bill("S", "S001", "C1", "98200");
        bill("S", "S002", "C1", "98200");
        bill("T", "S001", "C2", "98300");  // the same number in another series, another account
        // The order of these inserts matters: ids rise with each one, and offered() returns sorted
        // ids, so the expected lists can be written as soap, then rice.
        soap = line("S", "S001", "S", "I1", "Soap", 5, 10);
        rice = line("S", "S002", "S", "I2", "Rice", 2.5, 40);
        takenBack = line("S", "S001", "L", "I1", "Soap", 1, 10);  // a line taken back: not packed
        other = line("T", "S001", "S", "I3", "Oil", 4, 90);
        // The header dates are text and are read in the short date format set above, so this is 5
        // March, stored as 2026-03-05.
        head.slipDate = QStringLiteral("05/03/2026");
        head.acNo = QStringLiteral("C1");
        head.acName = QStringLiteral("Asha Stores");
        head.mobile = QStringLiteral("0221 98200");
        head.email = QStringLiteral("asha@x.in");
        head.customerName = QStringLiteral("Asha");
        head.add1 = QStringLiteral("Lane 1");
        head.add2 = QStringLiteral("Fort");
        head.add3 = QStringLiteral("Mumbai");
        head.x = QStringLiteral("30");
        head.y = QStringLiteral("20");
        head.z = QStringLiteral("5");
        head.weight = QStringLiteral("1.5");
        head.airway = QStringLiteral("AWB77");
        head.cod = QStringLiteral("COD");
        head.boxes = QStringLiteral("2");
    }
    void bill(const char* sr, const char* no, const char* ac, const char* mobile) {
        company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, Mobile) VALUES (?, ?, ?, ?, ?)",
                {QString::fromLatin1(sr), QString::fromLatin1(no), QDate(2026, 3, 1), QString::fromLatin1(ac), QString::fromLatin1(mobile)});
    }
    // Stores one invoice line and returns its id. Every line gets a free quantity of 1, order
    // number PO9 and account C1, even when the bill belongs to C2. Total is quantity times rate,
    // so rice at 2.5 and 40 gives 100.
    qint64 line(const char* sr, const char* no, const char* kind, const char* code, const char* name, double q, double rate) {
        company("INSERT INTO SLD (Sr, BillNo, VDate, AcNo, ICode, IName, BhNo, Qnty, Free, Rate, Disc, Tax, Total, Rec_Type, PONO, "
                "ORDREFNO) VALUES (?, ?, ?, 'C1', ?, ?, 'B1', ?, 1, ?, 0, 'V5', ?, ?, 'PO9', 'R1')",
                {QString::fromLatin1(sr), QString::fromLatin1(no), QDate(2026, 3, 1), QString::fromLatin1(code), QString::fromLatin1(name),
                 q, rate, q * rate, QString::fromLatin1(kind)});
        // The id is read back as the highest in the table, which is right only because nothing
        // else inserts into SLD between the two statements.
        return platform::scalar(AccLib::gConn, QStringLiteral("SELECT MAX(ID) FROM SLD")).toLongLong();
    }
    // The same counter and flag give the same slot again, so tests may call slot() afresh for each
    // step and still reach the lines parked before. The recalled flag keeps the copy of a stored
    // slip apart from the counter's new slip.
    static parking::Slot slot(const char* counter = "C-A", bool recalled = false) {
        return slipSlot(QString::fromLatin1(counter), recalled);
    }
    // The ids of the lines linesToPack offers, sorted so that a test does not depend on the list's
    // own order. The recalled number names the stored slip being edited, whose stored quantities
    // then do not count as packed.
    static std::vector<qint64> offered(const parking::Slot& s, const QString& acNo = QStringLiteral("C1"), const QString& recalled = {}) {
        std::vector<qint64> ids;
        for (const InvoiceLine& l : linesToPack(AccLib::gConn, s, acNo, recalled)) ids.push_back(l.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Saves the slot with the current header and keeps whatever token the routine leaves in the
    // request. After a failure that token is still set, so the next call is a retry of the same
    // save; after a success it is empty, and the next call starts a new one.
    SlipSaveOutcome save(const parking::Slot& s, const QString& recalled = {}) {
        SlipSave req{head, s, recalled, token};
        SlipSaveOutcome out = saveSlip(AccLib::gConn, AccLib::gMasterConn, req);
        token = req.saveToken;
        return out;
    }
    // Turns each row into one text so that both engines compare alike. A value that reads as a
    // number is written plainly, so 5.00 and 5 are equal and a typed 05 also shows as 5. Null is
    // tested first and shows as <null>, which keeps it distinct from an empty text.
    static std::vector<std::string> rows(const QString& sql, const platform::Params& p = {}) {
        std::vector<std::string> out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, sql, p)) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                bool num = false;
                const double d = v.toString().toDouble(&num);
                f << (v.isNull() ? QStringLiteral("<null>") : num ? AccLib::PlainNumber(d) : v.toString());
            }
            out.push_back(f.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    // Ordering by slip number and item code makes the result independent of the order in which the
    // rows were inserted. It covers the line's fields, the header and the totals, so a header
    // field missing from one row shows up.
    static std::vector<std::string> stored() {
        return rows(QStringLiteral(
            "SELECT SLIPNO, SLIPDATE, SR, BILLNO, ICODE, INAME, BHNO, QNTY, FREE, RATE, TOTAL, PONO, ORDNO, ORDBY, ACNO, "
            "ACNAME, CUSTNAME, MOBILE, EMAIL, ADD1, ADD2, ADD3, X, Y, Z, WT, AIRWAY, COD, REFNO, TQTY, TITEM FROM PSLIP ORDER BY "
            "SLIPNO, ICODE"));
    }
    static std::vector<std::string> numbers() { return rows(QStringLiteral("SELECT KIND, BILLNO FROM DOCNUMBERS ORDER BY BILLNO")); }
    // Counts the whole parking table, not one slot, so zero means that no counter has anything
    // parked.
    static int parked() { return vt::count(QStringLiteral("PSLIPPARK")); }

    SlipHeader head;
    QString token;
    qint64 soap = 0, rice = 0, other = 0, takenBack = 0;
};

// The 9 is inserted after the 41 to show that neither the latest row nor text order decides: as
// text, 9 would sort above 41. These rows have no DOCNUMBERS row either, so the slip rows alone
// are enough to raise the next number to 42.
TEST_P(PackingSlips, TheSlipNumberIsOneAboveTheHighest) {
    EXPECT_EQ(nextSlipNumber(AccLib::gConn), QStringLiteral("1"));
    company("INSERT INTO PSLIP (SLIPNO, IID, QNTY) VALUES (41, 0, 1)");
    company("INSERT INTO PSLIP (SLIPNO, IID, QNTY) VALUES (9, 0, 1)");
    EXPECT_EQ(nextSlipNumber(AccLib::gConn), QStringLiteral("42"));
}

TEST_P(PackingSlips, TheAddsChecksInOrder) {
    struct Case {
        const char *x, *y, *z, *wt, *airway, *date;
        SlipRefusal refusal;
    };
    // Each case has a wrong field whose preceding fields pass, so the refusal shows the order:
    // length, width, height, weight, airway bill, date. The first case has nothing valid and still
    // reports only the length. A number is read from the start of the text: abc counts as no
    // length, while 12abc passes as 12 and the refusal comes from the width of 0. A single blank
    // is enough for the airway bill.
    const std::vector<Case> cases = {
        {"0", "", "", "", "", "", SlipRefusal::Length},      {"", "1", "1", "1", "A", "05/03/2026", SlipRefusal::Length},
        {"abc", "1", "1", "1", "A", "05/03/2026", SlipRefusal::Length},
        {"12abc", "0", "1", "1", "A", "05/03/2026", SlipRefusal::Width},
        {"1", "1", "x", "1", "A", "05/03/2026", SlipRefusal::Height},
        {"1", "1", "1", "-2", "A", "05/03/2026", SlipRefusal::Weight},
        {"1", "1", "1", "1", "", "05/03/2026", SlipRefusal::Airway},
        {"1", "1", "1", "1", " ", "31/02/2026", SlipRefusal::BadDate},
        {"1", "1", "1", "1", " ", "05/03/2026", SlipRefusal::None},
    };
    for (const Case& c : cases) {
        SlipHeader h = head;
        h.x = QString::fromLatin1(c.x), h.y = QString::fromLatin1(c.y), h.z = QString::fromLatin1(c.z);
        h.weight = QString::fromLatin1(c.wt), h.airway = QString::fromLatin1(c.airway), h.slipDate = QString::fromLatin1(c.date);
        EXPECT_EQ(checkSlipLine(h), c.refusal) << c.x << "/" << c.y << "/" << c.z << "/" << c.wt << "/" << c.airway;
    }
}

TEST_P(PackingSlips, OffersTheAccountsSaleLinesWithABalanceAndSavesTheSlipWhole) {
    const parking::Slot s = slot();
    // The other two lines are left out for different reasons: takenBack has the kind L instead of
    // S, and other belongs to a bill of C2.
    EXPECT_EQ(offered(s), (std::vector<qint64>{soap, rice}));
    EXPECT_TRUE(offered(s, QStringLiteral("NOBODY")).empty());
    const std::vector<InvoiceLine> list = linesToPack(AccLib::gConn, s, QStringLiteral("C1"));
    const auto soapRow = std::find_if(list.begin(), list.end(), [&](const InvoiceLine& l) { return l.id == soap; });
    ASSERT_NE(soapRow, list.end());
    EXPECT_EQ(soapRow->cells.join(QLatin1Char('|')),
              QStringLiteral("%1|S001|01/03/2026|I1|Soap|B1|5.00|1.00|10.00|0.00|V5|50.00|98200").arg(soap));

    ASSERT_TRUE(addSlipLine(AccLib::gConn, s, head, soap));
    // Once in the slip a line is no longer offered, nor added again; a line taken back is no sale line.
    EXPECT_EQ(offered(s), (std::vector<qint64>{rice}));
    EXPECT_FALSE(addSlipLine(AccLib::gConn, s, head, soap));
    EXPECT_FALSE(addSlipLine(AccLib::gConn, s, head, takenBack));
    // This line's own SLD row says C1, since line() writes that for every line, yet it is listed
    // under C2: the account comes from the bill's SALE row. Its bill number also exists in series
    // S, so series and number together must find the bill, or the soap would appear here too.
    EXPECT_EQ(offered(s, QStringLiteral("C2")), (std::vector<qint64>{other}));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, s, head, rice));
    const OpenSlip open = readOpenSlip(AccLib::gConn, s);
    EXPECT_EQ(open.totalQty, QStringLiteral("7.5"));
    EXPECT_EQ(open.lineCount, 2);
    ASSERT_EQ(open.rows.size(), 2u);
    EXPECT_EQ(open.rows[0].size(), 24);
    // Cell 0 is the id of the parked row, which removeSlipLine takes; it differs from the invoice
    // line's id, which is the last of the sixteen cells compared here.
    EXPECT_EQ(open.rows[0].mid(2, 16).join(QLatin1Char('|')),
              QStringLiteral("05/03/2026|PO9|01/03/2026|I1|Soap|B1|5|Asha|Lane 1|Fort|Mumbai|30|20|5|1.5|%1").arg(soap));

    head.airway = QStringLiteral("AWB78");  // the header as it stands at the save goes on every row
    const SlipSaveOutcome out = save(s);
    ASSERT_EQ(out.refusal, SlipRefusal::None) << out.text.toStdString();
    EXPECT_EQ(out.number, QStringLiteral("1"));
    // 7.5 pieces are stored as 8 (halves to even).
    const std::string tail = "|PO9|R1||C1|Asha Stores|Asha|0221 98200|asha@x.in|Lane 1|Fort|Mumbai|30|20|5|1.5|AWB78|COD|2|8|2";
    // Only the total is rounded: the rice row keeps its 2.5 while both rows carry 8 as TQTY and 2
    // as TITEM. The empty place between R1 and C1 is an ORDBY stored as empty text; a null would
    // show as <null>.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1|2026-03-05|S|S001|I1|Soap|B1|5|1|10|50" + tail,
                                                  "1|2026-03-05|S|S002|I2|Rice|B1|2.5|1|40|100" + tail}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"PSLIP|1"}));
    EXPECT_EQ(parked(), 0);
    // An emptied token marks the save as finished. Were it kept, the next slip would be sent under
    // the token of this one.
    EXPECT_TRUE(token.isEmpty());
    EXPECT_TRUE(offered(slot()).empty());
    EXPECT_EQ(nextSlipNumber(AccLib::gConn), QStringLiteral("2"));
    // A new slip without lines stores nothing and keeps its number.
    EXPECT_TRUE(save(slot()).number.isEmpty());
    EXPECT_EQ(nextSlipNumber(AccLib::gConn), QStringLiteral("2"));
}

TEST_P(PackingSlips, AStoredSlipOpenedChangedAndSavedAgainKeepsItsNumber) {
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, soap));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, rice));
    ASSERT_EQ(save(slot()).number, QStringLiteral("1"));
    // The stored slip is edited in a slot of its own. Its rows in PSLIP stay as they are until the
    // copy is saved, so giving up the edit would leave the slip unchanged.
    const parking::Slot copy = slot("C-A", true);
    ASSERT_EQ(openStoredSlip(AccLib::gConn, copy, QStringLiteral("1")), 2);
    // The copy's lines are the slip's own: neither is offered again for it.
    EXPECT_TRUE(offered(copy, QStringLiteral("C1"), QStringLiteral("1")).empty());
    const OpenSlip open = readOpenSlip(AccLib::gConn, copy);
    ASSERT_EQ(open.rows.size(), 2u);
    ASSERT_TRUE(removeSlipLine(AccLib::gConn, copy, open.rows[1][0].toLongLong()));
    // Slip 1 still holds the full 2.5 of rice in PSLIP at this point. The rice is offered only
    // because the recalled number leaves that slip's quantities out of the balance; without it the
    // line would count as fully packed.
    EXPECT_EQ(offered(copy, QStringLiteral("C1"), QStringLiteral("1")), (std::vector<qint64>{rice}));
    head.weight = QStringLiteral("3");
    ASSERT_EQ(save(copy, QStringLiteral("1")).number, QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SLIPNO, ICODE, QNTY, WT, TQTY, TITEM FROM PSLIP")), (std::vector<std::string>{"1|I1|5|3|5|1"}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"PSLIP|1"}));
    // Every line taken out: the slip no longer exists, and its number is given out again.
    ASSERT_EQ(openStoredSlip(AccLib::gConn, copy, QStringLiteral("1")), 1);
    ASSERT_TRUE(removeSlipLine(AccLib::gConn, copy, readOpenSlip(AccLib::gConn, copy).rows[0][0].toLongLong()));
    // A recalled slip saved with no lines is a valid save that removes the slip, its rows and its
    // drawn number alike. A new slip without lines, by contrast, has nothing stored to remove.
    ASSERT_EQ(save(copy, QStringLiteral("1")).refusal, SlipRefusal::None);
    EXPECT_EQ(vt::count(QStringLiteral("PSLIP")), 0);
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(nextSlipNumber(AccLib::gConn), QStringLiteral("1"));
}

TEST_P(PackingSlips, ALineRaisedAfterItWasPackedPacksOnlyWhatWasAdded) {
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, soap));
    ASSERT_EQ(save(slot()).number, QStringLiteral("1"));
    // The balance is the invoice quantity less what stored slips hold: 8 - 5 = 3. The line is
    // therefore offered again, and the second slip gets 3, not 8.
    company("UPDATE SLD SET Qnty = 8 WHERE ID = ?", {soap});
    EXPECT_EQ(offered(slot()), (std::vector<qint64>{soap, rice}));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, soap));
    ASSERT_EQ(save(slot()).number, QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SLIPNO, QNTY FROM PSLIP WHERE IID = ? ORDER BY SLIPNO"), {soap}),
              (std::vector<std::string>{"1|5", "2|3"}));
}

TEST_P(PackingSlips, TwoCountersNeverPackOneLineTwice) {
    // Two slots stand for two counters on one connection, which makes the order of the saves
    // fixed. Parking a line does not reserve it, so both adds succeed and the conflict is found
    // only at the save.
    const parking::Slot a = slot("C-A"), b = slot("C-B");
    ASSERT_TRUE(addSlipLine(AccLib::gConn, a, head, soap));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, a, head, rice));
    // Both counters were offered the soap: B saves first.
    ASSERT_TRUE(addSlipLine(AccLib::gConn, b, head, soap));
    ASSERT_EQ(save(b).number, QStringLiteral("1"));
    // Slip A also holds the rice, which nobody else packed. The refusal covers the whole slip: the
    // checks below find no rice row and no second drawn number.
    const SlipSaveOutcome late = save(a);
    EXPECT_EQ(late.refusal, SlipRefusal::Packed);
    EXPECT_EQ(slipRefusalMessage(late.refusal, late.text),
              QStringLiteral("Soap of bill S001 has been packed on another slip meanwhile !! Nothing Saved"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SLIPNO, ICODE FROM PSLIP")), (std::vector<std::string>{"1|I1"}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"PSLIP|1"}));
    // A's slip stays on its screen: without the soap it saves under the next number.
    removeSlipLine(AccLib::gConn, a, readOpenSlip(AccLib::gConn, a).rows[0][0].toLongLong());
    // The number is 2 and not 3 because the refused save used none up.
    EXPECT_EQ(save(a).number, QStringLiteral("2"));
    // An invoice line deleted meanwhile is refused too.
    const qint64 oil = line("S", "S002", "S", "I4", "Oil", 1, 5);
    ASSERT_TRUE(addSlipLine(AccLib::gConn, a, head, oil));
    // The line is deleted after it was parked, so the add could not have noticed. The save has to
    // look at the invoice lines again, and it reports LineGone rather than Packed.
    company("DELETE FROM SLD WHERE ID = ?", {oil});
    EXPECT_EQ(save(a).refusal, SlipRefusal::LineGone);
}

TEST_P(PackingSlips, AFailureHalfwayLeavesNothingAndTheRetrySavesOnce) {
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, soap));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, rice));
    // Only the row with item code I2 is made to fail, so the soap row can already be in when the
    // error comes. The checks that follow hold only if the rows and the drawn number are undone
    // together.
    failInserts("PSLIP", "ICODE", "I2");
    EXPECT_EQ(save(slot()).refusal, SlipRefusal::Failed);
    EXPECT_EQ(vt::count(QStringLiteral("PSLIP")), 0);
    EXPECT_TRUE(numbers().empty());
    // The parked lines and the token both outlive the failure, and the retry needs both: the lines
    // to have something to save, the token to be known as the same save.
    EXPECT_EQ(parked(), 2);
    EXPECT_FALSE(token.isEmpty());
    stopFailing("PSLIP");
    EXPECT_EQ(save(slot()).number, QStringLiteral("1"));
    EXPECT_EQ(vt::count(QStringLiteral("PSLIP")), 2);
    // One token row after two attempts: the failed one left none behind, and the retry recorded
    // the token it was given.
    EXPECT_EQ(vt::count(QStringLiteral("SAVETOKEN")), 1);
}

TEST_P(PackingSlips, DeletesAWholeSlipOnce) {
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, soap));
    ASSERT_EQ(save(slot()).number, QStringLiteral("1"));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, rice));
    ASSERT_EQ(save(slot()).number, QStringLiteral("2"));
    // The delete takes the drawn number along with the rows and leaves slip 2 alone. A second
    // delete of the same slip finds no rows and answers SlipGone instead of passing as done.
    EXPECT_EQ(deleteSlip(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("1")).refusal, SlipRefusal::None);
    EXPECT_EQ(rows(QStringLiteral("SELECT SLIPNO FROM PSLIP")), (std::vector<std::string>{"2"}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"PSLIP|2"}));
    EXPECT_EQ(deleteSlip(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("1")).refusal, SlipRefusal::SlipGone);
    // With slip 1 gone the full balance of the soap is free again, while the rice stays packed on
    // slip 2.
    EXPECT_EQ(offered(slot()), (std::vector<qint64>{soap}));
}

// Rows an older installation stored without a drawn-number row are opened, saved and deleted
// all the same.
TEST_P(PackingSlips, ASlipStoredWithoutItsNumbersRowIsSavedAndDeleted) {
    company("INSERT INTO PSLIP (SLIPNO, IID, QNTY, ICODE, INAME, BILLNO) VALUES (7, ?, 5, 'I1', 'Soap', 'S001')", {soap});
    const parking::Slot copy = slot("C-A", true);
    ASSERT_EQ(openStoredSlip(AccLib::gConn, copy, QStringLiteral("7")), 1);
    // The recalled number goes to the add as well, so that its balance check leaves the slip being
    // edited out of what is already packed.
    ASSERT_TRUE(addSlipLine(AccLib::gConn, copy, head, rice, QStringLiteral("7")));
    ASSERT_EQ(save(copy, QStringLiteral("7")).number, QStringLiteral("7"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SLIPNO, ICODE, TITEM FROM PSLIP ORDER BY ICODE")),
              (std::vector<std::string>{"7|I1|2", "7|I2|2"}));
    // The save has supplied the DOCNUMBERS row that slip 7 lacked. Slip 9 below is deleted without
    // ever having one, and the delete must not touch the row of 7.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"PSLIP|7"}));
    company("INSERT INTO PSLIP (SLIPNO, IID, QNTY) VALUES (9, 0, 1)");
    EXPECT_EQ(deleteSlip(AccLib::gConn, AccLib::gMasterConn, QStringLiteral("9")).refusal, SlipRefusal::None);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT SLIPNO FROM PSLIP")), (std::vector<std::string>{"7"}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"PSLIP|7"}));
}

TEST_P(PackingSlips, BoxSizesAndTheirDimensions) {
    for (auto [x, y, z] : {std::tuple{"30", "20", "5"}, std::tuple{"30", "20", "05"}, std::tuple{"12", "8", ""},
                           std::tuple{"4.5", "2", "1"}})
        company("INSERT INTO PSLIP (SLIPNO, X, Y, Z) VALUES (1, ?, ?, ?)",
                {QString::fromLatin1(x), QString::fromLatin1(y), QString::fromLatin1(z)});
    // The sizes are sorted because the order in which they are returned is not what is tested
    // here. Whole numbers of one digit are padded to two, so 2 becomes 02, while 4.5 stays as
    // typed.
    QStringList sizes = boxSizes(AccLib::gConn);
    sizes.sort();
    // 5 and 05 typed give two equal entries; a size without a height is not offered.
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("30X20X05"), QStringLiteral("30X20X05"), QStringLiteral("4.5X02X01")}));
    // Shows a dimension that has no value as a question mark, which tells it apart from an empty
    // text.
    auto dims = [](const char* size) {
        QStringList out;
        for (const std::optional<QString>& d : boxDimensions(QString::fromLatin1(size))) out << d.value_or(QStringLiteral("?"));
        return out.join(QLatin1Char(','));
    };
    // Reading a size back drops the padding, so 05 gives 5. The parts are split at the X and not
    // at fixed places, as 100X20X5 shows, and a part with nothing in it gives no value.
    EXPECT_EQ(dims("30X20X05"), QStringLiteral("30,20,5"));
    EXPECT_EQ(dims("4.5X02X01"), QStringLiteral("4.5,2,1"));
    EXPECT_EQ(dims("100X20X5"), QStringLiteral("100,20,5"));
    EXPECT_EQ(dims("30X"), QStringLiteral("30,?,?"));
}

TEST_P(PackingSlips, TheSlipListAndTheManifestOfOnePackingDate) {
    master("DELETE FROM PMETER");
    master("INSERT INTO PMETER (ManifestSenderStore, ManifestContents, ManifestVendorCode, ManifestShipperName, "
           "ManifestReturnAddress1, ManifestReturnAddress2, ManifestReturnAddress3, ManifestReturnPin, ManifestCustomerCode) "
           "VALUES ('Store 1', 'Garments', 'V12', 'Vantrel Shop', 'R1', 'R2', 'R3', '400002', 'CC9')");
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, soap));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, rice));
    ASSERT_EQ(save(slot()).number, QStringLiteral("1"));
    const qint64 oil = line("S", "S002", "S", "I4", "Oil", 1, 12.5);
    head.slipDate = QStringLiteral("06/03/2026");
    // No HEAD row has this account number. The slip must still appear in the list and in the
    // manifest, which it would not if either required the account to exist.
    head.acNo = QStringLiteral("GONE");
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, oil));
    ASSERT_EQ(save(slot()).number, QStringLiteral("2"));

    const std::vector<QStringList> list = slipList(AccLib::gConn);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(slipListHeaders().size(), 25);
    // Newest first; an account missing from HEAD leaves its mobile and e-mail empty.
    EXPECT_EQ(list[0].mid(1).join(QLatin1Char('|')),
              QStringLiteral("2|06/03/2026|PO9|01/03/2026|I4|Oil|B1|1|Asha Stores|Lane 1|Fort|Mumbai|30|20|5|1.5|%1|GONE|"
                             "Asha Stores|AWB77|2|COD||").arg(oil));
    EXPECT_EQ(list[2].mid(1, 2).join(QLatin1Char('|')) + QLatin1Char('|') + list[2].mid(23).join(QLatin1Char('|')),
              QStringLiteral("1|05/03/2026|98200|asha@x.in"));

    const ManifestSettings settings = readManifestSettings(AccLib::gMasterConn);
    EXPECT_EQ(manifestHeaders().size(), 29);
    const std::vector<QStringList> sheet = courierManifest(AccLib::gConn, QStringLiteral("05/03/2026"), settings);
    ASSERT_EQ(sheet.size(), 2u);
    // The sheet has one row for each packed line. The 100 is the rice line's own total, while the
    // 8 near the end is the rounded total quantity of the whole slip, repeated on each of its
    // rows.
    EXPECT_EQ(sheet[1].mid(1).join(QLatin1Char('|')),
              QStringLiteral("AWB77|COD|PO9|Store 1|Asha|Lane 1|Fort|Mumbai|400001|0221|98200|I2|Garments|1.5|100||V12|"
                             "Vantrel Shop|R1|R2|R3|400002|30|20|5|8|CC9|"));
    // The manifest runs upwards by its first cell, the opposite of the slip list, which puts the
    // newest first.
    EXPECT_EQ(sheet[0][0].toLongLong() < sheet[1][0].toLongLong(), true);
    // The date as a date: the other form of the same day finds it, another day and a non-date do not.
    EXPECT_EQ(courierManifest(AccLib::gConn, QStringLiteral("2026-03-05"), settings).size(), 2u);
    EXPECT_EQ(courierManifest(AccLib::gConn, QStringLiteral("06/03/2026"), settings).size(), 1u);
    EXPECT_TRUE(courierManifest(AccLib::gConn, QStringLiteral("07/03/2026"), settings).empty());
    EXPECT_TRUE(courierManifest(AccLib::gConn, QStringLiteral("5/3"), settings).empty());
}

TEST_P(PackingSlips, ThePrintStagesTheSlipAndFillsTheTemplateInOnePass) {
    AccLib::gCompanyName = QStringLiteral("Vantrel Mart");
    AccLib::gAdd1 = QStringLiteral("Main Road");
    AccLib::gAdd2 = QStringLiteral("Pune");
    AccLib::gPhones = QStringLiteral("020-1");
    AccLib::gMobile = QStringLiteral("98111");
    AccLib::gVatNo = QStringLiteral("VAT1");
    AccLib::gCstNo = QStringLiteral("CST1");
    head.add1 = QStringLiteral("Flat <WT>\n2");  // a value holding a later placeholder and a line end
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, soap));
    ASSERT_TRUE(addSlipLine(AccLib::gConn, slot(), head, rice));
    ASSERT_EQ(save(slot()).number, QStringLiteral("1"));
    const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
    const std::optional<SlipPrintValues> v = stageSlip(c, QStringLiteral("1"));
    ASSERT_TRUE(v.has_value());
    // Reads the staging database, where null and empty text both show as empty. Numbers are left
    // as stored, so that the two decimals of 10.00 are part of the check.
    auto staged = [](const char* sql) {
        std::vector<std::string> out;
        for (const QSqlRecord& r : platform::select(AccLib::gTempConn, QString::fromLatin1(sql))) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i) f << AccLib::NullToStr(r.value(i));
            out.push_back(f.join(QLatin1Char('|')).toStdString());
        }
        return out;
    };
    // The slip borrows columns named for other things: ROUNDOFF holds the box size, QPARA1 the
    // weight, QTERM2 the COD text, QTERM4 the slip date, PBILLNO the PIN and TEMPADD the area. The
    // lines come from two bills, and the header shows the first one, S001. The address keeps its
    // line end here; only the text file turns it into a blank.
    EXPECT_EQ(staged("SELECT COMPANY, ADD1, ADD2, CITY, PHONE1, PHONE2, FAX, VATNO, CSTNO, TINNO, BILLNO, VDATE, ACNAME, "
                     "CUSTADD1, CUSTADD2, CUSTADD3, SPHONE, Mobile, CUSTNAME, SADD1, SADD2, MCOMPANY, ROUNDOFF, QPARA1, "
                     "QPARA2, QPARA3, QTERM1, QTERM2, QTERM3, QTERM4, PBILLNO, TEMPADD, QSUBJECT, PAGENO FROM LOCALSALE"),
              (std::vector<std::string>{"Vantrel Mart|Main Road|Pune||020-1|98111||VAT1|CST1||S001|01/03/2026|Asha Stores|"
                                        "Flat <WT>\n2|Fort|Mumbai|0221|98200|Asha|PO9|R1||30X20X5|1.5|2|AWB77|2|COD|1|"
                                        "05/03/2026|400001|South|AWB77|"}));
    EXPECT_EQ(staged("SELECT BILLNO, VDATE, INAME, ICODE, RATE, QNTY, TOTAL, COLOUR, SSIZE, LOTNO, CHNO FROM LOCALSLD ORDER BY ICODE"),
              (std::vector<std::string>{"S001|01/03/2026|Soap|I1|10.00|5|50.00|2|COD|1|05/03/2026",
                                        "S002|01/03/2026|Rice|I2|40.00|2.5|100.00|2|COD|1|05/03/2026"}));

    // The template tries the edges of the filling: a placeholder used twice, one in lower case and
    // one that is unknown. Both of the latter stay as written. The <WT> inside the address value
    // stays too, because filled-in values are not searched again; replacing one placeholder after
    // another over the whole text would turn it into 1.5.
    vt::writeFile(QDir(folder()).filePath(QStringLiteral("PSLIP.txt")),
                  "To: <ACNAME>\r\n<ADD1>, <ADD2>\r\n<ADD3> Ph <MOBILE>\r\nOrder <PONO> Wt <WT>/<WT> Box <SIZE>\r\n"
                  "AWB <AIRWAYNO> Boxes <QTY> <acname> <OTHER>");
    writeSlipText(*v);
    EXPECT_EQ(vt::readFile(QDir(folder()).filePath(QStringLiteral("DEV.txt"))),
              QByteArray("To: Asha Stores\r\nFlat <WT> 2, Fort\r\nMumbai-400001 Ph 98200\r\nOrder PO9 Wt 1.5/1.5 Box 30X20X5\r\n"
                         "AWB AWB77 Boxes 2 <acname> <OTHER>\r\n"));
    // Without a template "DEV.txt" holds a line end; a slip without rows stages nothing.
    QFile::remove(QDir(folder()).filePath(QStringLiteral("PSLIP.txt")));
    writeSlipText(*v);
    EXPECT_EQ(vt::readFile(QDir(folder()).filePath(QStringLiteral("DEV.txt"))), QByteArray("\r\n"));
    EXPECT_FALSE(stageSlip(c, QStringLiteral("2")).has_value());
    // Slip 1 was staged in these tables a moment ago. They are emptied even when the slip asked
    // for has no rows, so a report cannot show the previous slip.
    EXPECT_TRUE(staged("SELECT BILLNO FROM LOCALSALE").empty());
    EXPECT_TRUE(staged("SELECT BILLNO FROM LOCALSLD").empty());
}

// The cases above are parameterized and run only once they are instantiated, which this does for
// both engines.
VT_BOTH_ENGINES(PackingSlips);

}  // namespace
