// The save of a transfer entry, rows compared whole with rows worked out by hand: the stored
// lines of both kinds, the batch a received lot is given, the stock of batches and items after
// a receipt, a dispatch, a recalled entry's change and an emptied entry, the drawn numbers; the
// refusals that write nothing, and a statement failing halfway whose retry saves once.
#include "branch_support.h"

#include "branch/transfersave.h"
#include "platform/rows.h"

using namespace branch;

namespace {

class TransferSaves : public btest::BranchTest {
protected:
    TransferSave save(const TransferTwin& t, const QString& store = QStringLiteral("BR1"), const QString& recalled = {},
                      const QString& recalledStore = {}, const QString& date = btest::kDate) {
        TransferEntry e{t, slot(t, !recalled.isEmpty()), recalled, recalledStore, store, date};
        return saveTransfer(AccLib::gConn, AccLib::gMasterConn, e);
    }
    // The item's and its batches' stock, "I1:100|B1:100".
    static std::string stock(const char* icode) {
        return rows("SELECT CurQty FROM PRODUCT WHERE Icode = ?", {QString::fromLatin1(icode)}) + ":" +
               rows("SELECT Bhno, CurQty FROM BATCH WHERE ICode = ? ORDER BY Bhno", {QString::fromLatin1(icode)});
    }
    static const QString kLineColumns;
};

const QString TransferSaves::kLineColumns = QStringLiteral(
    "SELECT BillNo, VDate, Rec_Type, SR, ACType, SRNO, LotNo, ICode, BhNo, Qnty, STKIn, STKOut, Rate, Total, IRate, ITotal, "
    "NetPAmt, NetSAmt, Godown, Extra1 FROM SLD WHERE Rec_Type IN ('X', 'Y') ORDER BY BillNo, SRNO");

// Received and sent: the lines under the number drawn, with the store and date of the save; each
// batch's stock its opening plus its lines, each item's the sum of its batches.
TEST_P(TransferSaves, ReceivedAndSentStockFollowsTheirLines) {
    for (int i = 0; i < 3; ++i) scan(outward(), QStringLiteral("90000001"));
    scan(outward(), QStringLiteral("90000002"));
    const TransferSave y = save(outward(), QStringLiteral("br2"));
    ASSERT_EQ(y.result, TransferSave::Result::Saved);
    EXPECT_EQ(y.number, QStringLiteral("Y0000001"));
    scan(inward(), QStringLiteral("90000002"));
    scan(inward(), QStringLiteral("90000002"));
    const TransferSave x = save(inward(), QStringLiteral("BR1"), {}, {}, QStringLiteral("06/03/2026"));
    ASSERT_EQ(x.result, TransferSave::Result::Saved);
    EXPECT_EQ(x.number, QStringLiteral("X0000001"));
    EXPECT_EQ(rows(kLineColumns),
              "X0000001|2026-03-06|X|X|X|1|90000002|I2|B2|2|2|0|38|76|38|76|78|100|BR1|\n"
              "Y0000001|2026-03-05|Y|Y|Y|1|90000001|I1|B1|3|0|3|12|36|12|36|45|60|br2|\n"
              "Y0000001|2026-03-05|Y|Y|Y|2|90000002|I2|B2|1|0|1|38|38|~|~|39|50|br2|");
    EXPECT_EQ(stock("I1"), "97:B1|97");
    EXPECT_EQ(stock("I2"), "41:B2|41");
    EXPECT_EQ(rows("SELECT KIND, BILLNO FROM DOCNUMBERS ORDER BY KIND"), "X|X0000001\nY|Y0000001");
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    // No audit row, no posting.
    EXPECT_EQ(vt::count("LEDTBL"), 0);
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG")).toInt(), 0);
}

// A lot no batch holds is given its batch by the save that stores its line, with that line's
// stock; a second entry of the lot finds the batch.
TEST_P(TransferSaves, AReceivedLotNoBatchHoldsIsGivenItsBatchAtTheSave) {
    ItemRow r = branch::captureBarcode(AccLib::gConn, QStringLiteral("90000001"), {}).row;
    r.barcode = QStringLiteral("BR-0042");
    r.bhno = QStringLiteral("B42");
    r.qty = QStringLiteral("4");
    r.total = QStringLiteral("48");
    ASSERT_EQ(addTransferLine(AccLib::gConn, inward(), slot(inward()), QStringLiteral("BR1"), btest::kDate, r).check, AddCheck::Ok);
    EXPECT_EQ(vt::count("BATCH", "LotNo = 'BR-0042'"), 0);  // nothing made at the scan
    ASSERT_EQ(save(inward()).result, TransferSave::Result::Saved);
    EXPECT_EQ(rows("SELECT ICode, Bhno, IName, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, SR, PCode, BillNo, SSize, "
                   "Colour, EXP, MFG, STYLE, COMPANY, FIT FROM BATCH WHERE LotNo = 'BR-0042'"),
              "I1|B42|Soap|25|20|12|15|0|4|BR-0042|S5|X|PC1|X0000001|M|Red|31/12/2027|01/01/2026|S1|Lux|Slim");
    EXPECT_EQ(stock("I1"), "104:B1|100\nB42|4");
    EXPECT_EQ(rows("SELECT Extra1 FROM SLD WHERE BillNo = 'X0000001'"), "");  // the party code left in the slot

    ASSERT_EQ(addTransferLine(AccLib::gConn, inward(), slot(inward()), QStringLiteral("BR1"), btest::kDate, r).check, AddCheck::Ok);
    ASSERT_EQ(save(inward()).result, TransferSave::Result::Saved);
    EXPECT_EQ(vt::count("BATCH", "LotNo = 'BR-0042'"), 1);
    EXPECT_EQ(stock("I1"), "108:B1|100\nB42|8");
}

// A stored entry recalled, changed and saved again: its stored lines replaced by its copy, the
// stock of the batches its old and its new lines name in step; emptied, it is deleted.
TEST_P(TransferSaves, ARecalledEntryChangesOnlyItselfAndItsStock) {
    scan(outward(), QStringLiteral("90000001"));
    scan(outward(), QStringLiteral("90000002"));
    ASSERT_EQ(save(outward()).number, QStringLiteral("Y0000001"));
    scan(outward(), QStringLiteral("90000002"));
    ASSERT_EQ(save(outward()).number, QStringLiteral("Y0000002"));
    EXPECT_EQ(stock("I1"), "99:B1|99");
    EXPECT_EQ(stock("I2"), "38:B2|38");

    const parking::Slot copy = slot(outward(), true);
    ASSERT_TRUE(recallEntry(AccLib::gConn, outward(), copy, QStringLiteral("Y0000001")));
    const EntryList lines = entryLines(AccLib::gConn, outward(), copy);
    ASSERT_EQ(lines.lines.size(), 2u);
    parking::removeLine(AccLib::gConn, copy, parking::byId(lines.lines[1].id));  // the rice
    stepQuantity(AccLib::gConn, outward(), copy, lines.lines[0].id, QtyStep::Up);
    company("UPDATE BATCH SET PRate = 7 WHERE LotNo = '90000003'");
    scan(outward(), QStringLiteral("90000003"), QStringLiteral("BR1"), &copy);  // numbered above the line left
    ASSERT_EQ(save(outward(), QStringLiteral("BR2"), QStringLiteral("Y0000001"), QStringLiteral("BR1")).result,
              TransferSave::Result::Saved);
    EXPECT_EQ(rows("SELECT BillNo, SRNO, LotNo, Qnty, STKOut, Godown FROM SLD ORDER BY BillNo, SRNO"),
              "Y0000001|1|90000001|2|2|BR2\nY0000001|2|90000003|1|1|BR2\nY0000002|1|90000002|1|1|BR1");
    EXPECT_EQ(stock("I1"), "98:B1|98");
    EXPECT_EQ(stock("I2"), "39:B2|39");
    EXPECT_EQ(stock("I3"), "9:B3|9");
    EXPECT_EQ(rows("SELECT BILLNO FROM DOCNUMBERS ORDER BY BILLNO"), "Y0000001\nY0000002");

    ASSERT_TRUE(recallEntry(AccLib::gConn, outward(), copy, QStringLiteral("Y0000002")));
    parking::emptySlot(AccLib::gConn, copy);
    const TransferSave removed = save(outward(), QStringLiteral("BR1"), QStringLiteral("Y0000002"), QStringLiteral("BR1"));
    EXPECT_EQ(removed.result, TransferSave::Result::Removed);
    EXPECT_EQ(vt::count("SLD", "BillNo = 'Y0000002'"), 0);
    EXPECT_EQ(rows("SELECT BILLNO FROM DOCNUMBERS"), "Y0000001");
    EXPECT_EQ(stock("I2"), "40:B2|40");
    // Its number is free again.
    EXPECT_EQ(nextEntryNumber(AccLib::gConn, outward()), QStringLiteral("Y0000002"));
}

// Every refusal comes before anything is written: the same rows, the same next number.
TEST_P(TransferSaves, RefusalsWriteNothing) {
    EXPECT_EQ(save(inward()).result, TransferSave::Result::NothingToSave);
    scan(inward(), QStringLiteral("90000001"));
    struct Case {
        const char* store;
        const char* date;
        TransferSave::Result result;
    };
    const Case cases[] = {{"BR7", "05/03/2026", TransferSave::Result::Store},
                          {"", "05/03/2026", TransferSave::Result::Store},
                          {"BR1", "31/02/2026", TransferSave::Result::Date},
                          {"BR1", "__/__/____", TransferSave::Result::Date}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store + std::string(" ") + c.date);
        EXPECT_EQ(save(inward(), QString::fromLatin1(c.store), {}, {}, QString::fromLatin1(c.date)).result, c.result);
    }
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("DOCNUMBERS"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 1);
    EXPECT_EQ(nextEntryNumber(AccLib::gConn, inward()), QStringLiteral("X0000001"));

