// The sale return's domain module in both engines: lines parked in the counter's slot (Add,
// merge, take-back, remove), the totals worked out by hand, the save in one transaction compared
// whole (SALR, the "L" lines, the ledger, the audit row, the stock), recall and delete, the
// credit note a sale took, and a statement made to fail halfway.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <atomic>
#include <thread>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "documents/schemes.h"
#include "platform/rows.h"
#include "sales/salereturn.h"
#include "sales/save.h"
#include "support/fixture.h"

using namespace salereturn;

namespace {

// Rows become one newline-separated string because gtest prints a line-by-line diff for multi-line
// strings, so a failure shows which row differs.
std::string joined(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }
// The expected rows are a braced list whose commas the preprocessor takes as argument separators.
// The variadic part puts them back together, so a one-row list and a five-row list both work.
#define EXPECT_ROWS(actual, ...) EXPECT_EQ(joined(actual), joined(QStringList __VA_ARGS__))

// Turns a cell into the same text whichever engine delivered it, since drivers may hand back one
// column as a number, a decimal string or a date. Null gets a mark of its own, so an expected row
// can tell it from an empty string, which prints as nothing between two bars.
QString norm(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("<null>");
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.metaType().id() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    // A string counts as a number only when it holds a point: "47.50" becomes 47.5, while a
    // digits-only string such as "007" keeps its zeros as text. Values of a numeric type go
    // through the same 12-digit format, which hides the last bits of binary rounding.
    if (ok && (v.metaType().id() != QMetaType::QString || v.toString().contains(QLatin1Char('.'))))
        return QString::number(d, 'g', 12);
    return v.toString();
}

const QString kReturnCounter = QStringLiteral("C1");

// Shared fixture: SetUp fills the master and company tables, add() plays the Add button, doc()
// builds the document a save receives, and rows(), audit() and everything() read the result back
// as text. The expected stock, tax and ledger figures in the tests rest on the amounts inserted
// here.
class SaleReturnDoc : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal assertion or a skip in the base SetUp leaves that function only, so it has to be
        // asked for here. Without this check the inserts below would run against a setup that did
        // not finish.
        if (HasFatalFailure() || IsSkipped()) return;
        // The date texts of the tests are read by this format: "05/03/2026" is 5 March, stored as
        // 2026-03-05. The user name set next is the one expected in SALR.InvUser and in the audit
        // rows.
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        // The settings table is emptied first so that the row inserted next is its sole one. That
        // row names TAX as the tax account, which is where the postings expect the tax amount.
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, TaxAcNo, TaxAcName) VALUES ('0', 'TAX', 'Output Tax')");
        // These are the account heads the postings use. NOHEAD is left out on purpose of this
        // list, and the refusal test relies on its absence.
        for (auto [no, name] : {std::pair{"SALE", "Sales A/c"}, std::pair{"CASH", "Cash A/c"}, std::pair{"C001", "Ravi"},
                                std::pair{"TAX", "Output Tax"}})
            company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES (?, ?, 0, 0)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        // V5 adds 5 per cent to the amount. INC has its tax inside the price: STax 20 takes 20 per
        // cent out of 125, leaving 100, and TaxRate 25 on that 100 gives the same 25. MRP5 is
        // charged on the MRP, not on the rate.
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('V5', 5, 5, '0', '0')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('INC', 25, 20, '0', '1')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('MRP5', 5, 0, '1', '0')");
        // PRODUCT starts at 10 for I1 although its two batches below hold 20 together. After a
        // save of 3 the tests expect 23, so the product's stock is the sum of its batches (13 +
        // 10) and not the old figure plus 3.
        for (auto [code, name, stax] : {std::tuple{"I1", "Soap", "V5"}, std::tuple{"I2", "Oil", "V5"}, std::tuple{"I3", "Rice", ""}})
            company("INSERT INTO PRODUCT (Icode, IName, STax, SRate, CurQty) VALUES (?, ?, ?, 50, 10)",
                    {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(stax)});
        // Lot and series differ from batch to batch where a test reads them, so a line that copied
        // them from the wrong batch would show. The four prices differ as well, which lets the
        // rate test tell which column was read.
        for (auto [code, bh, lot, sr] : {std::tuple{"I1", "B1", "LOT11", "P"}, std::tuple{"I1", "B2", "LOT12", "Q"},
                                         std::tuple{"I2", "B1", "LOT21", "P"}, std::tuple{"I3", "B1", "LOT31", "P"}})
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo, SR, MRP, SRate, PRate, NRate) "
                    "VALUES (?, ?, 'x', 10, 10, ?, ?, 60, 50, 40, 45)",
                    {QString::fromLatin1(code), QString::fromLatin1(bh), QString::fromLatin1(lot), QString::fromLatin1(sr)});
    }

    // The counter has two separate slots: new lines are parked under "LN", the copy of a recalled
    // return under "LB". Passing the wrong flag would read or write the other set of lines.
    parking::Slot slot(bool recalled = false) const { return slotOf(kReturnCounter, recalled); }

    // Adds one line through addLine with a fixed date and account. takenBack is the ID of the
    // parked line being edited, and 0 means a new line, which may merge with a parked one of the
    // same item and batch.
    AddResult add(const char* icode, const char* bhno, double qty, double rate, const char* tax = "V5", double free = 0,
                  double disc = 0, bool recalled = false, qint64 takenBack = 0, const QString& extra = {}) {
        AddRequest r;
        r.row.iCode = QString::fromLatin1(icode);
        r.row.iName = QString::fromLatin1(icode);
        r.row.bhNo = QString::fromLatin1(bhno);
        r.row.qty = qty;
        r.row.free = free;
        r.row.rate = rate;
        r.row.disc = disc;
        r.row.taxCode = QString::fromLatin1(tax);
        r.row.extra = extra;
        r.dateText = QStringLiteral("05/03/2026");
        r.acNo = QStringLiteral("C001");
        r.acName = QStringLiteral("Ravi");
        r.takenBack = takenBack;
        return addLine(AccLib::gConn, slot(recalled), r);
    }

    // Builds the document from the lines parked at this moment, so it has to be called after the
    // last add(). calcTotals also writes the net and tax values into the parked lines. The
    // received amount is fixed at 200, hence a balance of 272.5 on a return of 472.5.
    ReturnDocument doc(const QString& shown = QStringLiteral("L0000001"), bool recalled = false) {
        ReturnDocument d;
        d.counter = kReturnCounter;
        d.series = QStringLiteral("L");
        d.shownNumber = shown;
        d.recalled = recalled;
        d.dateText = QStringLiteral("05/03/2026");
        d.acNo = QStringLiteral("C001");
        d.acName = QStringLiteral("Ravi");
        d.payType = QStringLiteral("Credit");
        const documents::SaleReturnTotals t = calcTotals(AccLib::gConn, slot(recalled), QString(), 0);
        d.sAmt = t.boxes.sAmt;
        d.discAmt = t.boxes.discAmt;
        d.taxAmt = t.boxes.taxAmt;
        d.bAmt = t.boxes.returnAmt;
        d.incDiscount = t.boxes.incDiscount;
        d.recAmt = QStringLiteral("200");
        return d;
    }

    // Gives one string per record, cells joined by a bar in the order of the SELECT. Record order
    // is whatever the query returns, so a query that can give several rows needs an ORDER BY to
    // compare reliably.
    QStringList rows(const QString& sql, const platform::Params& p = {}) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, sql, p)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << norm(r.value(i));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The log is read over the master connection, while the return itself is written over the
    // company connection. A failed save must therefore leave both databases unchanged, which is
    // why everything() includes these rows.
    QStringList audit() {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gMasterConn,
                                                    QStringLiteral("SELECT Billno, BillDate, BillAmt, Disc, Type, UserName FROM VIEWLOG")))
            out << QStringList{norm(r.value(0)), norm(r.value(1)), norm(r.value(2)), norm(r.value(3)), norm(r.value(4)), norm(r.value(5))}
                       .join(QLatin1Char('|'));
        // The sort compares whole rows as text, so the type decides only while number, date and
        // amount are equal. In the recall test the three amounts are 210, which makes Create,
        // Modify, Remove come out in that order.
        out.sort();  // "Create", "Modify", "Remove" in the order they come
        return out;
    }
    // What a refusal or a failure must leave as it was.
    QStringList everything() {
        // Totals columns of the parked lines are left out because doc() rewrites them through
        // calcTotals. A snapshot taken before doc() therefore still matches one taken after it
        // when nothing was saved.
        return rows("SELECT COUNT(*) FROM SALR") + rows("SELECT COUNT(*) FROM SLD") + rows("SELECT COUNT(*) FROM LEDTBL") +
               rows("SELECT ICode, BhNo, CurQty FROM BATCH ORDER BY ICode, BhNo") +
               rows("SELECT SLOT, ICode, Qnty FROM SLDPARK ORDER BY ID") + audit();
    }
};

