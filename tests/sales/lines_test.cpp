// Bill lines being built: the parked slots of two counters on one database, the one stock rule,
// weighing-scale labels and billing rates worked out by hand, and the Add of frmSale2 driven as
// an operator (scan, Enter, the messages answered).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/globals.h"
#include "platform/widgets.h"
#include "sales/frmSale2.h"
#include "documents/lines.h"
#include "documents/lookups.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "support/fixture.h"

using documents::BillLine;
using sales::SlotKey;

namespace {

// Fixture for the tests that call the document and parking functions directly, with no form on
// screen. The expected figures further down rest on the rows SetUp inserts: batch B1 of A1 holds
// 5, batch B2 holds 4, and V5 carries a rate of 5. A change to a quantity, rate or purchase bill
// number here moves the worked results of several tests at once.
class SaleLines : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it is asked about here;
        // otherwise the inserts would run without the database the base was to prepare.
        if (IsSkipped()) return;
        company(QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"));
        company(QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('I12', 'Sale', '1', 12, 12)"));
        product("A1", "APPLE", "V5", "PCS", 10);
        product("K1", "RICE", "V5", "KGS", 40);
        product("12345", "SUGAR", "V5", "KGS", 50);
        // The purchase bill numbers give A1's batches an order: B1 came on P0001 and B2 on P0002.
        // The stock test relies on it when it leaves the batch empty and expects B1.
        batch("A1", "APPLE", "B1", "90000001", 5, "P0001", 10, 12, 8);
        batch("A1", "APPLE", "B2", "90000002", 4, "P0002", 11, 12, 8);
        batch("K1", "RICE", "R1", "90000003", 100, "P0001", 40, 45, 30);
        batch("12345", "SUGAR", "S1", "90000004", 20, "P0001", 50, 55, 45);
        // The counter name is a global that outlives a test, so it is cleared before and after.
        // The tests on this fixture name their counters in the SlotKey they pass.
        AccLib::gCounterName.clear();
    }
    // Windows go first, while the company they were opened on is still there; the base TearDown
    // comes last.
    void TearDown() override {
        vt::deleteWindows();
        AccLib::gCounterName.clear();
        vt::CompanyTest::TearDown();
    }
    void product(const char* code, const char* name, const char* tax, const char* packing, double rate) {
        company(QStringLiteral("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES (?, ?, ?, ?, ?)"),
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(tax), QString::fromLatin1(packing),
                 rate});
    }
    // The values are bound by position, so their order must follow the column list. nRate fills
    // both NRate and PRate, and SSize is 42 for every batch, a figure no other rate column of B1
    // holds, so the billing rate test can tell which column SRate2 came from.
    void batch(const char* code, const char* name, const char* bhno, const char* lot, double qty, const char* billNo,
               double sRate, double mrp, double nRate) {
        company(QStringLiteral("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, Billno, SRate, MRP, NRate, PRate, SSize) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(bhno), QString::fromLatin1(lot), qty,
                 QString::fromLatin1(billNo), sRate, mrp, nRate, nRate, QStringLiteral("42")});
    }
    // Fills only what the tests need and leaves the serial number unset, so a line parked from it
    // is numbered by the parking itself. A test that wants a certain number sets srNo afterwards.
    static BillLine line(const char* code, const char* bhno, double qty, double rate = 10) {
        BillLine l;
        l.iCode = QString::fromLatin1(code);
        l.bhNo = QString::fromLatin1(bhno);
        l.qty = qty;
        l.rate = rate;
        return l;
    }
};

