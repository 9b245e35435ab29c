// The transfer entry's own routines against rows worked out by hand: the numbers of both kinds,
// the capture of lots and weighing-scale labels, the Add's refusals and its merge of a lot
// scanned again, the lines list and its totals, the quantity steps and the line numbers.
#include "branch_support.h"

#include "branch/transfers.h"
#include "platform/rows.h"

using namespace branch;

namespace {

class Transfers : public btest::BranchTest {};

TEST_P(Transfers, NumbersOfEachKindFollowTheirOwnSeries) {
    EXPECT_EQ(nextEntryNumber(AccLib::gConn, inward()), QStringLiteral("X0000001"));
    EXPECT_EQ(nextEntryNumber(AccLib::gConn, outward()), QStringLiteral("Y0000001"));
    struct Case {
        const char* stored;
        const char* kind;
        const char* nextX;
        const char* nextY;
    };
    // Each stored line is added to those before it.
    const Case cases[] = {
        {"X0000005", "X", "X0000006", "Y0000001"},  // the series apart
        {"X0000009", "X", "X0000010", "Y0000001"},
        {"Y0000999", "Y", "X0000010", "Y0001000"},
        {"X0000041", "Y", "X0000010", "Y0001000"},  // a number of the other kind's letter is not in its series
        {"X000099", "X", "X0000010", "Y0001000"},   // nor one of another width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        company("INSERT INTO SLD (BillNo, Rec_Type) VALUES (?, ?)", {QString::fromLatin1(c.stored), QString::fromLatin1(c.kind)});
        EXPECT_EQ(nextEntryNumber(AccLib::gConn, inward()), QString::fromLatin1(c.nextX));
        EXPECT_EQ(nextEntryNumber(AccLib::gConn, outward()), QString::fromLatin1(c.nextY));
    }
}

// A lot: the batch's purchase rate when above 0, else the item's; quantity 1; the batch's values.
// An item without a purchase rate of its own cannot price a batch without one.
TEST_P(Transfers, ALotFillsTheRowFromItsBatch) {
    const Captured c = captureBarcode(AccLib::gConn, QStringLiteral("90000001"), {});
    ASSERT_EQ(c.result, Captured::Result::Filled);
    const ItemRow& r = c.row;
    EXPECT_EQ(QStringList({r.barcode, r.icode, r.iname, r.bhno, r.tax, r.unit, r.size, r.colour, r.fit, r.style, r.brand, r.mfg,
                           r.exp, r.qty, r.rate, r.total, r.mrp, r.batchPCode}),
              QStringList({"90000001", "I1", "Soap", "B1", "S5", "NOS", "M", "Red", "Slim", "S1", "Lux", "01/01/2026",
                           "31/12/2027", "1", "12", "12", "25", "PC1"}));
    EXPECT_EQ(r.batchNRate, 15);
    EXPECT_EQ(r.batchSRate, 20);
    EXPECT_TRUE(c.setsUnit && c.setsMfg && c.setsExp);

    company("UPDATE BATCH SET PRate = 0, EXP = 'soon' WHERE LotNo = '90000001'");
    const Captured byItem = captureBarcode(AccLib::gConn, QStringLiteral("90000001"), {});
    EXPECT_EQ(byItem.row.rate, QStringLiteral("11"));
    EXPECT_FALSE(byItem.setsExp);  // the box keeps its date
    EXPECT_TRUE(byItem.row.exp.isEmpty());

    EXPECT_THROW(captureBarcode(AccLib::gConn, QStringLiteral("90000003"), {}), std::runtime_error);
    EXPECT_EQ(captureBarcode(AccLib::gConn, QStringLiteral("99999999"), {}).result, Captured::Result::UnknownLot);
    EXPECT_EQ(captureBarcode(AccLib::gConn, QStringLiteral("   "), {}).result, Captured::Result::Nothing);
}

// A weighing-scale label: the code just before the weight whatever the prefix's length; "KGS"
// weighs in grams; the item's sale rate; the batch's lot in place of the label; the batch's
// sale rate taken too.
TEST_P(Transfers, AScaleLabelTakesItsItemsFirstBatch) {
    product("12345", "Dal", "KGS", 80, 60);
    batch("12345", "D1", "90000045", 61, 62, 79, 20);
    product("12346", "Eggs", "NOS", 6, 5);
    batch("12346", "E1", "90000046", 5, 5, 6, 500);
    struct Case {
        const char* prefix;
        const char* label;
        Captured::Result result;
        const char* qty;
        const char* lot;
    };
    const Case cases[] = {
        {"2", "21234501250", Captured::Result::Filled, "1.25", "90000045"},
        {"2", "21234601250", Captured::Result::Filled, "1250", "90000046"},
        {"21", "211234501250", Captured::Result::Filled, "1.25", "90000045"},
        {"2", "29999901250", Captured::Result::Nothing, "", ""},       // no item of that code
        {"", "21234501250", Captured::Result::UnknownLot, "", ""},     // no prefix: every text is a lot
        {"2", "2123450125", Captured::Result::UnknownLot, "", ""},     // too short for a label: a lot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Captured got = captureBarcode(AccLib::gConn, QString::fromLatin1(c.label), {QString::fromLatin1(c.prefix), 5, 5});
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(got.row.qty, QLatin1String(c.qty));
        EXPECT_EQ(got.row.barcode, QLatin1String(c.lot));
    }
    const Captured dal = captureBarcode(AccLib::gConn, QStringLiteral("21234501250"), {QStringLiteral("2"), 5, 5});
    EXPECT_EQ(dal.row.rate, QStringLiteral("80"));
    EXPECT_EQ(dal.row.total, QStringLiteral("100"));
    EXPECT_EQ(dal.row.batchSRate, 79);
    EXPECT_EQ(dal.row.batchNRate, 62);
    EXPECT_FALSE(dal.setsUnit);
}

// The Add's checks in their order, on both twins; a refusal parks nothing.
TEST_P(Transfers, TheAddRefusesInItsOrder) {
    batch("I2", "B9", "90000077", 1, 1, 1, 0);  // a lot of another item and another batch number
    struct Case {
        const TransferTwin& twin;
        const char* store;
        const char* icode;
        const char* bhno;
        const char* lot;
        AddCheck check;
    };
    const Case cases[] = {
        {inward(), "BR9", "I1", "B1", "90000001", AddCheck::Store},
        {outward(), "", "I1", "B1", "90000001", AddCheck::Store},
        {inward(), "br1", "NOPE", "B1", "90000001", AddCheck::Product},
        {outward(), "BR1", "NOPE", "B1", "90000001", AddCheck::Product},
        {outward(), "BR1", "I1", "B1", "12121212", AddCheck::UnknownLot},
        {inward(), "BR1", "I1", "B1", "90000077", AddCheck::LotOfOtherProduct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.twin.form) + " " + c.lot + " " + c.store);
        ItemRow r;
        r.icode = QString::fromLatin1(c.icode);
        r.bhno = QString::fromLatin1(c.bhno);
        r.barcode = QString::fromLatin1(c.lot);
        r.qty = QStringLiteral("1");
        const AddOutcome o = addTransferLine(AccLib::gConn, c.twin, slot(c.twin), QString::fromLatin1(c.store), btest::kDate, r);
        EXPECT_EQ(o.check, c.check);
        if (c.check == AddCheck::LotOfOtherProduct) {
            EXPECT_EQ(lotOfOtherProductText(o.holder),
                      QStringLiteral("INVALID BARCODE !! BARCODE EXIST FOR OTHER PRODUCT \nITEM CODE:I2\nITEM NAME:Rice\nBATCH:B9"));
        }
    }
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    // Accepted: inward a lot known under the same item or the same batch number, or one no batch
    // holds; outward a known lot of another item, written with the entry's item.
    struct Accepted {
        const TransferTwin& twin;
        const char* icode;
        const char* bhno;
        const char* lot;
    };
    const Accepted accepted[] = {{inward(), "I2", "B5", "90000077"}, {inward(), "I1", "B9", "90000077"},
                                 {inward(), "I1", "B4", "55555"},    {outward(), "I1", "B1", "90000077"}};
    for (const Accepted& a : accepted) {
        SCOPED_TRACE(a.lot);
        ItemRow r;
        r.icode = QString::fromLatin1(a.icode);
        r.bhno = QString::fromLatin1(a.bhno);
        r.barcode = QString::fromLatin1(a.lot);
        r.qty = QStringLiteral("1");
        EXPECT_EQ(addTransferLine(AccLib::gConn, a.twin, slot(a.twin), QStringLiteral("BR1"), btest::kDate, r).check, AddCheck::Ok);
    }
    // The second inward scan of 90000077 took the first one's line, and its item code with it.
    EXPECT_EQ(rows("SELECT SLOT, ICode, LotNo, Qnty FROM SLDPARK ORDER BY ID"),
              "XN|I1|90000077|2\nXN|I1|55555|1\nYN|I1|90000077|1");
}