TEST_P(SaleReturnDoc, AddChecksAndWritesTheLineIntoTheSlotOnly) {
    struct Case {
        const char* name;
        const char *icode, *bhno;
        double qty, free;
        AddOutcome outcome;
    };
    // Each case is wrong in a way that should yield its own outcome. The last one has two things
    // wrong, quantity 0 and no batch, and so fixes the order of the checks: BadQty wins over
    // AskBatch.
    const Case refused[] = {
        {"no such item", "NOPE", "B1", 1, 0, AddOutcome::NoItem},
        {"quantity and free 0", "I1", "B1", 0, 0, AddOutcome::BadQty},
        {"no batch: the list", "I1", "", 1, 0, AddOutcome::AskBatch},
        {"a batch the item lacks", "I1", "B9", 1, 0, AddOutcome::BadBatch},
        {"quantity is checked before the batch", "I1", "", 0, 0, AddOutcome::BadQty},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(add(k.icode, k.bhno, k.qty, 50, "V5", k.free).outcome, k.outcome);
        // Counted inside the loop, so a refusal that still wrote its line is caught at its own
        // case and not blamed on a later one.
        EXPECT_EQ(vt::count("SLDPARK"), 0);
    }
    // 31 February fits the format but is no day of the calendar. The request names no batch
    // either, so BadDate instead of AskBatch shows that the date is checked before the batch.
    AddRequest badDate;
    badDate.row.iCode = QStringLiteral("I1");
    badDate.dateText = QStringLiteral("31/02/2026");
    EXPECT_EQ(addLine(AccLib::gConn, slot(), badDate).outcome, AddOutcome::BadDate);

    // A line at 40000.50 under a 5 per cent code: its rate net of the tax share, the batch's lot
    // and series, the remark as typed; the stock does not move until the save.
    const AddResult r = add("I1", "B1", 2, 40000.50, "V5", 1, 0, false, 0, QStringLiteral("box 3"));
    EXPECT_EQ(r.outcome, AddOutcome::Added);
    EXPECT_FALSE(r.zeroRate);
    // Total is 2 × 40000.50 = 80001, with the free unit not charged. IRate is 40000.5 less 5 per
    // cent, 38000.475, and StkOut is 3, the 2 units plus the 1 free. LOT11 and P come from batch
    // B1, and CounterNo stays empty on a line of a new return.
    EXPECT_ROWS(rows("SELECT COUNTERID, SLOT, Rec_Type, SRNO, ICode, BhNo, Qnty, Free, Rate, Total, Tax, IRate, IDisc, LotNo, "
                     "AcType, StkIn, StkOut, Extra1, AcNo, AcName, VDate, COALESCE(CounterNo, '') FROM SLDPARK"),
                {"C1|LN|L|1|I1|B1|2|1|40000.5|80001|V5|38000.475|5|LOT11|P|0|3|box 3|C001|Ravi|2026-03-05|"});
    EXPECT_ROWS(rows("SELECT CurQty FROM BATCH WHERE ICode = 'I1' AND BhNo = 'B1'"), {"10"});

    // Quantity 0 with free 2 is taken; a zero rate warns and writes; a code without TAX row is
    // refused (the line would be taxed at nothing), an empty code names no tax.
    EXPECT_EQ(add("I2", "B1", 0, 50, "V5", 2).outcome, AddOutcome::Added);
    const AddResult zero = add("I3", "B1", 1, 0, "");
    EXPECT_TRUE(zero.zeroRate);
    EXPECT_EQ(add("I1", "B2", 1, 30, "NOTAX").outcome, AddOutcome::UnknownTax);
    // The free-only line has total 0 but still gets its net rate, 50 less 5 per cent = 47.5.
    // Serials run 2 and 3 with nothing after them, so the refused NOTAX line left no row.
    EXPECT_ROWS(rows("SELECT ICode, BhNo, SRNO, Total, IRate, IDisc FROM SLDPARK WHERE SRNO > 1 ORDER BY SRNO"),
                {"I2|B1|2|0|47.5|5", "I3|B1|3|0|0|0"});
}

