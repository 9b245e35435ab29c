// Proforma invoices through their domain routines, in both engines: the number, the lines parked
// in the counter's slot, the rate words, the scheme, the totals, and the save, recall and delete
// compared with the rows they must leave.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/kinds.h"
#include "posting/stock.h"
#include "documents/proforma.h"
#include "support/fixture.h"

using namespace proformadocs;
using AccLib::gConn;
using AccLib::gMasterConn;

namespace {

// The doc helper and the mn and mb slots all use this counter. Tests that need a second till name
// TILL2 themselves, so lines parked under one counter can be told from the other's.
const QString kCounter = QStringLiteral("TILL1");
const QString kDate = QStringLiteral("2026-03-10");

// SetUp puts two items, three batches and three tax codes into a company, and the tests then drive
// the domain routines in the order a till would: park lines in a slot, save, recall, change,
// delete. The helpers build entries and documents that pass every test, so a case has to spoil
// just the field it is about. Other helpers read BATCH, SLD and VIEWLOG directly, so the results
// are checked against stored rows and not only against what the routines return.
class Proforma : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function. Without
        // this test the inserts below would run against a company that was not set up.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gUserName = QStringLiteral("ANITA");
        company("INSERT INTO PRODUCT (ICode, IName, STax, SRate, PRate) VALUES ('I1', 'SOAP', 'T5', 12.5, 9)");
        company("INSERT INTO PRODUCT (ICode, IName, STax, SRate, PRate) VALUES ('I2', 'OIL', 'T12', 50, 40)");
        batch("I1", "B1", 10);
        batch("I1", "B2", 4);
        // I2's only batch is named "*", which I1 does not have. The refusal table relies on this
        // for its batch of another item.
        batch("I2", "*", 6);
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('T5', 5, 0, '0', '0')");
        // T12 is the inclusive code: its tax is shown in the totals but not added to the bill. T5
        // is added on top, and MRP10 is worked on the batch's MRP.
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('T12', 12.5, 0, '0', '1')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('MRP10', 10, 0, '1', '0')");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES (0, 0)");
        modTime::RecalcAllBatchStock(gConn);
    }
    // The four rates 20, 15, 11 and 10 are all different, so a test can tell from a price which
    // column it came from. Opening and current quantity start equal. The lot number joins item and
    // batch, as in "LI1B1".
    void batch(const char* icode, const char* bhno, double op) {
        company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, MRP, SRate, PRate, NRate, LotNo) "
                "VALUES (?, ?, 'N', ?, ?, 20, 15, 11, 10, ?)",
                {QString::fromLatin1(icode), QString::fromLatin1(bhno), op, op,
                 QStringLiteral("L") + QString::fromLatin1(icode) + QString::fromLatin1(bhno)});
    }
    // saveProforma and deleteProforma take no setting as an argument, while addLine is handed
    // Negative by its caller. A test of the stock rule through a save must therefore set it here
    // and also pass it to add.
    void settings(int allowModify, int negative) {
        master("UPDATE PMETER SET ALLOWMODIFY = ?, Negative = ?", {allowModify, negative});
    }
    // The date, customer, item, batch, quantity and rate given here are enough for a line to be
    // added. The rate of 10 is neither I1's product rate (12.5) nor its batch's sale rate (15).
    EntryLine entry(const char* icode, const char* bhno, const char* qty, const char* rate = "10") const {
        EntryLine e;
        e.dateText = kDate;
        e.acName = QStringLiteral("RAVI TRADERS");
        e.iCode = QString::fromLatin1(icode);
        e.iName = QStringLiteral("N");
        e.bhNo = QString::fromLatin1(bhno);
        e.qty = QString::fromLatin1(qty);
        e.rate = QString::fromLatin1(rate);
        e.tax = QStringLiteral("T5");
        return e;
    }
    // The last argument is the saved number a recalled working copy belongs to. It stays empty for
    // the lines of a new proforma.
    AddResult add(const parking::Slot& s, const EntryLine& e, int negative = 0, const QString& stored = {}) {
        return addLine(gConn, s, e, negative, stored);
    }
    // The amounts are fixed text and do not follow the parked lines: a save of lines worth 40
    // still stores a BAmt of 142. The save takes the totals as the caller gives them, so computing
    // them first is the caller's part.
    Document doc(bool recalled, const QString& number) const {
        Document d;
        d.counter = kCounter;
        d.recalled = recalled;
        d.shownNumber = number;
        d.dateText = kDate;
        d.acNo = QStringLiteral("C1");
        d.acName = QStringLiteral("RAVI TRADERS");
        d.add1 = QStringLiteral("MG ROAD");
        d.sman = QStringLiteral("S1");
        d.remark = QStringLiteral("urgent");
        d.sAmt = QStringLiteral("150");
        d.discAmt = QStringLiteral("13");
        d.taxAmt = QStringLiteral("11.25");
        d.bAmt = QStringLiteral("142");
        d.recAmt = QStringLiteral("40");
        d.discRate = QStringLiteral("2");
        d.userName = AccLib::gUserName;
        return d;
    }
    QString stock(const char* icode, const char* bhno) {
        return vt::one("SELECT CurQty FROM BATCH WHERE ICode = ? AND BhNo = ?",
                       {QString::fromLatin1(icode), QString::fromLatin1(bhno)});
    }
    // The stored lines of a number: "item/batch/qty/serial/account" in serial order, "~" for Null.
    QString storedLines(const QString& number) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(
                 gConn, QStringLiteral("SELECT ICode, BhNo, Qnty, SRNO, AcNo, AcName FROM SLD WHERE BillNo = ? "
                                       "AND Rec_Type = 'M' ORDER BY SRNO"),
                 {number}))
        {
            // Null is tested before the conversion to text, so a Null and an empty string come out
            // differently and a column left unset cannot pass for a blank one.
            auto t = [&](int i) { return r.isNull(i) ? QStringLiteral("~") : AccLib::NullToStr(r.value(i)); };
            out << QStringLiteral("%1/%2/%3/%4/%5/%6")
                       .arg(t(0), t(1), AccLib::PlainNumber(AccLib::NullToNum(r.value(2))), t(3), t(4), t(5));
        }
        return out.join(QLatin1Char(' '));
    }
    // The type must be given as it is stored: a create is logged under "PerForma", a modify or a
    // remove under "Performa".
    int audits(const char* action, const char* type) {
        return platform::scalar(gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = ? AND Type = ?"),
                                {QString::fromLatin1(action), QString::fromLatin1(type)})
            .toInt();
    }
    // One counter has two separate slots: mn for the lines of a new proforma, mb for the working
    // copy of a recalled one. Work on a recalled number therefore does not mix with new lines
    // still waiting.
    const parking::Slot mn = slotFor(kCounter, false);
    const parking::Slot mb = slotFor(kCounter, true);
};

}  // namespace