TEST_P(SaleLines, TwoCountersOnOneSeriesEachSeeOnlyTheirOwnSlots) {
    platform::Connection& c = AccLib::gConn;
    // Both keys have the series "1", so only the counter part can keep the two slots apart.
    const SlotKey a{QStringLiteral("COUNTER-A"), QStringLiteral("1")}, b{QStringLiteral("COUNTER-B"), QStringLiteral("1")};
    parking::addLine(c, a, documents::lineColumns(line("A1", "B1", 2)));
    parking::addLine(c, a, documents::lineColumns(line("A1", "B2", 1)));
    parking::addLine(c, b, documents::lineColumns(line("K1", "R1", 3)));
    // The same counter on another series is a slot of its own: this line must not turn up in a's
    // list, which stays at two.
    parking::addLine(c, {a.counter, QStringLiteral("2")}, documents::lineColumns(line("K1", "R1", 1)));
    const auto la = documents::slotBillLines(c, a, documents::kSaleLine);
    // An ASSERT rather than an EXPECT, because the next lines index into the vector and would read
    // past its end if it were short.
    ASSERT_EQ(la.size(), 2u);
    EXPECT_EQ(la[0].srNo, 1);
    EXPECT_EQ(la[1].srNo, 2);
    const auto lb = documents::slotBillLines(c, b, documents::kSaleLine);
    ASSERT_EQ(lb.size(), 1u);
    EXPECT_EQ(lb[0].iCode, QStringLiteral("K1"));
    EXPECT_EQ(lb[0].srNo, 1);  // numbered in its own slot, never after the other counter's lines
    EXPECT_EQ(parking::nextSrNo(c, b, documents::kSaleLine), 2);
    // Another counter cannot remove a line it does not own.
    EXPECT_FALSE(parking::removeLine(c, b, parking::byId(la[0].id)));
    // The same line goes when its owner asks, so the refusal above came from the key and not from
    // a line that was already gone.
    EXPECT_TRUE(parking::removeLine(c, a, parking::byId(la[0].id)));
    // Parked lines are no document's lines: stock and SLD stay as they were.
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 0);
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH WHERE BhNo = 'B1'")).toDouble(), 5);
    // The lines survive a new connection (a restart).
    c.close();
    // After the removal above a has one line left of its two and b still has its one, which is
    // what the reads on the reopened connection must find.
    c.open();
    EXPECT_EQ(documents::slotBillLines(c, a, documents::kSaleLine).size(), 1u);
    EXPECT_EQ(documents::slotBillLines(c, b, documents::kSaleLine).size(), 1u);
}

TEST_P(SaleLines, TwoConnectionsAsTwoCountersKeepTheirBillsApart) {
    // The second counter is another program on the same database.
    platform::Connection other(QStringLiteral("second-counter"));
    // The settings are taken from the open company connection, so both reach the same database;
    // they have to be set before open().
    other.setSettings(AccLib::gConn.settings());
    other.open();
    const SlotKey a{QStringLiteral("COUNTER-A"), QStringLiteral("1")}, b{QStringLiteral("COUNTER-B"), QStringLiteral("1")};
    // The writes alternate between the counters, so a numbering shared by the two would show as
    // gaps in 1, 2, 3. The quantities differ, 1 for A and 2 for B, so a line that landed in the
    // wrong slot shows too.
    for (int i = 0; i < 3; ++i) {
        parking::addLine(AccLib::gConn, a, documents::lineColumns(line("A1", "B1", 1, 10 + i)));
        parking::addLine(other, b, documents::lineColumns(line("A1", "B1", 2, 20 + i)));
    }
    // Read crosswise, each slot through the connection that did not write it: the lines must be in
    // the database for others to see and not only within the writer's connection.
    const auto la = documents::slotBillLines(other, a, documents::kSaleLine);
    const auto lb = documents::slotBillLines(AccLib::gConn, b, documents::kSaleLine);
    ASSERT_EQ(la.size(), 3u);
    ASSERT_EQ(lb.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(la[size_t(i)].srNo, i + 1);
        EXPECT_EQ(la[size_t(i)].qty, 1);
        EXPECT_EQ(lb[size_t(i)].srNo, i + 1);
        EXPECT_EQ(lb[size_t(i)].qty, 2);
    }
    // Each counter's stock rule counts its own bill's lines only.
    documents::StockContext ctx;
    ctx.otherLines = documents::slotBillLines(other, b, documents::kSaleLine);
    QString bh = QStringLiteral("B1");
    // B1 holds 5 and counter B's three lines of 2 take 6, which leaves -1: the available figure
    // may go below zero. Had A's three lines been counted as well it would be -4.
    EXPECT_EQ(documents::CheckStk(other, QStringLiteral("A1"), bh, 1, ctx).available, 5 - 6);
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 0);
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH WHERE BhNo = 'B1'")).toDouble(), 5);
    // Emptying B's slot must leave A's three lines, though both have the same series and the same
    // batch.
    parking::emptySlot(other, b);
    EXPECT_EQ(documents::slotBillLines(AccLib::gConn, a, documents::kSaleLine).size(), 3u);
    other.close();
}

