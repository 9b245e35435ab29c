// The opening-stock save: every batch rule with new and existing batches, typed and empty batch
// numbers, the lot number each batch ends up with, the whole BATCH rows and the item's stock;
// the checks before it; two counters saving at once; a failure after the lot number was drawn;
// the delete and the net rate. Both engines.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "posting/stock.h"
#include "stock_support.h"

using namespace stock;
using platform::Row;

namespace {

// Adds nothing to StockTest but a suite name for the TEST_P cases below. The table lambdas receive
// the fixture by this type, so they can call only its public helpers, such as batch and saleLine.
class OpeningSaveTest : public stest::StockTest {};

// One row of the save table. prepare puts existing batches and sale lines in place, change alters
// the standard entry before it is saved, and rows is compared as a whole, including batches that
// prepare inserted for the same item.
struct SaveCase {
    const char* name;
    const char* rule;
    std::function<void(OpeningSaveTest&)> prepare;
    std::function<void(OpeningEntry&)> change;
    OpeningSave status;
    const char* item;
    std::vector<std::string> rows;  // the item's BATCH rows afterwards
    // True only where an existing batch had no lot number and the save gave it one. A new batch
    // that draws a number still expects false.
    bool newBarcode;
};

// The columns of stest::StockTest::batches():
// ICode|Bhno|IName|Mrp|SRate|PRate|NRate|OpQty|CurQty|LotNo|STax|PCode|SSize|Colour|EXP|MFG|STYLE|COMPANY|SR|BillNo|FIT
const std::string kTail = "|S5|PC1|NILL|NILL|__-__-____|01-02-2026|S|Acme|~|~|~";
// The row a new batch of the unchanged entry() must give: the opening quantity 10 is also the
// current stock, and the three last columns stay Null. Cases that alter a price, a date, the
// purchase code or the colour spell their row out instead.
std::string newRow(const std::string& bhno, const std::string& lot, const std::string& icode = "A1",
                   const std::string& name = "Shirt") {
    return icode + "|" + bhno + "|" + name + "|125.5|120|80|84|10|10|" + lot + kTail;
}

// Drives saveOpeningBatch through one table, each case from emptied tables. The composed numbers
// show two price forms: ICODE+MRP gives A1125.50 for 125.5, while the longer rules round to a
// whole number, 125.5 to 126 and 99.5 to 100.
TEST_P(OpeningSaveTest, EveryRuleWithNewAndExistingBatches) {
    auto none = [](OpeningSaveTest&) {};
    auto same = [](OpeningEntry&) {};
    // Sized for the fifty-character limit: A1 + 126 + NILL is 9 characters, the colour 40 and the
    // style S 1, exactly 50. One more "c" makes 51 and the save is refused.
    const std::string colour40(40, 'c');
    const SaveCase cases[] = {
        {"composed with two decimals", "ICODE+MRP", none, same, OpeningSave::Saved, "A1",
         {newRow("A1125.50", "90000001")}, false},
        {"rule upper-cased and trimmed, halves away from zero", " icode+mrp+ssize+colour+style ", none, same,
         OpeningSave::Saved, "A1", {newRow("A1126NILLNILLS", "90000001")}, false},
        {"no serial number on this screen", "ICODE+MRP+SRNO+SSIZE+COLOUR", none,
         [](OpeningEntry& e) { e.mrp = 99.5; }, OpeningSave::Saved, "A1",
         {"A1|A1100NILLNILL|Shirt|99.5|120|80|84|10|10|90000001" + kTail}, false},
        {"expiry text last", "ICODE+MRP+SRNO+SSIZE+COLOUR+EXP", none,
         [](OpeningEntry& e) { e.exp = QStringLiteral("12-05-2027"); }, OpeningSave::Saved, "A1",
         {"A1|A1126NILLNILL12-05-2027|Shirt|125.5|120|80|84|10|10|90000001|S5|PC1|NILL|NILL|12-05-2027|01-02-2026|S|Acme|~|~|~"},
         false},
        {"purchase code untrimmed", "ICODE+MRP+PCODE+SSIZE+COLOUR", none,
         [](OpeningEntry& e) { e.pcode = QStringLiteral("PC1 "); }, OpeningSave::Saved, "A1",
         {"A1|A1126PC1 NILLNILL|Shirt|125.5|120|80|84|10|10|90000001|S5|PC1 |NILL|NILL|__-__-____|01-02-2026|S|Acme|~|~|~"},
         false},
        {"typed number kept, trimmed", "ICODE+MRP", none, [](OpeningEntry& e) { e.bhno = QStringLiteral(" MY-1 "); },
         OpeningSave::Saved, "A1", {newRow("MY-1", "90000001")}, false},
        {"typed number with a blank finds its batch",  "ICODE+MRP",
         [](OpeningSaveTest& t) {
             // Colour and purchase code differ from the entry on purpose. The expected row still
             // has Red and OLD, so a save into an existing batch keeps those two, while name,
             // rates, size and quantities are taken from the entry. The lot number 90000002 stays
             // as well.
             t.batch({{"ICode", "A1"}, {"Bhno", "ABC"}, {"LotNo", "90000002"}, {"OpQty", 3}, {"CurQty", 3},
                      {"Colour", "Red"}, {"PCode", "OLD"}});
         },
         [](OpeningEntry& e) { e.bhno = QStringLiteral("ABC "); }, OpeningSave::Saved, "A1",
         {"A1|ABC|Shirt|125.5|120|80|84|10|10|90000002|S5|OLD|NILL|Red|__-__-____|01-02-2026|S|Acme|~|~|~"}, false},
        {"single batch whatever was typed", "SINGLE-BATCH", none, [](OpeningEntry& e) { e.bhno = QStringLiteral("X"); },
         OpeningSave::Saved, "A1", {newRow("*", "90000001")}, false},
        {"a product sold by weight", "ICODE+MRP", none,
         [](OpeningEntry& e) {
             // W1 is the seeded product with the weighing flag set, which makes the number "*"
             // although the rule would compose one.
             e.icode = QStringLiteral("W1");
             e.iname = QStringLiteral("Rice");
         },
         OpeningSave::Saved, "W1", {newRow("*", "90000001", "W1", "Rice")}, false},
        {"LOTNO new: the drawn number is the batch number", "LOTNO", none,
         [](OpeningEntry& e) { e.bhno = QStringLiteral("77"); }, OpeningSave::Saved, "A1",
         {newRow("90000001", "90000001")}, false},
        {"LOTNO of this item updates it", "LOTNO",
         [](OpeningSaveTest& t) {
             // The typed number belongs to a batch of A1, so that batch is updated and no number
             // is drawn. Style T gives way to the entry's S, unlike the colour and purchase code,
             // which stay.
             t.batch({{"ICode", "A1"}, {"Bhno", "90000003"}, {"LotNo", "90000003"}, {"OpQty", 5}, {"CurQty", 5},
                      {"Colour", "Red"}, {"PCode", "OLD"}, {"STYLE", "T"}});
         },
         [](OpeningEntry& e) { e.bhno = QStringLiteral("90000003"); }, OpeningSave::Saved, "A1",
         {"A1|90000003|Shirt|125.5|120|80|84|10|10|90000003|S5|OLD|NILL|Red|__-__-____|01-02-2026|S|Acme|~|~|~"}, false},
        {"LOTNO of another item's batch makes this item's own", "LOTNO",
         [](OpeningSaveTest& t) {
             // The typed number exists, but under C3. A1 must not take over that batch, so a new
             // number is drawn, the one after the highest held: 90000003 gives 90000004, used both
             // as batch and as lot number.
             t.batch({{"ICode", "C3"}, {"Bhno", "90000003"}, {"LotNo", "90000003"}, {"OpQty", 5}, {"CurQty", 5}});
         },
         [](OpeningEntry& e) { e.bhno = QStringLiteral("90000003"); }, OpeningSave::Saved, "A1",
         {newRow("90000004", "90000004")}, false},
        {"composition of exactly fifty characters", "ICODE+MRP+SSIZE+COLOUR+STYLE", none,
         [&](OpeningEntry& e) { e.colour = QString::fromStdString(colour40); }, OpeningSave::Saved, "A1",
         {"A1|A1126NILL" + colour40 + "S|Shirt|125.5|120|80|84|10|10|90000001|S5|PC1|NILL|" + colour40 +
          "|__-__-____|01-02-2026|S|Acme|~|~|~"},
         false},
        {"composition past fifty characters", "ICODE+MRP+SSIZE+COLOUR+STYLE", none,
         [&](OpeningEntry& e) { e.colour = QString::fromStdString(colour40 + "c"); }, OpeningSave::BatchNoTooLong, "A1",
         {}, false},
        {"the product's barcode, trimmed, shared with its batches", "ICODE+MRP",
         [](OpeningSaveTest& t) { t.batch({{"ICode", "C3"}, {"Bhno", "OLD"}, {"LotNo", "8901234567890"}}); },
         [](OpeningEntry& e) {
             // C3 is seeded with blanks around its barcode. The new batch gets it trimmed, even
             // though the batch OLD already carries the same number: a product's own barcode may
             // be shared by its batches.
             e.icode = QStringLiteral("C3");
             e.iname = QStringLiteral("Soap");
         },
         OpeningSave::Saved, "C3",
         {"C3|OLD|~|~|~|~|~|~|~|8901234567890|~|~|~|~|~|~|~|~|~|~|~", newRow("C3125.50", "8901234567890", "C3", "Soap")},
         false},
        {"a drawn-shape product barcode a batch holds gives way", "ICODE+MRP",
         [](OpeningSaveTest& t) { t.batch({{"ICode", "D4"}, {"Bhno", "OLD"}, {"LotNo", "90000005"}}); },
         [](OpeningEntry& e) {
             // D4's own barcode 90000005 has the form of a drawn number and OLD already holds it.
             // Sharing it would give two batches one drawn number, so the new batch draws
             // 90000006.
             e.icode = QStringLiteral("D4");
             e.iname = QStringLiteral("Dal");
         },
         OpeningSave::Saved, "D4",
         {"D4|OLD|~|~|~|~|~|~|~|90000005|~|~|~|~|~|~|~|~|~|~|~", newRow("D4125.50", "90000006", "D4", "Dal")}, false},
        {"an existing batch without lot number, its stock out of step", "ICODE+MRP",
         [](OpeningSaveTest& t) {
             // With 4 opened and 1 sold the stock should be 3, not 100. The save then works it out
             // afresh as 10 - 1 = 9; moving it by the difference would give 100 + 6 = 106. The
             // empty lot number is filled with a drawn one, hence newBarcode.
             t.batch({{"ICode", "A1"}, {"Bhno", "A1125.50"}, {"LotNo", ""}, {"OpQty", 4}, {"CurQty", 100},
                      {"Colour", "Red"}, {"PCode", "OLD"}});
             t.saleLine("A1", "A1125.50", 1);
         },
         same, OpeningSave::Saved, "A1",
         {"A1|A1125.50|Shirt|125.5|120|80|84|10|9|90000001|S5|OLD|NILL|Red|__-__-____|01-02-2026|S|Acme|~|~|~"}, true},
        {"an existing batch in step: its stock moves by the difference", "ICODE+MRP",
         [](OpeningSaveTest& t) {
             // Here 10 - 3 = 7 agrees with the stored stock, so raising the opening quantity from
             // 10 to 12 moves it from 7 to 9. Purchase code and colour are set to what kTail
             // contains, because the save leaves them as they are.
             t.batch({{"ICode", "A1"}, {"Bhno", "A1125.50"}, {"LotNo", "90000002"}, {"OpQty", 10}, {"CurQty", 7},
                      {"PCode", "PC1"}, {"Colour", "NILL"}});
             t.saleLine("A1", "A1125.50", 3);
         },
         [](OpeningEntry& e) { e.opQty = 12; }, OpeningSave::Saved, "A1",
         {"A1|A1125.50|Shirt|125.5|120|80|84|12|9|90000002" + kTail}, false},
        {"an unknown rule", "FOO", none, same, OpeningSave::UnknownRule, "A1", {}, false},
        {"an empty rule", "", none, same, OpeningSave::UnknownRule, "A1", {}, false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sale lines and batches are emptied for each case, so numbering starts again at 90000001
        // and no line of an earlier case counts against a batch with the same number.
        for (const char* t : {"SLD", "BATCH"}) company(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        company("UPDATE PRODUCT SET CurQty = 0");
        c.prepare(*this);
        // Taken after prepare, so a refused save is compared with the prepared state and not with
        // an empty table.
        const auto before = batches(QString::fromLatin1(c.item));
        OpeningEntry e = entry();
        c.change(e);
        const OpeningResult r = saveOpeningBatch(AccLib::gConn, QString::fromLatin1(c.rule), e);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.newBarcode, c.newBarcode);
        if (c.status == OpeningSave::Saved) {
            EXPECT_EQ(batches(QString::fromLatin1(c.item)), c.rows);
            double sum = 0;
            // The product's stock must be the sum over all its batches, not its old figure plus a
            // difference. In the ABC case the product starts at 0 and the batch goes from 3 to 10:
            // the sum gives 10, a shift would give 7.
            for (const Row& b : batchesOfItem(AccLib::gConn, QString::fromLatin1(c.item))) sum += b.number("CurQty");
            EXPECT_DOUBLE_EQ(productStock(c.item), sum);
        } else {
            EXPECT_EQ(batches(QString::fromLatin1(c.item)), before) << "nothing is written";
            EXPECT_DOUBLE_EQ(productStock(c.item), 0);
        }
    }
    // The other item's batch of the LOTNO case stayed as it was (the last loop run left none).
}

// The rule composes A1125.50 both times, so the second save finds the first one's batch. Going
// from 10 to 4 takes both the batch and the product to 4, and the lot number is not drawn again.
TEST_P(OpeningSaveTest, SavingTheSameEntryAgainUpdatesItsBatch) {
    OpeningEntry e = entry();
    ASSERT_EQ(saveOpeningBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), e).status, OpeningSave::Saved);
    e.opQty = 4;
    const OpeningResult again = saveOpeningBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), e);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(batches(QStringLiteral("A1")),
              (std::vector<std::string>{"A1|A1125.50|Shirt|125.5|120|80|84|4|4|90000001" + kTail}));
    EXPECT_DOUBLE_EQ(productStock("A1"), 4);
    // A weighing-scale product always goes into its one batch "*".
    OpeningEntry w = entry("W1", "Rice");
    // Two different rules and a typed number all lead to "*". The first save draws 90000002, as A1
    // holds 90000001, and the second keeps it.
    saveOpeningBatch(AccLib::gConn, QStringLiteral("LOTNO"), w);
    w.bhno = QStringLiteral("TYPED");
    w.opQty = 3;
    saveOpeningBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), w);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'W1'"), 1);
    EXPECT_EQ(vt::one("SELECT Bhno || '/' || LotNo FROM BATCH WHERE ICode = 'W1'"), "*/90000002");
    EXPECT_DOUBLE_EQ(productStock("W1"), 3);
}