// The highest number is found by comparing text, then its digits are raised by one and written
// after an M. So M00041 beats K00090 and gives M00042, although 90 is the larger count. Only one
// letter followed by five digits takes part, which leaves out M7, MX0009 and 123456.
TEST_P(Proforma, NumbersCountEveryLetterAsTextOrdersThem) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> stored;  // (series, number)
        const char* next;
    } cases[] = {
        {"none", {}, "M00001"},
        {"only a proforma purchase", {{"P", "K00012"}}, "M00013"},
        {"M ranks above K", {{"S", "M00041"}, {"P", "K00090"}}, "M00042"},
        {"other shapes left out", {{"S", "M00007"}, {"S", "M7"}, {"S", "MX0009"}, {"S", "123456"}}, "M00008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company("DELETE FROM PERFORMA");
        for (auto [sr, no] : c.stored)
            company("INSERT INTO PERFORMA (Sr, BillNo) VALUES (?, ?)", {QString::fromLatin1(sr), QString::fromLatin1(no)});
        EXPECT_EQ(documents::proforma().nextNumber(gConn), QString::fromLatin1(c.next));
    }
    // Five digits are full at M99999. A sixth would break the shape the text order depends on, so
    // the numbering throws instead.
    company("INSERT INTO PERFORMA (Sr, BillNo) VALUES ('S', 'M99999')");
    EXPECT_THROW(documents::proforma().nextNumber(gConn), AccLib::NumbersExhausted);
}

