// The stock conversion: its number, the consumed lines of the slot, the save's rows and stock,
// the packed batch's barcode, a save that fails halfway, and the list and delete of packings.
#include <gtest/gtest.h>

#include "core/numbering.h"
#include "core/parking.h"
#include "posting/documentsave.h"
#include "documents_support.h"
#include "stock/adjustment.h"
#include "stock/conversion.h"

namespace {

using dtest::kSlot;
using stock::ConsumedCheck;
using stock::ConversionCheck;

stock::ConsumedLine soap(double perUnit) {
    return {"C3", "Soap", "B1", "90000011", "M", "Red", "01/2026", "12/2027", perUnit, 5, 10};
}
stock::ConsumedLine rice(double perUnit) {
    return {"W1", "Rice", "B2", "90000012", "M", "Red", "", "", perUnit, 1.5, 10};
}
// A save as the screen makes it, the caller keeping the token through the attempts of one save.
stock::ConversionSave save(const parking::Slot& slot, stock::PackedEntry e, QString& token) {
    if (token.isEmpty()) token = posting::newSaveToken();
    e.saveToken = token;
    return stock::saveConversion(AccLib::gConn, slot, e);
}

stock::PackedEntry gift(double qty = 10, const char* bhno = "GP1") {
    stock::PackedEntry e;
    e.vdate = QStringLiteral("05/03/2026");
    e.icode = QStringLiteral("G1");
    e.iname = QStringLiteral("Gift Pack");
    e.bhno = QString::fromLatin1(bhno);
    e.exp = QStringLiteral("03/2027");
    e.remark = QStringLiteral("Festival");
    e.qty = qty;
    e.mrp = 150;
    e.srate = 140;
    e.prate = 14.5;
    return e;
}

class Conversion : public dtest::DocumentsTest {};

// Numbers of both document members: the highest of the member's shape, of the kinds it counts.
TEST_P(Conversion, NumbersOfConversionsAndAdjustments) {
    struct Case {
        const char* stored;  // BillNo|Rec_Type rows
        const char* conversion;
        const char* adjustment;
    };
    const Case cases[] = {
        {"", "PKT00001", "A00001"},
        {"PKT00009|M", "PKT00010", "A00001"},                 // any kind counts for a conversion
        {"PKT00009|K;PKT12A45|K;PKT000100|K", "PKT00010", "A00001"},  // other shapes do not
        {"A00009|A;A00050|S;S00000001|S", "PKT00001", "A00010"},       // an adjustment counts its own kind only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        company("DELETE FROM SLD");
        for (const QString& row : QString::fromLatin1(c.stored).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList f = row.split(QLatin1Char('|'));
            company("INSERT INTO SLD (BillNo, Rec_Type, SRNO) VALUES (?, ?, 1)", {f[0], f[1]});
        }
        EXPECT_EQ(stock::nextConversionNumber(AccLib::gConn), QLatin1String(c.conversion));
        EXPECT_EQ(stock::nextAdjustmentNumber(AccLib::gConn), QLatin1String(c.adjustment));
    }
    // More numbers of another shape above the highest than one page of the key's walk down.
    company("DELETE FROM SLD");
    company("INSERT INTO SLD (BillNo, Rec_Type, SRNO) VALUES ('PKT00007', 'K', 1)");
    for (int i = 0; i < 120; ++i)
        company("INSERT INTO SLD (BillNo, Rec_Type, SRNO) VALUES (?, 'S', ?)", {i < 60 ? "PKT5000A" : "PKT40X00", i + 1});
    EXPECT_EQ(stock::nextConversionNumber(AccLib::gConn), QLatin1String("PKT00008"));
    company("INSERT INTO SLD (BillNo, Rec_Type, SRNO) VALUES ('PKT99999', 'K', 1)");
    company("INSERT INTO SLD (BillNo, Rec_Type, SRNO) VALUES ('A99999', 'A', 1)");
    EXPECT_THROW(stock::nextConversionNumber(AccLib::gConn), AccLib::NumbersExhausted);
    EXPECT_THROW(stock::nextAdjustmentNumber(AccLib::gConn), AccLib::NumbersExhausted);
}

// The consumed lines: amounts per unit and in total, the packed cost rate, and a rescale.
TEST_P(Conversion, LinesAmountsCostRateAndRescale) {
    stock::parkConsumedLine(AccLib::gConn, kSlot, soap(2), 10);
    const qint64 second = stock::parkConsumedLine(AccLib::gConn, kSlot, rice(3), 10);
    const std::string sql = "SELECT SRNO, ICode, Qnty, Rate, Total, Extra1, Extra2 FROM SLDPARK ORDER BY SRNO";
    EXPECT_EQ(rows(QString::fromStdString(sql)), "1|C3|20|5|100|2|10\n2|W1|30|1.5|45|3|4.5");
    EXPECT_DOUBLE_EQ(stock::packedRate(AccLib::gConn, kSlot), 14.5);
    stock::scaleSlotByQty(AccLib::gConn, kSlot, 12);
    EXPECT_EQ(rows(QString::fromStdString(sql)), "1|C3|24|5|120|2|10\n2|W1|36|1.5|54|3|4.5");
    // Edit rewrites the line taken back, keeping its place.
    stock::parkConsumedLine(AccLib::gConn, kSlot, rice(1), 12, second);
    EXPECT_EQ(rows(QString::fromStdString(sql)), "1|C3|24|5|120|2|10\n2|W1|12|1.5|18|1|1.5");
    EXPECT_DOUBLE_EQ(stock::packedRate(AccLib::gConn, kSlot), 11.5);
}

// The Add's checks in order, and the stock test on the whole quantity against what the slot's
// other lines leave of the batch.
TEST_P(Conversion, TheAddsChecks) {
    stock::parkConsumedLine(AccLib::gConn, kSlot, soap(1), 10);  // takes 10 of Soap's 30
    struct Case {
        const char* packedName;
        double packedQty;
        stock::ConsumedLine line;
        bool replacingFirst;
        ConsumedCheck check;
        double stockLeft;
    };
    stock::ConsumedLine unknown = soap(1);
    unknown.iname = QStringLiteral("Nothing");
    stock::ConsumedLine noBatch = soap(1);
    noBatch.bhno = QStringLiteral("B9");
    stock::ConsumedLine itself = soap(1);
    itself.icode = QStringLiteral("G1");
    itself.bhno = QStringLiteral("B1");
    company("INSERT INTO BATCH (ICode, Bhno, CurQty) VALUES ('G1', 'B1', 5)");
    const Case cases[] = {
        {"Nothing", 10, soap(1), false, ConsumedCheck::PackedProduct, 0},
        {"Gift Pack", 0, soap(1), false, ConsumedCheck::PackedQty, 0},
        {"Gift Pack", 10, unknown, false, ConsumedCheck::Product, 0},
        {"Gift Pack", 10, noBatch, false, ConsumedCheck::Batch, 0},
        {"Gift Pack", 10, itself, false, ConsumedCheck::SameItem, 0},
        {"Gift Pack", 10, soap(2), false, ConsumedCheck::Ok, 20},     // 2 x 10 of the 20 left
        {"Gift Pack", 10, soap(2.5), false, ConsumedCheck::Stock, 20},
        {"Gift Pack", 10, soap(3), true, ConsumedCheck::Ok, 30},      // rewriting the parked line itself
        {"Gift Pack", 10, soap(0), false, ConsumedCheck::Qty, 20},
        {"Gift Pack", 10, soap(-1), false, ConsumedCheck::Qty, 20},
    };
    const qint64 first = stock::consumedLines(AccLib::gConn, kSlot).front().id;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.check));
        const stock::ConsumedOutcome o = stock::checkConsumedLine(AccLib::gConn, kSlot, QString::fromLatin1(c.packedName),
                                                                  QStringLiteral("G1"), c.packedQty, c.line,
                                                                  c.replacingFirst ? first : 0);
        EXPECT_EQ(o.check, c.check);
        if (c.check == ConsumedCheck::Ok || c.check == ConsumedCheck::Stock || c.check == ConsumedCheck::Qty) {
            EXPECT_DOUBLE_EQ(o.stockLeft, c.stockLeft);
        }
    }
}