// Pins the order in which checkOpeningEntry stops: product, style, purchase code, then the filling
// of blank size and colour, and the tax code last. Cases with several wrong fields must report the
// earliest of them.
TEST_P(OpeningSaveTest, ChecksInTheScreensOrder) {
    const struct {
        const char* name;
        std::function<void(OpeningEntry&)> change;
        EntryCheck check;
    } cases[] = {
        {"all well", [](OpeningEntry&) {}, EntryCheck::Ok},
        {"a purchase tax code will do", [](OpeningEntry& e) { e.tax = QStringLiteral("P5"); }, EntryCheck::Ok},
        {"no product of the name", [](OpeningEntry& e) { e.iname = QStringLiteral("Shir"); }, EntryCheck::InvalidProduct},
        {"the product before the rest",
         [](OpeningEntry& e) {
             e.iname = QString();
             e.style = QStringLiteral(" ");
             e.tax = QStringLiteral("NONE");
         },
         EntryCheck::InvalidProduct},
        {"blank style", [](OpeningEntry& e) { e.style = QStringLiteral("  "); }, EntryCheck::InvalidStyle},
        {"blank purchase code before the tax",
         [](OpeningEntry& e) {
             e.pcode = QStringLiteral(" ");
             e.tax = QStringLiteral("NONE");
         },
         EntryCheck::InvalidPurchaseCode},
        {"unknown tax code", [](OpeningEntry& e) { e.tax = QStringLiteral("NONE"); }, EntryCheck::InvalidTaxCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpeningEntry e = entry();
        // Blank size and colour mark how far the check got, as it turns them into NILL on the way.
        e.size = QStringLiteral("  ");
        e.colour = QString();
        c.change(e);
        EXPECT_EQ(checkOpeningEntry(AccLib::gConn, e), c.check);
        // Only these two results come after the filling. With any other result the entry must
        // still have its blanks.
        const bool reachedSize = c.check == EntryCheck::Ok || c.check == EntryCheck::InvalidTaxCode;
        EXPECT_EQ(e.size, reachedSize ? QStringLiteral("NILL") : QStringLiteral("  "));
        EXPECT_EQ(e.colour, reachedSize ? QStringLiteral("NILL") : QString());
    }
    EXPECT_EQ(vt::count("BATCH"), 0);
}

// Two counters saving new batches of one product at once: the second waits for the first one's
// commit and draws the next lot number.
TEST_P(OpeningSaveTest, TwoCountersDrawDistinctLotNumbers) {
    // Copied before the thread starts, so the second counter can open a connection of its own. On
    // the shared connection it would be inside the first counter's transaction and would have
    // nothing to wait for.
    const platform::ConnectionSettings settings = AccLib::gConn.settings();
    // Read here while the thread is still running, hence atomic. The plain second and error are
    // read only after the join.
    std::atomic<bool> done{false};
    OpeningResult second;
    std::string error;
    std::thread other;
    OpeningResult first;
    {
        // The outer transaction keeps the first save uncommitted until the commit below, and with
        // it whatever the second counter waits for.
        platform::Transaction tx(AccLib::gConn);
        first = saveOpeningBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), entry());
        other = std::thread([&] {
            try {
                platform::Connection conn;
                conn.setSettings(settings);
                conn.open();
                OpeningEntry e = entry();
                // Another price composes another batch number, A199.00 beside A1125.50. With the
                // same price the second save would update the first batch and draw nothing.
                e.mrp = 99;
                second = saveOpeningBatch(conn, QStringLiteral("ICODE+MRP"), e);
            } catch (const std::exception& ex) {
                // An exception leaving a thread's function would end the whole test program, so
                // its text is kept and checked after the join.
                error = ex.what();
            }
            // Set after a failure too, so a second counter that gives up early instead of waiting
            // is noticed as well.
            done = true;
        });
        // Gives the other thread time to open its connection and reach the wait. If it had not got
        // that far, the next check would pass without showing anything.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_FALSE(done) << "the second counter saved while the first had not committed";
        tx.commit();
    }
    other.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(first.lotNo, QStringLiteral("90000001"));
    EXPECT_EQ(second.lotNo, QStringLiteral("90000002"));
    EXPECT_EQ(vt::count("BATCH", "ICode = 'A1'"), 2);
    EXPECT_DOUBLE_EQ(productStock("A1"), 20);
}

