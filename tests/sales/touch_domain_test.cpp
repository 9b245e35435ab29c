// The touch counter below its window, in both engines: the totals' own rule, a press that adds or
// merges its line with the totals in one commit, the batch a press or a scan takes, the held
// slots, the customer panel, and the one sale save with the touch bill compared whole.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlRecord>
#include <QWidget>

#include "admin/register.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "documents/totals.h"
#include "platform/rows.h"
#include "printing/bills/dispatch.h"
#include "sales/customers.h"
#include "sales/save.h"
#include "sales/touchscreen.h"
#include "schema/builder.h"
#include "support/fixture.h"
#include "support/ownserver.h"
#include "support/textbills.h"

#include <QTemporaryDir>

using namespace sales;
namespace ts = sales::touchscreen;
using documents::SaleForm;

namespace {

// Joins the rows into one text, so a failed comparison prints both sides line by line. The order
// counts, so a query that can return several rows needs an ORDER BY.
std::string joined(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }
// The expected rows come in braces, and the preprocessor splits a braced list at its commas. The
// variadic part puts the list together again before QStringList receives it.
#define EXPECT_ROWS(actual, ...) EXPECT_EQ(joined(actual), joined(QStringList __VA_ARGS__))

// Brings a cell to one spelling whatever type the driver returns, so one expected text serves both
// engines. NULL becomes "<null>" and stays distinct from an empty string, which gives an empty
// cell.
QString norm(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("<null>");
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    bool ok = false;
    // Text counts as a number only if it has a decimal point: "25.00" becomes 25, while a mobile
    // number or a code made of digits keeps its exact characters. Values of a numeric type are
    // always reformatted, to 12 significant digits.
    const double d = v.toString().toDouble(&ok);
    if (ok && (v.metaType().id() != QMetaType::QString || v.toString().contains(QLatin1Char('.'))))
        return QString::number(d, 'g', 12);
    return v.toString();
}

// Turns each record into one string with its cells in SELECT order, separated by "|". The expected
// strings in the tests therefore depend on the column order of their query.
QStringList rowsOf(platform::Connection& c, const QString& sql, const platform::Params& p = {}) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, sql, p)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << norm(r.value(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// ---- The totals' own rule (no database) ---------------------------------------------------------

documents::TotalsLine line(double qty, double rate, double disc, const char* tax, std::optional<double> mrp = {}) {
    documents::TotalsLine l;
    l.id = QVariant(qlonglong(1));
    l.icode = QStringLiteral("I1");
    l.bhno = QStringLiteral("B1");
    l.taxCode = QString::fromLatin1(tax);
    l.qnty = qty;
    l.rate = rate;
    // The total is before the discount: 1 x 1000 with a discount of 10 keeps 1000 here, and the
    // net 900 appears only in the computed result.
    l.total = qty * rate;
    l.disc = disc;
    l.mrp = mrp;
    return l;
}

TEST(TouchTotals, WorkedLinesAndEdges) {
    // The first flag puts the tax on the MRP and the second marks it as included in the price. The
    // code "NONE" is deliberately absent from the map, so its line must come out with no tax at
    // all.
    documents::TaxRules rules;
    rules.insert(QStringLiteral("INC5"), {false, true, 5, 5});
    rules.insert(QStringLiteral("TOP12"), {false, false, 0, 12.5});
    rules.insert(QStringLiteral("MRP5"), {true, false, 0, 5});
    // The first case in full: 1000 less 10 % is 900, and 45 of that is the inclusive part. 5 % of
    // the remaining 855 is 42.75, and 855 + 42.75 = 897.75 is rounded to 898, a round-off of 0.25.
    const struct {
        const char* what;
        std::vector<documents::TotalsLine> lines;
        const char *discRate, *addCharge;
        // sub total, discount, tax, inclusive deduction, bill amount; the line's net rate and amount
        const char *sAmt, *discAmt, *taxAmt, *inc, *bAmt;
        // The round-off is taken after the tax is rounded. For 99.99, 94.9905 + 4.75 = 99.7405,
        // which is 0.2595 short of 100. The unrounded tax of 4.749525 would give 0.259975 instead.
        double netSRate, netSAmt, roundOff;
    } cases[] = {
        // The inclusive part comes off the line before the bill discount: 900 x 5 % = 45.
        {"inclusive", {line(1, 1000, 10, "INC5")}, "", "", "1000", "100.00", "42.75", "45", "898.00", 900, 900, 0.25},
        {"tax on top, tie to even", {line(2, 100, 0, "TOP12")}, "10", "", "200", "20.00", "22.50", "", "202.00", 90, 180, -0.5},
        {"tax on the MRP", {line(3, 50, 0, "MRP5", 60)}, "10", "", "150", "15.00", "9.00", "", "144.00", 45, 135, 0},
        // 99.99 holds 4.9995 inclusive; the tax shows 4.75; the round-off is the bill amount's.
        {"fractional inclusive", {line(1, 99.99, 0, "INC5")}, "", "", "99.99", "0.00", "4.75", "4.9995", "100.00", 99.99, 99.99, 0.2595},
        {"no tax row", {line(2, 30, 0, "NONE")}, "", "", "60", "0.00", "0.00", "", "60.00", 30, 60, 0},
        {"no lines, an additional charge", {}, "", "10.4", "", "0.00", "0.00", "", "10.00", 0, 0, -0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rate and the charge go in as the text of their boxes, and an empty box counts as
        // none. In the tax-on-top case 200 less 10 % is 180, plus 12.5 % is 202.5, and the tie
        // goes to the even 202.
        const documents::BillTotals t =
            documents::computeBillTotal(SaleForm::Touch, c.lines, rules, ts::billInputs(c.discRate, c.addCharge));
        EXPECT_EQ(t.sAmt, QString::fromLatin1(c.sAmt));
        EXPECT_EQ(t.discAmt, QString::fromLatin1(c.discAmt));
        EXPECT_EQ(t.taxAmt, QString::fromLatin1(c.taxAmt));
        EXPECT_EQ(t.incDiscount, QString::fromLatin1(c.inc));
        EXPECT_EQ(t.bAmt, QString::fromLatin1(c.bAmt));
        // The round-off is a difference of floating point values, so it is compared with a small
        // tolerance. The money fields are text and must match exactly.
        EXPECT_NEAR(t.roundOff, c.roundOff, 1e-9);
        // The result has one entry for each line passed in. A mismatch must end the test here,
        // because the checks below read the first entry.
        ASSERT_EQ(t.lines.size(), c.lines.size());
        if (!c.lines.empty()) {
            // The net rate carries the line's and the bill's discount but keeps the inclusive tax:
            // 1000 gives 900, not 855. For the MRP line, 50 less 10 % is 45, and three of them
            // make 135.
            EXPECT_DOUBLE_EQ(t.lines[0].netSRate, c.netSRate);
            EXPECT_DOUBLE_EQ(t.lines[0].netSAmt, c.netSAmt);
            // The touch run writes the net values only.
            EXPECT_FALSE(t.lines[0].taxValue.has_value());
        }
    }
    // An amount typed as money turns into a rate by the counter form's rule.
    EXPECT_EQ(documents::discountFromMoney(SaleForm::Touch, "500", "50", 0), std::optional<QString>("10"));
    // The last argument is taken off the base first: 45 out of 500 - 50 = 450 is 10 %. Measured
    // against the full 500 it would be 9 %.
    EXPECT_EQ(documents::discountFromMoney(SaleForm::Touch, "500", "45", 50), std::optional<QString>("10"));
    // With an empty sub total there is nothing to take a percentage of, so the result has no value
    // instead of a rate of 0.
    EXPECT_FALSE(documents::discountFromMoney(SaleForm::Touch, "", "50", 0).has_value());
}

TEST(TouchLayoutRules, ItemColumnsAndSlots) {
    // A full column leaves one empty column after it; fewer than four items keep the count.
    const struct {
        // From four items on, the count is items / 4 + 1 in whole numbers: 5 gives 2 and 8 gives
        // 3. The count already shown matters only below four items, where it is returned
        // unchanged.
        int items, shown, columns;
    } cases[] = {{3, 10, 10}, {5, 10, 2}, {8, 2, 3}, {4, 7, 2}, {0, 3, 3}};
    for (const auto& c : cases) EXPECT_EQ(ts::itemGridColumns(c.items, c.shown), c.columns) << c.items;
    EXPECT_EQ(ts::slotName("3"), QStringLiteral("T3"));
    // A number without a touch slot of its own falls back to the first slot, so the result is
    // still a usable slot name.
    EXPECT_EQ(ts::slotName("9"), QStringLiteral("T1"));
    EXPECT_EQ(ts::shownSlot("T5"), QStringLiteral("5"));
    EXPECT_EQ(ts::groupColumnWidth(9960), 1710);
    EXPECT_EQ(ts::itemColumnWidth(12015), 1736);
    // The bill amount is passed as text and keeps its two decimals, while the received amount is a
    // number and prints without trailing zeros. The lines of the message are separated by carriage
    // returns.
    const QString msg = ts::tenderMismatchMessage("450.00", 500);
    EXPECT_EQ(msg, QStringLiteral("Received  amount not match with bill amount \rBILL AMT  : 450.00\rRECEIVED AMT : 500"));
}

// ---- In both engines --------------------------------------------------------------------------

class TouchBill : public vt::CompanyTest {
protected:
    // Builds the small shop the tests count on: three items in two groups, each with one batch of
    // 10 in stock and a 5 % tax on top. Expected totals, stock figures and account names below all
    // follow from these rows.
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // checked here before the connections are used.
        if (HasFatalFailure() || IsSkipped()) return;
        // Bill dates are typed as text and read with this format, so "05/03/2026" is 5 March. The
        // user name set next is the one expected in the saved bill and in VIEWLOG.
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ANITA");
        // The settings row is replaced, so the values below are the ones in force. Negative starts
        // at '0', and a test that wants the stock check switches it to '1' itself.
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE'), ('SALE', 'Sales A/c'), "
                "('CASH', 'Cash'), ('BANK', 'Bank A/c'), ('PUR', 'Purchase A/c')");
        // Neither flag is set, so the tax is added to the price: an item at 25 comes to 26.25 and
        // its bill to 26.
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnInclusive) VALUES ('T5', 'Sale', 5, 0, '0', '0')");
        company("INSERT INTO IGROUP (GCode, GName) VALUES ('G1', 'DAIRY'), ('G2', 'BAKERY')");
        product("I1", "Milk", "DAIRY", 25);
        product("I2", "Curd", "DAIRY", 40);
        product("I3", "Bread", "BAKERY", 30);
        batch("I1", "B1", 10, "L1");
        batch("I2", "B1", 10, "L2");
        batch("I3", "B1", 10, "L3");
    }
    // The product starts with a stock of 10, the same as the batch that SetUp adds for it. A saved
    // bill lowers both figures.
    void product(const char* code, const char* name, const char* group, double sRate) {
        company("INSERT INTO PRODUCT (Icode, IName, IGroup, STax, SRate, CurQty) VALUES (?, ?, ?, 'T5', ?, 10)",
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(group), sRate});
    }
    // Name and selling rate are copied from the product row, so the product has to exist first;
    // for an unknown code the SELECT finds nothing and no batch is added. The fixed NRate of 20 is
    // the net purchase rate seen on the parked line. The product's own stock is left alone.
    void batch(const char* code, const char* bhno, double qty, const char* lot) {
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, NRate, SRate) "
                "SELECT Icode, ?, IName, ?, ?, ?, 20, SRate FROM PRODUCT WHERE Icode = ?",
                {QString::fromLatin1(bhno), qty, qty, QString::fromLatin1(lot), QString::fromLatin1(code)});
    }
    parking::Slot slot(const char* shown = "1") { return ts::slotOf(QStringLiteral("C1"), QString::fromLatin1(shown)); }
    // Goes the way of a pressed item: find the product, choose its batch, build the entry, then
    // let enterLine store it. No previous batch is passed, so the batch is chosen from stock.
    ts::Pressed press(const char* code, const char* shown = "1", const char* discRate = "") {
        const auto p = documents::productByCode(AccLib::gConn, QString::fromLatin1(code));
        ts::Entry e = p ? ts::entryOf(*p, ts::itemBatch(AccLib::gConn, p->iCode, {}, 0)) : ts::Entry{};
        // An unknown code is passed on with nothing else filled in, so the refusal comes from
        // enterLine and not from this helper.
        if (!p) e.iCode = QString::fromLatin1(code);
        return ts::enterLine(AccLib::gConn, slot(shown), e, ts::billInputs(discRate, ""));
    }
    QStringList rows(const QString& sql, const platform::Params& p = {}) { return rowsOf(AccLib::gConn, sql, p); }

    // A touch bill of slot `shown` with the boxes as the window hands them.
    SaleBill bill(const char* shown, const char* bAmt, const char* cash, const char* card1 = "", const char* card2 = "",
                  const char* card3 = "") {
        // The totals are computed from the lines parked at this moment, so a test must press its
        // items before it calls this. Lines pressed later would not be in the amounts.
        SaleBill b;
        b.form = SaleForm::Touch;
        b.counterId = QStringLiteral("C1");
        b.slot = ts::slotName(QString::fromLatin1(shown));
        b.series = QStringLiteral("S");
        b.shownBillNo = QStringLiteral("S000000001");
        b.dateText = QStringLiteral("05/03/2026");
        b.acNo = QStringLiteral("CSALE");
        b.acName = QStringLiteral("COUNTER SALE");
        const documents::BillTotals t = documents::CalcBillTotal(AccLib::gConn, ts::slotOf(QStringLiteral("C1"), shown),
                                                                 ts::billInputs("", ""), SaleForm::Touch);
        b.sAmt = t.sAmt;
        b.discAmt = t.discAmt;
        b.taxAmt = t.taxAmt;
        b.incDiscount = t.incDiscount;
        b.roundOff = t.roundOff;
        // The bill amount is the caller's figure and not the computed one. This lets a test state
        // the amount it expects, or a wrong one.
        b.bAmt = QString::fromLatin1(bAmt);
        b.cashAmt = QString::fromLatin1(cash);
        // The second tender box goes to the cheque amount, and the first and third to the two card
        // amounts. The split tender test depends on this mapping.
        b.cardAmt = QString::fromLatin1(card1);
        b.chequeAmt = QString::fromLatin1(card2);
        b.card3Amt = QString::fromLatin1(card3);
        b.cardNo = QStringLiteral("TID-1");
        b.cardExpiry = QStringLiteral("TID-2");
        return b;
    }
    SaveResult save(SaleBill& b) { return saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn); }
    // A snapshot of the row counts in the tables a save writes to. Equal snapshots before and
    // after show that a refused or failed save added and removed no rows there.
    struct Counts {
        int sale, sld, park, ledger, viewlog;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() {
        // VIEWLOG is in the master database, so it is counted over that connection.
        return {vt::count("SALE"), vt::count("SLD"), vt::count("SLDPARK"), vt::count("LEDTBL"),
                int(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG")).toLongLong())};
    }
};

TEST_P(TouchBill, PressAddsThenMergesByItemAndBatch) {
    // Keeps the id of the first line, which later steps use to show that a merge and an edit reach
    // this same row.
    ts::Pressed first = press("I1");
    ASSERT_EQ(first.outcome, documents::AddCheck::Ok);
    EXPECT_FALSE(first.merged);
    // The master rate; the line's columns as a new touch line carries them.
    EXPECT_ROWS(rows("SELECT SLOT, SRNO, ICode, IName, BhNo, Qnty, Free, Rate, Disc, Total, Tax, Rec_Type, Extra1, StkIn, "
                     "StkOut, NetSRate, NetPRate, NetSAmt, NetPAmt, IRate, ITotal, LotNo, IDisc FROM SLDPARK"),
                {"T1|1|I1|Milk|B1|1|0|25|0|25|T5|S|0|0|1|25|20|25|20|0|0|L1|0"});
    // The master rate changes; the same item and batch again adds 1 at the stored rate.
    company("UPDATE PRODUCT SET SRate = 26 WHERE Icode = 'I1'");
    ts::Pressed again = press("I1");
    EXPECT_TRUE(again.merged);
    // A merge updates the existing row, so the line id the window holds stays valid.
    EXPECT_EQ(again.lineId, first.lineId);
    press("I2");
    // This line takes the new master rate of 26, while the merged line in slot 1 stays at 25: the
    // rate is read when a line is created and not when it grows.
    press("I1", "2");  // another slot: a line of its own, numbered from 1
    EXPECT_ROWS(rows("SELECT SLOT, SRNO, ICode, Qnty, Rate, Total FROM SLDPARK ORDER BY SLOT, SRNO"),
                {"T1|1|I1|2|25|50", "T1|2|I2|1|40|40", "T2|1|I1|1|26|26"});
    // What the grid shows: newest first, the totals of the slot.
    const ts::Shown shown = ts::reload(AccLib::gConn, slot(), ts::billInputs("10", ""));
    ASSERT_EQ(shown.lines.size(), 2u);
    // The display order is the reverse of the stored SRNO: I2 was pressed last and comes first.
    EXPECT_EQ(shown.lines[0].iCode, QStringLiteral("I2"));
    EXPECT_EQ(shown.qtySum, QStringLiteral("3"));
    // 2 x 25 + 1 x 40 = 90, and the bill discount of 10 % takes 9.00 off.
    EXPECT_EQ(shown.totals.sAmt, QStringLiteral("90"));
    EXPECT_EQ(shown.totals.discAmt, QStringLiteral("9.00"));
    // Net values written back by row key under the bill discount.
    EXPECT_ROWS(rows("SELECT ICode, NetSRate, NetSAmt FROM SLDPARK WHERE SLOT = 'T1' ORDER BY SRNO"),
                {"I1|22.5|45", "I2|36|36"});
    // An unknown item writes nothing.
    const int before = vt::count("SLDPARK");
    EXPECT_EQ(press("NOPE").outcome, documents::AddCheck::NoItem);
    EXPECT_EQ(vt::count("SLDPARK"), before);
    // The editor's Enter on RATE: quantity, rate and their product.
    ASSERT_TRUE(ts::editLine(AccLib::gConn, slot(), first.lineId, "3", "12.75"));
    // The row is found by its line id and gets a new total, 3 x 12.75 = 38.25, whatever the
    // product's rate is.
    EXPECT_ROWS(rows("SELECT Qnty, Rate, Total FROM SLDPARK WHERE ID = ?", {first.lineId}), {"3|12.75|38.25"});
}

TEST_P(TouchBill, BatchOfAPress) {
    // I2: B1 without stock, B2 and B3 with stock; I3 none in stock; a new item without batches.
    company("UPDATE BATCH SET CurQty = 0 WHERE ICode IN ('I2', 'I3')");
    // I2 now has an empty B1 followed by two batches with stock. B2 was added before B3, so it is
    // the first in stock.
    batch("I2", "B2", 5, "L22");
    batch("I2", "B3", 5, "L23");
    product("I4", "Ghee", "DAIRY", 300);
    // With negative 0 the previous batch is kept even when it is empty; with negative 1 it must
    // have stock, or the first batch in stock replaces it. If no batch has stock, the first one is
    // still returned, as for I3.
    const struct {
        const char* what;
        const char* code;
        const char* previous;
        int negative;
        const char* bhno;  // "" none
    } cases[] = {
        {"previous batch of the item", "I2", "B3", 0, "B3"},
        {"previous batch without stock, negative 0", "I2", "B1", 0, "B1"},
        {"previous batch without stock, negative 1: first in stock", "I2", "B1", 1, "B2"},
        {"previous batch of another item: first in stock", "I2", "ZZ", 0, "B2"},
        {"none in stock: the first whatever its stock", "I3", "", 1, "B1"},
        {"no batches", "I4", "B1", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = ts::itemBatch(AccLib::gConn, QString::fromLatin1(c.code), QString::fromLatin1(c.previous), c.negative);
        // No batch at all is written as an empty string, which lets the table state that case with
        // "".
        EXPECT_EQ(b ? b->bhNo : QString(), QString::fromLatin1(c.bhno));
    }
    // An item without batches gets a line with empty batch fields, not the previous pick's.
    press("I1");
    // An item without batches can still be sold. Its batch and lot fields are empty strings and
    // not NULL, which would show as "<null>" below.
    ASSERT_EQ(press("I4").outcome, documents::AddCheck::Ok);
    EXPECT_ROWS(rows("SELECT ICode, BhNo, LotNo FROM SLDPARK ORDER BY SRNO"), {"I1|B1|L1", "I4||"});
}

TEST_P(TouchBill, Scans) {
    // A scale label carries this number and not the item code, so the product is found by PDID.
    company("UPDATE PRODUCT SET PDID = 42 WHERE Icode = 'I1'");
    batch("I1", "B2", 5, "L1");  // a lot shared by two batches of the item
    // With B1 empty, a scale label has to choose B2, while a lot scan under Negative 0 still
    // offers B1.
    company("UPDATE BATCH SET CurQty = 0 WHERE ICode = 'I1' AND Bhno = 'B1'");
    // The sizes cut the label 2100042001250 into 21, 00042 and 001250: the prefix, product number
    // 42 and a quantity of 1.250, since the last three digits are decimals.
    documents::ScaleSettings scale;
    scale.prefix = QStringLiteral("21");
    scale.prefixSize = 2;
    scale.codeLength = 5;
    scale.weightLength = 6;
    // The settings are captured by reference, so clearing the prefix at the end of the test
    // changes what later scans do.
    auto scan = [&](const char* text, int negative = 0) {
        return ts::readScan(AccLib::gConn, QString::fromLatin1(text), scale, negative);
    };
    // A scale label: PDID 42, quantity 1.250, the first batch in stock by row key.
    ts::Scan s = scan("2100042001250");
    // The entry is optional and is read right after this, so a scan of another kind must stop the
    // test here.
    ASSERT_EQ(s.kind, ts::ScanKind::Scale);
    EXPECT_EQ(s.qtyText, QStringLiteral("1.250"));
    EXPECT_EQ(s.entry->iCode, QStringLiteral("I1"));
    EXPECT_EQ(s.entry->bhNo, QStringLiteral("B2"));
    // Reading a scan writes nothing; the line appears only when the entry is entered. Entering the
    // same label twice merges into one line of 1.25 + 1.25 = 2.5.
    ts::enterLine(AccLib::gConn, slot(), *s.entry, ts::billInputs("", ""));
    ts::enterLine(AccLib::gConn, slot(), *scan("2100042001250").entry, ts::billInputs("", ""));
    EXPECT_ROWS(rows("SELECT ICode, BhNo, Qnty FROM SLDPARK"), {"I1|B2|2.5"});

    EXPECT_EQ(scan("2199999001250").kind, ts::ScanKind::Nothing);  // no product of that number
    EXPECT_EQ(scan("   ").kind, ts::ScanKind::Blank);
    // An item code fills the entry and writes no line, even where a lot carries that text.
    company("UPDATE BATCH SET LotNo = 'I3' WHERE ICode = 'I2'");
    s = scan("I3");
    EXPECT_EQ(s.kind, ts::ScanKind::ItemCode);
    // Bread is the product with code I3. Had the lot been searched first, the scan would have
    // found Curd, whose lot was just renamed to the same text.
    EXPECT_EQ(s.entry->iName, QStringLiteral("Bread"));
    // A lot of two batches: both listed, the first entered; under Negative 1 one without stock
    // counts for nothing.
    s = scan("L1");
    ASSERT_EQ(s.kind, ts::ScanKind::Lot);
    EXPECT_EQ(s.lotBatches.size(), 2u);
    EXPECT_EQ(s.entry->bhNo, QStringLiteral("B1"));
    // B1 is left out because it has no stock, so B2 is the one batch of the lot that remains.
    EXPECT_EQ(scan("L1", 1).lotBatches.size(), 1u);
    company("UPDATE BATCH SET CurQty = 0 WHERE ICode = 'I3'");
    EXPECT_EQ(scan("L3", 1).kind, ts::ScanKind::Nothing);
    // Under Negative 0 the same empty batch is still found by its lot, so the stock check alone
    // makes the difference.
    EXPECT_EQ(scan("L3", 0).kind, ts::ScanKind::Lot);
    // Without a prefix no label is a scale label.
    scale.prefix.clear();
    // The label that was read as a scale label above is now looked up as an ordinary code. It
    // matches no item and no lot, so the result is Nothing.
    scale.prefixSize = 0;
    EXPECT_EQ(scan("2100042001250").kind, ts::ScanKind::Nothing);
}

TEST_P(TouchBill, HeldSlotsAndGroups) {
    press("I1", "1");
    press("I2", "3");
    press("I2", "3");
    // Another counter's touch slot and this counter's keyboard slot "1" are not listed.
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, Qnty, Total, SRNO) VALUES ('C2', 'T2', 'S', 'I1', 1, 9, 1)");
    // The slot name lacks the T that touch slots carry, and this keeps the row out of the list
    // although the counter is the same.
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, Qnty, Total, SRNO) VALUES ('C1', '1', 'S', 'I1', 1, 9, 1)");
    const std::vector<ts::HeldBill> held = ts::heldBills(AccLib::gConn, QStringLiteral("C1"));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].slot + "|" + QString::number(held[0].items) + "|" + held[0].amount, QStringLiteral("1|1|25.00"));
    // Items counts lines and not pieces: two presses of I2 merged into one line worth 2 x 40. The
    // slot is given by its shown number, without the T.
    EXPECT_EQ(held[1].slot + "|" + QString::number(held[1].items) + "|" + held[1].amount, QStringLiteral("3|1|80.00"));

    // The groups come back sorted by name; they were inserted with DAIRY first.
    EXPECT_EQ(ts::itemGroups(AccLib::gConn), QStringList({"BAKERY", "DAIRY"}));
    const auto items = ts::groupItems(AccLib::gConn, QStringLiteral("DAIRY"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].iCode + "|" + items[1].iCode, QStringLiteral("I1|I2"));
    // An empty group name gives an empty list, not the items of all groups.
    EXPECT_TRUE(ts::groupItems(AccLib::gConn, QString()).empty());
}