// The save's checks in order; a name whose product has another code and a batch of blanks are refused.
TEST_P(Conversion, TheSavesChecks) {
    struct Case {
        std::function<void(stock::PackedEntry&)> change;
        ConversionCheck check;
    };
    const Case cases[] = {
        {[](auto& e) { e.bhno = QStringLiteral("   "); }, ConversionCheck::Batch},
        {[](auto& e) { e.mrp = 0; }, ConversionCheck::Mrp},
        {[](auto& e) { e.srate = -1; }, ConversionCheck::SaleRate},
        {[](auto& e) { e.prate = 0; }, ConversionCheck::CostRate},
        {[](auto& e) { e.iname = QStringLiteral("Nothing"); }, ConversionCheck::Product},
        {[](auto& e) { e.icode = QStringLiteral("C3"); }, ConversionCheck::Product},
        {[](auto& e) { e.qty = 0; }, ConversionCheck::Qty},
        {[](auto& e) { e.vdate = QStringLiteral("31/02/2026"); }, ConversionCheck::Date},
    };
    for (const Case& c : cases) {
        stock::PackedEntry e = gift();
        c.change(e);
        QString token;
        const stock::ConversionSave s = save(kSlot, e, token);
        EXPECT_EQ(s.check, c.check);
        EXPECT_FALSE(s.saved);
    }
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'G1'"), 0);
}

