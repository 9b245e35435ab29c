// Proforma purchases through their domain routines, in both engines: the "K" numbers, the net
// rates, the Add with its batch made at once and its line parked, the totals, and the save,
// recall and delete compared with the rows they must leave.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/kinds.h"
#include "documents/totals.h"
#include "posting/stock.h"
#include "documents/batchrule.h"
#include "purchases/proformapur.h"
#include "support/fixture.h"

using namespace purchases::proforma;
using AccLib::gConn;
using AccLib::gMasterConn;
namespace pf = proformadocs;

namespace {

// Lines are parked with addLine in a slot that belongs to one counter, and saveProforma then turns
// that slot into a PERFORMA header and SLD rows. A Document carries no lines: it reaches them
// through its counter and its recalled flag, so recalled false goes with kn and recalled true with
// kb. Batches appear as soon as a line is added, but stock moves only at the save or delete.
// Results are checked by reading BATCH, SLD, PERFORMA, PRODUCT and VIEWLOG back, so both the
// returned outcome and the rows left behind count.
const QString kCounter = QStringLiteral("TILL1");
const QString kDate = QStringLiteral("2026-03-10");

// Starts each test with two items and one stocked batch, B1 with 10 pieces. The numbers expected
// below build on these rows: a change to B1's stock, MRP, size or colour shifts the results of
// several tests.
class ProformaPurchase : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so without
        // this check the inserts below would still run on a company that is not ready.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gUserName = QStringLiteral("ANITA");
        // I1 has a lot of its own, which its new batches take over. I2 below has none, so a batch
        // of I2 must draw one.
        company("INSERT INTO PRODUCT (ICode, IName, STax, PTax, SRate, PRate, LotNo) "
                "VALUES ('I1', 'SOAP', 'S5', 'P5', 12.5, 9, 'LOT-I1')");
        company("INSERT INTO PRODUCT (ICode, IName, STax, PTax, SRate, PRate) VALUES ('I2', 'OIL', 'S12', 'P12', 50, 40)");
        // An existing batch of I1 with stock of its own, size M and colour RED.
        company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, MRP, SRate, PRate, NRate, LotNo, SSize, Colour) "
                "VALUES ('I1', 'B1', 'SOAP', 10, 10, 20, 15, 11, 10, 'LOT-I1', 'M', 'RED')");
        // These are the items' PTax codes. entry() leaves the tax blank and the line then takes
        // the item's code, so the code must exist here or the Add answers UnknownTax.
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('P5', 5, 0, '0', '0')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('P12', 12, 0, '0', '0')");
        // A code for untaxed goods.
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('NOTAX', 0, 0, '0', '0')");
        // ALLOWMODIFY reads the other way round from its name: 0 lets a stored purchase be saved
        // again, 1 refuses it.
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES (0, 0)");
        // Works stock out from the opening quantity and the SLD rows, so rows inserted by hand
        // count only after this call.
        modTime::RecalcAllBatchStock(gConn);
    }
    // The number is only looked up, not reserved: entries made before a save all show the same
    // one. Size and colour stay blank except for B1, and a blank one is stored as NILL.
    Entry entry(const char* icode, const char* bhno, double qty, double rate = 10) const {
        Entry e;
        e.shownNumber = documents::proformaPurchase().nextNumber(gConn);
        e.dateText = kDate;
        e.acNo = QStringLiteral("S1");
        e.acName = QStringLiteral("ACME SUPPLY");
        e.iCode = QString::fromLatin1(icode);
        e.bhNo = QString::fromLatin1(bhno);
        e.qty = qty;
        e.rate = rate;
        e.mrp = 20;
        e.sRate = 15;
        // The comma keeps both assignments under the one condition. With a semicolon, every entry
        // would become RED. B1 needs both values because the Add refuses a size or colour that
        // differs from the stored batch.
        if (e.bhNo == "B1") e.size = "M", e.colour = "RED";
        return e;
    }
    // The amounts are fixed texts and are not worked out from the parked lines. They agree among
    // themselves: 50 plus 2.5 tax is 52.5, and with 20 received a balance of 32.5 is left. The
    // number is the one shown, which the save may replace.
    pf::Document doc(bool recalled, const QString& number) const {
        pf::Document d;
        d.member = &member();
        d.counter = kCounter;
        d.recalled = recalled;
        d.shownNumber = number;
        d.dateText = kDate;
        d.acNo = QStringLiteral("S1");
        d.acName = QStringLiteral("ACME SUPPLY");
        d.add1 = QStringLiteral("MILL ROAD");
        d.sAmt = QStringLiteral("50");
        d.taxAmt = QStringLiteral("2.5");
        d.bAmt = QStringLiteral("52.5");
        d.recAmt = QStringLiteral("20");
        d.userName = AccLib::gUserName;
        return d;
    }
    // Reads the stored figure without recalculating, so it shows what the last save, delete or
    // recalculation wrote.
    QString stock(const char* icode, const char* bhno) {
        return vt::one("SELECT CurQty FROM BATCH WHERE ICode = ? AND BhNo = ?",
                       {QString::fromLatin1(icode), QString::fromLatin1(bhno)});
    }
    // The stored "K" lines of a number: "item/batch/qty/serial/date/party/lot" in serial order.
    std::string storedLines(const QString& number) {
        // An eighth part, SR, follows the lot. The date is cut down to "d" or "?", which proves
        // that one was stored and can be read, not which one. Quantities go through PlainNumber so
        // that both engines give the same text.
        QStringList out;
        for (const QSqlRecord& r : platform::select(
                 gConn, QStringLiteral("SELECT ICode, BhNo, Qnty, SRNO, VDate, AcNo, LotNo, SR FROM SLD WHERE BillNo = ? "
                                       "AND Rec_Type = 'K' ORDER BY SRNO"),
                 {number}))
            out << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                       .arg(AccLib::NullToStr(r.value(0)), AccLib::NullToStr(r.value(1)),
                            AccLib::PlainNumber(AccLib::NullToNum(r.value(2))), AccLib::NullToStr(r.value(3)),
                            AccLib::DisplayDate(r.value(4)).isEmpty() ? QStringLiteral("?") : QStringLiteral("d"),
                            AccLib::NullToStr(r.value(5)), AccLib::NullToStr(r.value(6)), AccLib::NullToStr(r.value(7)));
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // The audit log is in the master database. Callers pass the type exactly as it is written for
    // the action: "PerForma" for Create, "Performa" for Modify and Remove.
    int audits(const char* action, const char* type) {
        return platform::scalar(gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = ? AND Type = ?"),
                                {QString::fromLatin1(action), QString::fromLatin1(type)})
            .toInt();
    }
    // Both are set when the fixture object is built, before SetUp runs, so slotFor must work from
    // the counter and the flag alone.
    const parking::Slot kn = slotFor(kCounter, false);
    const parking::Slot kb = slotFor(kCounter, true);
};

}  // namespace