// A statement that fails after the lot number was drawn and the batch written (the item's stock)
// leaves nothing behind.
TEST_P(OpeningSaveTest, AFailureAfterTheDrawWritesNothing) {
    // The trigger refuses any update of PRODUCT, which makes the stock update the failing
    // statement. PostgreSQL needs a separate trigger function for this; SQLite raises the error in
    // the trigger body.
    if (server()) {
        company("CREATE FUNCTION refuse_stock() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'stock refused'; END $$ "
                "LANGUAGE plpgsql");
        company("CREATE TRIGGER refuse_stock BEFORE UPDATE ON PRODUCT FOR EACH ROW EXECUTE FUNCTION refuse_stock()");
    } else {
        company("CREATE TRIGGER refuse_stock BEFORE UPDATE ON PRODUCT BEGIN SELECT RAISE(ABORT, 'stock refused'); END");
    }
    EXPECT_ANY_THROW(saveOpeningBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), entry()));
    EXPECT_EQ(vt::count("BATCH"), 0);
    // PostgreSQL requires the table in DROP TRIGGER, SQLite does not accept it.
    company("DROP TRIGGER refuse_stock" + QString(server() ? QStringLiteral(" ON PRODUCT") : QString()));
    // The next save draws the first number: nothing of the failed one was kept.
    EXPECT_EQ(saveOpeningBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), entry()).lotNo, QStringLiteral("90000001"));
}