// A save: the packed row, the consumed rows numbered in grid order, a new packed batch with the
// item's own barcode, and every batch and item recomputed from the lines.
TEST_P(Conversion, ASavesRowsAndStock) {
    company("UPDATE PRODUCT SET LotNo = '8900000000011' WHERE Icode = 'G1'");
    const qint64 first = stock::parkConsumedLine(AccLib::gConn, kSlot, soap(1), 10);
    stock::parkConsumedLine(AccLib::gConn, kSlot, rice(3), 10);
    parking::removeLine(AccLib::gConn, kSlot, parking::byId(first));
    stock::parkConsumedLine(AccLib::gConn, kSlot, soap(2), 10);
    QString token;
    const stock::ConversionSave s = save(kSlot, gift(), token);
    ASSERT_TRUE(s.saved);
    EXPECT_EQ(s.number, QStringLiteral("PKT00001"));
    EXPECT_EQ(s.lotNo, QStringLiteral("8900000000011"));
    EXPECT_FALSE(s.newBarcode);
    EXPECT_EQ(rows("SELECT BillNo, Rec_Type, SRNO, ICode, IName, BhNo, Qnty, Rate, Total, Mrp, Extra1, Extra2, LotNo, AcName, "
                   "AcNo, Tax, Free, Disc, Remark FROM SLD ORDER BY Rec_Type, SRNO"),
              "PKT00001|K|1|G1|Gift Pack|GP1|10|14.5|145|150|~||8900000000011|PACKING|PKT|P0%|0|0|Festival\n"
              "PKT00001|M|1|W1|Rice|B2|30|1.5|45|10|3|4.5|90000012|PACKING|PKT|P0%|0|0|Festival\n"
              "PKT00001|M|2|C3|Soap|B1|20|5|100|10|2|10|90000011|PACKING|PKT|P0%|0|0|Festival");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD WHERE VDate = ?", {QDate(2026, 3, 5)}), "3");
    EXPECT_EQ(rows("SELECT ICode, Bhno, IName, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, SR, PCode, BillNo, EXP, "
                   "MFG FROM BATCH WHERE ICode = 'G1'"),
              "G1|GP1|Gift Pack|150|140|14.5|14.5|0|10|8900000000011|P0%|K|PKT|PKT00001|03/2027|05/03/2026");
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 10);
    EXPECT_DOUBLE_EQ(stockOf("W1", "B2"), 10);
    EXPECT_EQ(vt::one("SELECT CurQty FROM PRODUCT WHERE Icode = 'G1'"), "10");
    EXPECT_EQ(vt::one("SELECT CurQty FROM PRODUCT WHERE Icode = 'C3'"), "10");
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    // The retry of an answered save stores nothing more.
    EXPECT_TRUE(save(kSlot, gift(), token).saved);
    EXPECT_EQ(vt::count("SLD"), 3);
}