// The next number is one above the highest stored, not one above the latest: K00041 followed by
// K00007 gives K00042. Only series P rows of K and exactly five digits count, so K0009, K0000X and
// K000099 are passed over and K00003 leads to K00004.
TEST_P(ProformaPurchase, NumbersCountOnlyTheProformaPurchasesOfTheirShape) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> stored;  // (series, number)
        const char* next;
    } cases[] = {
        {"none", {}, "K00001"},
        {"only proforma invoices", {{"S", "M00090"}}, "K00001"},
        {"the highest K", {{"P", "K00041"}, {"P", "K00007"}, {"S", "M00090"}}, "K00042"},
        {"other shapes left out", {{"P", "K00003"}, {"P", "K0009"}, {"P", "K0000X"}, {"P", "K000099"}}, "K00004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of the case before must go first, or its K00041 would still be the highest when the
        // last case expects K00004.
        company("DELETE FROM PERFORMA");
        for (auto [sr, no] : c.stored)
            company("INSERT INTO PERFORMA (Sr, BillNo) VALUES (?, ?)", {QString::fromLatin1(sr), QString::fromLatin1(no)});
        EXPECT_EQ(documents::proformaPurchase().nextNumber(gConn), QString::fromLatin1(c.next));
    }
    // K99999 is the last number of five digits. A sixth digit would give a shape that the count
    // ignores, so the routine throws instead of going on.
    company("INSERT INTO PERFORMA (Sr, BillNo) VALUES ('P', 'K99999')");
    try {
        documents::proformaPurchase().nextNumber(gConn);
        ADD_FAILURE() << "no number after K99999";
    } catch (const AccLib::NumbersExhausted& e) {
        EXPECT_STREQ(e.what(), "Bill numbers are exhausted");
    }
}