// After a write the screen reads back only the written line and places it among the lines it
// read before: the result must be the slot as a fresh read gives it, also when the place is not
// certain (a line without a serial number sorts apart on the server, and is read again).
TEST_P(SaleLines, TheLinesAfterAWriteAreTheSlotReadAgain) {
    platform::Connection& c = AccLib::gConn;
    const SlotKey a{QStringLiteral("COUNTER-A"), QStringLiteral("1")};
    // Parks one line under a given serial number and returns its key, which the cases need to find
    // the line again.
    auto add = [&](const char* code, int srNo, const QString& kind = documents::kSaleLine) {
        BillLine l = line(code, "B1", 1);
        l.srNo = srNo;
        l.recType = kind;
        return parking::addLine(c, a, documents::lineColumns(l));
    };
    // Starts from the line as it is parked and changes only quantity, serial number and kind, so
    // the other columns are written back as they were. The id must be a line of slot a, since the
    // result of the read is dereferenced unchecked.
    auto rewrite = [&](qint64 id, double qty, int srNo, const QString& kind = documents::kSaleLine) {
        BillLine l = *documents::slotBillLine(c, a, id);
        l.qty = qty;
        l.srNo = srNo;
        l.recType = kind;
        parking::replaceLine(c, a, parking::byId(id), documents::lineColumns(l));
    };
    // Takes the vector by value, so the line is erased from a copy that is then handed back.
    auto without = [](std::vector<BillLine> lines, qint64 id) {
        std::erase_if(lines, [id](const BillLine& l) { return l.id == id; });
        return lines;
    };
    // Each case parks its lines, writes one of them and gives the lines read before the write
    // (as the Add holds them) and the written line's key.
    struct Case {
        const char* name;
        // Kept as a function so that a case's writes run inside the loop, after the slot is
        // emptied, and not while the table is being built.
        std::function<std::pair<std::vector<BillLine>, qint64>()> write;
    };
    const Case cases[] = {
        {"merged in place", [&] {
             add("A1", 1);
             const qint64 id = add("K1", 2);
             add("12345", 3);
             // Read before the rewrite on purpose: this copy still has quantity 1 for K1, and the
             // merged result must show 5 in the same second place.
             auto before = documents::slotBillLines(c, a, documents::kSaleLine);
             rewrite(id, 5, 2);
             return std::pair{before, id};
         }},
        {"added last", [&] {
             add("A1", 1);
             add("K1", 2);
             auto before = documents::slotBillLines(c, a, documents::kSaleLine);
             return std::pair{before, add("12345", 3)};
         }},
        {"edited back into its place", [&] {
             add("A1", 1);
             const qint64 id = add("K1", 2);
             add("12345", 3);
             // The line being edited is held out of the list, as 1 and 3. The written line has
             // serial number 2 and must go back between them, not to the end.
             auto before = without(documents::slotBillLines(c, a, documents::kSaleLine), id);
             rewrite(id, 4, 2);
             return std::pair{before, id};
         }},
        {"renumbered to the end", [&] {
             const qint64 id = add("A1", 1);
             add("K1", 2);
             auto before = documents::slotBillLines(c, a, documents::kSaleLine);
             // Number 5 is past K1's 2, so the line moves from first place to last; replacing it
             // where it stood would give the wrong order.
             rewrite(id, 2, 5);
             return std::pair{before, id};
         }},
        {"a line without a serial number", [&] {
             add("A1", 1);
             const qint64 empty = add("K1", 2);
             // Set by SQL directly in the table. With no number on K1, comparing serial numbers
             // cannot tell where the written line belongs beside it.
             company(QStringLiteral("UPDATE SLDPARK SET SRNO = NULL WHERE ID = ?"), {empty});
             const qint64 id = add("12345", 3);
             auto before = documents::slotBillLines(c, a, documents::kSaleLine);
             rewrite(id, 3, 3);
             return std::pair{before, id};
         }},
        {"written as another kind", [&] {
             add("A1", 1);
             const qint64 id = add("K1", 2);
             auto before = documents::slotBillLines(c, a, documents::kSaleLine);
             // The line was a sale line in the list read before and is now a return line. The
             // result must match a fresh read of the sale lines, so the old copy cannot simply
             // stay.
             rewrite(id, 1, 1, documents::kReturnLine);
             return std::pair{before, id};
         }},
    };
    // Turns a list into one string of key, serial number, code and quantity, such as "7#2:K1x5",
    // so a single comparison covers both content and order and a failure prints readably. Code and
    // quantity go in through one arg() call, so a percent sign in a code would not be taken for a
    // place marker.
    auto text = [](const std::vector<BillLine>& lines) {
        QStringList out;
        for (const BillLine& l : lines)
            out << QStringLiteral("%1#%2:%3x%4").arg(l.id).arg(l.srNo).arg(l.iCode, documents::numberText(l.qty));
        return out.join(QLatin1Char(' ')).toStdString();
    };
    for (const Case& k : cases) {
        // Each case numbers its lines from 1 again, so the lines of the case before must be gone
        // first.
        parking::emptySlot(c, a);
        auto [before, id] = k.write();
        EXPECT_EQ(text(documents::linesAfterWrite(c, a, documents::kSaleLine, before, id)),
                  text(documents::slotBillLines(c, a, documents::kSaleLine)))
            << k.name;
    }
}