TEST_P(SaleReturnDoc, SameItemAndBatchMergeAndTakenBackLineIsRewritten) {
    add("I1", "B1", 2, 50, "V5", 1);
    add("I2", "B1", 1, 50);
    // Same item and batch: quantities add up, free and rate are the new ones, the serial stays.
    const AddResult m = add("I1", "B1", 3, 60, "V5", 2, 0, false, 0, QStringLiteral("r"));
    EXPECT_EQ(m.outcome, AddOutcome::Merged);
    // The new rate covers the merged quantity as a whole: (2 + 3) × 60 = 300, not 2 × 50 + 3 × 60
    // = 280.
    EXPECT_EQ(m.total, 300.0);
    EXPECT_ROWS(rows("SELECT SRNO, ICode, Qnty, Free, Rate, Total, StkOut, Extra1 FROM SLDPARK ORDER BY SRNO"),
                {"1|I1|5|2|60|300|5|r", "2|I2|1|0|50|50|1|"});
    // A second batch of the same item is a line of its own.
    add("I1", "B2", 1, 50);
    EXPECT_EQ(vt::count("SLDPARK"), 3);

    // A line taken back and added as it stands is the same line, its quantity not added to itself.
    const qint64 id = vt::one("SELECT ID FROM SLDPARK WHERE SRNO = 1").toLongLong();
    // With the ID given, the request replaces the line: 5 stays 5 and the total 300. Treated as a
    // plain Add it would merge with itself into 10. The second rewrite lowers the line to 4 × 60 =
    // 240 and clears the free units.
    EXPECT_EQ(add("I1", "B1", 5, 60, "V5", 2, 0, false, id, QStringLiteral("r")).outcome, AddOutcome::Rewritten);
    EXPECT_ROWS(rows("SELECT SRNO, Qnty, Total FROM SLDPARK WHERE ID = ?", {id}), {"1|5|300"});
    EXPECT_EQ(add("I1", "B1", 4, 60, "V5", 0, 0, false, id).outcome, AddOutcome::Rewritten);
    EXPECT_ROWS(rows("SELECT SRNO, Qnty, Free, Total FROM SLDPARK WHERE ID = ?", {id}), {"1|4|0|240"});
    // Removed meanwhile: the Add says so and writes nothing.
    EXPECT_TRUE(removeLine(AccLib::gConn, slot(), id));
    // Removing the same ID twice answers false the second time, so a caller can tell that the line
    // had already gone.
    EXPECT_FALSE(removeLine(AccLib::gConn, slot(), id));
    EXPECT_EQ(add("I1", "B1", 4, 60, "V5", 0, 0, false, id).outcome, AddOutcome::LineGone);
    EXPECT_EQ(vt::count("SLDPARK"), 2);
    // A new line takes the serial after the highest.
    add("I3", "B1", 1, 50, "");
    // Serial 1 became free with the removed line and is not used again: the highest left is 3, so
    // the new line gets 4 and the order of entry is kept.
    EXPECT_ROWS(rows("SELECT SRNO, ICode FROM SLDPARK ORDER BY SRNO"), {"2|I2", "3|I1", "4|I3"});
}