// Three scans of one lot into an outward entry make one line of quantity 3 at the current rate;
// it keeps the serial, MRP and store its first scan gave it.
TEST_P(Transfers, ALotScannedAgainAddsToItsLine) {
    const parking::Slot s = slot(outward());
    EXPECT_FALSE(scan(outward(), QStringLiteral("90000001")).merged);
    company("UPDATE BATCH SET Mrp = 99 WHERE LotNo = '90000001'");
    EXPECT_TRUE(scan(outward(), QStringLiteral("90000001"), QStringLiteral("BR2")).merged);
    const AddOutcome third = scan(outward(), QStringLiteral("90000001"));
    EXPECT_TRUE(third.merged);
    EXPECT_EQ(third.total, QStringLiteral("36"));
    const QString columns = QStringLiteral(
        "SELECT Rec_Type, SR, ACType, LotNo, ICode, IName, BhNo, AcNo, AcName, Qnty, Rate, Disc, Total, Tax, SRNO, Free, STKIn, "
        "STKOut, SSize, Mrp, IDisc, Colour, Exp, Mfg, LotDisc, NetPRate, NetPAmt, NetSRate, NetSAmt, STYLE, Company, Fit, "
        "Godown, Unit, IRate, ITotal, VDate, Extra1 FROM SLDPARK");
    EXPECT_EQ(rows(columns),
              "Y|Y|Y|90000001|I1|Soap|B1|||3|12|0|36|S5|1|0|0|3|M|25|0|Red|31/12/2027|01/01/2026|0|15|45|20|60|S1|Lux|Slim|BR1|"
              "NOS|12|36|2026-03-05|PC1");
    // A first scan writes no IRate or ITotal.
    scan(inward(), QStringLiteral("90000002"));
    EXPECT_EQ(rows("SELECT Qnty, STKIn, STKOut, IRate, ITotal, SRNO FROM SLDPARK WHERE SLOT = 'XN'"), "1|1|0|~|~|1");
    // The same lot into another entry (another counter's) is a line of its own.
    const parking::Slot other{QStringLiteral("K2"), s.slot};
    scan(outward(), QStringLiteral("90000001"), QStringLiteral("BR1"), &other);
    EXPECT_EQ(rows("SELECT COUNTERID, Qnty FROM SLDPARK WHERE SLOT = 'YN' ORDER BY COUNTERID"), "K1|3\nK2|1");
}