TEST_P(SaleLines, TheStockRuleCountsTheSavedBillAndTheOtherLines) {
    platform::Connection& c = AccLib::gConn;
    // A saved bill that took 5 of A1/B2; the batch holds 4 after it.
    company(QStringLiteral("INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, BhNo, Qnty, Free) VALUES ('S000000007', 'S', 'S', 'A1', 'B2', 5, 0)"));
    struct Case {
        const char* what;
        const char* bhno;
        double qty;
        bool savedBill;
        std::vector<BillLine> others;
        bool enough;
        double available;
    };
    // The available figure is the batch's stock, plus what the saved bill took, less the other
    // lines. For the edited line that is 4 + 5 = 9, so 6 is enough. With a second line of 5 on the
    // same bill it is 9 - 5 = 4, so 5 is not. For the merge it is 5 - 3 = 2, too few for 3 more.
    const std::vector<Case> cases = {
        {"new bill, all the stock", "B1", 5, false, {}, true, 5},
        {"new bill, one too many", "B1", 6, false, {}, false, 5},
        {"merged into a line of 3", "B1", 3, false, {line("A1", "B1", 3)}, false, 2},
        {"another batch's line does not count", "B1", 5, false, {line("A1", "B2", 3)}, true, 5},
        {"edited saved line 5 raised to 6", "B2", 6, true, {}, true, 9},
        {"new line beside the saved 5", "B2", 5, true, {line("A1", "B2", 5)}, false, 4},
        {"a batch that does not exist", "XX", 1, false, {}, false, 0},
    };
    for (const Case& k : cases) {
        documents::StockContext ctx;
        // Without a saved bill number the context stands for a new bill, and nothing is given back
        // to the stock.
        if (k.savedBill) {
            ctx.savedBillNo = QStringLiteral("S000000007");
            ctx.savedSeries = QStringLiteral("S");
        }
        ctx.otherLines = k.others;
        // A variable and not a literal, because CheckStk can write the batch it chose back into
        // it.
        QString bh = QString::fromLatin1(k.bhno);
        const auto a = documents::CheckStk(c, QStringLiteral("A1"), bh, k.qty, ctx);
        EXPECT_EQ(a.enough, k.enough) << k.what;
        EXPECT_EQ(a.available, k.available) << k.what;
    }
    // The line kind is data: a proforma's "M" lines (no series) give back to its own number only.
    company(QStringLiteral("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, Qnty, Free) VALUES ('S000000007', 'M', 'A1', 'B2', 2, 1)"));
    struct KindCase {
        const char* what;
        const char* kind;
        bool anySeries;
        double available;
    };
    // The M line and the S line share the bill number, so kind and series alone decide what is
    // given back. The M line gives its quantity and its free quantity, 2 + 1 = 3, but nothing when
    // the series S is asked for, because its Sr was never filled. The sale kind gives back its 5
    // and none of the M line's 3.
    for (const KindCase& k : std::vector<KindCase>{{"proforma lines of any series", "M", true, 4 + 3},
                                                   {"proforma lines under a series they lack", "M", false, 4},
                                                   {"sale lines of any series", "S", true, 4 + 5}}) {
        documents::StockContext ctx;
        ctx.savedBillNo = QStringLiteral("S000000007");
        ctx.savedSeries = QStringLiteral("S");
        ctx.lineKind = QString::fromLatin1(k.kind);
        ctx.anySeries = k.anySeries;
        QString bh = QStringLiteral("B2");
        EXPECT_EQ(documents::CheckStk(c, QStringLiteral("A1"), bh, 1, ctx).available, k.available) << k.what;
    }
    // An empty batch takes the item's first batch by purchase bill.
    QString bh;
    documents::CheckStk(c, QStringLiteral("A1"), bh, 1, {});
    EXPECT_EQ(bh, QStringLiteral("B1"));
}