TEST_P(TouchBill, CustomerPanel) {
    auto customer = [](const char* mobile, const char* fname, const char* lname, const char* flat) {
        Customer c;
        c.mobile = QString::fromLatin1(mobile);
        c.fname = QString::fromLatin1(fname);
        c.lname = QString::fromLatin1(lname);
        c.flatNo = QString::fromLatin1(flat);
        return c;
    };
    // The checks in order; only an empty box fails.
    const struct {
        // From the second row on, several boxes are empty at once and the result names the first
        // of them, which fixes the order: mobile, first name, last name, flat.
        Customer c;
        CustomerSave outcome;
    } checks[] = {
        {customer("", "A", "B", "C"), CustomerSave::InvalidMobile},
        {customer("98", "", "", ""), CustomerSave::InvalidFirstName},
        {customer("98", "A", "", ""), CustomerSave::InvalidLastName},
        {customer("98", "A", "B", ""), CustomerSave::InvalidFlatNo},
    };
    for (const auto& c : checks) EXPECT_EQ(saveCustomer(AccLib::gConn, SaleForm::Touch, c.c), c.outcome);
    EXPECT_EQ(touchCustomerMessage(CustomerSave::InvalidLastName), QStringLiteral("Invalid last name !!"));
    EXPECT_EQ(vt::count("CUSTOMER"), 0);

    // The flat number is a single space. It passes the check, because the text is not trimmed, and
    // it is stored just as typed.
    Customer a = customer("9812345678", "Ravi", "Kumar", " ");
    a.roadNo = QStringLiteral("Rd 7");
    a.landmark = QStringLiteral("Temple");
    a.city = QStringLiteral("Pune");
    EXPECT_EQ(saveCustomer(AccLib::gConn, SaleForm::Touch, a), CustomerSave::Inserted);
    a.city = QStringLiteral("Nashik");
    // The mobile number identifies the customer. Saving it a second time changes the city on the
    // same row and adds no second one.
    EXPECT_EQ(saveCustomer(AccLib::gConn, SaleForm::Touch, a), CustomerSave::Updated);
    EXPECT_ROWS(rows("SELECT MOBILE, FNAME, LNAME, FLATNO, ROADNO, LANDMARK, CITY FROM CUSTOMER"),
                {"9812345678|Ravi|Kumar| |Rd 7|Temple|Nashik"});
    const CustomerLookup found = lookUpCustomer(AccLib::gConn, QStringLiteral("9812345678"));
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.found->landmark, QStringLiteral("Temple"));
    EXPECT_FALSE(found.found->id.isEmpty());

    // The text 98 is placed in a different column for each customer: Asha's last name, Bina's
    // city, and Zed's last name without a mobile. Together with Ravi's number this shows which
    // columns a search covers.
    company("INSERT INTO CUSTOMER (MOBILE, FNAME, LNAME, ROADNO, FLATNO, CITY) VALUES "
            "('7000000001', 'Asha', 'Mehta98', '', '', 'Mumbai'), ('', 'Zed', '98', '', '', ''), "
            "('7000000002', 'Bina', 'x', '', '5%off', '98 Town'), ('7000000003', 'Chetan', 'y', '', '', '')");
    auto search = [&](const char* text) {
        QStringList out;
        for (const Customer& c : searchCustomers(AccLib::gConn, QString::fromLatin1(text), CustomerSearch::Touch))
            out << c.fname;
        return out.join(',');
    };
    // Prefix on first name, city, mobile...; contains on last name, road, flat; by first name;
    // a customer without a mobile never listed; typed wildcards literal.
    EXPECT_EQ(search("98"), QStringLiteral("Asha,Bina,Ravi"));
    // Spaces alone filter nothing, so the list is everyone with a mobile; Zed is the one left out.
    EXPECT_EQ(search("   "), QStringLiteral("Asha,Bina,Chetan,Ravi"));
    // Bina's flat "5%off" is the one value that contains a percent sign. As a wildcard it would
    // have matched every customer.
    EXPECT_EQ(search("%"), QStringLiteral("Bina"));
    EXPECT_EQ(search("_"), QString());
    EXPECT_EQ(search("ch"), QStringLiteral("Chetan"));

    // A filter that offers many customers walks the first-name order to the row limit.
    {
        platform::Transaction tx(AccLib::gConn);
        // The highest numbers go in first, so the insertion order is the reverse of the name order
        // and a list in row order would be noticed. The zero padding makes text order equal number
        // order, from W0000 to W2099.
        for (int i = 0; i < 2100; ++i)
            platform::insertRow(AccLib::gConn, QStringLiteral("CUSTOMER"),
                                {{"MOBILE", QStringLiteral("97%1").arg(2099 - i, 8, 10, QLatin1Char('0'))},
                                 {"FNAME", QStringLiteral("W%1").arg(2099 - i, 4, 10, QLatin1Char('0'))}});
        tx.commit();
    }
    const auto many = searchCustomers(AccLib::gConn, QStringLiteral("97"), CustomerSearch::Touch);
    // No limit was passed, so the search stops at its default of 200 rows although 2,100 customers
    // match.
    ASSERT_EQ(many.size(), 200u);
    EXPECT_EQ(many.front().fname + "|" + many.back().fname, QStringLiteral("W0000|W0199"));
    // W0200 is the first name past the 200 listed above. A narrower filter still reaches it, so
    // the limit counts matches and not the rows looked at.
    EXPECT_EQ(search("9700000200"), QStringLiteral("W0200"));
}