TEST_P(OpeningSaveTest, DeleteIsRefusedWhileALineCarriesTheBatch) {
    batch({{"ICode", "A1"}, {"Bhno", "B1"}, {"PCode", "PC1"}, {"OpQty", 5}, {"CurQty", 5}});
    batch({{"ICode", "A1"}, {"Bhno", "B2"}, {"OpQty", 7}, {"CurQty", 7}});  // no purchase code
    batch({{"ICode", "A1"}, {"Bhno", "B3"}, {"PCode", ""}, {"OpQty", 2}, {"CurQty", 2}});
    // 14 is 5 + 7 + 2, the three batches together. After B2 and B3 are deleted, the product must
    // be down to B1's 5.
    company("UPDATE PRODUCT SET CurQty = 14 WHERE Icode = 'A1'");
    saleLine("A1", "B1", 1);
    EXPECT_TRUE(batchHasTransactions(AccLib::gConn, QStringLiteral("A1"), QStringLiteral("B1")));
    EXPECT_EQ(deleteOpeningBatch(AccLib::gConn, QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("PC1")),
              OpeningDelete::HasTransactions);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'A1'"), 3);
    // An empty purchase-code cell deletes the batch without one, Null or empty alike.
    EXPECT_EQ(deleteOpeningBatch(AccLib::gConn, QStringLiteral("A1"), QStringLiteral("B2"), QString()),
              OpeningDelete::Deleted);
    EXPECT_EQ(deleteOpeningBatch(AccLib::gConn, QStringLiteral("A1"), QStringLiteral("B3"), QString()),
              OpeningDelete::Deleted);
    EXPECT_EQ(vt::one("SELECT Bhno FROM BATCH WHERE ICode = 'A1'"), "B1");
    EXPECT_DOUBLE_EQ(productStock("A1"), 5);
}