TEST_P(SaleLines, ScaleLabelsAndBillingRates) {
    struct Label {
        const char* text;
        const char* prefix;
        const char* code;  // nullptr: an ordinary code
        const char* weight;
    };
    // Code and weight are the last 5 + 5 characters, counted from the end. In "299991234500100"
    // that gives 12345 and 00100, and the 9999 between the prefix and the code is passed over. An
    // empty prefix matches no label at all, where a plain starts-with test would match every one.
    const std::vector<Label> labels = {
        {"21234501250", "2", "12345", "01250"},
        {"221234501250", "22", "12345", "01250"},  // a longer prefix does not shift the code
        {"299991234500100", "2", "12345", "00100"},
        {"2123", "2", nullptr, nullptr},            // too short for code and weight
        {"31234501250", "2", nullptr, nullptr},     // another prefix
        {"21234501250", "", nullptr, nullptr},      // scale labels off
    };
    for (const Label& l : labels) {
        // The two fives are the lengths of the code and of the weight, the same layout the form
        // tests put into PMETER.
        const auto s = documents::splitScaleLabel(QString::fromLatin1(l.text), {QString::fromLatin1(l.prefix), 5, 5});
        if (!l.code) {
            EXPECT_FALSE(s.has_value()) << l.text;
            continue;
        }
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(s.has_value()) << l.text;
        EXPECT_EQ(s->code, QString::fromLatin1(l.code)) << l.text;
        EXPECT_EQ(s->weight, QString::fromLatin1(l.weight)) << l.text;
    }
    // The packing decides the unit: 01250 on an item sold in KGS is divided by 1000 and gives
    // 1.25, while on one sold in PCS it stays 1250.
    EXPECT_DOUBLE_EQ(documents::scaleQuantity(QStringLiteral("01250"), QStringLiteral("KGS")), 1.25);
    EXPECT_DOUBLE_EQ(documents::scaleQuantity(QStringLiteral("01250"), QStringLiteral("PCS")), 1250);

    platform::Connection& c = AccLib::gConn;
    const auto b = documents::batchOf(c, QStringLiteral("A1"), QStringLiteral("B1"), false);
    ASSERT_TRUE(b);
    const auto p = documents::productByCode(c, QStringLiteral("A1"));
    struct Rate {
        const char* choice;
        std::optional<double> rate;
        const char* tax;
    };
    // The "+Tax" choices put the 5 percent into the rate, 12 x 1.05 = 12.6 and 10 x 1.05 = 10.5,
    // and change the tax code to S0% so that it is not charged a second time. SRate2 is read from
    // the batch's SSize, 42. Net Rate and User Define give no rate but still return the item's own
    // tax code.
    const std::vector<Rate> rates = {
        {"SRate", 10, "V5"},  {"MRP", 12, "V5"},        {"SRate2", 42, "V5"}, {"NRate", 8, "V5"},
        {"MRP+Tax", 12.6, "S0%"}, {"SRate+Tax", 10.5, "S0%"}, {"Net Rate", std::nullopt, "V5"},
        {"User Define", std::nullopt, "V5"},
    };
    for (const Rate& r : rates) {
        const auto got = documents::rateByChoice(c, QString::fromLatin1(r.choice), *b, p);
        EXPECT_EQ(got.rate.has_value(), r.rate.has_value()) << r.choice;
        // Compared only when both sides have a rate, as the line before already reports a
        // mismatch. The tolerance is there because products such as 12 x 1.05 are not exact in
        // binary.
        if (r.rate && got.rate) { EXPECT_NEAR(*got.rate, *r.rate, 1e-9) << r.choice; }
        EXPECT_EQ(got.taxCode.value_or(QString()), QString::fromLatin1(r.tax)) << r.choice;
    }
}