// The touch search's rows as the list shows them, in first-name order (letter case aside, then
// the row's key):
// a filter the indexes offer few rows for and one they offer many for list the same way.
TEST_P(TouchBill, CustomerSearchListsWholeRows) {
    // Balu's missing fields are NULL and the others' are empty strings; both must show as empty
    // cells. Zed has an empty mobile and Yan one of spaces, and neither may be listed although
    // their last names match 98.
    company("INSERT INTO CUSTOMER (MOBILE, FNAME, LNAME, FLATNO, ROADNO, AREA, CITY, EMAIL, LANDMARK, MOBILE1) VALUES "
            "('9811100000', 'asha', 'Rao', '12B', 'MG 4', 'Kothrud', 'Pune', 'asha@x.in', 'Temple', '020'), "
            "('9822200000', 'Balu', 'Shah', '3', NULL, NULL, 'Mumbai', NULL, NULL, NULL), "
            "('7000000001', 'Asha', 'Mehta98', '7', '', 'Wakad', 'Pune', 'am@y.in', '', ''), "
            "('', 'Zed', '98', '1', '', '', '', '', '', ''), ('   ', 'Yan', '98', '1', '', '', '', '', '', ''), "
            "('7000000002', 'Chetan', 'x', '5%off', 'Lane w9', '', '98 Town', '', '', '')");
    // 2,100 more, named and numbered against the order they are added in.
    {
        platform::Transaction tx(AccLib::gConn);
        for (int i = 2099; i >= 0; --i)
            platform::insertRow(AccLib::gConn, QStringLiteral("CUSTOMER"),
                                {{"MOBILE", QStringLiteral("97%1").arg(i, 8, 10, QLatin1Char('0'))},
                                 {"FNAME", QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0'))}});
        tx.commit();
    }
    // The cells are mobile, first name, last name, flat, road, area, landmark and e-mail. The city
    // is searched but not part of the compared row.
    const QString asha = QStringLiteral("9811100000|asha|Rao|12B|MG 4|Kothrud|Temple|asha@x.in");
    // The two names are equal once letter case is ignored, so the row key decides and the customer
    // inserted first leads.
    const QString asha2 = QStringLiteral("7000000001|Asha|Mehta98|7||Wakad||am@y.in");
    const QString balu = QStringLiteral("9822200000|Balu|Shah|3||||");
    const QString chetan = QStringLiteral("7000000002|Chetan|x|5%off|Lane w9|||");
    // Builds the expected row of a generated customer, with nothing but mobile and first name
    // filled: w(0) is 9700000000 and W0000 followed by six empty cells.
    auto w = [](int i) { return QStringLiteral("97%1|W%2||||||").arg(i, 8, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0')); };
    const struct {
        const char* filter;
        // The limit cuts the list after ordering. For "9" the four named customers match by
        // mobile, last name or road and come before the generated names, so they fill the four
        // places. A limit of 0 gives no rows even though "x" matches a last name.
        int limit;
        QStringList rows;
    } cases[] = {
        {"98", 200, {asha, asha2, balu, chetan}},      // mobile, last name, city
        {"ASHA", 200, {asha, asha2}},                  // first name, e-mail
        {"pun", 200, {asha, asha2}},                   // city
        {"w9", 200, {chetan}},                         // road, contained
        {"%", 200, {chetan}},                          // a typed wildcard is literal
        {"   ", 3, {asha, asha2, balu}},               // spaces: everyone with a mobile
        {"9", 4, {asha, asha2, balu, chetan}},         // offered many: the first-name walk
        {"97", 3, {w(0), w(1), w(2)}},                 // the walk
        {"w00", 3, {w(0), w(1), w(2)}},                // offered few: the same rows
        {"w209", 200, {w(2090), w(2091), w(2092), w(2093), w(2094), w(2095), w(2096), w(2097), w(2098), w(2099)}},
        {"x", 0, {}},
        {"nobody", 200, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        QStringList shown;
        for (const Customer& r : searchCustomers(AccLib::gConn, QString::fromLatin1(c.filter), CustomerSearch::Touch, c.limit))
            shown << QStringList{r.mobile, r.fname, r.lname, r.flatNo, r.roadNo, r.area, r.landmark, r.email}
                         .join('|');
        EXPECT_EQ(shown.join('\n').toStdString(), c.rows.join('\n').toStdString());
    }
}

TEST_P(TouchBill, SplitTenderBillIsWrittenWhole) {
    press("I1");                        // 25
    for (int i = 0; i < 3; ++i) press("I2");  // 3 x 40
    press("I3", "2");                   // held in slot 2
    // The four tenders must add up to the bill amount, 50 + 40 + 30 + 32 = 152, or the save
    // refuses the bill.
    SaleBill b = bill("1", "152.00", "50", "40", "30", "32");  // 145 + tax 7.25 = 152.25 -> 152
    ASSERT_EQ(b.bAmt, QStringLiteral("152.00"));
    b.sman = QStringLiteral("SM1");
    b.mobile = QStringLiteral("9812345678");
    b.customer.fname = QStringLiteral("Ravi");
    b.customer.flatNo = QStringLiteral("F1");
    b.customer.landmark = QStringLiteral("Temple");
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.billNo, QStringLiteral("S000000001"));
    // CARDAMT joins the two card boxes, 40 + 32 = 72, and the middle box goes to CHQAMT as 30.
    // First and last name are joined with a dash, so a missing last name leaves "Ravi-". CounterNo
    // holds B and not the counter id C1.
    EXPECT_EQ(rows("SELECT Sr, BillNo, VDate, AcNo, AcName, SAmt, Discount, TaxAmt, BAmt, InvUser, RecAmt, BalAmt, Pamt_Type, "
                   "CardNo, CardExpiry, CounterNo, Mobile, CustName, Add1, ADD2, RoundOff, SMan, AddAmt, DrCr, CASHAMT, "
                   "CARDAMT, CHQAMT, CREDTAMT FROM SALE")
                  .join('\n'),
              QStringLiteral("S|S000000001|2026-03-05|CSALE|COUNTER SALE|145|0|7.25|152|ANITA|0|152|Cash|TID-1|TID-2|B|"
                             "9812345678|Ravi-|F1 Temple|-|-0.25|SM1|0|0|50|72|30|0"));
    // The three presses of I2 arrive as one line of 3 x 40 = 120.
    EXPECT_ROWS(rows("SELECT BillNo, Sr, CounterNo, VDate, ICode, Qnty, Rate, Total, SRNO FROM SLD ORDER BY SRNO"),
                {"S000000001|S|B|2026-03-05|I1|1|25|25|1", "S000000001|S|B|2026-03-05|I2|3|40|120|2"});
    // The held slot waits for the next bill; stock and ledger follow the bill.
    EXPECT_ROWS(rows("SELECT COUNTERID, SLOT, ICode FROM SLDPARK"), {"C1|T2|I3"});
    // Stock falls by the quantity sold, 10 - 1 and 10 - 3. I3 is still at 10 because parking a
    // line in a held slot takes no stock.
    EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|9", "I2|7", "I3|10"});
    EXPECT_ROWS(rows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"), {"I1|9", "I2|7", "I3|10"});
    // Debits and credits of the bill must cancel out. The tolerance covers the conversion of the
    // sum to floating point.
    EXPECT_NEAR(vt::one("SELECT SUM(DRAMT) - SUM(CRAMT) FROM LEDTBL WHERE BILLNO = 'S000000001'").toDouble(), 0.0, 1e-9);
    // The log keeps the date in the typed short format, whereas SALE stores it as a date.
    EXPECT_ROWS(rowsOf(AccLib::gMasterConn, QStringLiteral("SELECT Billno, BillDate, BillAmt, Disc, Type, UserName FROM VIEWLOG")),
                {"S000000001|05/03/2026|152|Create|Sale|ANITA"});
}

TEST_P(TouchBill, UnknownAccountIsTheCounterSale) {
    press("I1");
    SaleBill b = bill("1", "26.00", "26");
    // Neither this number nor the typed name is found in HEAD, so both are replaced, in the result
    // as well as in the saved row.
    b.acNo = QStringLiteral("NOBODY");
    b.acName = QStringLiteral("typed");
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.acNo + "|" + r.acName, QStringLiteral("CSALE|COUNTER SALE"));
    EXPECT_ROWS(rows("SELECT AcNo, AcName, CASHAMT, CARDAMT FROM SALE"), {"CSALE|COUNTER SALE|26|0"});
}

TEST_P(TouchBill, RefusalsWriteNothing) {
    press("I1");  // 25 + 1.25 tax = 26
    // Each row changes a valid bill of 26.00 in one respect. With the amount at 0 the cash is 0
    // too, so the tender matches and the amount itself is refused. The tender check has no
    // tolerance: 25.9999 is already a mismatch.
    const struct {
        const char* what;
        std::function<void(SaleBill&)> change;
        SaveOutcome outcome;
        const char* detail;
    } cases[] = {
        {"amount 0", [](SaleBill& b) { b.bAmt = "0.00", b.cashAmt = "0"; }, SaveOutcome::InvalidAmount, ""},
        {"tender over", [](SaleBill& b) { b.cashAmt = "30"; }, SaveOutcome::TenderMismatch,
         "Received  amount not match with bill amount \rBILL AMT  : 26.00\rRECEIVED AMT : 30"},
        {"tender short by a ten-thousandth", [](SaleBill& b) { b.cashAmt = "25.9999"; }, SaveOutcome::TenderMismatch,
         "Received  amount not match with bill amount \rBILL AMT  : 26.00\rRECEIVED AMT : 25.9999"},
        {"date", [](SaleBill& b) { b.dateText = "31/02/2026"; }, SaveOutcome::BadDate, "31/02/2026"},
    };
    const Counts before = counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh bill for each case keeps one case's change from reaching the next.
        SaleBill b = bill("1", "26.00", "26");
        c.change(b);
        const SaveResult r = save(b);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.detail, QString::fromLatin1(c.detail));
        EXPECT_EQ(counts(), before);
    }
    // Under Negative 1 the stock is checked inside the transaction.
    master("UPDATE PMETER SET Negative = '1'");
    // The product row still shows 10 in stock, so the refusal comes from the stock of the batch.
    company("UPDATE BATCH SET CurQty = 0, OpQty = 0 WHERE ICode = 'I1'");
    SaleBill b = bill("1", "26.00", "26");
    const SaveResult r = save(b);
    EXPECT_EQ(r.outcome, SaveOutcome::StockShort);
    // The detail names the item that is short by its name and not by its code.
    EXPECT_EQ(r.detail, QStringLiteral("Milk"));
    EXPECT_EQ(counts(), before);
}

TEST_P(TouchBill, FailureOnALineLeavesNothingAndTheRetrySavesOnce) {
    press("I1");
    press("I2");
    press("I3");
    // 25 + 40 + 30 = 95, and 5 % tax makes 99.75, rounded to 100.
    SaleBill b = bill("1", "100.00", "100");  // 95 + 4.75
    const Counts before = counts();
    // I3 was pressed last, so the lines of I1 and I2 come before the one that fails. The unchanged
    // counts and stock show that their work is rolled back with it.
    failInserts("SLD", "ICode", "I3");
    EXPECT_EQ(save(b).outcome, SaveOutcome::Failed);
    EXPECT_EQ(counts(), before);
    EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|10", "I2|10", "I3|10"});
    stopFailing("SLD");
    // The same bill object is saved again: the failed attempt left it and the parked lines fit for
    // a retry.
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(vt::count("SALE"), 1);
    EXPECT_EQ(vt::count("SLD"), 3);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

TEST_P(TouchBill, AdditionalChargeAloneIsSaved) {
    // Nothing was pressed, so the slot is empty and the amount comes from the additional charge
    // alone. The sale row is written without any SLD lines.
    SaleBill b = bill("1", "10.00", "10");
    b.addCharge = QStringLiteral("10");
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_ROWS(rows("SELECT BAmt, AddAmt FROM SALE"), {"10|10"});
    EXPECT_EQ(vt::count("SLD"), 0);
}

// Save and print: the saved bill in each format key of the touch member.
TEST_P(TouchBill, SavedBillPrintsPerKey) {
    // Qt needs an application object before a widget can be created, and the report preview
    // further down is one.
    vt::ensureApp();
    schema::installColumnCatalog();
    admin::registerPrintForms();
    vt::seedBillCompany();
    press("I1");
    SaleBill b = bill("1", "26.00", "26");
    const SaveResult saved = save(b);
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.detail.toStdString();
    const printing::StagingConnections conns{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
    printing::BillPrintRequest r;
    r.billNo = saved.billNo;
    // A name made of spaces counts as no name. RPTFormat then stages the bill and stops with
    // NoReportName before any preview.
    r.reportName = QStringLiteral("  ");
    const struct {
        const char* key;
        printing::BillPrintStatus status;
        bool staged;
    } cases[] = {
        {"SFormat4", printing::BillPrintStatus::Shown, false},  {"SFormat5", printing::BillPrintStatus::Shown, false},
        {"SFormat2", printing::BillPrintStatus::NothingPrinted, false}, {"WFormat1", printing::BillPrintStatus::NothingPrinted, false},
        {"", printing::BillPrintStatus::NothingPrinted, false},  {"RPTFormat", printing::BillPrintStatus::NoReportName, true},
    };
    // The keys run in table order with one shared request, so after the loop the format is still
    // RPTFormat, the last row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        r.format = QString::fromLatin1(c.key);
        const printing::BillPrintOutcome o = printing::PrintSaleBill(printing::members::kTouchScreen, conns, r);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.staged, c.staged);
        if (c.status == printing::BillPrintStatus::Shown) {
            EXPECT_TRUE(vt::devFile().contains("Milk")) << vt::devFile().toStdString();
        }
    }
    // The blank report name leaves the bill staged, alone.
    EXPECT_ROWS(rowsOf(AccLib::gTempConn, QStringLiteral("SELECT DISTINCT Billno FROM LOCALSALE")), {saved.billNo});
    // With the report named, the preview of the staged bill.
    r.reportName = QStringLiteral("SALE.RPT");
    // The format is still RPTFormat from the loop, so the report name is the only thing that
    // differs from the refused request.
    const printing::BillPrintOutcome shown = printing::PrintSaleBill(printing::members::kTouchScreen, conns, r);
    EXPECT_EQ(shown.status, printing::BillPrintStatus::Shown);
    // The next line reads the preview's title, so a missing window must end the test here.
    ASSERT_NE(shown.preview, nullptr);
    EXPECT_EQ(shown.preview->windowTitle(), QStringLiteral("Sale Invoice"));
    // "SFormat1" is written by the SFormat5 writer.
    r.format = QStringLiteral("SFormat5");
    printing::PrintSaleBill(printing::members::kTouchScreen, conns, r);
    // Takes a copy of the output before the next print replaces it. The SFormat1 print must then
    // match it byte for byte.
    const QByteArray five = vt::devFile();
    r.format = QStringLiteral("SFormat1");
    EXPECT_EQ(printing::PrintSaleBill(printing::members::kTouchScreen, conns, r).status, printing::BillPrintStatus::Shown);
    EXPECT_EQ(vt::devFile(), five);
    // Removes the preview window, so it does not stay open for the tests that follow.
    vt::deleteWindows();
}

VT_BOTH_ENGINES(TouchBill);

// A touch bill whose save is cut by a server restart while its lines are written: nothing is
// left, the held slot keeps its line, and the retry saves the bill once.
TEST(TouchSaveAcrossServerRestart, SavedOnceOrNotAtAll) {
    // The restart case applies to PostgreSQL, so the test requires that engine and is a plain
    // TEST, outside the runs for both engines.
    VT_REQUIRE_PG();
    vt::ensureApp();
    // This test restarts its server, so it uses one of its own; connections other tests hold to a
    // shared server would be cut.
    vt::OwnServer server;
    ASSERT_NE(server.port, 0) << "the test's own server did not start";
    QTemporaryDir dir;
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    server.buildProgramCompany(dir.path());
    auto exec = [](const QString& sql) { platform::execute(AccLib::gConn, sql); };
    auto one = [](const QString& sql) { return platform::scalar(AccLib::gConn, sql).toString(); };
    exec(QStringLiteral("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE'), ('SALE', 'Sales A/c'), ('CASH', 'Cash')"));
    // The products have no tax code, so the bill is 25 + 40 = 65 with no tax and nothing to round.
    exec(QStringLiteral("INSERT INTO PRODUCT (Icode, IName, SRate, CurQty) VALUES ('I1', 'Milk', 25, 100), ('I2', 'Curd', 40, 100)"));
    exec(QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty) VALUES ('I1', 'B1', 'Milk', 100, 100), "
                        "('I2', 'B1', 'Curd', 100, 100)"));
    const documents::BillInputs in = ts::billInputs("", "");
    // Follows the fixture's press, but without a path for an unknown code: the product is
    // dereferenced directly, so it must be called with codes inserted above.
    auto press = [&](const char* code, const char* shown) {
        const auto p = documents::productByCode(AccLib::gConn, QString::fromLatin1(code));
        ts::enterLine(AccLib::gConn, ts::slotOf(QStringLiteral("C1"), QString::fromLatin1(shown)),
                      ts::entryOf(*p, ts::itemBatch(AccLib::gConn, p->iCode, {}, 0)), in);
    };
    press("I1", "1");
    press("I2", "1");
    // Slot 2 belongs to another bill. Its line has to survive both the interrupted save and the
    // successful one.
    press("I2", "2");  // held
    SaleBill b;
    b.form = SaleForm::Touch;
    b.counterId = QStringLiteral("C1");
    b.slot = QStringLiteral("T1");
    b.series = QStringLiteral("S");
    b.dateText = QStringLiteral("05/03/2026");
    b.acNo = QStringLiteral("CSALE");
    b.acName = QStringLiteral("COUNTER SALE");
    b.sAmt = QStringLiteral("65");
    b.bAmt = b.cashAmt = QStringLiteral("65.00");
    SaveResult cut;
    // The save runs inside the callback while the SLD table is held, so the restart hits it in the
    // middle of its work. Its result comes out through the captured variable.
    ASSERT_TRUE(server.restartWhileHeld(AccLib::gConn, QStringLiteral("sld"),
                                        [&] { cut = saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn); }));
    EXPECT_EQ(cut.outcome, SaveOutcome::Failed);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SALE")), QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SLD")), QStringLiteral("0"));
    // Three parked lines remain: the two of slot T1 and the held one of T2.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SLDPARK")), QStringLiteral("3"));
    // The same bill and the same connection objects are used again, so the save has to get past
    // the connection that the restart broke.
    const SaveResult retry = saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    ASSERT_EQ(retry.outcome, SaveOutcome::Saved) << retry.detail.toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SALE")), QStringLiteral("1"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SLD")), QStringLiteral("2"));
    // The query returns one value, and it names the held slot: the retry removed the lines of T1
    // and no others.
    EXPECT_EQ(one(QStringLiteral("SELECT SLOT FROM SLDPARK")), QStringLiteral("T2"));
    // Counts the bills whose debits and credits differ by more than 0.001. COALESCE turns a NULL
    // side into 0, since a NULL in the subtraction would hide the bill from the comparison.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL GROUP BY BILLNO "
                                 "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x")),
              QStringLiteral("0"));
    // These connections are globals and outlive the test, while its server is destroyed at the end
    // of the scope. They are closed first so none of them still points to a server that is gone.
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    AccLib::gTempConn.close();
}

}  // namespace