// Pure arithmetic without a database, hence a plain TEST that is not repeated for each engine. In
// the first case 100 less 10 percent is 90, less 30 spread over 3 pieces is 80, the line rate;
// less the bill's 5 percent it is 76, the purchase rate.
TEST(ProformaPurchaseRates, NetRatesOfTheLineAndOfThePurchase) {
    const struct {
        double rate, disc, lotDisc, qty, billDisc, line, purchase;
    } cases[] = {
        {100, 10, 30, 3, 5, 80, 76},     // both discounts and the bill's
        {100, 10, 0, 3, 5, 90, 85.5},    // no lot discount
        {100, 10, -6, 3, 0, 90, 90},     // a lot discount below 0 counts as none
        {100, 0, 30, 3, 0, 90, 90},      // the lot discount spread over the quantity
    };
    for (const auto& c : cases) {
        const NetRates n = netRates(c.rate, c.disc, c.lotDisc, c.qty, c.billDisc);
        EXPECT_DOUBLE_EQ(n.line, c.line);
        EXPECT_DOUBLE_EQ(n.purchase, c.purchase);
    }
}

// The first six cases each break a later rule as well, so the outcome proves which check comes
// first. The bad date, for example, also lacks its party, yet must answer BadDate.
TEST_P(ProformaPurchase, TheAddRefusesInItsOrderAndWritesNothing) {
    const struct {
        const char* what;
        std::function<void(Entry&)> change;
        AddOutcome outcome;
    } cases[] = {
        {"bad date", [](Entry& e) { e.dateText = "31/02/2026", e.acNo.clear(); }, AddOutcome::BadDate},
        {"no party", [](Entry& e) { e.acNo.clear(), e.iCode = "NONE"; }, AddOutcome::NoParty},
        {"no item", [](Entry& e) { e.iCode = "NONE", e.mrp = 0; }, AddOutcome::NoItem},
        {"no MRP", [](Entry& e) { e.mrp = 0, e.qty = 0; }, AddOutcome::BadMrp},
        {"no quantity", [](Entry& e) { e.qty = 0, e.bhNo.clear(); }, AddOutcome::BadQty},
        {"another MRP", [](Entry& e) { e.mrp = 25, e.bhNo = "B1"; }, AddOutcome::AskMrp},
        {"no batch", [](Entry& e) { e.bhNo.clear(); }, AddOutcome::PickBatch},
        {"another size", [](Entry& e) { e.bhNo = "B1", e.size = "XL"; }, AddOutcome::OtherSizeColour},
        {"another colour", [](Entry& e) { e.bhNo = "B1", e.size = "M", e.colour = "NILL"; }, AddOutcome::OtherSizeColour},
        {"a tax code the tax master lacks", [](Entry& e) { e.tax = "P18"; }, AddOutcome::UnknownTax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built for NEW1, so size and colour are blank. The case that moves to B1 with MRP 25
        // therefore differs in size too, and must still ask about the MRP first.
        Entry e = entry("I1", "NEW1", 2);
        c.change(e);
        const AddResult r = addLine(gConn, kn, e);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_FALSE(parking::hasLines(gConn, kn));
        // The Add creates batches itself, so a refusal that came too late would leave a second row
        // beside B1.
        EXPECT_EQ(vt::count("BATCH"), 1);
    }
    Entry e = entry("I1", "B1", 1);
    e.mrp = 25;
    const AddResult asked = addLine(gConn, kn, e);
    EXPECT_EQ(mrpQuestion(asked.oldMrp, "25"),
              "Do you want to Change Mrp !!     \rOld MRP : 20\rNew MRP : 25\rrecommended by QEL Vantrel  Please create "
              "New batch for New MRP other wise all over software New MRP Update and your all report changed by New MRP");
    // Accepting the new MRP answers only that question: the size and colour check still follows.
    // The lambda changes a copy, so e keeps its size M for the next step.
    EXPECT_EQ(addMessage(addLine(gConn, kn, [&] { Entry x = e; x.size = "XL"; x.mrpChangeAccepted = true; return x; }())),
              "The batch B1 is of size M and colour RED !!");
    // Answered Yes: the batch takes the new MRP; a zero rate warns and goes on.
    e.mrpChangeAccepted = true;
    // A zero rate is not an outcome of its own. It comes back as the zeroRate flag beside Added,
    // so a caller has to look at both.
    e.rate = 0;
    const AddResult yes = addLine(gConn, kn, e);
    EXPECT_EQ(yes.outcome, AddOutcome::Added);
    EXPECT_TRUE(yes.zeroRate);
    EXPECT_EQ(vt::one("SELECT MRP FROM BATCH WHERE BhNo = 'B1'"), "25");
}

TEST_P(ProformaPurchase, TheAddMakesItsBatchWithoutStockAndParksTheWholeLine) {
    Entry e = entry("I1", "NEW1", 3, 100);
    e.free = 1;
    e.disc = "10";
    e.lotDisc = 30;
    e.billDiscRate = 5;
    const AddResult r = addLine(gConn, kn, e);
    ASSERT_EQ(r.outcome, AddOutcome::Added);
    EXPECT_EQ(r.srNo, 1);
    // Quantity times rate, 3 x 100, before any discount and without the free piece.
    EXPECT_EQ(r.total, 300);
    EXPECT_EQ(r.size, "NILL");
    EXPECT_EQ(r.colour, "NILL");
    // The item's own lot, the box's number, the item's sale tax code, the supplier and the shown
    // number; no stock until a saved line gives it some.
    const auto b = platform::selectRow(gConn, "BATCH", platform::Row{{"ICode", "I1"}, {"Bhno", "NEW1"}});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text("LotNo"), "LOT-I1");
    EXPECT_EQ(b->text("STax"), "S5");
    EXPECT_EQ(b->text("SR"), "K");
    EXPECT_EQ(b->text("PCode"), "S1");
    EXPECT_EQ(b->text("BillNo"), "K00001");
    // The batch takes the purchase net rate, after the bill discount, and not the line's 80.
    EXPECT_EQ(b->number("NRate"), 76);
    EXPECT_EQ(b->number("CurQty"), 0);
    EXPECT_EQ(b->number("MRP"), 20);
    const auto l = parking::lines(gConn, kn, {"K"},
                                  {"ICode", "IName", "AcNo", "Qnty", "Free", "Rate", "Disc", "Total", "Tax", "SRNO", "BhNo",
                                   "STKIn", "STKOut", "SR", "ACType", "LotNo", "SSize", "Colour", "IDISC", "LOTDISC",
                                   "NetPRate", "NetPAmt", "NetSRate", "NetSAmt"});
    ASSERT_EQ(l.size(), 1u);
    QStringList cells;
    // Texts stay as they are and other types are printed as plain numbers, so a column read as an
    // integer or as a double gives the same cell.
    for (const QVariant& v : l[0]) cells << (v.typeId() == QMetaType::QString ? v.toString() : AccLib::PlainNumber(v.toDouble()));
    // Stock in is 4, the 3 bought plus 1 free, but the net amounts use the 3 only: 76 x 3 is 228
    // and 80 x 3 is 240. The free piece thus raises stock and not value.
    EXPECT_EQ(cells.join('|').toStdString(), "I1|SOAP|S1|3|1|100|10|300|P5|1|NEW1|4|0|K|K|LOT-I1|NILL|NILL|0|30|76|228|80|240");
    EXPECT_EQ(vt::count("SLD"), 0);

    // Taken back and moved to another batch: rewritten whole, serial kept.
    Entry moved = entry("I1", "NEW2", 2);
    // The edit flag with a serial overwrites that parked line; without it the Add would append a
    // second one.
    moved.edit = true;
    moved.srNo = 1;
    ASSERT_EQ(addLine(gConn, kn, moved).outcome, AddOutcome::Updated);
    const auto again = parking::lines(gConn, kn, {"K"}, {"BhNo", "Qnty", "SRNO"});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][0].toString(), "NEW2");
    EXPECT_EQ(again[0][2].toInt(), 1);
    // No parked line has serial 7. The edit is refused as LineGone and does not turn into a new
    // line.
    moved.srNo = 7;
    EXPECT_EQ(addLine(gConn, kn, moved).outcome, AddOutcome::LineGone);
}