    // After the last number of the series.
    company("INSERT INTO SLD (BillNo, Rec_Type) VALUES ('X9999999', 'X')");
    const TransferSave full = save(inward());
    EXPECT_EQ(full.result, TransferSave::Result::Exhausted);
    EXPECT_EQ(full.text, QStringLiteral("Transfer numbers are exhausted"));
    EXPECT_EQ(vt::count("SLD"), 1);
    EXPECT_EQ(vt::count("SLDPARK"), 1);
}

// A recalled entry keeps the store its lines name though it is no store here (the head office's
// "MAIN"); one deleted at another counter meanwhile is refused; an inward lot that a batch of
// another product came to hold after its scan is refused with the Add's four lines.
TEST_P(TransferSaves, WhatTheSaveFindsUnderItsLocks) {
    company("INSERT INTO SLD (BillNo, Rec_Type, SR, SRNO, LotNo, ICode, BhNo, Qnty, STKIn, Godown, VDate) "
            "VALUES ('X0000003', 'X', 'X', 1, '90000001', 'I1', 'B1', 1, 1, 'MAIN', ?)",
            {QDate(2026, 2, 1)});
    company("UPDATE BATCH SET CurQty = 101 WHERE LotNo = '90000001'");
    company("UPDATE PRODUCT SET CurQty = 101 WHERE Icode = 'I1'");
    const parking::Slot copy = slot(inward(), true);
    ASSERT_TRUE(recallEntry(AccLib::gConn, inward(), copy, QStringLiteral("X0000003")));
    ItemRow again = branch::captureBarcode(AccLib::gConn, QStringLiteral("90000001"), {}).row;
    EXPECT_EQ(addTransferLine(AccLib::gConn, inward(), copy, QStringLiteral("MAIN"), btest::kDate, again).check, AddCheck::Store);
    EXPECT_EQ(addTransferLine(AccLib::gConn, inward(), copy, QStringLiteral("main"), btest::kDate, again, QStringLiteral("MAIN")).check,
              AddCheck::Ok);
    EXPECT_EQ(rows("SELECT Qnty FROM SLDPARK"), "2");
    EXPECT_EQ(save(inward(), QStringLiteral("MAIN"), QStringLiteral("X0000003"), QStringLiteral("MAIN")).result,
              TransferSave::Result::Saved);
    EXPECT_EQ(rows("SELECT Godown, VDate, Qnty FROM SLD"), "MAIN|2026-03-05|2");
    EXPECT_EQ(stockOf("BATCH", "LotNo = '90000001'"), 102);

    ASSERT_TRUE(recallEntry(AccLib::gConn, inward(), copy, QStringLiteral("X0000003")));
    company("DELETE FROM SLD WHERE BillNo = 'X0000003'");
    EXPECT_EQ(save(inward(), QStringLiteral("MAIN"), QStringLiteral("X0000003"), QStringLiteral("MAIN")).result,
              TransferSave::Result::Gone);
    EXPECT_EQ(vt::count("SLD"), 0);
    parking::emptySlot(AccLib::gConn, copy);

    ItemRow r = branch::captureBarcode(AccLib::gConn, QStringLiteral("90000001"), {}).row;
    r.barcode = QStringLiteral("77");
    ASSERT_EQ(addTransferLine(AccLib::gConn, inward(), slot(inward()), QStringLiteral("BR1"), btest::kDate, r).check, AddCheck::Ok);
    batch("I2", "B7", "77", 1, 1, 1, 0);
    const TransferSave lot = save(inward());
    EXPECT_EQ(lot.result, TransferSave::Result::LotOfOtherProduct);
    EXPECT_EQ(lot.text, QStringLiteral("INVALID BARCODE !! BARCODE EXIST FOR OTHER PRODUCT \nITEM CODE:I2\nITEM NAME:Rice\nBATCH:B7"));
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("DOCNUMBERS"), 0);
}