// A new serial is one more than the highest still parked in the same slot. With 1, 2 and 3 parked
// and 2 removed, the next is 4; once that 4 is removed as the last line, 4 is given again.
TEST_P(Proforma, LinesAreParkedWithTheirSerialsAndTouchNoStock) {
    EXPECT_EQ(add(mn, entry("I1", "B1", "3", "12.5")).srNo, 1);
    EXPECT_EQ(add(mn, entry("I1", "B2", "1")).srNo, 2);
    const AddResult third = add(mn, entry("I2", "*", "1"));
    EXPECT_EQ(third.srNo, 3);
    // Another counter's new proforma numbers its own lines.
    EXPECT_EQ(add(slotFor(QStringLiteral("TILL2"), false), entry("I1", "B1", "1")).srNo, 1);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(stock("I1", "B1"), "10");

    const auto lines = listLines(gConn, mn);
    ASSERT_EQ(lines.size(), 3u);
    // Quantity × rate, the discount left out; the batch's rates from the join.
    EXPECT_EQ(listCells(lines[0]).mid(0, 18).join('|'), "I1|N|B1|3.00|0.00|12.50|0.00|37.50|T5|1||20|15|10||||");

    // A removed line leaves a gap; removing the last gives its number back.
    ASSERT_TRUE(removeLine(gConn, mn, lines[1].id.toLongLong()));
    EXPECT_EQ(add(mn, entry("I1", "B2", "1")).srNo, 4);
    const auto after = listLines(gConn, mn);
    ASSERT_TRUE(removeLine(gConn, mn, after.back().id.toLongLong()));
    EXPECT_EQ(add(mn, entry("I1", "B2", "1")).srNo, 4);

    // A line whose batch row is gone still lists, without the batch's rates.
    company("DELETE FROM BATCH WHERE ICode = ? AND BhNo = ?", {QStringLiteral("I1"), QStringLiteral("B1")});
    // The slot now holds serials 1, 3 and 4. Only the first is on the deleted batch, so it alone
    // loses its rates, while the last, on B2, still finds its row.
    const auto gone = listLines(gConn, mn);
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_EQ(gone[0].bhNo, "B1");
    EXPECT_FALSE(gone[0].batchFound);
    EXPECT_EQ(gone[0].mrp, "0");
    EXPECT_TRUE(gone[2].batchFound);
}