// A sale at another counter has locked the batch, as every save does before it writes lines on
// it, and has not committed yet: the delete waits for it and then finds the line.
TEST_P(OpeningSaveTest, DeleteWaitsForASaleWritingLinesOnTheBatch) {
    batch({{"ICode", "A1"}, {"Bhno", "B1"}, {"PCode", "PC1"}, {"OpQty", 5}, {"CurQty", 5}});
    std::thread sale = vt::holdAtAnotherCounter([](platform::Connection& c, platform::Connection&) {
        // The delete has to wait on this lock. The uncommitted sale line alone is invisible to
        // another connection, so without the wait the delete could find no line and remove the
        // batch under the sale.
        modTime::LockStockRows({{QStringLiteral("A1"), QStringLiteral("B1")}}, c);
        platform::insertRow(c, QStringLiteral("SLD"),
                            {{"BillNo", QStringLiteral("S1")}, {"Sr", QStringLiteral("S")}, {"Rec_Type", QStringLiteral("S")},
                             {"ICode", QStringLiteral("A1")}, {"BhNo", QStringLiteral("B1")}, {"Qnty", 1.0}});
    });
    const OpeningDelete d = deleteOpeningBatch(AccLib::gConn, QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("PC1"));
    sale.join();
    EXPECT_EQ(d, OpeningDelete::HasTransactions);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'A1'"), 1);
}

// S5 adds 5% of the purchase rate, 100 + 5 = 105. M10 is seeded with OnMrp set, so its 10% is
// taken from the MRP of 200 and added to the purchase rate: 100 + 20 = 120. A code that is not
// found adds nothing.
TEST_P(OpeningSaveTest, NetRate) {
    const struct {
        const char* tax;
        double prate, mrp, net;
    } cases[] = {
        {"S5", 100, 200, 105},   // on the purchase rate
        {"M10", 100, 200, 120},  // on the MRP being entered
        {"NONE", 100, 200, 100}, // no such tax
        {"", 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(netRate(AccLib::gConn, QString::fromLatin1(c.tax), c.prate, c.mrp), c.net) << c.tax;
}

// TEST_P only defines the bodies; they run once the suite is instantiated with its parameters,
// which happens here.
VT_BOTH_ENGINES(OpeningSaveTest);

}  // namespace