// ---- frmSale2 as the operator drives it ---------------------------------------------------------

class Sale2Lines : public vt::FormTest<frmSale2> {
protected:
    // The rows, the settings and the counter name are all in place before open() brings up the
    // form, so whatever the form reads while opening is already there.
    void SetUp() override {
        vt::FormTest<frmSale2>::SetUp();
        if (IsSkipped()) return;
        company(QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)"));
        company(QStringLiteral("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES ('A1', 'APPLE', 'V5', 'PCS', 10)"));
        company(QStringLiteral("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES ('12345', 'SUGAR', 'V5', 'KGS', 50)"));
        company(QStringLiteral("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES ('Z9', 'FREEBIE', 'V5', 'PCS', 0)"));
        company(QStringLiteral("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, Billno, SRate, MRP, NRate) "
                               "VALUES ('A1', 'APPLE', 'B1', '90000001', 5, 'P1', 10, 12, 8)"));
        company(QStringLiteral("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, Billno, SRate, MRP, NRate) "
                               "VALUES ('12345', 'SUGAR', 'S1', '90000004', 20, 'P1', 50, 55, 45)"));
        // A batch with stock but with every rate at 0, so that a line can pass the stock rule and
        // still meet the zero rate message.
        company(QStringLiteral("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, Billno, SRate, MRP, NRate) "
                               "VALUES ('Z9', 'FREEBIE', 'Z', '90000009', 20, 'P1', 0, 0, 0)"));
        // The old settings are removed first, so the row inserted next is the only one. It bills
        // by SRate and reads labels with prefix 2 and five digits each for code and weight.
        master(QStringLiteral("DELETE FROM PMETER"));
        master(QStringLiteral("INSERT INTO PMETER (SaleRate, Negative, FocusQty, sPrefix, ICodeLenth, WeightLenth) "
                              "VALUES ('SRate', '1', 0, '2', 5, 5)"));
        AccLib::gCounterName = QStringLiteral("TEST-COUNTER");
        open();
    }
    void TearDown() override {
        AccLib::gCounterName.clear();
        vt::deleteWindows();
        vt::FormTest<frmSale2>::TearDown();
    }
    // A scanner: the code, then Enter.
    void scan(const QString& code) {
        vt::retype(form->txtICode, code);
        vt::enter(form->txtICode);
    }
    // Reads the parked lines from the database under the form's own key, so the tests check what
    // was written and not only what the screen shows.
    std::vector<BillLine> lines() {
        return documents::slotBillLines(AccLib::gConn, form->slot(), documents::kSaleLine);
    }
};

TEST_P(Sale2Lines, ALotScanAddsTheLineAndASecondScanMergesIt) {
    scan(QStringLiteral("90000001"));
    ASSERT_EQ(lines().size(), 1u);
    scan(QStringLiteral("90000001"));
    auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].qty, 2);
    // Two scans at quantity 1 and rate 10: the merge must work the total out again as 2 x 10.
    EXPECT_EQ(l[0].total, 20);
    EXPECT_EQ(l[0].bhNo, QStringLiteral("B1"));
    EXPECT_EQ(l[0].lotNo, QStringLiteral("90000001"));
    EXPECT_EQ(form->lv1->count(), 1);
    // The focus is back on the code field, so the next scan lands there without a touch from the
    // operator.
    EXPECT_TRUE(vt::focusIsOn(form->txtICode));
    // Stock and SLD wait for the save.
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 0);
    EXPECT_EQ(vt::one(QStringLiteral("SELECT CurQty FROM BATCH WHERE BhNo = 'B1'")).toDouble(), 5);
}