// A statement failing halfway (the second line's insert, after the number and the batch made
// for a new lot): nothing stays; the retry with the same token saves the entry once.
TEST_P(TransferSaves, AStatementFailingHalfwayLeavesNothingAndTheRetrySavesOnce) {
    ItemRow r = branch::captureBarcode(AccLib::gConn, QStringLiteral("90000001"), {}).row;
    r.barcode = QStringLiteral("NEW-1");
    r.bhno = QStringLiteral("B55");
    addTransferLine(AccLib::gConn, inward(), slot(inward()), QStringLiteral("BR1"), btest::kDate, r);
    scan(inward(), QStringLiteral("90000002"));
    const std::string before = stock("I1") + stock("I2");
    failInserts("SLD", "LotNo", "90000002");
    TransferEntry e{inward(), slot(inward()), {}, {}, QStringLiteral("BR1"), btest::kDate};
    EXPECT_THROW(saveTransfer(AccLib::gConn, AccLib::gMasterConn, e), std::exception);
    EXPECT_FALSE(e.saveToken.isEmpty());
    for (const char* table : {"SLD", "DOCNUMBERS", "SAVETOKEN"}) EXPECT_EQ(vt::count(QLatin1String(table)), 0) << table;
    EXPECT_EQ(vt::count("BATCH", "LotNo = 'NEW-1'"), 0);
    EXPECT_EQ(stock("I1") + stock("I2"), before);
    EXPECT_EQ(vt::count("SLDPARK"), 2);
    stopFailing("SLD");
    const TransferSave again = saveTransfer(AccLib::gConn, AccLib::gMasterConn, e);
    ASSERT_EQ(again.result, TransferSave::Result::Saved);
    EXPECT_EQ(again.number, QStringLiteral("X0000001"));
    EXPECT_TRUE(e.saveToken.isEmpty());
    EXPECT_EQ(vt::count("SLD"), 2);
    EXPECT_EQ(vt::count("DOCNUMBERS"), 1);
    EXPECT_EQ(stock("I1"), "101:B1|100\nB55|1");
    EXPECT_EQ(stock("I2"), "41:B2|41");
}

VT_BOTH_ENGINES(TransferSaves);

}  // namespace
