// Sale orders through their domain routines, in both engines: the number drawn at the save, the
// lines moved out of the counter's slot and stamped, the header written and rewritten, the recall
// into the working slot, the refusals in their order, a failure halfway, and the delete.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include "core/globals.h"
#include "core/numberformat.h"
#include "core/sms.h"
#include "documents/kinds.h"
#include "platform/rows.h"
#include "sales/saleorder.h"
#include "support/fixture.h"

using namespace sales::order;
using AccLib::gConn;
using AccLib::gMasterConn;
using platform::Row;

namespace {

// Default till for park() and doc(). Tests that need a second counter use TILL2 beside it, because
// parked lines belong to one counter's slot.
const QString kCounter = QStringLiteral("TILL1");

// Seeds the rows a save looks up: the account C1, the store ST1, the schedule Morning and the
// ALLOWMODIFY setting. The document from doc() passes every check against them, so a test breaks
// one value to reach one refusal. Take a row away and the tests that expect Saved are refused
// instead.
class SaleOrder : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal assertion or a skip in the base SetUp leaves only that function, not this one.
        // Without the check the inserts below would run on a company that was not set up.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gUserName = QStringLiteral("ANITA");
        company("INSERT INTO HEAD (AcNo, AcName, Status) VALUES ('C1', 'RAVI TRADERS', '0')");
        company("INSERT INTO GND (CODE, NAME, MOBILE) VALUES ('ST1', 'North Store', '9000000001')");
        company("INSERT INTO DELIVERYSCH (SCHNAME, SCHINDEX) VALUES ('Morning', 1)");
        // With 0 a stored order may be saved again, which the re-save tests need. The refusal test
        // switches it to 1 to see the edit turned down.
        master("INSERT INTO PMETER (ALLOWMODIFY) VALUES (0)");
    }
    // Writes a line straight into the slot without going through the order's own addLine, so no
    // product, batch or tax row has to exist. The line has no salesman, order reference or
    // account; the save has to stamp these from the header.
    void park(const QString& box, const char* icode, double qty, const QString& counter = kCounter) {
        parking::addLine(gConn, slotFor(counter, box),
                         Row{{"Rec_Type", QStringLiteral("O")}, {"ICode", QString::fromLatin1(icode)},
                             {"BhNo", QStringLiteral("*")}, {"Qnty", qty}, {"Rate", 10.0}, {"Total", qty * 10}});
    }
    // A complete order that saves as it stands. The number is only the one shown on screen: a new
    // order draws its own at the save, so a second doc() in the same test is stored as SO00000002.
    // Box 1 stands for a new order and box B for the slot a recall fills.
    static Document doc(const QString& box = QStringLiteral("1"), const QString& number = QStringLiteral("SO00000001")) {
        Document d;
        d.counter = kCounter;
        d.slotBox = box;
        Header& h = d.header;
        h.series = QStringLiteral("SO");
        h.billNo = number;
        h.dateText = QStringLiteral("2026-03-10");
        h.acNo = QStringLiteral("C1");
        h.acName = QStringLiteral("RAVI TRADERS");
        h.poNo = QStringLiteral("by Phone");
        h.poBy = QStringLiteral("Phone");
        h.poDate = QDate(2026, 3, 9);
        h.deliveryDate = QDate(2026, 3, 12);
        h.store = QStringLiteral("st1");  // names compare without regard to case
        h.schedule = QStringLiteral("Morning");
        h.payment = Payment::Credit;
        // Given in full here; header() expects only the last four digits to be stored, as
        // XXXXXXXXXXXX4444.
        h.cardNo = QStringLiteral("4111222233334444");
        h.mobile = QStringLiteral("9876543210");
        h.email = QStringLiteral("r@x.in");
        h.customerName = QStringLiteral("Ravi");
        h.add1 = QStringLiteral("MG Road");
        h.city = QStringLiteral("Pune");
        h.pin = QStringLiteral("411001");
        h.sman = QStringLiteral("S1");
        h.remark = QStringLiteral("gift wrap");
        h.userName = QStringLiteral("ANITA");
        // The amounts agree with each other, not with the parked lines: 2 percent of 150 is 3, 150
        // - 3 + 7.5 is 154.5, and 100 received leaves 54.5. The save stores them as given, so a
        // test can park whatever lines it likes without changing the expected header.
        h.sAmt = QStringLiteral("150");
        h.discRate = QStringLiteral("2");
        h.discAmt = QStringLiteral("3");
        h.taxAmt = QStringLiteral("7.5");
        h.bAmt = QStringLiteral("154.5");
        h.recAmt = QStringLiteral("100");
        h.roundOff = 0.5;
        return d;
    }
    // Reads one stored order back as a single text, so that one comparison covers every listed
    // column and a mismatch prints the whole row. A number that is not stored gives an empty text.
    static QString header(const QString& number) {
        const auto rows = platform::select(
            gConn,
            QStringLiteral("SELECT Sr, BillNo, VDate, AcNo, AcName, SAmt, Discount, TaxAmt, BAmt, RecAmt, BalAmt, DiscRate, "
                           "Pamt_Type, CardNo, CounterNo, Mobile, RoundOff, CASHAMT, CARDAMT, CHQAMT, CREDTAMT, PONO, PODATE, "
                           "POBY, DDATE, GODOWN, DELIVERYTIME, DELIVERYSTATUS, InvUser FROM SORD WHERE BillNo = ?"),
            {number});
        if (rows.empty()) return {};
        QStringList cells;
        for (int i = 0; i < rows.front().count(); ++i) {
            const QVariant v = rows.front().value(i);
            bool isNumber = false;
            const double n = v.toString().toDouble(&isNumber);
            // Numbers go through PlainNumber so that both engines' spellings of a decimal, such as
            // 150 and 150.0000, compare equal. BillNo (1) and Mobile (15) are identifiers and stay
            // text. The two positions follow the SELECT list, so a column added before Mobile
            // means changing 15 as well.
            cells << (isNumber && i != 1 && i != 15 ? AccLib::PlainNumber(n) : v.toString());
        }
        return cells.join(QLatin1Char('|'));
    }
    // Finds lines by bill number alone, so lines of another series with the same number would be
    // listed too. They come in item order, which keeps the expected text the same whatever order
    // the rows were written in.
    static QString lines(const QString& number) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(
                 gConn, QStringLiteral("SELECT ICode, Qnty, Sr, CounterNo, PONO, ORDREFNO, ORDBY FROM SLD "
                                       "WHERE BillNo = ? AND Rec_Type = 'O' ORDER BY ICode"),
                 {number}))
            out << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                       .arg(r.value(0).toString(), AccLib::PlainNumber(r.value(1).toDouble()), r.value(2).toString(),
                            r.value(3).toString(), r.value(4).toString(), r.value(5).toString(), r.value(6).toString());
        return out.join(QLatin1Char(' '));
    }
    static QString customer() {
        const auto rows = platform::select(gConn, QStringLiteral("SELECT CNAME, EMAIL, ADD1, CITY, PIN, DISC, OPPOINT FROM CUSTOMER"));
        // Anything but one row returns the count instead, so a re-save that added a second
        // customer shows as "2 rows" in the failed comparison.
        if (rows.size() != 1) return QStringLiteral("%1 rows").arg(rows.size());
        const QSqlRecord& r = rows.front();
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                 r.value(4).toString(), AccLib::PlainNumber(r.value(5).toDouble()), AccLib::PlainNumber(r.value(6).toDouble()));
    }
    // Create, Modify and Remove come in that order by their text.
    static QString audit() {
        // The log is read over the master connection while the order is read over the company's,
        // so a save has to get its rows right in both.
        QStringList out;
        for (const QSqlRecord& r : platform::select(gMasterConn, QStringLiteral("SELECT Billno, Disc, Type, AcName, Remark, BillAmt "
                                                                                 "FROM VIEWLOG ORDER BY Disc")))
            out << QStringLiteral("%1/%2/%3/%4/%5/%6")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                            r.value(4).toString(), AccLib::PlainNumber(r.value(5).toDouble()));
        return out.join(QLatin1Char(' '));
    }
    // What any save could have written.
    static QString written() {
        // Row counts of customers, orders, lines and log entries, then the lines still parked in
        // box 1. With one line parked the last figure is 1 before a save and 0 after it. Counts do
        // not show a value changed in place; where that matters a test adds header() to the text.
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(vt::count("CUSTOMER"))
            .arg(vt::count("SORD"))
            .arg(vt::count("SLD"))
            .arg(platform::scalar(gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG")).toInt())
            .arg(parking::lineCount(gConn, slotFor(kCounter, QStringLiteral("1"))));
    }
};

// Follows one order through a first save, changes made by others, a recall and a second save.
// Values the document does not carry, such as the delivery status, are changed in between so that
// a re-save that reset them would be caught.
TEST_P(SaleOrder, SaveWritesTheOrderAndTheReSaveRewritesItInPlace) {
    // Asking for the next number does not use it up: the save below still gets SO00000001.
    EXPECT_EQ(nextNumber(gConn, QStringLiteral("SO")), QStringLiteral("SO00000001"));
    park("1", "I1", 2);
    park("1", "I2", 3);
    park("3", "I9", 1);  // another slot of the counter: not this order's
    Document d = doc();
    const SaveResult saved = saveOrder(d, gConn, gMasterConn);
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.detail.toStdString();
    EXPECT_TRUE(saved.created);
    EXPECT_EQ(saved.number, "SO00000001");
    // BalAmt is 154.5 - 100 = 54.5. Credit puts the whole 154.5 in CREDTAMT and leaves the cash,
    // card and cheque columns at 0. The store stays spelled as typed, st1, although its code is
    // ST1, and a new order starts as Pending.
    EXPECT_EQ(header("SO00000001"),
              "SO|SO00000001|2026-03-10|C1|RAVI TRADERS|150|3|7.5|154.5|100|54.5|2|Credit|XXXXXXXXXXXX4444|B|9876543210|"
              "0.5|0|0|0|154.5|by Phone|09/03/2026|Phone|12/03/2026|st1|Morning|Pending|ANITA");
    // PONO and ORDREFNO both take the header's order reference and ORDBY its source. The parked
    // lines had none of the three, so these values can only come from the save.
    EXPECT_EQ(lines("SO00000001"), "I1/2/SO/B/by Phone/by Phone/Phone I2/3/SO/B/by Phone/by Phone/Phone");
    EXPECT_EQ(vt::count("SLD", "AcNo = 'C1' AND AcName = 'RAVI TRADERS'"), 2);
    EXPECT_EQ(vt::count("SLD", "SMan = 'S1'"), 2);  // parked without one: the order's salesman
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "1")), 0);
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "3")), 1);
    EXPECT_EQ(audit(), "SO00000001/Create/Sale Order/RAVI TRADERS/9876543210/154.5");
    // A successful save clears the token, so saving the same document again counts as a new
    // attempt. A failed one keeps it for the retry.
    EXPECT_TRUE(d.saveToken.isEmpty());
    // The time comes from the clock, so it can only be checked for being there. It is set to a
    // fixed text below, so that the re-save can be seen to leave it alone.
    const QString invTime = vt::one("SELECT InvTime FROM SORD");
    EXPECT_FALSE(invTime.isEmpty());
    EXPECT_EQ(customer(), "Ravi|r@x.in|MG Road|Pune|411001|0|0");
    // A new customer starts with 0 for both. Other values are needed here, or a re-save that reset
    // them would go unnoticed.
    company("UPDATE CUSTOMER SET DISC = 5, OPPOINT = 20");

    // The head office dispatched it meanwhile; the recall copies its lines into the working slot.
    company("UPDATE SORD SET DELIVERYSTATUS = 'Dispatch', InvTime = '09:05:07 PM'");
    const Recalled r = recall(gConn, kCounter, "SO", "SO00000001", "1");
    // Header and slot are both optional and are dereferenced below, hence the ASSERT.
    ASSERT_TRUE(r.header && r.slot);
    EXPECT_EQ(r.slot->slot, "OR");
    EXPECT_EQ(r.header->poNo, "by Phone");
    EXPECT_EQ(r.header->payment, Payment::Credit);
    EXPECT_EQ(r.header->poDate, QDate(2026, 3, 9));
    EXPECT_EQ(parking::lineCount(gConn, *r.slot), 2);
    // Box B is the slot the recall has just filled, so this third line joins the two copied ones
    // and goes into the order with them.
    park("B", "I3", 1);
    Document again = doc("B");
    again.header.poNo = QStringLiteral("WEB-7");
    again.header.poBy = QStringLiteral("Online");
    // Moves the 154.5 from CREDTAMT to CASHAMT; the re-save must also set the old column back to
    // 0, or the order would count as paid twice.
    again.header.payment = Payment::Cash;
    // Name and email both change and one customer row is still expected, so neither of them may be
    // what the save finds the customer by. The emptied email must overwrite the stored one.
    again.header.customerName = QStringLiteral("Ravi K");
    again.header.email.clear();
    again.header.sman = QStringLiteral("S2");
    const SaveResult resaved = saveOrder(again, gConn, gMasterConn);
    ASSERT_EQ(resaved.outcome, SaveOutcome::Saved) << resaved.detail.toStdString();
    EXPECT_FALSE(resaved.created);
    EXPECT_EQ(resaved.number, "SO00000001");
    EXPECT_EQ(vt::count("SORD"), 1);
    // DELIVERYSTATUS still says Dispatch: the re-save rewrites what the document carries and
    // leaves the status set from outside.
    EXPECT_EQ(header("SO00000001"),
              "SO|SO00000001|2026-03-10|C1|RAVI TRADERS|150|3|7.5|154.5|100|54.5|2|Cash|XXXXXXXXXXXX4444|B|9876543210|"
              "0.5|154.5|0|0|0|WEB-7|09/03/2026|Online|12/03/2026|st1|Morning|Dispatch|ANITA");
    EXPECT_EQ(vt::one("SELECT InvTime FROM SORD"), "09:05:07 PM");
    EXPECT_EQ(customer(), "Ravi K||MG Road|Pune|411001|5|20");  // its discount and points stay
    EXPECT_EQ(lines("SO00000001"),
              "I1/2/SO/B/WEB-7/WEB-7/Online I2/3/SO/B/WEB-7/WEB-7/Online I3/1/SO/B/WEB-7/WEB-7/Online");
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "B")), 0);
    EXPECT_EQ(vt::count("SLD", "SMan = 'S2'"), 3);  // every line takes the order's new salesman
    EXPECT_EQ(audit(),
              "SO00000001/Create/Sale Order/RAVI TRADERS/9876543210/154.5 "
              "SO00000001/Modify/Sale Order:/RAVI TRADERS/9876543210/154.5");
    // The re-save kept its number and drew none, so the next one is 2 and not 3.
    EXPECT_EQ(nextNumber(gConn, "SO"), "SO00000002");
}