TEST(TransferAmount, TheLineAmountIsPlainNumberText) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"3", "2.5", "7.5"}, {"", "2.5", "0"}, {"2", "1,250.50", "2501"}, {"1.5", "abc", "0"}, {"0.1", "0.2", "0.02"}};
    for (const auto& [qty, rate, amount] : cases)
        EXPECT_EQ(lineAmount(QLatin1String(qty), QLatin1String(rate)), QLatin1String(amount)) << qty << " x " << rate;
}

TEST_P(Transfers, TheListShowsTheLinesAndTheirTotals) {
    const parking::Slot s = slot(inward());
    EntryList empty = entryLines(AccLib::gConn, inward(), s);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(empty.totalQty.isEmpty() && empty.totalAmount.isEmpty());

    const double qtys[] = {2, 1.5, 4};
    for (double q : qtys)
        parking::addLine(AccLib::gConn, s,
                         {{"Rec_Type", QStringLiteral("X")}, {"LotNo", QStringLiteral("L%1").arg(q)}, {"ICode", QStringLiteral("I1")},
                          {"IName", QStringLiteral("Soap")}, {"BhNo", QStringLiteral("B1")}, {"Qnty", q}, {"Rate", 12.0},
                          {"Total", q == 4 ? 1234.5 : 12 * q}});
    parking::addLine(AccLib::gConn, {btest::kCounter, QStringLiteral("YN")}, {{"Rec_Type", QStringLiteral("Y")}, {"Qnty", 9.0}});
    const EntryList list = entryLines(AccLib::gConn, inward(), s);
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.lines[1].cells,
              QStringList({"L1.5", "I1", "Soap", "B1", "", "", "", "", "", "", "1.5", "12.00", "18.00", "", "", "", "", "2",
                           QString::number(list.lines[1].id)}));
    EXPECT_EQ(list.lines[0].cells[10], QStringLiteral("2"));
    EXPECT_EQ(list.lines[2].cells[12], QStringLiteral("1234.50"));
    EXPECT_EQ(list.totalQty, QStringLiteral("7.5"));
    EXPECT_EQ(list.totalAmount, QStringLiteral("1276.5"));
    EXPECT_EQ(entryListCaptions().size(), 19);
}