// Most refused lines also break a rule tested later, so the outcome shows which test comes first:
// date, customer, item, batch named, quantity, then batch or stock, and the rate last. A zero
// quantity passes when a free quantity is given. An unknown batch is BadBatch under Negative 0 but
// ShortStock under Negative 1.
TEST_P(Proforma, TheAddRefusesInItsOrder) {
    auto with = [&](auto change) {
        EntryLine e = entry("I1", "B1", "2");
        change(e);
        return e;
    };
    const struct {
        const char* what;
        EntryLine line;
        int negative;
        AddOutcome outcome;
    } cases[] = {
        {"date", with([](EntryLine& e) { e.dateText = "31/02"; e.acName.clear(); }), 0, AddOutcome::BadDate},
        {"customer", with([](EntryLine& e) { e.acName = "  "; e.iCode = "NONE"; }), 0, AddOutcome::NoCustomer},
        {"item", with([](EntryLine& e) { e.iCode = "NONE"; e.bhNo.clear(); }), 0, AddOutcome::NoItem},
        {"empty batch", with([](EntryLine& e) { e.bhNo.clear(); e.qty = "0"; }), 0, AddOutcome::PickBatch},
        {"quantity", with([](EntryLine& e) { e.qty = "0"; e.rate = "0"; }), 0, AddOutcome::BadQty},
        {"free alone", with([](EntryLine& e) { e.qty = "0"; e.free = "2"; }), 0, AddOutcome::Added},
        {"batch of another item", with([](EntryLine& e) { e.bhNo = "*"; e.rate = "0"; }), 0, AddOutcome::BadBatch},
        {"no batch under Negative 1", with([](EntryLine& e) { e.bhNo = "*"; }), 1, AddOutcome::ShortStock},
        {"short", with([](EntryLine& e) { e.qty = "11"; e.rate = "0"; }), 1, AddOutcome::ShortStock},
        {"all the stock", with([](EntryLine& e) { e.qty = "10"; }), 1, AddOutcome::Added},
        {"zero rate", with([](EntryLine& e) { e.rate = "0"; }), 0, AddOutcome::ZeroRate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the slot lets the count below be exactly 1 or 0. It also keeps the quantities
        // accepted in earlier cases from counting against the stock of the next one.
        parking::emptySlot(gConn, mn);
        const AddResult r = add(mn, c.line, c.negative);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(parking::lineCount(gConn, mn), c.outcome == AddOutcome::Added ? 1 : 0);
    }
    // A refusal also reports the quantity that was available, which the window shows in its
    // message. The last case was refused, so nothing is parked and the whole 10 is free.
    EXPECT_EQ(add(mn, entry("I1", "B1", "11"), 1).curQty, 10);
}

TEST_P(Proforma, AChangedLineIsTestedAgainstTheStockLessTheOtherLines) {
    // Taking back a line of 5 and making it 7: the line's own 5 does not count against it.
    const struct {
        double opening;
        AddOutcome outcome;
    } cases[] = {{7, AddOutcome::Updated}, {6, AddOutcome::ShortStock}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening);
        parking::emptySlot(gConn, mn);
        company("UPDATE BATCH SET CurQty = ? WHERE ICode = 'I1' AND BhNo = 'B1'", {c.opening});
        const AddResult first = add(mn, entry("I1", "B1", "5"), 1);
        ASSERT_EQ(first.outcome, AddOutcome::Added);
        EntryLine e = entry("I1", "B1", "7");
        // With edit set, the line parked under id is rewritten in place and keeps its serial,
        // instead of a second line being added.
        e.edit = true;
        e.id = first.id;
        e.lotNo = QStringLiteral("ignored");
        const AddResult r = add(mn, e, 1);
        EXPECT_EQ(r.outcome, c.outcome);
        if (r.outcome == AddOutcome::Updated) {
            EXPECT_EQ(r.srNo, 1);
            EXPECT_EQ(listLines(gConn, mn).front().qnty, "7.00");
        }
    }
    // A line the slot no longer holds is said to be gone, and nothing is written.
    EntryLine e = entry("I1", "B1", "1");
    e.edit = true;
    e.id = 999999;
    EXPECT_EQ(add(mn, e).outcome, AddOutcome::LineGone);
}