// Sale lines name the order lines they import by their row key: a recall and a re-save keep the
// key of every line still on the order, so that what was imported stays counted against it.
TEST_P(SaleOrder, AReSavedOrderKeepsItsLinesKeysAndSoItsImportsBalances) {
    park("1", "I1", 5);
    park("1", "I2", 3);
    park("1", "I3", 2);
    Document d = doc();
    ASSERT_EQ(saveOrder(d, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    // Looks a line up by its item alone, which works because each item is on just one order line
    // in this test.
    const auto idOf = [](const char* icode) {
        return vt::one("SELECT ID FROM SLD WHERE Rec_Type = 'O' AND ICode = ?", {QString::fromLatin1(icode)}).toLongLong();
    };
    const qint64 i1 = idOf("I1"), i2 = idOf("I2"), i3 = idOf("I3");
    // A bill imported 2 of I1 and all of I3.
    company("INSERT INTO SLD (Sr, BillNo, Rec_Type, ICode, Qnty, POID, PONO) VALUES ('S', 'S1', 'S', 'I1', 2, ?, 'SO00000001'), "
            "('S', 'S1', 'S', 'I3', 2, ?, 'SO00000001')",
            {i1, i3});
    // Ordered quantity less what sale lines with this key have taken, 0 if there are none. Here I1
    // is 5 - 2 = 3, I2 is 3 - 0 = 3 and I3 is 2 - 2 = 0. With a lost key I1 would jump back to 5.
    const auto balances = [] {
        QStringList out;
        for (const QSqlRecord& r : platform::select(
                 gConn, QStringLiteral("SELECT o.ICode, o.Qnty - COALESCE((SELECT SUM(s.Qnty) FROM SLD s WHERE s.POID = o.ID "
                                       "AND s.Rec_Type = 'S'), 0), o.PONO FROM SLD o WHERE o.Rec_Type = 'O' ORDER BY o.ICode")))
            out << QStringLiteral("%1=%2 %3").arg(r.value(0).toString(), AccLib::PlainNumber(r.value(1).toDouble()),
                                                  r.value(2).toString());
        return out.join(QStringLiteral(", "));
    };
    ASSERT_EQ(balances(), "I1=3 by Phone, I2=3 by Phone, I3=0 by Phone");

    // The recall: I2 raised to 4, I3 taken off, I4 added; the save writes the copy over the order.
    const Recalled r = recall(gConn, kCounter, "SO", "SO00000001", "1");
    ASSERT_TRUE(r.slot);
    // The parked copy has a row key of its own in SLDPARK, different from the order line's key in
    // SLD. Edits in the slot go by the parked key; the save must still find the stored line behind
    // it.
    const qint64 parkedI2 = parking::findLine(gConn, *r.slot, "O", Row{{"ICode", QStringLiteral("I2")}});
    // Just the named columns change; the item code and the rest of the line stay, as I2/4 in the
    // check below shows.
    ASSERT_TRUE(parking::replaceLine(gConn, *r.slot, parking::byId(parkedI2), Row{{"Qnty", 4.0}, {"Total", 40.0}}));
    ASSERT_TRUE(parking::removeLine(gConn, *r.slot,
                                    parking::byId(parking::findLine(gConn, *r.slot, "O", Row{{"ICode", QStringLiteral("I3")}}))));
    park("B", "I4", 1);
    Document again = doc("B");
    again.header.poNo = QStringLiteral("WEB-7");
    ASSERT_EQ(saveOrder(again, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    EXPECT_EQ(idOf("I1"), i1);
    EXPECT_EQ(idOf("I2"), i2);
    // I4 was not on the order before, so it must get a fresh key and not the one I3 has given up.
    EXPECT_GT(idOf("I4"), i3);
    // The line goes although a bill has imported all of it; the save does not refuse that.
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'O' AND ICode = 'I3'"), 0);
    EXPECT_EQ(balances(), "I1=3 WEB-7, I2=4 WEB-7, I4=1 WEB-7");
    EXPECT_EQ(lines("SO00000001"), "I1/5/SO/B/WEB-7/WEB-7/Phone I2/4/SO/B/WEB-7/WEB-7/Phone I4/1/SO/B/WEB-7/WEB-7/Phone");
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "B")), 0);

    // Two counters recall it; the one that saves second meets I4 taken off by the first: its copy
    // of I4 comes back as a new line, the others stay in place.
    const QString other = QStringLiteral("TILL2");
    // Both copies are taken before either is saved, and neither recall shuts out the other. The
    // first save must not use up or change the copy in the other counter's slot.
    recall(gConn, kCounter, "SO", "SO00000001", "1");
    recall(gConn, other, "SO", "SO00000001", "1");
    const parking::Slot otherSlot = slotFor(other, "B");
    parking::removeLine(gConn, otherSlot, parking::byId(parking::findLine(gConn, otherSlot, "O", Row{{"ICode", QStringLiteral("I4")}})));
    Document first = doc("B");
    first.counter = other;
    first.header.poNo = QStringLiteral("WEB-7");
    ASSERT_EQ(saveOrder(first, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    EXPECT_EQ(vt::count("SLD", "Rec_Type = 'O' AND ICode = 'I4'"), 0);
    Document second = doc("B");
    second.header.poNo = QStringLiteral("WEB-7");
    // The last save wins. This copy still holds I4, whose stored row is gone, so there is nothing
    // to write over and the line is inserted; I1 and I2 are found by their keys and updated.
    ASSERT_EQ(saveOrder(second, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    EXPECT_EQ(idOf("I1"), i1);
    EXPECT_EQ(idOf("I2"), i2);
    EXPECT_EQ(balances(), "I1=3 WEB-7, I2=4 WEB-7, I4=1 WEB-7");
}

// Takes the order's addLine through its outcomes in one slot; each step builds on the lines the
// earlier ones left there.
TEST_P(SaleOrder, TheAddWritesMergesAndRewritesLinesWithoutStock) {
    company("INSERT INTO PRODUCT (Icode, IName, SRate, STax) VALUES ('I1', 'Soap', 50, 'IN10'), ('I2', 'Salt', 20, '')");
    // Both batches have no stock, so choosing one cannot depend on it. By bill number P1 comes
    // before P9, which makes B2 the first although B1 was inserted first.
    company("INSERT INTO BATCH (ICode, Bhno, IName, BillNo, NRate, CurQty) VALUES ('I1', 'B1', 'Soap', 'P9', 30, 0), "
            "('I1', 'B2', 'Soap', 'P1', 31, 0)");
    company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('IN10', 10, 10, '0', '1')");
    const parking::Slot slot = slotFor(kCounter, "1");
    // Fills a request the way the entry row would. A takenBack of 0 asks for a new line; another
    // value is the parked row key of the line being edited.
    auto add = [&](const char* icode, double qty, double free, double rate, qint64 takenBack = 0, const char* date = "10/03/2026") {
        AddRequest r;
        r.row.iCode = QString::fromLatin1(icode);
        r.row.iName = QStringLiteral("typed");
        r.row.qty = qty;
        r.row.free = free;
        r.row.rate = rate;
        r.row.taxCode = QStringLiteral("IN10");
        r.row.extra = QStringLiteral("2 boxes");
        r.row.remark = QStringLiteral("gift");
        r.dateText = QString::fromLatin1(date);
        r.acNo = QStringLiteral("C1");
        r.acName = QStringLiteral("RAVI TRADERS");
        r.sman = QStringLiteral("S1");
        r.takenBack = takenBack;
        return addLine(gConn, slot, r);
    };
    // Lists the slot by line number. The 14 in the loop must match the number of columns asked
    // for. An empty text does not parse as a number and stays empty, which is why each expected
    // line ends in a slash: its SSize is blank.
    auto slotLines = [&] {
        QStringList out;
        parking::eachLine(gConn, slot, {"O"}, {"SRNO", "ICode", "BhNo", "Qnty", "Free", "Rate", "Total", "Extra1", "REMARK",
                                               "IRate", "IDisc", "AcNo", "SMan", "SSize"},
                          parking::Order::BySrNo, [&out](const platform::Query& q) {
                              QStringList cells;
                              for (int i = 0; i < 14; ++i) {
                                  bool isNumber = false;
                                  const double n = q.value(i).toString().toDouble(&isNumber);
                                  cells << (isNumber ? AccLib::PlainNumber(n) : q.value(i).toString());
                              }
                              out << cells.join(QLatin1Char('/'));
                          });
        return out.join(QLatin1Char(' ')).toStdString();
    };
    AddResult a = add("I1", 2, 0, 50);
    EXPECT_EQ(a.outcome, AddOutcome::Added);
    EXPECT_EQ(a.bhNo, "B2");  // the item's first batch by its bill number; no stock needed
    a = add("I1", 3, 1, 50);
    // Same item, batch and rate, so the quantities join: 2 + 3 = 5 with 1 free. The total is that
    // of the whole line, 5 x 50 = 250, and the free piece adds nothing to it.
    EXPECT_EQ(a.outcome, AddOutcome::Merged);
    EXPECT_EQ(a.total, 250.0);
    EXPECT_EQ(add("I1", 1, 0, 60).outcome, AddOutcome::Added);  // another rate: another line
    EXPECT_EQ(add("I2", 1, 0, 20).bhNo, "*");                    // an item without batches
    // IRate is the rate less the 10 percent in IDisc: 45 for 50, 54 for 60 and 18 for 20.
    EXPECT_EQ(slotLines(), "1/I1/B2/5/1/50/250/2 boxes/gift/45/10/C1/S1/ 2/I1/B2/1/0/60/60/2/gift/54/10/C1/S1/ "
                           "3/I2/*/1/0/20/20/2/gift/18/10/C1/S1/");

    // The refusals write nothing; a free quantity alone is a line, a zero rate only a warning.
    EXPECT_EQ(add("I1", 1, 0, 50, 0, "31/02/2026").outcome, AddOutcome::BadDate);
    EXPECT_EQ(add("NOPE", 1, 0, 50).outcome, AddOutcome::NoItem);
    // Quantity and free quantity are both 0 here. The call further down, with 0 and 1 free, is
    // accepted.
    EXPECT_EQ(add("I2", 0, 0, 20).outcome, AddOutcome::BadQty);
    EXPECT_EQ(parking::lineCount(gConn, slot), 3);
    a = add("I2", 0, 1, 0);
    EXPECT_EQ(a.outcome, AddOutcome::Added);
    EXPECT_TRUE(a.zeroRate);

    // The first line taken back at the second's rate: rewritten in place, never merged, its
    // number and batch details kept.
    const qint64 first = parking::findLine(gConn, slot, "O", Row{{"SRNO", 1}});
    // The add request in this test does not carry a size, so XL can only survive if the rewrite
    // leaves columns it was not given alone.
    company("UPDATE SLDPARK SET SSize = 'XL' WHERE ID = ?", {first});
    EXPECT_EQ(add("I1", 7, 0, 60, first).outcome, AddOutcome::Rewritten);
    EXPECT_EQ(vt::one("SELECT SRNO FROM SLDPARK WHERE ID = ?", {first}).toDouble(), 1.0);
    EXPECT_EQ(vt::one("SELECT Qnty FROM SLDPARK WHERE ID = ?", {first}).toDouble(), 7.0);
    EXPECT_EQ(vt::one("SELECT SSize FROM SLDPARK WHERE ID = ?", {first}), "XL");
    EXPECT_EQ(parking::lineCount(gConn, slot), 4);
    // No add has touched the stock: an order only reserves a place on paper until it is sold.
    EXPECT_EQ(vt::one("SELECT SUM(CurQty) FROM BATCH").toDouble(), 0.0);
    parking::removeLine(gConn, slot, parking::byId(first));
    // The key of a line removed meanwhile is refused and does not turn into a new line, so the
    // count stays at 4 - 1 = 3.
    EXPECT_EQ(add("I1", 7, 0, 60, first).outcome, AddOutcome::LineGone);
    EXPECT_EQ(parking::lineCount(gConn, slot), 3);
}

// The call returns the order's totals and also fills in the net columns of the parked lines, which
// are not given here and are read back below.
TEST_P(SaleOrder, TotalsWriteTheOrderLinesValuesBack) {
    company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('IN125', 12.5, 12.5, '0', '1')");
    parking::addLine(gConn, slotFor(kCounter, "2"),
                     Row{{"Rec_Type", QStringLiteral("O")}, {"ICode", QStringLiteral("I1")}, {"BhNo", QStringLiteral("*")},
                         {"Tax", QStringLiteral("IN125")}, {"Qnty", 10.0}, {"Rate", 100.0}, {"Total", 1000.0}, {"Disc", 10.0}});
    documents::BillInputs in;
    in.discRate = QStringLiteral("5");
    const documents::BillTotals t = totals(gConn, slotFor(kCounter, "2"), in);
    // The discount of 150 is the line's 10 percent and the order's 5 percent, each of 1000. 112.5
    // equals 12.5 percent of the 900 left after the line's discount. The order amount is 1000 -
    // 150 + 93.515625 - 112.5 = 831.015625.
    EXPECT_EQ(QStringList({t.sAmt, t.discAmt, t.taxAmt, t.incDiscount, t.bAmt}).join(QLatin1Char('|')),
              "1000|150|93.515625|112.5|831.015625");
    QStringList values;
    parking::eachLine(gConn, slotFor(kCounter, "2"), {"O"}, {"NetSRate", "NetSAmt", "TaxValue", "TaxAmt"},
                      parking::Order::BySrNo, [&values](const platform::Query& q) {
                          // The server's money columns keep four decimals.
                          for (int i = 0; i < 4; ++i) values << QString::number(q.value(i).toDouble(), 'f', 4);
                      });
    // In the line the discounts follow one another: 100 less 10 percent is 90, less 5 percent
    // 85.5, times 10 is 855. Taking off 12.5 percent gives 748.125, and 12.5 percent of that is
    // the tax, 93.515625, compared at four decimals.
    EXPECT_EQ(values.join(QLatin1Char('|')), "85.5000|855.0000|748.1250|93.5156");
}

// A gateway on 127.0.0.1 that records each request line and answers 200.
class Gateway {
public:
    // Port 0 lets the system pick a free port, which host() reads afterwards. The server works
    // through the event loop of the test's own thread, so it answers only while the save, waiting
    // for its reply, keeps that loop running.
    Gateway() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // empties the queue.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in pieces. What has come so far is kept as a property
                    // of its own socket, so two connections do not mix, and nothing is recorded
                    // until the blank line that ends the headers.
                    QByteArray buf = s->property("buf").toByteArray() + s->readAll();
                    s->setProperty("buf", buf);
                    if (!buf.contains("\r\n\r\n")) return;
                    requests << QString::fromLatin1(buf.left(buf.indexOf("\r\n")));
                    s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nOK");
                    // Closes only after the written reply has gone out.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    // Builds the expected line with the program's own URL routine, so the test checks who gets
    // which text and not how the URL is laid out. Scheme and host are removed because a request
    // line holds just path and query.
    QString request(const QString& mobile, const QString& text) const {
        const AccLib::SmsSettings s = AccLib::ReadSmsSettings(AccLib::gMasterConn);
        const QUrl url(AccLib::SmsRequestUrl(1, host(), s, mobile, text));
        return QStringLiteral("GET ") + url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded) +
               QStringLiteral(" HTTP/1.1");
    }
    QStringList requests;

private:
    QTcpServer server_;
};

// The customer's and the store's SMS go after the commit, their placeholders replaced exactly; a
// gateway that refuses leaves the order saved and says so.
TEST_P(SaleOrder, TheSmsGoAfterTheCommit) {
    Gateway gw;
    // One gateway per line, name, tab, address. The name must be the one in the SMSAPI column
    // below for this server to be chosen.
    vt::writeFile(AccLib::programFile(QStringLiteral("SmsGateway.txt")), "gw1\t" + gw.host().toLatin1() + "\r\n");
    master("DELETE FROM SMS");
    master("INSERT INTO SMS (SMSAPI, SMSID, SMSPASSWORD, DIMID) VALUES ('gw1', 'shop', 'pw', 'SHOPPE')");
    // The lower-case <amount> is there to be left alone: placeholders match by exact case.
    AccLib::gSmsSaleText = QStringLiteral("Dear <CUSTOMER>, order <BILLNO> of <DATE>: Rs <AMOUNT> <amount>");
    // The store's message takes its text from this setting, and its <CUSTOMER> is filled with the
    // store's name.
    AccLib::gSmsRepairText = QStringLiteral("<CUSTOMER>: order <BILLNO> <DATE> <INAME>/<ICODE>");
    park("1", "I1", 2);
    Document d = doc();
    d.sms = d.smsStore = true;
    d.smsItemNames = QStringLiteral(" Soap : 2,");
    d.smsItemCodes = QStringLiteral(" I1 : 2,");
    const SaveResult r = saveOrder(d, gConn, gMasterConn);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_TRUE(r.notices.empty());
    // Compared as decoded: the gateway's client encodes more characters than it must.
    const auto decoded = [](const QStringList& l) { return QUrl::fromPercentEncoding(l.join(QLatin1Char('\n')).toLatin1()).toStdString(); };
    // The customer's message comes first, then the store's, with 91 put before both numbers. The
    // store is named only as st1 in the header; its name and mobile come from its GND row.
    EXPECT_EQ(decoded(gw.requests),
              decoded(QStringList{gw.request(QStringLiteral("919876543210"),
                                      QStringLiteral("Dear Ravi, order SO00000001 of 2026-03-10: Rs 154.5 <amount>")),
                           gw.request(QStringLiteral("919000000001"),
                                      QStringLiteral("North Store: order SO00000001 2026-03-10  Soap : 2,/ I1 : 2,"))}));

    // Refused: the order is saved all the same.
    quint16 closed = 0;
    {
        // Takes a free port and gives it up at the end of the block, so nothing listens there and
        // the connection is refused at once.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closed = probe.serverPort();
    }
    vt::writeFile(AccLib::programFile(QStringLiteral("SmsGateway.txt")), QByteArray("gw1\t127.0.0.1:") + QByteArray::number(closed) + "\r\n");
    // The first save emptied the slot, and an order without lines would be refused before any SMS.
    park("1", "I1", 1);
    Document next = doc();
    next.sms = true;
    const SaveResult refused = saveOrder(next, gConn, gMasterConn);
    ASSERT_EQ(refused.outcome, SaveOutcome::Saved);
    ASSERT_EQ(refused.notices.size(), 1u);
    EXPECT_TRUE(refused.notices.front().text.startsWith(
        QStringLiteral("The order SO00000002 is saved; the SMS to 9876543210 was not sent")))
        << refused.notices.front().text.toStdString();
    EXPECT_EQ(vt::count("SORD"), 2);
    // These are globals of the program and would otherwise carry over into the tests that follow.
    AccLib::gSmsSaleText.clear();
    AccLib::gSmsRepairText.clear();
}

// A schedule saved again under its id is changed in place, not added again.
TEST_P(SaleOrder, SchedulesAreAddedChangedAndDeleted) {
    // An id of 0 adds a schedule; the id of a stored one changes that row.
    EXPECT_EQ(saveSchedule(gConn, 0, QString(), 2), ScheduleOutcome::NoName);
    EXPECT_EQ(saveSchedule(gConn, 0, QStringLiteral("Evening"), 2), ScheduleOutcome::Saved);
    auto names = [] {
        QStringList out;
        for (const Schedule& s : schedules(gConn)) out << QStringLiteral("%1:%2").arg(s.index).arg(s.name);
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(names(), "1:Morning 2:Evening");
    const qint64 evening = schedules(gConn).back().id;
    EXPECT_EQ(saveSchedule(gConn, evening, QStringLiteral("Late evening"), 3), ScheduleOutcome::Saved);
    EXPECT_EQ(names(), "1:Morning 3:Late evening");
    deleteSchedule(gConn, schedules(gConn).front().id);
    EXPECT_EQ(names(), "3:Late evening");
}

TEST_P(SaleOrder, EachRefusalInItsOrderWritesNothing) {
    // Lies in the same month as the order's date, 2026-03-10, so its 900 counts against the credit
    // limit.
    company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, BAmt) VALUES ('S', '1', ?, 'C1', 900)", {QDate(2026, 3, 2)});
    struct Case {
        const char* what;
        std::function<void(Document&)> change;
        SaveOutcome outcome;
        const char* detail;
    };
    // Each row but the last also breaks a rule that is checked later, so it proves the order of
    // the checks as well as the refusal. A new check belongs at its place in this sequence.
    const std::vector<Case> cases = {
        // Everything wrong at once: the order reference is told first.
        {"all", [](Document& d) { d.header.poNo = "  "; d.header.store = "NONE"; d.header.acNo = "X"; }, SaveOutcome::NoOrderRef, ""},
        {"store", [](Document& d) { d.header.store = "NONE"; d.header.schedule = "Never"; }, SaveOutcome::NoStore, ""},
        {"schedule", [](Document& d) { d.header.schedule = "Never"; d.header.acNo = "X"; }, SaveOutcome::NoSchedule, ""},
        {"account", [](Document& d) { d.header.acNo = "X"; d.cLimit = 1000; }, SaveOutcome::NoAccount, ""},
        {"date", [](Document& d) { d.header.dateText = "31/02/2026x"; d.cLimit = 1000; }, SaveOutcome::BadDate, "31/02/2026x"},
        // 1000 less the month's 900: 100 open, 154.5 asked.
        {"credit", [](Document& d) { d.cLimit = 1000; d.header.mobile = "123"; }, SaveOutcome::CreditShort, "100"},
        {"lines", [](Document& d) { d.slotBox = "2"; d.header.mobile = "123"; }, SaveOutcome::NoLines, ""},
        {"mobile", [](Document& d) { d.header.mobile = "98765432100"; }, SaveOutcome::BadMobile, ""},
    };
    // Needed by every case that must get past the check for lines; the "lines" case points to the
    // empty box 2 instead.
    park("1", "I1", 2);
    const QString before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case, so one case's change does not reach the next.
        Document d = doc();
        c.change(d);
        const SaveResult r = saveOrder(d, gConn, gMasterConn);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.detail, QString::fromLatin1(c.detail));
        EXPECT_EQ(written(), before);
    }
    // The credit still open equal to the order is accepted; other months do not count.
    Document exact = doc();
    // 1054.5 less the month's 900 leaves exactly the 154.5 asked, so the limit refuses only what
    // goes above it.
    exact.cLimit = 1054.5;
    EXPECT_EQ(saveOrder(exact, gConn, gMasterConn).outcome, SaveOutcome::Saved);

    // A stored order under AllowModify 1 stays as it is.
    master("UPDATE PMETER SET ALLOWMODIFY = 1");
    recall(gConn, kCounter, "SO", "SO00000001", "1");
    // Taken after the recall. The header is added because a changed order reference would alter no
    // row count.
    const QString stored = written() + header("SO00000001");
    Document edit = doc("B");
    edit.header.poNo = "CHANGED";
    EXPECT_EQ(saveOrder(edit, gConn, gMasterConn).outcome, SaveOutcome::ModifyNotAllowed);
    EXPECT_EQ(written() + header("SO00000001"), stored);
}

TEST_P(SaleOrder, AFailureHalfwayLeavesNothingAndTheRetrySavesOnce) {
    park("1", "I1", 2);
    const QString before = written();
    Document d = doc();
    // The order row comes late in the save, so the failure finds a number drawn and lines already
    // moved, and all of that has to be undone.
    failInserts("SORD");  // after the number and the lines
    const SaveResult failed = saveOrder(d, gConn, gMasterConn);
    EXPECT_EQ(failed.outcome, SaveOutcome::Failed);
    EXPECT_EQ(written(), before);
    EXPECT_FALSE(d.saveToken.isEmpty());  // kept for the retry
    stopFailing("SORD");
    // Works only because the parked line came back with the rollback; the number drawn by the
    // failed attempt is free again too, as SO00000001 below shows.
    ASSERT_EQ(saveOrder(d, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    const QString once = written();
    EXPECT_EQ(vt::count("SORD"), 1);
    EXPECT_EQ(vt::count("SLD"), 1);
    // The same attempt again (its reply lost): found by its token, nothing more written.
    Document retry = doc();
    // The save cleared the token in d, so it is read from the table where the save left it.
    retry.saveToken = vt::one("SELECT TOKEN FROM SAVETOKEN");
    ASSERT_FALSE(retry.saveToken.isEmpty());
    // The slot is empty by now, and an ordinary save would answer NoLines. Getting Saved shows
    // that the token is looked up before the lines are.
    const SaveResult again = saveOrder(retry, gConn, gMasterConn);
    EXPECT_EQ(again.outcome, SaveOutcome::Saved);
    EXPECT_EQ(again.number, "SO00000001");
    EXPECT_EQ(written(), once);
}

TEST_P(SaleOrder, CountersSharingAShownNumberSaveTwoNumbersInTheSeriesShape) {
    // A number of another width in the series does not disturb the count.
    company("INSERT INTO SORD (Sr, BillNo) VALUES ('SO', 'SO00000040')");
    // Would win a plain maximum either way: 999 is more than 40, and SO999 sorts after SO00000040.
    // Only numbers of the full width may count, which gives 41.
    company("INSERT INTO SORD (Sr, BillNo) VALUES ('SO', 'SO999')");
    company("INSERT INTO SORD (Sr, BillNo) VALUES ('A', 'A00000007')");
    const QString shown = nextNumber(gConn, "SO");
    EXPECT_EQ(shown, "SO00000041");
    EXPECT_EQ(nextNumber(gConn, "A"), "A00000008");
    park("1", "I1", 1);
    park("1", "I2", 2, "TILL2");
    Document here = doc("1", shown), there = doc("1", shown);
    there.counter = QStringLiteral("TILL2");
    // Both documents show 41. The one saved first gets it and the other draws 42, so a caller must
    // take the number from the result and not from what was shown.
    EXPECT_EQ(saveOrder(there, gConn, gMasterConn).number, "SO00000041");
    EXPECT_EQ(saveOrder(here, gConn, gMasterConn).number, "SO00000042");
    EXPECT_EQ(lines("SO00000041"), "I2/2/SO/B/by Phone/by Phone/Phone");
    EXPECT_EQ(lines("SO00000042"), "I1/1/SO/B/by Phone/by Phone/Phone");

    // All eight digits are used up; one more would break the width of the series, so the save
    // refuses and the parked line stays.
    company("INSERT INTO SORD (Sr, BillNo) VALUES ('Z', 'Z99999999')");
    park("1", "I1", 1);
    Document last = doc();
    last.header.series = QStringLiteral("Z");
    const SaveResult exhausted = saveOrder(last, gConn, gMasterConn);
    EXPECT_EQ(exhausted.outcome, SaveOutcome::NumbersExhausted);
    EXPECT_EQ(exhausted.detail, "Bill numbers are exhausted");
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "1")), 1);
}

TEST_P(SaleOrder, DeleteRemovesTheStoredOrderOnlyAndDiscardsANewOne) {
    park("1", "I1", 2);
    Document d = doc();
    ASSERT_EQ(saveOrder(d, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    // Another order's lines of the same number in another series stay.
    company("INSERT INTO SLD (Rec_Type, BillNo, Sr, ICode) VALUES ('O', 'SO00000001', 'A', 'I7')");

    // A new order never saved: only this counter's slot goes, no audit row.
    park("2", "I5", 1);
    // The log as the first save left it, to compare with after each kind of delete.
    const QString audited = audit();
    // No order is stored under this number, which is what makes it a discard. The fields after the
    // box are series, number, date, account name, mobile and amount; the last three go into the
    // log entry of a real delete.
    EXPECT_EQ(deleteOrder(gConn, gMasterConn, {kCounter, "2", "SO", "SO00000002", "2026-03-10", "X", "", 0}),
              DeleteOutcome::Discarded);
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "2")), 0);
    EXPECT_EQ(audit(), audited);

    recall(gConn, kCounter, "SO", "SO00000001", "1");
    EXPECT_EQ(deleteOrder(gConn, gMasterConn,
                          {kCounter, "B", "SO", "SO00000001", "2026-03-10", "RAVI TRADERS", "9876543210", 154.5}),
              DeleteOutcome::Deleted);
    EXPECT_EQ(vt::count("SORD"), 0);
    // The one line left is I7 of series A: the delete must go by series and number together.
    EXPECT_EQ(vt::count("SLD"), 1);
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "B")), 0);
    EXPECT_EQ(audit(), audited + " SO00000001/Remove/Sale Order/RAVI TRADERS/9876543210/154.5");
}

// Box B says the document came from a stored order. When that order is gone, the save must neither
// create it anew nor throw away the edited lines, which stay parked.
TEST_P(SaleOrder, ARecalledOrderDeletedMeanwhileIsRefused) {
    park("1", "I1", 2);
    Document d = doc();
    ASSERT_EQ(saveOrder(d, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    recall(gConn, kCounter, "SO", "SO00000001", "1");
    company("DELETE FROM SORD");
    company("DELETE FROM SLD");
    Document edit = doc("B");
    const SaveResult r = saveOrder(edit, gConn, gMasterConn);
    EXPECT_EQ(r.outcome, SaveOutcome::Gone);
    EXPECT_EQ(vt::count("SORD"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(parking::lineCount(gConn, slotFor(kCounter, "B")), 1);
}

}  // namespace

// TEST_P bodies run only once they are instantiated; this runs each of them for both database
// engines.
VT_BOTH_ENGINES(SaleOrder);