TEST_P(Transfers, QuantityStepsChangeTheLineAndItsOwnStockColumn) {
    for (const TransferTwin* t : {&inward(), &outward()}) {
        SCOPED_TRACE(t->form);
        const parking::Slot s = slot(*t);
        const qint64 id = parking::addLine(AccLib::gConn, s,
                                           {{"Rec_Type", t->letter()}, {"Qnty", 3.0}, {"Rate", 12.5}, {"STKIn", 0.0}, {"STKOut", 0.0}});
        EXPECT_EQ(stepQuantity(AccLib::gConn, *t, s, id, QtyStep::Up), std::optional<double>(50));
        const std::string own = t->inward ? "4|50|4|0" : "4|50|0|4";
        EXPECT_EQ(rows("SELECT Qnty, Total, STKIn, STKOut FROM SLDPARK WHERE ID = ?", {id}), own);
        for (int i = 0; i < 3; ++i) stepQuantity(AccLib::gConn, *t, s, id, QtyStep::Down);
        EXPECT_EQ(stepQuantity(AccLib::gConn, *t, s, id, QtyStep::Down), std::nullopt);  // never below 1
        EXPECT_EQ(rows("SELECT Qnty, Total FROM SLDPARK WHERE ID = ?", {id}), "1|12.5");
        EXPECT_EQ(stepQuantity(AccLib::gConn, *t, s, id + 1000, QtyStep::Up), std::nullopt);
    }
}

// A stored entry recalled into its working copy: its store and date, its lines; a new line
// numbered above the highest (1, 2 and 4 stored: 5); a new entry's first line 1.
TEST_P(Transfers, ARecalledEntryNumbersItsNewLineAboveItsHighest) {
    for (int sr : {1, 2, 4})
        company("INSERT INTO SLD (BillNo, Rec_Type, SRNO, LotNo, ICode, Qnty, Godown, VDate) VALUES ('X0000007', 'X', ?, ?, 'I1', 1, "
                "'MAIN', ?)",
                {sr, QStringLiteral("L%1").arg(sr), QDate(2026, 2, 1)});
    company("INSERT INTO SLD (BillNo, Rec_Type, SRNO) VALUES ('X0000007', 'Y', 9)");
    const parking::Slot recalled = slot(inward(), true);
    EXPECT_EQ(recallEntry(AccLib::gConn, inward(), recalled, QStringLiteral("X0000008")), std::nullopt);
    const std::optional<RecalledEntry> r = recallEntry(AccLib::gConn, inward(), recalled, QStringLiteral("X0000007"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->store, QStringLiteral("MAIN"));
    EXPECT_EQ(r->date, QDate(2026, 2, 1));
    EXPECT_EQ(r->lines, 3);
    scan(inward(), QStringLiteral("90000001"), QStringLiteral("BR1"), &recalled);
    scan(inward(), QStringLiteral("90000001"));
    EXPECT_EQ(rows("SELECT SLOT, LotNo, SRNO FROM SLDPARK WHERE LotNo = '90000001' ORDER BY SLOT"), "XB|90000001|5\nXN|90000001|1");
}

VT_BOTH_ENGINES(Transfers);

}  // namespace