// The list shows the slot's lines newest first after every scan, added or merged, with the
// first row current, whichever row the operator was on.
TEST_P(Sale2Lines, TheListShowsTheSlotNewestFirstAfterEachScan) {
    // Gives each row as code, quantity and total, taken from columns 0, 3 and 7, for example
    // "A1x2=20.00".
    auto shown = [&] {
        QStringList out;
        for (int r = 0; r < form->lv1->count(); ++r)
            out << form->lv1->itemText(r, 0) + QLatin1Char('x') + form->lv1->itemText(r, 3) + QLatin1Char('=') +
                       form->lv1->itemText(r, 7);
        return out.join(QLatin1Char(' '));
    };
    // Builds the same text from the database. The slot is read oldest first, so it is reversed to
    // match the list, and the total gets two decimals as on screen.
    auto slot = [&] {
        QStringList out;
        auto l = lines();
        std::reverse(l.begin(), l.end());
        for (const BillLine& b : l)
            out << b.iCode + QLatin1Char('x') + documents::numberText(b.qty) + QLatin1Char('=') +
                       QString::number(b.total, 'f', 2);
        return out.join(QLatin1Char(' '));
    };
    // A merged line keeps its place: the third scan raises APPLE to 2 and it stays below SUGAR,
    // and the fifth raises SUGAR to 2 while FREEBIE stays on top.
    const char* const scans[][2] = {{"90000001", "A1x1=10.00"},
                                    {"90000004", "12345x1=50.00 A1x1=10.00"},
                                    {"90000001", "12345x1=50.00 A1x2=20.00"},
                                    {"90000009", "Z9x1=0.00 12345x1=50.00 A1x2=20.00"},
                                    {"90000004", "Z9x1=0.00 12345x2=100.00 A1x2=20.00"}};
    for (const auto& s : scans) {
        // Puts the operator on the last row first, so that finding row 0 selected after the scan
        // proves the scan moved it.
        if (form->lv1->count() > 1) form->lv1->setSelectedRow(form->lv1->count() - 1);
        scan(QString::fromLatin1(s[0]));
        EXPECT_EQ(shown(), QString::fromLatin1(s[1])) << s[0];
        EXPECT_EQ(shown(), slot()) << s[0];
        EXPECT_EQ(form->lv1->selectedRow(), 0) << s[0];
        // Each row holds the key of its parked line as user data; the first row must point at the
        // newest line, which is the last one of the slot read.
        EXPECT_EQ(form->lv1->item(0)->data(0, Qt::UserRole).toLongLong(), lines().back().id) << s[0];
    }
    // One FREEBIE, two SUGAR and two APPLE.
    EXPECT_EQ(form->txtTotalQty->text(), QStringLiteral("5"));
}

// At most fifteen significant digits are written, so the binary remainder of 0.1 + 0.2 disappears
// and gives "0.3". 999999999999999 just fits, 1e15 needs a sixteenth digit and goes to exponent
// form, and negative zero loses its sign.
TEST(SaleNumbers, NumberTextIsTheFifteenDigitForm) {
    const struct { double v; const char* want; } cases[] = {
        {0, "0"}, {-0.0, "0"}, {1, "1"}, {-42, "-42"}, {1.25, "1.25"}, {0.1 + 0.2, "0.3"},
        {999999999999999, "999999999999999"}, {1e15, "1e+15"}, {-1e15, "-1e+15"}, {1e16, "1e+16"},
        {123456789.5, "123456789.5"}, {1e-7, "1e-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(documents::numberText(c.v), QString::fromLatin1(c.want)) << c.v;
}

TEST_P(Sale2Lines, AScaleLabelAddsTheWeighedLine) {
    scan(QStringLiteral("21234501250"));
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].iCode, QStringLiteral("12345"));
    // The weight 01250 becomes 1.25 because SUGAR is sold in KGS, and at the rate of 50 the total
    // is 62.5.
    EXPECT_DOUBLE_EQ(l[0].qty, 1.25);
    EXPECT_DOUBLE_EQ(l[0].total, 62.5);
}