TEST_P(ProformaPurchase, AnOwnLotHeldByAnotherItemGivesWayToADrawnOne) {
    // LOT-I1 is already on batch B1 of item I1. Batches of one item may share a lot, as B1 and
    // NEW1 do elsewhere, but a lot may not stand for two items.
    company("UPDATE PRODUCT SET LotNo = 'LOT-I1' WHERE ICode = 'I2'");
    const AddResult r = addLine(gConn, kn, entry("I2", "*", 1));
    ASSERT_EQ(r.outcome, AddOutcome::Added);
    EXPECT_NE(r.lotNo, "LOT-I1");
    EXPECT_EQ(vt::one("SELECT LotNo FROM BATCH WHERE ICode = 'I2'"), r.lotNo);
    // A sheet's lot goes onto a new batch ahead of the item's own.
    Entry sheet = entry("I1", "NEW9", 1);
    sheet.lotNo = "SHEET77";
    EXPECT_EQ(addLine(gConn, kn, sheet).lotNo, "SHEET77");
    // A stored batch without a lot is given one once, and keeps it.
    company("INSERT INTO BATCH (ICode, BhNo, IName, MRP, LotNo, SSize, Colour) VALUES ('I2', 'OLD', 'OIL', 20, '', 'NILL', 'NILL')");
    // The entry's MRP of 20 equals the stored one and its blank size and colour count as NILL, so
    // no question or refusal gets in the way of the lot.
    const AddResult first = addLine(gConn, kn, entry("I2", "OLD", 1));
    EXPECT_TRUE(first.newBarcode);
    const AddResult second = addLine(gConn, kn, entry("I2", "OLD", 1));
    EXPECT_FALSE(second.newBarcode);
    EXPECT_EQ(second.lotNo, first.lotNo);
    EXPECT_EQ(vt::one("SELECT LotNo FROM BATCH WHERE BhNo = 'OLD'"), first.lotNo);
}