// The packed batch's barcode: an existing batch keeps its own and its origin; one without a
// barcode is given a drawn one (labels to print again); a new batch of an item without its own
// barcode gets a drawn one.
TEST_P(Conversion, ThePackedBatchsBarcode) {
    company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SR, PCode, SSize, Colour) VALUES "
            "('G1', 'OLD', 'Old', 4, 4, '90000077', 'P', 'S001', 'L', 'Blue'), ('G1', 'BARE', 'Bare', 2, 2, ' ', 'P', 'S001', '', '')");
    struct Case {
        const char* bhno;
        const char* lotNo;
        bool newBarcode;
        const char* batch;
    };
    const Case cases[] = {
        {"OLD", "90000077", false, "OLD|4|14|90000077|P|S001|L|Blue|PKT00001"},
        {"BARE", "90000078", true, "BARE|2|12|90000078|P|S001|||PKT00002"},
        {"NEW", "90000079", false, "NEW|0|10|90000079|K|PKT|||PKT00003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bhno);
        QString token;
        const stock::ConversionSave s = save(kSlot, gift(10, c.bhno), token);
        ASSERT_TRUE(s.saved);
        EXPECT_EQ(s.lotNo, QLatin1String(c.lotNo));
        EXPECT_EQ(s.newBarcode, c.newBarcode);
        EXPECT_EQ(rows("SELECT Bhno, OpQty, CurQty, LotNo, SR, PCode, SSize, Colour, BillNo FROM BATCH WHERE ICode = 'G1' AND "
                       "Bhno = ?",
                       {QString::fromLatin1(c.bhno)}),
                  c.batch);
        EXPECT_EQ(vt::one("SELECT LotNo FROM SLD WHERE BillNo = ? AND Rec_Type = 'K'", {s.number}), QLatin1String(c.lotNo));
    }
}

// A statement failing halfway leaves nothing written and the lines parked; the retry saves once.
TEST_P(Conversion, AFailedSaveLeavesNothingAndTheRetrySavesOnce) {
    stock::parkConsumedLine(AccLib::gConn, kSlot, soap(1), 10);
    stock::parkConsumedLine(AccLib::gConn, kSlot, rice(1), 10);
    failInserts("SLD", "ICode", "W1");
    QString token;
    EXPECT_ANY_THROW(save(kSlot, gift(), token));
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'G1'"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 2);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 30);
    stopFailing("SLD");
    const stock::ConversionSave s = save(kSlot, gift(), token);
    EXPECT_TRUE(s.saved);
    EXPECT_EQ(s.number, QStringLiteral("PKT00001"));
    EXPECT_EQ(vt::count("SLD"), 3);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 20);
}

// Stock sold from a consumed batch after its line was added: the save is refused with the stock left.
TEST_P(Conversion, TheSaveTestsTheStockAgain) {
    stock::parkConsumedLine(AccLib::gConn, kSlot, soap(2), 10);
    company("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, Qnty, Free) VALUES ('S000000001', 'S', 'C3', 'B1', 15, 0)");
    company("UPDATE BATCH SET CurQty = 15 WHERE ICode = 'C3'");
    QString token;
    const stock::ConversionSave s = save(kSlot, gift(), token);
    EXPECT_FALSE(s.saved);
    EXPECT_EQ(s.check, ConversionCheck::Stock);
    EXPECT_EQ(s.shortBatch, QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(s.shortStock, 15);
    EXPECT_EQ(vt::count("SLD", "BillNo LIKE 'PKT%'"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 1);
}

// The list of packings from one day to another, both included; a delete takes the conversion's
// rows and gives its batches their stock back.
TEST_P(Conversion, ListAndDeleteOfPackings) {
    for (const char* day : {"28/02/2026", "01/03/2026", "05/03/2026", "06/03/2026"}) {
        stock::parkConsumedLine(AccLib::gConn, kSlot, soap(1), 2);
        stock::PackedEntry e = gift(2);
        e.vdate = QString::fromLatin1(day);
        QString token;
        ASSERT_TRUE(save(kSlot, e, token).saved);
    }
    QStringList listed;
    for (const stock::PackingRow& r : stock::packingList(AccLib::gConn, QDate(2026, 3, 1), QDate(2026, 3, 5)))
        listed << r.number + QLatin1Char(' ') + r.vdate + QLatin1Char(' ') + AccLib::PlainNumber(r.qty);
    EXPECT_EQ(listed.join(QLatin1Char(',')).toStdString(), "PKT00002 01/03/2026 2,PKT00003 05/03/2026 2");
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 22);
    EXPECT_DOUBLE_EQ(stockOf("G1", "GP1"), 8);
    EXPECT_TRUE(stock::deleteConversion(AccLib::gConn, QStringLiteral("PKT00002")));
    EXPECT_FALSE(stock::deleteConversion(AccLib::gConn, QStringLiteral("PKT00002")));
    EXPECT_EQ(vt::count("SLD", "BillNo = 'PKT00002'"), 0);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 24);
    EXPECT_DOUBLE_EQ(stockOf("G1", "GP1"), 6);
}

VT_BOTH_ENGINES(Conversion);

}  // namespace