// The messages are collected and compared after all the adds, so the order of the steps fixes the
// index each message is found at.
TEST_P(Sale2Lines, TheAddRefusesWithTheSystemsMessages) {
    // No such item.
    form->txtICode->setText(QStringLiteral("NOPE"));
    form->txtQty->setText(QStringLiteral("1"));
    form->txtRate->setText(QStringLiteral("10"));
    form->cmdAdd_Click();
    // Nothing stock can answer: quantity 0.
    form->txtICode->setText(QStringLiteral("A1"));
    form->txtQty->setText(QStringLiteral("0"));
    form->cmdAdd_Click();
    // More than the batch holds once the bill's own line is counted.
    scan(QStringLiteral("90000001"));
    form->txtICode->setText(QStringLiteral("A1"));
    form->txtBHNo->setEditText(QStringLiteral("B1"));
    form->txtQty->setText(QStringLiteral("5"));
    form->txtRate->setText(QStringLiteral("11"));
    form->cmdAdd_Click();
    // A zero rate is said and the line added.
    form->ClearEntryFields();
    form->txtICode->setText(QStringLiteral("Z9"));
    form->txtQty->setText(QStringLiteral("1"));
    form->txtRate->setText(QStringLiteral("0"));
    form->cmdAdd_Click();
    const QStringList shown = dialogs.prompts();
    // The joined texts are printed on failure, so a missing or extra message can be seen at once.
    ASSERT_EQ(shown.size(), 4) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("Invalid Item Code !!"));
    EXPECT_EQ(shown[1], QStringLiteral("Invalid Qty !!"));
    EXPECT_EQ(shown[2], QStringLiteral("Not sufficient stock for sale !!\rCurrent Qty :4\rSale Qty    :5"));
    EXPECT_EQ(dialogs.shown()[2].style, platform::vbCritical);
    EXPECT_EQ(shown[3], QStringLiteral("Zero Rate !!"));
    EXPECT_EQ(dialogs.shown()[3].style, platform::vbInformation);
    // The scanned APPLE and the FREEBIE: a zero rate only informs, while the three messages before
    // it each stopped their line.
    EXPECT_EQ(lines().size(), 2u);
    // An item whose tax code the tax master lacks (brought from another company) is not sold
    // untaxed: the Add names the code.
    company(QStringLiteral("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES ('X8', 'COMB', 'S18', 'PCS', 15)"));
    company(QStringLiteral("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, Billno, SRate, MRP, NRate) "
                           "VALUES ('X8', 'COMB', 'X', '90000008', 5, 'P1', 15, 15, 10)"));
    scan(QStringLiteral("90000008"));
    // value() gives an empty string if there is no fifth message, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(dialogs.prompts().value(4), QStringLiteral("The tax code S18 is not in the tax master: add it there before entering this item."));
    EXPECT_EQ(lines().size(), 2u);
}

TEST_P(Sale2Lines, ModifyRewritesTheLineAndRemoveTakesTheOneChosen) {
    scan(QStringLiteral("90000001"));
    scan(QStringLiteral("90000004"));
    ASSERT_EQ(form->lv1->count(), 2);
    // Newest first: SUGAR is the first item.
    EXPECT_EQ(form->lv1->itemText(0, 0), QStringLiteral("12345"));
    // Row 1 is the older line, APPLE, which is the first one in the slot's own order.
    form->lv1->setSelectedRow(1);
    form->cmdModify_Click();
    EXPECT_EQ(form->mLineMode, QStringLiteral("Edit"));
    EXPECT_EQ(form->txtICode->text(), QStringLiteral("A1"));
    form->txtQty->setText(QStringLiteral("3"));
    form->cmdAdd_Click();
    auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    // The quantity is replaced and not added to: 1 becomes 3 and not 4, and the line keeps its
    // serial number.
    EXPECT_EQ(l[0].qty, 3);
    EXPECT_EQ(l[0].srNo, 1);
    EXPECT_EQ(form->mLineMode, QStringLiteral("New"));
    // Esc after taking a line back returns the row to a new line.
    form->lv1->setSelectedRow(0);
    form->cmdModify_Click();
    vt::key(form->txtQty, Qt::Key_Escape);
    EXPECT_EQ(form->mLineMode, QStringLiteral("New"));
    // SUGAR must still be parked and on top after the Escape; removing row 0 then leaves APPLE
    // alone.
    form->lv1->setSelectedRow(0);
    form->cmdremove_Click();
    l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].iCode, QStringLiteral("A1"));
    // Modify on an empty list takes nothing.
    form->lv1->setSelectedRow(0);
    // Removes the last line, so the Modify that follows finds an empty list and must not switch to
    // "Edit".
    form->cmdremove_Click();
    form->cmdModify_Click();
    EXPECT_EQ(form->mLineMode, QStringLiteral("New"));
}

// TEST_P bodies run only for a suite that is instantiated, so a new fixture needs its own line
// here. SaleNumbers is a plain TEST and needs none.
VT_BOTH_ENGINES(SaleLines);
VT_BOTH_ENGINES(Sale2Lines);

}  // namespace
