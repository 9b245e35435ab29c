// The reorder list through its domain routines: the items below their level, the Values column,
// the numbering, the save compared whole (rows without an item code or quantity left out, a list
// saved again replacing its rows, a failure halfway), and "DEV.txt" byte for byte.
#include "purchase_support.h"

#include <QFile>

#include "posting/documentsave.h"
#include "purchases/reorder.h"
#include "reorder_print.h"

using namespace purchases;

namespace {

// Calls the domain routines directly on the company connection, without a window. Tests take a
// snapshot with stored(), run a save, and compare the snapshot again, so that a stray write shows
// up as well as a missing one.
class ReorderTest : public ptest::PurchaseTest {
protected:
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("DELETE FROM PRODUCT");
        // C3 holds 6, above its minimum of 2 but below its maximum of 8. D4 is zero throughout, so
        // it is below neither level and appears only under Last Sale.
        for (auto [code, name, group, maker, min, max, cur, rate] :
             {std::tuple{"A1", "Shirt", "WEAR", "RAYMOND", 10, 20, 3, 60.0}, std::tuple{"B2", "Rice", "FOOD", "TATA", 5, 30, 5, 40.0},
              std::tuple{"C3", "Soap", "FOOD", "HUL", 2, 8, 6, 12.5}, std::tuple{"D4", "Cap", "WEAR", "RAYMOND", 0, 0, 0, 9.0}})
            company("INSERT INTO PRODUCT (Icode, IName, IGroup, Company, MinQty, MaxQty, CurQty, PRate) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(group),
                     QString::fromLatin1(maker), min, max, cur, rate});
    }
    // One line per row with its eight fields joined by bars, so an empty value stays visible as a
    // trailing bar, as in "A1|Shirt|10|20|3|7|60|".
    static std::vector<std::string> texts(const std::vector<ReorderRow>& rows) {
        std::vector<std::string> out;
        for (const ReorderRow& r : rows)
            out.push_back(QStringList{r.icode, r.iname, r.minQty, r.maxQty, r.curQty, r.ordQty, r.rate, r.value}
                              .join(QLatin1Char('|'))
                              .toStdString());
        return out;
    }
    // Builds a list that passes every check. It takes the next free number at the time of the
    // call, so numbers a test seeds must be in place before it.
    ReorderList list(std::vector<ReorderRow> rows) {
        ReorderList l;
        l.shownNo = nextReorderNumber(AccLib::gConn);
        l.acNo = QStringLiteral("S001");
        l.acName = QStringLiteral("Mehta Traders");
        l.vdate = QStringLiteral("2026-03-05");
        l.ddate = QStringLiteral("2026-03-12");
        l.rows = std::move(rows);
        return l;
    }
    // Takes the list by non-const reference, so a test that needs the list as it was copies it
    // before saving.
    ReorderSaveOutcome save(ReorderList& l) { return saveReorderList(AccLib::gConn, AccLib::gMasterConn, l); }
    // Holds the order rows and drawn numbers together with the product stock and the count of
    // ledger rows, each in a fixed order so that two snapshots compare line by line.
    std::vector<std::string> stored() {
        std::vector<std::string> all = rows("SELECT OrdNo, AcNo, ICode, OrdQty, Rate, Total FROM ORD ORDER BY id");
        for (auto r : {rows("SELECT KIND, BILLNO FROM DOCNUMBERS ORDER BY BILLNO"),
                       rows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"), rows("SELECT COUNT(*) FROM LEDTBL")})
            all.insert(all.end(), r.begin(), r.end());
        return all;
    }
};

TEST_P(ReorderTest, ListsTheItemsBelowTheirLevel) {
    using L = ReorderLevel;
    struct Case {
        ReorderLevel level;
        ReorderFilter filter;
        std::vector<std::string> rows;
    };
    // Under Max the proposals are 20 - 3 = 17, 30 - 5 = 25 and 8 - 6 = 2. The company filter finds
    // "RAYMOND" from "raymond", so case does not matter.
    const std::vector<Case> cases = {
        // Stock equal to the minimum is not below it.
        {L::Min, {}, {"A1|Shirt|10|20|3|7|60|"}},
        {L::Max, {}, {"A1|Shirt|10|20|3|17|60|", "B2|Rice|5|30|5|25|40|", "C3|Soap|2|8|6|2|12.5|"}},
        {L::Max, {QStringLiteral("FOOD"), {}}, {"B2|Rice|5|30|5|25|40|", "C3|Soap|2|8|6|2|12.5|"}},
        {L::Max, {{}, QStringLiteral("raymond")}, {"A1|Shirt|10|20|3|17|60|"}},
        {L::LastSale, {}, {"A1|Shirt|10|20|3||60|", "B2|Rice|5|30|5||40|", "C3|Soap|2|8|6||12.5|", "D4|Cap|0|0|0||9|"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(loadStockLevels(AccLib::gConn, c.level, c.filter)), c.rows) << int(c.level);
}

TEST(ReorderCells, ValuesAndTheEditorsNumbers) {
    // 5 x 12.5 = 62.5. In the second row "4 boxes" counts as 4 but "abc" as 0, so the value is
    // "0".
    std::vector<ReorderRow> rows{{"C3", "Soap", "", "", "", "5", "12.5", ""}, {"X", "", "", "", "", "4 boxes", "abc", ""}, {}};
    recalcValues(rows);
    EXPECT_EQ(rows[0].value, QStringLiteral("62.5"));
    EXPECT_EQ(rows[1].value, QStringLiteral("0"));
    EXPECT_EQ(rows[2].value, QStringLiteral("0"));  // the blank row
    // The editor's check wants the whole text to be a number and refuses "5x". cellNumber below is
    // lenient: it skips leading blanks, takes an exponent only if digits follow ("2e3x" is 2000,
    // "2e" is 2), stops at a comma, and gives 0 when no number starts the text.
    for (auto [text, reads] : {std::pair{"abc", false}, std::pair{"", false}, std::pair{"5", true}, std::pair{"12.5", true},
                               std::pair{"5x", false}})
        EXPECT_EQ(readsAsNumber(QString::fromLatin1(text)), reads) << text;
    // A cell's number is the one its text begins with.
    for (auto [text, number] : {std::pair{" 12.5 kg", 12.5}, std::pair{"-3", -3.0}, std::pair{".5", 0.5}, std::pair{"5.", 5.0},
                                std::pair{"2e3x", 2000.0}, std::pair{"2e", 2.0}, std::pair{"1,000", 1.0}, std::pair{"-", 0.0},
                                std::pair{".", 0.0}, std::pair{"x5", 0.0}, std::pair{"", 0.0}})
        EXPECT_EQ(cellNumber(QString::fromLatin1(text)), number) << text;
}

TEST_P(ReorderTest, SavesTheRowsToOrderUnderADrawnNumber) {
    EXPECT_EQ(nextReorderNumber(AccLib::gConn), QStringLiteral("O00001"));
    company("INSERT INTO ORD (OrdNo, ICode) VALUES ('O00041', 'A1')");
    company("INSERT INTO DOCNUMBERS (KIND, BILLNO) VALUES ('ORD', 'O00041')");
    // Numbering goes on from the highest number used, 41 + 1, and does not fill the gap below it.
    EXPECT_EQ(nextReorderNumber(AccLib::gConn), QStringLiteral("O00042"));

    std::vector<ReorderRow> grid = loadStockLevels(AccLib::gConn, ReorderLevel::Max);
    grid[2].ordQty = QStringLiteral("0");                                 // no quantity: left out
    grid.push_back({{}, {}, {}, {}, {}, QStringLiteral("4"), {}, {}});    // the blank row: left out
    recalcValues(grid);
    ReorderList l = list(grid);

    // The checks, in order, write nothing.
    const auto before = stored();
    // The first case spoils the supplier and the order date together and still gets NoSupplier,
    // which fixes the order of the checks. The last one is a date mask left unfilled.
    for (auto [change, refusal] : std::vector<std::pair<std::function<void(ReorderList&)>, ReorderRefusal>>{
             {[](ReorderList& x) { x.acNo = "ZZ"; x.vdate = "x"; }, ReorderRefusal::NoSupplier},
             {[](ReorderList& x) { x.vdate = "31/02/2026"; }, ReorderRefusal::BadOrderDate},
             {[](ReorderList& x) { x.ddate = "__/__/____"; }, ReorderRefusal::BadDeliveryDate}}) {
        ReorderList bad = l;
        change(bad);
        const ReorderSaveOutcome out = save(bad);
        EXPECT_EQ(out.refusal, refusal);
        EXPECT_EQ(stored(), before);
    }
    EXPECT_EQ(reorderRefusalMessage(ReorderRefusal::NoSupplier), QStringLiteral("Invalid Supplier Code !!"));
    // The text does not say which date is wrong; a caller learns that from the refusal value.
    EXPECT_EQ(reorderRefusalMessage(ReorderRefusal::BadDeliveryDate), QStringLiteral("Invalid Date !!"));

    const ReorderSaveOutcome out = save(l);
    ASSERT_EQ(out.refusal, ReorderRefusal::None) << out.text.toStdString();
    EXPECT_EQ(out.number, QStringLiteral("O00042"));
    // 17 x 60 = 1020 and 25 x 40 = 1000. The outcome holds just the rows that were stored, without
    // C3 and the blank row.
    EXPECT_EQ(texts(out.saved), (std::vector<std::string>{"A1|Shirt|10|20|3|17|60|1020", "B2|Rice|5|30|5|25|40|1000"}));
    EXPECT_EQ(rows("SELECT OrdNo, AcNo, AcName, ICode, IName, MinQty, MaxQty, CurQty, OrdQty, Rate, Total, BhNo, SrNo "
                   "FROM ORD WHERE OrdNo = 'O00042' ORDER BY id"),
              (std::vector<std::string>{"O00042|S001|Mehta Traders|A1|Shirt|10|20|3|17|60|1020|<null>|<null>",
                                        "O00042|S001|Mehta Traders|B2|Rice|5|30|5|25|40|1000|<null>|<null>"}));
    EXPECT_EQ(vt::count("ORD", "Vdate = ? AND Ddate = ?", {AccLib::DbDate(QDate(2026, 3, 5)), AccLib::DbDate(QDate(2026, 3, 12))}), 2);
    EXPECT_EQ(vt::count("DOCNUMBERS", "KIND = 'ORD' AND BILLNO = 'O00042'"), 1);
    EXPECT_EQ(nextReorderNumber(AccLib::gConn), QStringLiteral("O00043"));

    // Read back and saved again under its number: its rows are replaced, not added to.
    const StoredReorder back = readReorderList(AccLib::gConn, QStringLiteral("O00042"));
    EXPECT_EQ(back.acNo, QStringLiteral("S001"));
    ReorderList again = list(back.rows);
    // list() has just filled in the next free number, O00043; without this line the save would not
    // be aimed at the stored list.
    again.shownNo = QStringLiteral("O00042");
    again.rows[0].ordQty = QStringLiteral("5");
    // Changing a quantity leaves the row's value as it was, so it is worked out again: 5 x 60 =
    // 300.
    recalcValues(again.rows);
    ASSERT_EQ(save(again).number, QStringLiteral("O00042"));
    EXPECT_EQ(rows("SELECT ICode, OrdQty, Total FROM ORD WHERE OrdNo = 'O00042' ORDER BY id"),
              (std::vector<std::string>{"A1|5|300", "B2|25|1000"}));

    // No row to order: nothing stored, no number spent.
    const auto full = stored();
    ReorderList none = list({{"A1", "Shirt", "", "", "", "", "60", ""}});
    const ReorderSaveOutcome empty = save(none);
    // Saving nothing is no refusal: the outcome is None with an empty number, so a caller has to
    // look at the number to know whether a list was stored.
    EXPECT_EQ(empty.refusal, ReorderRefusal::None);
    EXPECT_TRUE(empty.number.isEmpty());
    EXPECT_EQ(stored(), full);
}

TEST_P(ReorderTest, FailureHalfwayLeavesNothingAndTheRetrySavesOnce) {
    ReorderList l = list(loadStockLevels(AccLib::gConn, ReorderLevel::Max));
    // The token is set before the list is copied, so both saves further down carry the same one.
    l.saveToken = posting::newSaveToken();
    // The rows go in as A1, B2, C3, so the failure strikes with one row already inserted; the
    // equal snapshot shows that row and the number undone.
    failInserts("ORD", "ICode", "B2");
    const auto before = stored();
    EXPECT_EQ(save(l).refusal, ReorderRefusal::Failed);
    EXPECT_EQ(stored(), before);
    stopFailing("ORD");
    // Copied before the save that succeeds, it stands for a caller who never heard of that
    // success. Saving it returns the same number and adds nothing: three rows and one number in
    // all.
    ReorderList retry = l;
    EXPECT_EQ(save(l).number, QStringLiteral("O00001"));
    EXPECT_EQ(save(retry).number, QStringLiteral("O00001"));
    EXPECT_EQ(vt::count("ORD"), 3);
    EXPECT_EQ(vt::count("DOCNUMBERS"), 1);
}

TEST_P(ReorderTest, PrintFileByteForByte) {
    const QString dev = AccLib::programFile(QStringLiteral("DEV.txt"));
    QFile::remove(dev);  // made when missing
    auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    // The ten-letter code fills its column completely, so the name is expected right behind it
    // with no blank between.
    ReorderPrint p{QStringLiteral("Vantrel Stores"), QStringLiteral("12 Main Road"), 0, QStringLiteral("O00001"),
                   QStringLiteral("05/03/2026"), QStringLiteral("12/03/2026"), QStringLiteral("Mehta Traders"),
                   {{"ABCDEFGHIJ", "Soap", "", "", "", "5", "12.5", "62.5"}, {"B2", "Rice", "", "", "", "1", "10", "10"}}};
    // Both head lines start their second half after 35 characters (16 + 19 and 23 + 12) and end at
    // 60. The total is 62.5 + 10 with two decimals, while the row values are printed as given.
    const QStringList lines = ptest::reorderPrintLines(
        "Order No :O00001" + sp(19) + "Order Date :05/03/2026" + sp(3),
        "Party    :Mehta Traders" + sp(12) + "Delivery Date:12/03/2026" + sp(1),
        {"ABCDEFGHIJSoap                                   5        12.5        62.5",
         "B2        Rice                                   1          10          10"},
        "       72.50");
    // Opens the file anew on each call to see the latest write. EXPECT is used because ASSERT
    // cannot return from a lambda that yields a value.
    auto read = [&] {
        QFile f(dev);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    writeReorderFile(p);
    EXPECT_EQ(read(), (lines.join("\r\n") + "\r\n").toLatin1());
    // Index 8 is the column heading, as wide as the total's line of 62 blanks and 12 characters.
    EXPECT_EQ(lines[8].size(), 74);

    // With a margin of 3 every line but the titles and the blank one starts with three blanks; a
    // company name over 77 characters is written with no blanks around it.
    p.leftMargin = 3;
    p.companyName = QString(80, QLatin1Char('N'));
    QStringList margined = lines;
    margined[0] = p.companyName;
    // Starts at 4 to pass over the three titles and the blank line, which take no margin.
    for (int i = 4; i < margined.size(); ++i) margined[i] = sp(3) + margined[i];
    writeReorderFile(p);
    EXPECT_EQ(read(), (margined.join("\r\n") + "\r\n").toLatin1());
}

}  // namespace

// Covers the TEST_P cases; the plain TEST on cell numbers needs no database and runs once without
// it.
VT_BOTH_ENGINES(ReorderTest);