// "+Tax" raises the rate by the product's own tax, 20 to 21 and 15 to 15.75 at 5 percent, and
// changes the code to S0% so that the tax is not charged again. A word that differs even in case
// fills neither value.
TEST_P(Proforma, RateWordsAreComparedExactly) {
    const struct {
        const char* word;
        std::optional<double> rate;
        std::optional<QString> tax;
    } cases[] = {
        {"MRP", 20, "T5"},        {"Sale Rate", 15, "T5"}, {"Pur Rate", 11, "T5"}, {"Net Rate", 10, "T5"},
        {"MRP+Tax", 21, "S0%"},   {"Sale Rate+Tax", 15.75, "S0%"},
        {"SRate", {}, {}},        {"sale rate", {}, {}},  {"", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const documents::Priced p = setItemRate(gConn, QString::fromLatin1(c.word), "I1", "B1");
        EXPECT_EQ(p.rate, c.rate);
        EXPECT_EQ(p.taxCode, c.tax);
    }
    EXPECT_FALSE(setItemRate(gConn, "MRP", "I1", "B9").rate);  // no such batch
    // "+Tax" under a code without a TAX row: the code changes, the rate stays.
    company("UPDATE PRODUCT SET STax = 'NONE' WHERE ICode = 'I1'");
    // Rate and code are separate optionals, and here just one of them is set. A caller has to test
    // each on its own.
    const documents::Priced p = setItemRate(gConn, "MRP+Tax", "I1", "B1");
    EXPECT_FALSE(p.rate);
    EXPECT_EQ(p.taxCode, QStringLiteral("S0%"));
}

TEST_P(Proforma, TheFirstSchemeRowCountsWithinItsDates) {
    company("INSERT INTO SCHEME (Icode, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) VALUES ('I1', ?, ?, 10, 1, 20, 5)",
            {QDate(2026, 3, 1), QDate(2026, 3, 31)});
    company("INSERT INTO SCHEME (Icode, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) VALUES ('I1', ?, ?, 2, 1, 1, 50)",
            {QDate(2026, 4, 1), QDate(2026, 4, 30)});
    // Free goods count whole steps of OnQty: 25 on steps of 10 gives 2, and 9 gives none. The
    // discount of 5 starts from OnQty1, here 20. Both end dates belong to the scheme, as 31 March
    // still counts. The text is present whenever the scheme is in force, even if the quantity
    // earns nothing.
    const struct {
        const char* qty;
        QDate date;
        std::optional<QString> free, disc;
        bool inForce;
    } cases[] = {
        {"9", {2026, 3, 10}, {}, {}, true},
        {"10", {2026, 3, 10}, "1", {}, true},
        {"25", {2026, 3, 31}, "2", "5", true},
        // The second row is never read, even on its own dates.
        {"25", {2026, 4, 10}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        const SchemeFill f = scheme(gConn, "I1", QString::fromLatin1(c.qty), c.date);
        EXPECT_EQ(f.free, c.free);
        EXPECT_EQ(f.disc, c.disc);
        EXPECT_EQ(f.schemeText.has_value(), c.inForce);
    }
    EXPECT_EQ(*scheme(gConn, "I1", "1", {2026, 3, 1}).schemeText,
              QStringLiteral("Scheme :  On Qty  10 -  1   Scheme Discount  20 - 5"));
}

// In the worked example tax is taken on the full line totals, 5.00 and 6.25. Only T5's 5.00 is
// added, as T12 is inclusive: 150 - 13 + 5 = 142. With no TAX row, the 10 percent applies to 80
// less the line discount of 5, giving 7.50; with that 5.00 it makes 12.50, shown as 12.
TEST_P(Proforma, TotalsFromTheListAsItShowsIt) {
    const documents::TaxRules rules = documents::readTaxRules(gConn);
    auto line = [](const char* total, const char* disc, const char* tax, const char* qnty = "1.00", bool batch = true) {
        ListedLine l;
        l.iCode = "I1", l.bhNo = "B1";
        l.total = total, l.disc = disc, l.tax = tax, l.qnty = qnty, l.mrp = "20";
        l.batchFound = batch;
        return l;
    };
    const struct {
        const char* what;
        std::vector<ListedLine> lines;
        const char* discRate;
        const char *sAmt, *taxAmt, *discAmt, *bAmt;
    } cases[] = {
        {"the worked example", {line("100.00", "10.00", "T5"), line("50.00", "0.00", "T12")}, "2", "150", "11.25", "13", "142"},
        {"empty list", {}, "2", "", "", "0", "0"},
        {"on MRP: MRP × quantity", {line("10.00", "0.00", "MRP10", "3.00")}, "", "10", "6", "0", "16"},
        {"no TAX row", {line("80.00", "5.00", "NONE")}, "10", "80", "", "12", "68"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DocumentTotals t = computeTotals(c.lines, rules, QString::fromLatin1(c.discRate));
        EXPECT_EQ(t.sAmt, c.sAmt);
        EXPECT_EQ(t.taxAmt, c.taxAmt);
        EXPECT_EQ(t.discAmt, c.discAmt);
        EXPECT_EQ(t.bAmt, c.bAmt);
    }
    // Tax on MRP needs the batch's MRP. With the batch row gone the totals throw, rather than work
    // the tax on a missing price.
    EXPECT_THROW(computeTotals({line("10.00", "0.00", "MRP10", "1.00", false)}, rules, {}), std::runtime_error);
}

// A proforma whose address, salesman and remark boxes were never filled stores them as empty
// text, as it stores every text it writes.
TEST_P(Proforma, UnfilledBoxesAreStoredAsEmptyText) {
    add(mn, entry("I1", "B1", "3"));
    Document d = doc(false, documents::proforma().nextNumber(gConn));
    // Qt binds a null QString as SQL Null, so the save has to turn these into empty text before
    // writing. The "~" in the cells below would show any Null that got through.
    d.add1 = d.sman = d.remark = QString();
    ASSERT_EQ(saveProforma(d, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    QStringList cells;
    const QSqlRecord h = platform::select(gConn, QStringLiteral("SELECT BillNo, Sr, AcNo, AcName, Add1, SMAN, REMARK, InvUser, "
                                                                "BAmt FROM PERFORMA"))[0];
    for (int i = 0; i < h.count(); ++i) cells << (h.isNull(i) ? QStringLiteral("~") : AccLib::NullToStr(h.value(i)));
    EXPECT_EQ(cells.join(QLatin1Char('|')), QStringLiteral("M00001|S|C1|RAVI TRADERS||||ANITA|142"));
    EXPECT_EQ(storedLines("M00001"), "I1/B1/3/1/C1/RAVI TRADERS");
}

TEST_P(Proforma, SaveNewRecallChangeAndDeleteLeaveTheRowsWorkedOut) {
    add(mn, entry("I1", "B1", "3"));
    add(mn, entry("I1", "B2", "1"));
    Document d = doc(false, documents::proforma().nextNumber(gConn));
    SaveResult r = saveProforma(d, gConn, gMasterConn);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.number, "M00001");
    EXPECT_TRUE(r.created);
    EXPECT_EQ(storedLines("M00001"), "I1/B1/3/1/C1/RAVI TRADERS I1/B2/1/2/C1/RAVI TRADERS");
    EXPECT_FALSE(parking::hasLines(gConn, mn));
    EXPECT_EQ(stock("I1", "B1"), "7");
    EXPECT_EQ(stock("I1", "B2"), "3");
    // The product carries the sum of its batches: 10 + 4 less the 4 sold leaves 10. A save has to
    // move both tables.
    EXPECT_EQ(vt::one("SELECT CurQty FROM PRODUCT WHERE ICode = 'I1'"), "10");
    const auto row = platform::selectRow(gConn, "PERFORMA", platform::Row{{"BillNo", "M00001"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("Sr"), "S");
    EXPECT_EQ(row->text("AcNo"), "C1");
    EXPECT_EQ(row->text("Add1"), "MG ROAD");
    EXPECT_EQ(row->number("BAmt"), 142);
    EXPECT_EQ(row->number("RecAmt"), 40);
    // The balance is worked out by the save, 142 less the 40 received, as the document has no
    // field for it.
    EXPECT_EQ(row->number("BalAmt"), 102);
    EXPECT_EQ(row->number("DiscRate"), 2);
    EXPECT_EQ(row->number("DrCr"), 0);
    EXPECT_EQ(row->text("InvUser"), "ANITA");
    EXPECT_EQ(row->text("SMAN"), "S1");
    EXPECT_EQ(row->text("REMARK"), "urgent");
    // Kept for comparison after the change: saving over a stored proforma must leave its first
    // time as it was.
    const QString invTime = row->text("InvTime");
    EXPECT_FALSE(invTime.isEmpty());
    EXPECT_EQ(audits("Create", "PerForma"), 1);

    // Recalled: the header with its address and received amount, the lines in the working copy.
    const Recalled back = recall(gConn, kCounter, "M00001");
    ASSERT_TRUE(back.header);
    EXPECT_EQ(back.header->add1, "MG ROAD");
    EXPECT_EQ(back.header->recAmt, "40");
    ASSERT_TRUE(back.slot);
    EXPECT_EQ(back.slot->slot, kRecalledSlot);
    auto lines = listLines(gConn, mb);
    ASSERT_EQ(lines.size(), 2u);
    // The first line moves to the other item, the second goes: both former batches come back.
    EntryLine e = entry("I2", "*", "2");
    e.edit = true;
    e.id = lines[0].id.toLongLong();
    // The changed line keeps its serial 1 although it moves to another item, which the stored
    // lines show after the save.
    ASSERT_EQ(add(mb, e, 0, "M00001").outcome, AddOutcome::Updated);
    ASSERT_TRUE(removeLine(gConn, mb, lines[1].id.toLongLong()));
    EXPECT_EQ(stock("I1", "B1"), "7");  // nothing moves before the save
    Document changed = doc(true, "M00001");
    changed.remark = " ";
    r = saveProforma(changed, gConn, gMasterConn);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_FALSE(r.created);
    EXPECT_EQ(storedLines("M00001"), "I2/*/2/1/C1/RAVI TRADERS");
    // The save first gives back what the stored lines took and then takes the new ones: B1 goes
    // from 7 to 10, B2 from 3 to 4, and I2 from 6 to 4.
    EXPECT_EQ(stock("I1", "B1"), "10");
    EXPECT_EQ(stock("I1", "B2"), "4");
    EXPECT_EQ(stock("I2", "*"), "4");
    EXPECT_EQ(vt::one("SELECT InvTime FROM PERFORMA WHERE BillNo = 'M00001'"), invTime);
    EXPECT_EQ(vt::one("SELECT REMARK FROM PERFORMA WHERE BillNo = 'M00001'"), " ");
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_EQ(audits("Modify", "Performa"), 1);

    // Deleted: its lines, its row and their stock, one audit row.
    recall(gConn, kCounter, "M00001");
    // Delete empties the recalled working copy as well, so no line of the deleted number is left
    // for the next recall.
    EXPECT_EQ(deleteProforma(gConn, gMasterConn, {kCounter, "M00001", kDate, 142}), DeleteOutcome::Deleted);
    EXPECT_EQ(vt::count("PERFORMA"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(stock("I2", "*"), "6");
    EXPECT_FALSE(parking::hasLines(gConn, mb));
    EXPECT_EQ(audits("Remove", "Performa"), 1);
}

// A number without a stored row still leads to the new slot, so the lines waiting there can be
// shown. Deleting it only empties that slot and writes no audit row, as nothing saved was removed.
// A blank number gives no slot and deletes nothing.
TEST_P(Proforma, ANumberNeverSavedShowsAndDiscardsThisCountersNewLines) {
    add(mn, entry("I1", "B1", "1"));
    const Recalled shown = recall(gConn, kCounter, "M00001");
    EXPECT_FALSE(shown.header);
    ASSERT_TRUE(shown.slot);
    EXPECT_EQ(shown.slot->slot, kNewSlot);
    EXPECT_FALSE(recall(gConn, kCounter, "").slot);
    EXPECT_EQ(deleteProforma(gConn, gMasterConn, {kCounter, "", kDate, 0}), DeleteOutcome::Nothing);
    EXPECT_EQ(deleteProforma(gConn, gMasterConn, {kCounter, "M00001", kDate, 0}), DeleteOutcome::Discarded);
    EXPECT_FALSE(parking::hasLines(gConn, mn));
    EXPECT_EQ(audits("Remove", "Performa"), 0);
}

TEST_P(Proforma, RefusedSavesAndDeletesLeaveEverythingAsItWas) {
    Document empty = doc(false, "M00001");
    EXPECT_EQ(saveProforma(empty, gConn, gMasterConn).outcome, SaveOutcome::NoLines);
    add(mn, entry("I1", "B1", "2"));
    Document badDate = doc(false, "M00001");
    badDate.dateText = "99/99/2026";
    EXPECT_EQ(saveProforma(badDate, gConn, gMasterConn).outcome, SaveOutcome::BadDate);
    EXPECT_EQ(vt::count("PERFORMA"), 0);

    Document d = doc(false, "M00001");
    ASSERT_EQ(saveProforma(d, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    // An ALLOWMODIFY of 1 refuses changes to a saved proforma and its deletion as well, and 0
    // permits them.
    settings(1, 0);
    recall(gConn, kCounter, "M00001");
    Document again = doc(true, "M00001");
    again.bAmt = "999";
    EXPECT_EQ(saveProforma(again, gConn, gMasterConn).outcome, SaveOutcome::ModifyNotAllowed);
    EXPECT_EQ(deleteProforma(gConn, gMasterConn, {kCounter, "M00001", kDate, 0}), DeleteOutcome::NotAllowed);
    EXPECT_EQ(vt::one("SELECT BAmt FROM PERFORMA WHERE BillNo = 'M00001'"), "142");
    EXPECT_EQ(storedLines("M00001"), "I1/B1/2/1/C1/RAVI TRADERS");

    // Deleted at another counter while recalled here: the save writes nothing.
    settings(0, 0);
    company("DELETE FROM PERFORMA");
    // The setting is back at 0, so the refusal comes from the missing row alone. A recalled
    // document is not saved again as a new one, even though its lines are still in the working
    // copy.
    EXPECT_EQ(saveProforma(again, gConn, gMasterConn).outcome, SaveOutcome::Gone);
    EXPECT_EQ(vt::count("PERFORMA"), 0);
}

// Parked lines of another counter are not counted when a line is added, so 3 and 2 are both
// accepted from a stock of 4. The first save leaves 2, and the second must refuse its 3 and keep
// the lines parked for the operator to change.
TEST_P(Proforma, UnderNegativeOneTheSaveTestsTheStockAgain) {
    settings(0, 1);
    ASSERT_EQ(add(mn, entry("I1", "B2", "3"), 1).outcome, AddOutcome::Added);
    // Another counter's saved proforma takes two of the four meanwhile.
    parking::Slot other = slotFor("TILL2", false);
    ASSERT_EQ(add(other, entry("I1", "B2", "2"), 1).outcome, AddOutcome::Added);
    Document first = doc(false, "M00001");
    first.counter = "TILL2";
    ASSERT_EQ(saveProforma(first, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    Document d = doc(false, "M00001");
    const SaveResult r = saveProforma(d, gConn, gMasterConn);
    EXPECT_EQ(r.outcome, SaveOutcome::StockShort);
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_TRUE(parking::hasLines(gConn, mn));
    EXPECT_EQ(stock("I1", "B2"), "2");
}

// Header, lines, stock and the emptying of the slot stand or fall together. The retry works
// because the failed save left the lines parked, and the stock ends at 8, so the 2 were taken
// once.
TEST_P(Proforma, AFailedSaveLeavesNothingAndTheRetrySavesOnce) {
    add(mn, entry("I1", "B1", "2"));
    Document d = doc(false, "M00001");
    d.add1 = QString(60, QLatin1Char('x'));  // longer than the column: the header's write fails
    const SaveResult failed = saveProforma(d, gConn, gMasterConn);
    EXPECT_EQ(failed.outcome, SaveOutcome::Failed);
    EXPECT_EQ(vt::count("PERFORMA"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(stock("I1", "B1"), "10");
    EXPECT_TRUE(parking::hasLines(gConn, mn));
    d.add1 = QStringLiteral("MG ROAD");
    ASSERT_EQ(saveProforma(d, gConn, gMasterConn).outcome, SaveOutcome::Saved);
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_EQ(vt::count("SLD"), 1);
    EXPECT_EQ(stock("I1", "B1"), "8");
}

// The number on the screen is provisional, and the one that counts is taken during the save.
// Callers must go by SaveResult's number. The quantities 2 and 1 show that each number received
// its own counter's lines.
TEST_P(Proforma, TwoCountersWithOneProvisionalNumberSaveTwoNumbers) {
    const QString shown = documents::proforma().nextNumber(gConn);
    add(mn, entry("I1", "B1", "1"));
    add(slotFor("TILL2", false), entry("I1", "B1", "2"));
    Document here = doc(false, shown), there = doc(false, shown);
    there.counter = "TILL2";
    EXPECT_EQ(saveProforma(there, gConn, gMasterConn).number, "M00001");
    EXPECT_EQ(saveProforma(here, gConn, gMasterConn).number, "M00002");
    EXPECT_EQ(storedLines("M00001"), "I1/B1/2/1/C1/RAVI TRADERS");
    EXPECT_EQ(storedLines("M00002"), "I1/B1/1/1/C1/RAVI TRADERS");
}

// A TEST_P body runs only when its suite is instantiated, which this line does for every test of
// Proforma, once for each engine.
VT_BOTH_ENGINES(Proforma);