// The return's totals, each case alone on a return, worked out by hand.
TEST_P(SaleReturnDoc, TotalsOfTheReturn) {
    using documents::TaxRule;
    using documents::TotalsLine;
    // The line's total is quantity × rate before its discount; the discount is passed as a
    // percentage and taken off in the computation. A line without an MRP carries no value there,
    // which is different from an MRP of 0.
    auto line = [](const char* tax, double qty, double rate, double disc = 0, std::optional<double> mrp = std::nullopt) {
        TotalsLine l;
        l.taxCode = QString::fromLatin1(tax);
        l.qnty = qty;
        l.rate = rate;
        l.total = qty * rate;
        l.disc = disc;
        l.mrp = mrp;
        return l;
    };
    // The same three codes as in the TAX table of SetUp, given directly so that the computation
    // runs without a database. The fields stand in the order on-MRP, inclusive, STax, TaxRate.
    documents::TaxRules rules;
    rules.insert(QStringLiteral("INC"), TaxRule{false, true, 20, 25});
    rules.insert(QStringLiteral("V5"), TaxRule{false, false, 5, 5});
    rules.insert(QStringLiteral("MRP5"), TaxRule{true, false, 0, 5});
    struct Case {
        const char* name;
        std::vector<TotalsLine> lines;
        const char* discRate;
        int roundf;
        // sub total, discount amount, tax, inclusive tax, return amount
        const char *sAmt, *discAmt, *taxAmt, *inc, *bAmt;
    };
    // Both discounts in discAmt are taken on the full amount: 10 per cent of 100 plus 5 per cent
    // of 150 gives 10 + 7.5 = 17.5. On MRP the tax is 5 per cent of 3 × 40 = 6, and 90 - 13.5 + 6
    // = 82.5. Inclusive tax is shown but not added, so 125 stays 125. Halves round to the even
    // number: 999.5 to 1000, 998.5 to 998.
    const Case cases[] = {
        {"no line", {}, "", 1, "", "0", "0", "", "0"},
        {"inclusive", {line("INC", 1, 125)}, "", 0, "125", "0", "25", "25", "125"},
        {"exclusive", {line("V5", 1, 100)}, "", 0, "100", "0", "5", "", "105"},
        {"999.5 rounded", {line("", 1, 999.5)}, "", 1, "999.5", "0", "0", "", "1000"},
        {"998.5 rounded to even", {line("", 1, 998.5)}, "", 1, "998.5", "0", "0", "", "998"},
        {"999.5 unrounded", {line("", 1, 999.5)}, "", 0, "999.5", "0", "0", "", "999.5"},
        {"line and bill discounts", {line("", 1, 100, 10), line("", 1, 50)}, "5", 0, "150", "17.5", "0", "", "132.5"},
        {"on MRP, whatever rate and discounts", {line("MRP5", 3, 30, 10, 40)}, "5", 0, "90", "13.5", "6", "", "82.5"},
        // 100 less 10 % is 90, less the bill's 5 % is 85.5: 5 % of it is 4.275.
        {"bill discount on the tax base", {line("V5", 1, 100, 10)}, "5", 0, "100", "15", "4.275", "", "89.275"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<documents::LineValues> values;
        const documents::SaleReturnTotals t =
            documents::computeSaleReturnTotals(k.lines, rules, QString::fromLatin1(k.discRate), k.roundf, &values);
        // The boxes are texts and are compared as texts, so the format counts too: a return
        // without lines has an empty sub total but "0" as its amount.
        EXPECT_EQ(t.boxes.sAmt, QString::fromLatin1(k.sAmt));
        EXPECT_EQ(t.boxes.discAmt, QString::fromLatin1(k.discAmt));
        EXPECT_EQ(t.boxes.taxAmt, QString::fromLatin1(k.taxAmt));
        EXPECT_EQ(t.boxes.incDiscount, QString::fromLatin1(k.inc));
        EXPECT_EQ(t.boxes.returnAmt, QString::fromLatin1(k.bAmt));
        // Each line carries its own tax, and together they are the return's.
        double lineTax = 0;
        // A line without a tax code carries no tax value at all and counts as 0 here. The sum is
        // compared within a tolerance, since adding doubles need not hit the decimal figure
        // exactly.
        for (const documents::LineValues& v : values) lineTax += v.taxAmt.value_or(0);
        EXPECT_NEAR(lineTax, AccLib::ReadNumber(t.boxes.taxAmt), 1e-9);
    }
    // An on-MRP line's taxable value is its amount after its discounts.
    std::vector<documents::LineValues> values;
    documents::computeSaleReturnTotals({line("MRP5", 3, 30, 10, 40)}, rules, QStringLiteral("5"), 0, &values);
    // Stops the test if the number of line values is wrong, because the lines below read element
    // 0.
    ASSERT_EQ(values.size(), 1u);
    // 90 less the line's 10 per cent is 81, less the bill's 5 per cent is 76.95. The tax beside it
    // stays 6, as it is worked out from the MRP and not from this value.
    EXPECT_DOUBLE_EQ(*values[0].taxValue, 76.95);
    EXPECT_DOUBLE_EQ(*values[0].taxAmt, 6);
}

TEST_P(SaleReturnDoc, TotalsWriteEachLineItsOwnValues) {
    add("I1", "B1", 2, 50, "V5");
    add("I2", "B1", 1, 100, "INC");
    add("I3", "B1", 1, 10, "");
    const documents::SaleReturnTotals t = calcTotals(AccLib::gConn, slot(), QString(), 0);
    EXPECT_EQ(t.boxes.sAmt, QStringLiteral("210"));
    // 100 at 5 %: 5; 100 inclusive at 20 % out and 25 % on the 80 left: 20.
    EXPECT_EQ(t.boxes.taxAmt, QStringLiteral("25"));
    // For V5 the net rate is 50 less 5 per cent, 47.5, and the net amount 2 × 47.5 = 95, while the
    // tax is charged on the full 100. The line without a tax code gets null in both tax columns,
    // not 0.
    EXPECT_ROWS(rows("SELECT ICode, NetSRate, NetSAmt, TaxValue, TaxAmt FROM SLDPARK ORDER BY SRNO"),
                {"I1|47.5|95|100|5", "I2|80|80|80|20", "I3|10|10|<null>|<null>"});
}

TEST_P(SaleReturnDoc, NewReturnIsSavedWholeInOneTransaction) {
    add("I1", "B1", 2, 100, "V5", 1);
    add("I2", "B1", 1, 300, "V5");
    add("I1", "B1", 1, 50, "V5", 0, 0, false);  // merged: 3 at 50
    ReturnDocument d = doc();
    // The merged line is 3 × 50 = 150, and with 300 the sub total is 450. 5 per cent of it is
    // 22.5, which makes 472.5.
    EXPECT_EQ(d.bAmt, QStringLiteral("472.5"));
    const SaveResult r = saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
    // Fatal on purpose: the checks below read the stored return, and after a failed save they
    // would only bury the reason printed here.
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.number, QStringLiteral("L0000001"));
    EXPECT_TRUE(r.created);
    // The balance is the return amount less what was received, 472.5 - 200 = 272.5. The header
    // carries "B" in CounterNo, while the lines of a new return have none.
    EXPECT_ROWS(rows("SELECT Sr, BillNo, VDate, AcNo, AcName, SAmt, Discount, TaxAmt, BAmt, RecAmt, BalAmt, Pamt_Type, "
                     "CardNo, CardExpiry, CounterNo, InvUser, IDiscAmt FROM SALR"),
                {"L|L0000001|2026-03-05|C001|Ravi|450|0|22.5|472.5|200|272.5|Credit|||B|ADMIN|0"});
    EXPECT_FALSE(vt::one("SELECT InvTime FROM SALR").isEmpty());
    // The tax values sit on the lines and add up to the header's: 7.5 on 150 and 15 on 300 make
    // 22.5. The free unit of the first Add is gone, because the merge took the free quantity of
    // the second one, 0.
    EXPECT_ROWS(rows("SELECT BillNo, Sr, Rec_Type, SRNO, ICode, BhNo, Qnty, Free, Total, VDate, AcNo, AcName, "
                     "COALESCE(CounterNo, ''), NetSRate, TaxAmt FROM SLD ORDER BY SRNO"),
                {"L0000001|L|L|1|I1|B1|3|0|150|2026-03-05|C001|Ravi||47.5|7.5",
                 "L0000001|L|L|2|I2|B1|1|0|300|2026-03-05|C001|Ravi||285|15"});
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_ROWS(rows("SELECT ICode, BhNo, CurQty FROM BATCH ORDER BY ICode, BhNo"),
                {"I1|B1|13", "I1|B2|10", "I2|B1|11", "I3|B1|10"});
    EXPECT_ROWS(rows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"), {"I1|23", "I2|11", "I3|10"});
    // A return posts the reverse of a sale: the customer is credited with 472.5, sales debited
    // with 450 and tax with 22.5, so both sides are equal.
    EXPECT_ROWS(rows("SELECT ACNO, VMODE, DRAMT, CRAMT FROM LEDTBL WHERE BILLNO = 'L0000001' AND STS = 'X' ORDER BY ACNO, VMODE"),
                {"C001|C|0|472.5", "SALE|D|450|0", "TAX|D|22.5|0"});
    EXPECT_ROWS(audit(), {"L0000001|05/03/2026|472.5|Create|Sale Return|ADMIN"});
    EXPECT_TRUE(r.notices.empty());
    // The next number follows the stored one.
    EXPECT_EQ(nextNumber(AccLib::gConn, QStringLiteral("L")), QStringLiteral("L0000002"));
}

TEST_P(SaleReturnDoc, RefusedSaveWritesNothing) {
    {
        // Run before the first add(), so the slot is empty while account and date are valid.
        // NoLines can then come from nothing else.
        ReturnDocument d = doc();
        EXPECT_EQ(saveReturn(d, AccLib::gConn, AccLib::gMasterConn).outcome, SaveOutcome::NoLines);
    }
    add("I1", "B1", 2, 100);
    const QStringList before = everything();
    struct Case {
        const char* name;
        // Each case spoils one field of an otherwise valid document, so the outcome can be traced
        // to that field. The document is built afresh in the loop, and one case's change does not
        // reach the next.
        std::function<void(ReturnDocument&)> change;
        SaveOutcome outcome;
    };
    const Case cases[] = {
        {"blank account name", [](ReturnDocument& d) { d.acName = QStringLiteral("   "); }, SaveOutcome::NoAccount},
        {"no date", [](ReturnDocument& d) { d.dateText = QStringLiteral("__/__/____"); }, SaveOutcome::BadDate},
        {"account without head", [](ReturnDocument& d) { d.acNo = QStringLiteral("NOHEAD"); }, SaveOutcome::NoAccount},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ReturnDocument d = doc();
        k.change(d);
        EXPECT_EQ(saveReturn(d, AccLib::gConn, AccLib::gMasterConn).outcome, k.outcome);
        EXPECT_EQ(everything(), before);
    }
}

TEST_P(SaleReturnDoc, FailureHalfwayLeavesNothingAndTheRetrySavesOnce) {
    add("I1", "B1", 2, 100);
    add("I2", "B1", 1, 300);
    const QStringList before = everything();
    // Makes the insert of the tax account's ledger row fail. This late in the save there is
    // already work to undo, so an unchanged snapshot shows that the rollback covers lines, header
    // and stock as well.
    failInserts("LEDTBL", "ACNO", "TAX");  // the posting, after lines, header and stock
    ReturnDocument d = doc();
    const SaveResult failed = saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
    EXPECT_EQ(failed.outcome, SaveOutcome::Failed);
    EXPECT_EQ(everything(), before);
    stopFailing("LEDTBL");
    // Now the failure comes early: the line of I1 goes in and the one of I2 does not. The parked
    // lines must survive this too, because the retry saves from them.
    failInserts("SLD", "ICODE", "I2");  // the second line
    EXPECT_EQ(saveReturn(d, AccLib::gConn, AccLib::gMasterConn).outcome, SaveOutcome::Failed);
    EXPECT_EQ(everything(), before);
    stopFailing("SLD");
    // The same document is passed a third time without being rebuilt, so the failed attempts may
    // not have left it in a state that can't be saved.
    const SaveResult r = saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(vt::count("SALR"), 1);
    EXPECT_EQ(vt::count("SLD"), 2);
    // One audit row for three attempts: the two failed ones logged nothing.
    EXPECT_EQ(audit().size(), 1);
}

TEST_P(SaleReturnDoc, RecalledReturnIsRewrittenAndDeleted) {
    add("I1", "B1", 2, 100);
    ReturnDocument first = doc();
    ASSERT_EQ(saveReturn(first, AccLib::gConn, AccLib::gMasterConn).outcome, SaveOutcome::Saved);
    // Gives the stored header a time and a card number that the document does not set. If the
    // later save wrote a fresh header instead of updating this one, both would be lost.
    company("UPDATE SALR SET InvTime = '09:15:00', CardNo = 'kept'");

    // A number not stored shows this counter's new lines; the stored one is copied for change.
    EXPECT_EQ(loadReturn(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000009")).kind, LoadKind::NotStored);
    const Loaded l = loadReturn(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001"));
    ASSERT_EQ(l.kind, LoadKind::Stored);
    EXPECT_EQ(l.header.text(QStringLiteral("AcName")), QStringLiteral("Ravi"));
    // The stored line is copied into the "LB" slot under the same counter; the stored return
    // itself is not touched until the save.
    EXPECT_ROWS(rows("SELECT SLOT, ICode, Qnty, COALESCE(CounterNo, '') FROM SLDPARK"), {"LB|I1|2|"});
    // Straight after the recall the copy equals what is stored, so there is nothing to lose. The
    // same question after the edits below answers true.
    EXPECT_FALSE(unsavedWork(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001"), true));

    // Changed: one line more (marked "B"), the first one less.
    const qint64 id = vt::one("SELECT ID FROM SLDPARK").toLongLong();
    // The ID makes this a rewrite to quantity 1. Without it the line would merge with the recalled
    // 2 and become 3.
    add("I1", "B1", 1, 100, "V5", 0, 0, true, id);
    EXPECT_EQ(add("I2", "B2", 1, 100, "V5", 0, 0, true).outcome, AddOutcome::BadBatch);
    EXPECT_EQ(add("I2", "B1", 1, 100, "V5", 0, 0, true).outcome, AddOutcome::Added);
    EXPECT_TRUE(unsavedWork(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001"), true));
    // The recalled flag matters twice: the totals are taken from the "LB" slot, and the save
    // rewrites the stored number instead of drawing a new one.
    ReturnDocument d = doc(QStringLiteral("L0000001"), true);
    d.payType = QStringLiteral("Cash");
    const SaveResult r = saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_FALSE(r.created);
    EXPECT_ROWS(rows("SELECT BillNo, BAmt, Pamt_Type, InvTime, CardNo, CounterNo FROM SALR"),
                {"L0000001|210|Cash|09:15:00|kept|B"});
    EXPECT_ROWS(rows("SELECT ICode, Qnty, COALESCE(CounterNo, '') FROM SLD ORDER BY SRNO"), {"I1|1|", "I2|1|B"});
    // The old quantity is taken back before the new one is booked: I1 stood at 12 after the first
    // save, 12 - 2 + 1 = 11. I2 gains the 1 unit of its new line, 10 + 1 = 11.
    EXPECT_ROWS(rows("SELECT ICode, BhNo, CurQty FROM BATCH ORDER BY ICode, BhNo"),
                {"I1|B1|11", "I1|B2|10", "I2|B1|11", "I3|B1|10"});
    // The posting replaced, not added to.
    EXPECT_ROWS(rows("SELECT ACNO, VMODE, DRAMT, CRAMT FROM LEDTBL WHERE BILLNO = 'L0000001' ORDER BY ACNO, VMODE"),
                {"C001|C|0|210", "C001|D|210|0", "CASH|C|0|210", "SALE|D|200|0", "TAX|D|10|0"});
    EXPECT_EQ(vt::count("SLDPARK"), 0);

    // Delete: lines, header and ledger rows gone, the stock back, "Remove".
    loadReturn(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001"));
    const DeleteResult del = deleteReturn(AccLib::gConn, AccLib::gMasterConn, kReturnCounter, QStringLiteral("L"),
                                          QStringLiteral("L0000001"), QStringLiteral("05/03/2026"), 210);
    ASSERT_EQ(del.outcome, DeleteOutcome::Deleted) << del.detail.toStdString();
    // One sum is enough for four tables, since a count can't be below 0 and the sum is 0 only when
    // each of them is empty.
    EXPECT_EQ(vt::count("SALR") + vt::count("SLD") + vt::count("LEDTBL") + vt::count("SLDPARK"), 0);
    EXPECT_ROWS(rows("SELECT ICode, BhNo, CurQty FROM BATCH ORDER BY ICode, BhNo"),
                {"I1|B1|10", "I1|B2|10", "I2|B1|10", "I3|B1|10"});
    // Changing the return did not change its amount: first 2 × 100, then 100 + 100, both with 5
    // per cent tax, make 210. The last row's amount is the 210 passed to deleteReturn.
    EXPECT_ROWS(audit(), {"L0000001|05/03/2026|210|Create|Sale Return|ADMIN", "L0000001|05/03/2026|210|Modify|Sale Return|ADMIN",
                          "L0000001|05/03/2026|210|Remove|Sale Return|ADMIN"});

    // A number never saved: only this counter's new lines go, and no audit row.
    add("I1", "B1", 1, 100);
    // The number was deleted above and the recalled flag is false, so what counts as unsaved here
    // is the one line parked in the "LN" slot.
    EXPECT_TRUE(unsavedWork(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001"), false));
    EXPECT_EQ(deleteReturn(AccLib::gConn, AccLib::gMasterConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001"),
                           QStringLiteral("05/03/2026"), 0)
                  .outcome,
              DeleteOutcome::Discarded);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(audit().size(), 3);
}

TEST_P(SaleReturnDoc, NoteTakenByASaleIsNeitherChangedNorDeleted) {
    add("I1", "B1", 2, 100);
    ReturnDocument d = doc();
    // Saved with pay type "Credit" and an amount of 210, which the two sales below use up
    // together: 150 + 60.
    ASSERT_EQ(saveReturn(d, AccLib::gConn, AccLib::gMasterConn).outcome, SaveOutcome::Saved);
    // Recalled before a sale takes it.
    ASSERT_EQ(loadReturn(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001")).kind, LoadKind::Stored);
    // DRCRNO links a sale to the note it took and DrCr holds the amount taken. Two sales in
    // different series are used, because the message of the save has to list them both.
    company("INSERT INTO SALE (Sr, BillNo, AcNo, DRCRNO, DrCr) VALUES ('S', 'S000000007', 'C001', 'L0000001', 150), "
            "('T', 'T000000002', 'C001', 'L0000001', 60)");
    const QStringList before = everything();
    ReturnDocument lower = doc(QStringLiteral("L0000001"), true);
    lower.payType = QStringLiteral("Cash");
    const SaveResult r = saveReturn(lower, AccLib::gConn, AccLib::gMasterConn);
    EXPECT_EQ(r.outcome, SaveOutcome::UsedAsPayment);
    EXPECT_EQ(everything(), before);
    // A single carriage return without a line feed. The message is compared character by
    // character, spaces at the end included.
    const QString cr = QString(QChar(13));
    EXPECT_EQ(r.detail, QStringLiteral("Credit note adjusted in sale no.     :     ") + cr + " S000000007 - 150 | " + cr + cr +
                            " T000000002 - 60 | " + cr + "    ");
    const DeleteResult del = deleteReturn(AccLib::gConn, AccLib::gMasterConn, kReturnCounter, QStringLiteral("L"),
                                          QStringLiteral("L0000001"), QStringLiteral("05/03/2026"), 0);
    EXPECT_EQ(del.outcome, DeleteOutcome::UsedAsPayment);
    // The delete's message is shorter than the save's: it names the first sale, without an amount.
    EXPECT_EQ(del.detail, QStringLiteral("Credit note adjusted in sale no.     :     S000000007    "));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(loadReturn(AccLib::gConn, kReturnCounter, QStringLiteral("L"), QStringLiteral("L0000001")).kind,
              LoadKind::UsedAsPayment);
}

TEST_P(SaleReturnDoc, NumbersOfTheSeries) {
    EXPECT_EQ(nextNumber(AccLib::gConn, QStringLiteral("L")), QStringLiteral("L0000001"));
    // Numbers run separately per series: 99 leads to 100 in L, while the 500 in M leads to 501.
    company("INSERT INTO SALR (Sr, BillNo) VALUES ('L', 'L0000099'), ('M', 'M0000500')");
    EXPECT_EQ(nextNumber(AccLib::gConn, QStringLiteral("L")), QStringLiteral("L0000100"));
    EXPECT_EQ(nextNumber(AccLib::gConn, QStringLiteral("M")), QStringLiteral("M0000501"));
    // A number another counter saved meanwhile: the save draws the next one.
    add("I1", "B1", 1, 100);
    // The document shows L0000099, which is already stored. The save has to report the number it
    // really used, because the caller's one is out of date.
    ReturnDocument d = doc(QStringLiteral("L0000099"));
    const SaveResult r = saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.number, QStringLiteral("L0000100"));
    // After the last seven-digit number.
    company("INSERT INTO SALR (Sr, BillNo) VALUES ('L', 'L9999999')");
    add("I1", "B1", 1, 100);
    ReturnDocument last = doc();
    const SaveResult none = saveReturn(last, AccLib::gConn, AccLib::gMasterConn);
    // doc() shows L0000001, which is not stored in this test, and the save still refuses: it
    // counts on from the highest number and does not fill gaps.
    EXPECT_EQ(none.outcome, SaveOutcome::NumbersExhausted);
    EXPECT_EQ(none.detail, QStringLiteral("Sale return numbers are exhausted"));
    // The refused return keeps its parked line, so the work is not lost.
    EXPECT_EQ(vt::count("SLDPARK"), 1);
}

// A sale that spends a note: what is left of it is read under the note's lock, so two sales at
// once cannot both take its last balance, and a recalled return is not saved lower once a sale
// has taken it.
TEST_P(SaleReturnDoc, NoteIsSpentOnceWhileSalesAndItsReturnRace) {
    add("I1", "B1", 1, 100, "");
    ReturnDocument note = doc();
    ASSERT_EQ(saveReturn(note, AccLib::gConn, AccLib::gMasterConn).outcome, SaveOutcome::Saved);  // 100, "Credit"
    // Parks one line of 100 for the given counter and builds the matching bill: the note pays
    // take, cash pays the rest, so 60 from the note leaves 40 in cash. The insert uses the shared
    // company connection, so it is called on the main thread and not inside the workers.
    auto sale = [&](const QString& counter, const QString& series, double take) {
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
                "VALUES (?, '1', 'S', 'I2', 'Oil', 'B1', 1, 0, 100, 100, 1)",
                {counter});
        sales::SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = counter;
        b.slot = QStringLiteral("1");
        b.series = series;
        b.dateText = QStringLiteral("05/03/2026");
        b.acNo = QStringLiteral("C001");
        b.sAmt = QStringLiteral("100");
        b.returnAmt = documents::numberText(take);
        b.bAmt = b.cashAmt = documents::numberText(100 - take);
        b.payType = QStringLiteral("Cash");
        b.creditNoteNo = QStringLiteral("L0000001");
        b.deductionFromNote = true;
        return b;
    };
    // Two counters of different series, each taking 60 of the 100, at once.
    std::atomic<int> saved{0}, overdrawn{0};
    std::vector<std::thread> counters;
    for (const char* k : {"S", "T"}) {
        sales::SaleBill b = sale(QStringLiteral("C") + QString::fromLatin1(k), QString::fromLatin1(k), 60);
        counters.emplace_back([&, b]() mutable {
            // Each thread opens connections of its own under names made from the series, since Qt
            // ties a database connection to the thread that created it. Only the settings are
            // taken over from the global connections.
            platform::Connection c(QStringLiteral("race_") + b.series), m(QStringLiteral("race_m_") + b.series), st;
            c.setSettings(AccLib::gConn.settings());
            m.setSettings(AccLib::gMasterConn.settings());
            c.open();
            m.open();
            const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
            // Any other outcome is counted in neither number, so expecting 1 and 1 also rules out
            // that a sale failed for some other reason, such as a deadlock.
            if (r.outcome == sales::SaveOutcome::Saved) ++saved;
            else if (r.outcome == sales::SaveOutcome::CreditNoteOverdrawn) ++overdrawn;
        });
    }
    for (std::thread& t : counters) t.join();
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(overdrawn.load(), 1);
    // Had both sales read the balance before either wrote, this sum would be 120 on a note of 100.
    EXPECT_EQ(vt::one("SELECT SUM(DrCr) FROM SALE WHERE DRCRNO = 'L0000001'").toDouble(), 60.0);
    // What is left, 40, can still be spent; then nothing.
    sales::SaleBill rest = sale(QStringLiteral("C9"), QStringLiteral("U"), 40);
    EXPECT_EQ(sales::saveSaleBill(rest, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn).outcome, sales::SaveOutcome::Saved);
    // sale() parks its line under the same counter and slot again, so lines still parked have to
    // go first or the next bill would not match its lines.
    company("DELETE FROM SLDPARK");
    sales::SaleBill more = sale(QStringLiteral("C9"), QStringLiteral("U"), 1);
    const sales::SaveResult refused = sales::saveSaleBill(more, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    EXPECT_EQ(refused.outcome, sales::SaveOutcome::CreditNoteOverdrawn);
    // The detail of the refusal is the amount still left on the note, 100 - 60 - 40 = 0.
    EXPECT_EQ(refused.detail, QStringLiteral("0"));
}

// Four counters saving returns on one series at once, one in three deleted again: every return
// whole under a number of its own, the stock the opening plus the lines kept, the postings
// balanced, no parked line left.
TEST_P(SaleReturnDoc, CountersSavingAtOnceShareTheSeries) {
    // 4 counters with 6 returns each make 24 saves. Of i = 0 to 5 the returns at 2 and 5 are
    // deleted, 2 per counter and 8 in all, so 16 stay.
    constexpr int kCounters = 4, kEach = 6;
    std::atomic<int> saved{0}, problems{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < kCounters; ++k)
        threads.emplace_back([&, k] {
            const QString counter = QStringLiteral("K%1").arg(k);
            platform::Connection c(counter), m(counter + QStringLiteral("_m"));
            c.setSettings(AccLib::gConn.settings());
            m.setSettings(AccLib::gMasterConn.settings());
            // An exception that leaves a thread's function ends the whole program, so it is caught
            // here and reported as a failure of this test.
            try {
                c.open();
                m.open();
                for (int i = 0; i < kEach; ++i) {
                    AddRequest r;
                    r.row.iCode = QStringLiteral("I1");
                    r.row.bhNo = QStringLiteral("B1");
                    // Counters return different quantities, 1 to 4, so a line saved under another
                    // counter's return is more likely to upset the stock or the postings.
                    r.row.qty = 1 + k;
                    r.row.rate = 10;
                    r.dateText = QStringLiteral("05/03/2026");
                    r.acNo = QStringLiteral("C001");
                    r.acName = QStringLiteral("Ravi");
                    if (addLine(c, slotOf(counter, false), r).outcome != AddOutcome::Added) ++problems;
                    const documents::SaleReturnTotals t = calcTotals(c, slotOf(counter, false), QString(), 0);
                    ReturnDocument d;
                    d.counter = counter;
                    d.series = QStringLiteral("L");
                    // Read outside the save's transaction, so two counters may well show the same
                    // number. The save settles it, and s.number is the one to go on with, as the
                    // delete below does.
                    d.shownNumber = nextNumber(c, QStringLiteral("L"));
                    d.dateText = r.dateText;
                    d.acNo = r.acNo;
                    d.acName = r.acName;
                    d.payType = QStringLiteral("Cash");
                    d.sAmt = t.boxes.sAmt;
                    d.bAmt = t.boxes.returnAmt;
                    const SaveResult s = saveReturn(d, c, m);
                    if (s.outcome != SaveOutcome::Saved) {
                        ++problems;
                        // Without a saved number there is nothing to delete, so the round ends
                        // here, counted as a problem.
                        continue;
                    }
                    ++saved;
                    if (i % 3 == 2 &&
                        deleteReturn(c, m, counter, QStringLiteral("L"), s.number, r.dateText, 0).outcome != DeleteOutcome::Deleted)
                        ++problems;
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++problems;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(problems.load(), 0);
    EXPECT_EQ(saved.load(), kCounters * kEach);
    // Evaluated from left to right in whole numbers: 24 × 2 / 3 = 16. Written as 2 / 3 first it
    // would be 0.
    EXPECT_EQ(vt::count("SALR"), kCounters * kEach * 2 / 3);
    EXPECT_EQ(vt::one("SELECT COUNT(*) - COUNT(DISTINCT BillNo) FROM SALR").toInt(), 0);
    // Together with the next check this ties headers and lines both ways: a header has exactly one
    // line, and no line is left without its header.
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SALR h WHERE (SELECT COUNT(*) FROM SLD s WHERE s.BillNo = h.BillNo) <> 1").toInt(), 0);
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD s WHERE NOT EXISTS (SELECT 1 FROM SALR h WHERE h.BillNo = s.BillNo)").toInt(), 0);
    // Groups the ledger by return and looks for a group whose debits and credits differ. The small
    // tolerance absorbs rounding of the sums.
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM (SELECT BILLNO FROM LEDTBL GROUP BY BILLNO "
                      "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x").toInt(), 0);
    // With the expected 16 returns kept, 4 per counter, the lines add up to 4 × (1 + 2 + 3 + 4) =
    // 40 and the batch stands at 50. An update lost between two counters would leave it below.
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'I1' AND BhNo = 'B1'").toDouble(),
              10 + vt::one("SELECT SUM(Qnty) FROM SLD WHERE ICode = 'I1' AND BhNo = 'B1'").toDouble());
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// The SaleRate words of the return, compared exactly; the batch of item I1, B1: MRP 60, sale rate
// 50, purchase rate 40, net rate 45; the item's code V5 is 5 per cent.
TEST_P(SaleReturnDoc, RateByTheReturnsWords) {
    struct Case {
        const char* word;
        const char* bhno;
        std::optional<double> rate;
        std::optional<QString> tax;
    };
    // The words with "+Tax" put the 5 per cent into the rate, 60 × 1.05 = 63 and 50 × 1.05 = 52.5,
    // and switch the code to "S0%" so that the tax is not charged again. "mrp" shows that case
    // matters, and a word without a batch gives no rate either.
    const Case cases[] = {
        {"MRP", "B1", 60, QStringLiteral("V5")},         {"SRate", "B1", 50, QStringLiteral("V5")},
        {"PRate", "B1", 40, QStringLiteral("V5")},       {"NRate", "B1", 45, QStringLiteral("V5")},
        {"MRP+Tax", "B1", 63, QStringLiteral("S0%")},    {"SRate+Tax", "B1", 52.5, QStringLiteral("S0%")},
        {"mrp", "B1", std::nullopt, std::nullopt},       {"SRate2", "B1", std::nullopt, std::nullopt},
        {"SRate", "", std::nullopt, std::nullopt},       {"", "B1", std::nullopt, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        const documents::Priced p =
            itemRate(AccLib::gConn, QString::fromLatin1(k.word), QStringLiteral("I1"), QString::fromLatin1(k.bhno));
        EXPECT_EQ(p.rate, k.rate);
        EXPECT_EQ(p.taxCode, k.tax);
    }
}

// The return's scheme: the item's first row, tested against the date; free units only from OnQty.
TEST_P(SaleReturnDoc, SchemeOfTheReturn) {
    // The second row of I1 is valid on the date too and would give 9 free from a quantity of 2 and
    // a discount of 7. These figures differ from the first row's, so using the wrong row would
    // show at once.
    company("INSERT INTO SCHEME (Icode, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) VALUES "
            "('I1', '2026-03-01', '2026-03-31', 10, 1, 5, 2), ('I1', '2026-01-01', '2026-12-31', 2, 9, 0, 7), "
            "('I2', '2026-01-01', '2026-02-28', 1, 1, 0, 3)");
    const QDate day(2026, 3, 5);
    struct Case {
        const char *icode, *qty;
        std::optional<QString> free, disc;
    };
    // Free units count whole steps of 10: 25 gives 2, not 2.5. The discount has its own threshold
    // of 5, so 9 gets the discount without a free unit and 4 gets neither.
    const Case cases[] = {
        {"I1", "4", std::nullopt, std::nullopt},
        {"I1", "9", std::nullopt, QStringLiteral("2")},
        {"I1", "10", QStringLiteral("1"), QStringLiteral("2")},
        {"I1", "25", QStringLiteral("2"), QStringLiteral("2")},
        {"I2", "25", std::nullopt, std::nullopt},  // its only row ended before the date
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.icode) + " " + k.qty);
        const documents::SchemeResult r = documents::Scheme(AccLib::gConn, QString::fromLatin1(k.icode), QString::fromLatin1(k.qty), day,
                                                    0, documents::kSaleReturnScheme);
        EXPECT_EQ(r.free, k.free);
        EXPECT_EQ(r.disc, k.disc);
    }
    // Quantity 1 reaches neither threshold, yet the text describing the scheme is filled in, so it
    // does not depend on the quantity earning something.
    EXPECT_EQ(documents::Scheme(AccLib::gConn, QStringLiteral("I1"), QStringLiteral("1"), day, 0, documents::kSaleReturnScheme).schemeText,
              QStringLiteral("Scheme :  On Qty  10 -  1   Scheme Discount  5 - 2"));
}

// Supplies the engines as parameters to the TEST_P cases above, which have no instance to run
// without it. It stands inside the unnamed namespace because the suite is declared there.
VT_BOTH_ENGINES(SaleReturnDoc);

}  // namespace