TEST_P(ProformaPurchase, TotalsAreTheProformaInvoicesOverThePurchaseLines) {
    Entry a = entry("I1", "NEW1", 5, 100);
    addLine(gConn, kn, a);
    Entry b = entry("I2", "*", 10, 50);
    // Left blank, the tax would become I2's own P12 and add 60 to the 25 expected below.
    b.tax = "NOTAX";
    addLine(gConn, kn, b);
    // The lines give 5 x 100 plus 10 x 50, so 1000. Tax is 5 percent of the first 500, taken
    // before the discount: 25. The 2 percent discount is 20, and 1000 + 25 - 20 is 1005.
    const pf::DocumentTotals t = pf::computeTotals(pf::listLines(gConn, kn, member()), documents::readTaxRules(gConn), "2");
    EXPECT_EQ(t.sAmt, "1000");
    EXPECT_EQ(t.taxAmt, "25");
    EXPECT_EQ(t.discAmt, "20");
    EXPECT_EQ(t.bAmt, "1005");
}

TEST_P(ProformaPurchase, SaveRecallMoveAndDeleteLeaveTheRowsWorkedOut) {
    addLine(gConn, kn, entry("I1", "B1", 3));
    addLine(gConn, kn, entry("I1", "NEW1", 2));
    // A proforma invoice stored meanwhile takes no "K" number.
    company("INSERT INTO PERFORMA (Sr, BillNo) VALUES ('S', 'M00005')");
    pf::Document d = doc(false, "K00001");
    pf::SaveResult r = pf::saveProforma(d, gConn, gMasterConn);
    ASSERT_EQ(r.outcome, pf::SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.number, "K00001");
    EXPECT_EQ(storedLines("K00001"), "I1/B1/3/1/d/S1/LOT-I1/K I1/NEW1/2/2/d/S1/LOT-I1/K");
    EXPECT_FALSE(parking::hasLines(gConn, kn));
    // The opening 10 plus the 3 saved. With the 2 of NEW1 the product's own figure becomes 15, so
    // the save must bring both tables up to date.
    EXPECT_EQ(stock("I1", "B1"), "13");
    EXPECT_EQ(stock("I1", "NEW1"), "2");
    EXPECT_EQ(vt::one("SELECT CurQty FROM PRODUCT WHERE ICode = 'I1'"), "15");
    const auto row = platform::selectRow(gConn, "PERFORMA", platform::Row{{"BillNo", "K00001"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("Sr"), "P");
    EXPECT_EQ(row->text("AcNo"), "S1");
    // The document's 52.5 less the 20 received.
    EXPECT_EQ(row->number("BalAmt"), 32.5);
    EXPECT_EQ(row->number("DrCr"), 0);
    EXPECT_EQ(row->text("InvUser"), "ANITA");
    EXPECT_FALSE(row->text("InvTime").isEmpty());
    EXPECT_EQ(audits("Create", "PerForma"), 1);

    // Recalled: header with address and received amount; the first line moved to another batch.
    const pf::Recalled back = pf::recall(gConn, kCounter, "K00001", member());
    ASSERT_TRUE(back.header);
    EXPECT_EQ(back.header->add1, "MILL ROAD");
    EXPECT_EQ(back.header->recAmt, "20");
    ASSERT_TRUE(back.slot);
    EXPECT_EQ(back.slot->slot, "KB");
    Entry moved = entry("I1", "NEW2", 3);
    // entry() would show K00002 here, since K00001 is now stored.
    moved.shownNumber = "K00001";
    moved.edit = true;
    moved.srNo = 1;
    ASSERT_EQ(addLine(gConn, kb, moved).outcome, AddOutcome::Updated);
    EXPECT_EQ(stock("I1", "B1"), "13");  // nothing moves before the save
    pf::Document changed = doc(true, "K00001");
    r = pf::saveProforma(changed, gConn, gMasterConn);
    ASSERT_EQ(r.outcome, pf::SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_FALSE(r.created);
    EXPECT_EQ(storedLines("K00001"), "I1/NEW2/3/1/d/S1/LOT-I1/K I1/NEW1/2/2/d/S1/LOT-I1/K");
    // Saving again takes back the 3 pieces the old line had given B1 before NEW2 receives them, so
    // B1 returns to its opening 10.
    EXPECT_EQ(stock("I1", "B1"), "10");
    EXPECT_EQ(stock("I1", "NEW2"), "3");
    // This purchase and the invoice M00005 inserted above: the second save rewrote the header and
    // added none.
    EXPECT_EQ(vt::count("PERFORMA"), 2);
    EXPECT_EQ(audits("Modify", "Performa"), 1);

    // Some of its goods sold, then deleted: lines, header and their stock go.
    company("INSERT INTO SLD (BillNo, Sr, Rec_Type, ICode, BhNo, Qnty, STKOut) VALUES ('S1', 'A', 'S', 'I1', 'NEW1', 1, 1)");
    modTime::RecalcAllBatchStock(gConn);
    EXPECT_EQ(stock("I1", "NEW1"), "1");
    // Fills the KB slot again, so that the check after the delete proves the slot is emptied too.
    pf::recall(gConn, kCounter, "K00001", member());
    pf::DeleteRequest del{kCounter, "K00001", kDate, 52.5};
    del.member = &member();
    EXPECT_EQ(pf::deleteProforma(gConn, gMasterConn, del), pf::DeleteOutcome::Deleted);
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM PERFORMA WHERE Sr = 'P'"), "0");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'K'"), "0");
    // The delete takes back the 2 that came in while the sale of 1 stays, which leaves -1. Sold
    // goods do not stop a delete.
    EXPECT_EQ(stock("I1", "NEW1"), "-1");
    EXPECT_EQ(stock("I1", "NEW2"), "0");
    EXPECT_FALSE(parking::hasLines(gConn, kb));
    EXPECT_EQ(audits("Remove", "Performa"), 1);
}

TEST_P(ProformaPurchase, ABatchMadeUnderTheShownNumberTakesTheDrawnOne) {
    // Another counter saved K00001 after this one's Add showed it.
    addLine(gConn, kn, entry("I1", "NEW1", 1));
    const parking::Slot other = slotFor("TILL2", false);
    addLine(gConn, other, entry("I2", "*", 1));
    pf::Document there = doc(false, "K00001");
    // doc() names TILL1. Without this change the save would look in the wrong counter's slot and
    // not find the line of I2.
    there.counter = "TILL2";
    ASSERT_EQ(pf::saveProforma(there, gConn, gMasterConn).number, "K00001");
    pf::Document here = doc(false, "K00001");
    // The shown number is provisional: the save draws the next free one, and callers must read it
    // from the result.
    ASSERT_EQ(pf::saveProforma(here, gConn, gMasterConn).number, "K00002");
    EXPECT_EQ(vt::one("SELECT BillNo FROM BATCH WHERE BhNo = 'NEW1'"), "K00002");
    // Both batches were made under K00001. Only the one belonging to the renumbered purchase may
    // change, so a renumbering by bill number alone would go wrong here.
    EXPECT_EQ(vt::one("SELECT BillNo FROM BATCH WHERE ICode = 'I2'"), "K00001");
    EXPECT_EQ(storedLines("K00001"), "I2/*/1/1/d/S1/90000001/K");
    EXPECT_EQ(storedLines("K00002"), "I1/NEW1/1/1/d/S1/LOT-I1/K");
}

TEST_P(ProformaPurchase, RefusedAndFailedSavesLeaveEverythingAsItWas) {
    pf::Document empty = doc(false, "K00001");
    EXPECT_EQ(pf::saveProforma(empty, gConn, gMasterConn).outcome, pf::SaveOutcome::NoLines);
    addLine(gConn, kn, entry("I1", "B1", 2));
    addLine(gConn, kn, entry("I1", "NEW1", 2));
    pf::Document badDate = doc(false, "K00001");
    badDate.dateText = "99/99/2026";
    EXPECT_EQ(pf::saveProforma(badDate, gConn, gMasterConn).outcome, pf::SaveOutcome::BadDate);

    // The second line's insert fails halfway: nothing stays, the lines wait, the retry saves once.
    failInserts("SLD", "BhNo", "NEW1");
    pf::Document d = doc(false, "K00001");
    EXPECT_EQ(pf::saveProforma(d, gConn, gMasterConn).outcome, pf::SaveOutcome::Failed);
    EXPECT_EQ(vt::count("PERFORMA"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(stock("I1", "B1"), "10");
    // Audit rows go through the master connection, so finding the company tables restored would
    // not prove that none was written.
    EXPECT_EQ(audits("Create", "PerForma"), 0);
    EXPECT_EQ(parking::lineCount(gConn, kn), 2);
    stopFailing("SLD");
    // The same Document is used again: a failed save must leave it and the parked lines fit for a
    // retry. B1 then gets its 2 pieces once, 12 and not 14.
    ASSERT_EQ(pf::saveProforma(d, gConn, gMasterConn).outcome, pf::SaveOutcome::Saved);
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_EQ(vt::count("SLD"), 2);
    EXPECT_EQ(stock("I1", "B1"), "12");

    // Under AllowModify 1 a stored one stays; one deleted meanwhile is refused.
    master("UPDATE PMETER SET ALLOWMODIFY = 1");
    pf::recall(gConn, kCounter, "K00001", member());
    pf::Document again = doc(true, "K00001");
    EXPECT_EQ(pf::saveProforma(again, gConn, gMasterConn).outcome, pf::SaveOutcome::ModifyNotAllowed);
    // Set back to 0 so that the next refusal can come only from the deleted header and not from
    // the parameter.
    master("UPDATE PMETER SET ALLOWMODIFY = 0");
    company("DELETE FROM PERFORMA");
    EXPECT_EQ(pf::saveProforma(again, gConn, gMasterConn).outcome, pf::SaveOutcome::Gone);
    // The lines of the first save are still there: neither refusal removed or doubled them.
    EXPECT_EQ(vt::count("SLD"), 2);
}

// TEST_P bodies run only when instantiated with parameters, which this line supplies for the
// fixture.
VT_BOTH_ENGINES(ProformaPurchase);
