// The sale bill layouts SFormat1, SFormat7 and SFormat2, and the sale-return note on the layout
// of SFormat2.
#include <QDate>
#include <QSqlRecord>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "printing/bills/frame.h"
#include "printing/bills/textbills.h"
#include "printing/values.h"

namespace AccLib {

using namespace printing::bills;
using platform::Row;

namespace {

// The width counts the dashes alone. SI and DC2 come on top of it, so the returned string is
// longer than the number passed in. Each printed line switches its own mode on and off in the same
// way.
QString rule(int width) { return SI + QString(width, QLatin1Char('-')) + DC2; }

// Use this for columns printed as text, and val for those that go on to num, value or date, which
// take the raw field.
QString col(const Row& r, const char* c) { return text(r.value(QLatin1String(c))); }
QVariant val(const Row& r, const char* c) { return r.value(QLatin1String(c)); }

// A date as DD/MM/YYYY, whatever the program's short-date form.
QString dmy(const QVariant& v) {
    // The value is first shown in the program's own short form, then cut at the first blank so
    // that a time part does not reach ParseDate. The fifth of March 2024 comes out as 05/03/2024.
    // If the text does not parse as a date, it is returned as it was shown, time included.
    const QString shown = date(v);
    const QDate d = ParseDate(shown.section(QLatin1Char(' '), 0, 0));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : shown;
}

// The 40-column memos' item block: the heading, the lines sold (a batch line under each where
// asked), then the lines taken back within the bill under their own heading.
struct MemoItems {
    int count = 0;        // the lines sold
    double mrpTotal = 0;  // the MRP of every piece sold, which the saving is against
};
// Writes the block and gathers its figures in one pass, so the caller must run it where the items
// belong on the paper and hand the result to writeMemoTotals afterwards. Lines of itemKind are
// counted; those of the return block are not.
MemoItems writeMemoItems(DevFile& f, const printing::BillConnections& db, const QString& number, const QString& itemKind,
                         bool batchLines, bool returnBlock) {
    const QString rule40 = rule(40);
    // The cell widths 18, 5, 8 and 9 add up to the 40 of the rule. The item lines below use the
    // same four, so a change here has to be made there too.
    f.line(SI + L(QStringLiteral("Item "), 18) + R(QStringLiteral("Qnty"), 5) + R(QStringLiteral("Rate"), 8) +
           R(QStringLiteral("Amount"), 9) + DC2);
    f.line(rule40);
    // Shared by the sold and the returned lines, so both blocks keep the same columns and both get
    // batch lines when batchLines is set.
    auto item = [&](const Row& l) {
        // The name is cut to 17 characters for a cell of 18, which keeps one column free before
        // the quantity.
        f.line(SI + L(col(l, "IName").left(17), 18) + R(num(val(l, "Qnty"), "#0"), 5) + R(num(val(l, "Rate"), "#0.00"), 8) +
               R(num(val(l, "Total"), "#0.00"), 9) + DC2);
        // The batch line is written even when the line's batch number is empty, so each item takes
        // two lines of paper in this mode.
        if (batchLines) f.line(SI + L(col(l, "BhNo").left(18), 19) + DC2);
    };
    MemoItems out;
    for (const Row& l : readLines(db.company, QStringLiteral("SLD"), number, itemKind)) {
        item(l);
        // The batch supplies the MRP of one piece, so it is multiplied by the quantity: an MRP of
        // 50 on a line of 3 adds 150. A line for which no MRP is found adds nothing, and the total
        // then covers the other lines alone.
        if (const auto mrp = batchMrp(db.company, val(l, "ICode"), val(l, "BhNo"))) out.mrpTotal += *mrp * value(val(l, "Qnty"));
        // Counts rows and not pieces: one line of 3 pieces raises it by one.
        ++out.count;
    }
    if (returnBlock) {
        // Lines taken back are stored under the same bill number with the kind "L". They are
        // printed but leave count and mrpTotal alone, so the saving is worked out from the goods
        // sold.
        const auto back = readLines(db.company, QStringLiteral("SLD"), number, QStringLiteral("L"));
        // Without returned lines the heading and its rules are left out altogether.
        if (!back.empty()) {
            f.line(rule40);
            f.line(SI + L(QStringLiteral("Return/Replacement Note"), 25) + DC2);
            f.line(rule40);
            for (const Row& l : back) item(l);
        }
    }
    return out;
}

// Where the 40-column memos' totals lines differ.
struct MemoAmount {
    int itemsWidth;    // the "Items N" cell
    // The blanks and the label width should add up to 28, since the figure takes 12 more columns
    // and the line is 40 wide. The cash memo has 17 + 11 and the return note 16 + 12.
    int amountBlanks;  // blanks before the label of the amount line
    const char* amountLabel;
    int amountLabelWidth;
};

// The 40-column memos' totals: the items and the total, the discount, the amount and its words,
// and the saving on the MRP where the pieces' MRP comes to more than the bill.
void writeMemoTotals(DevFile& f, const Row& h, const MemoItems& items, const MemoAmount& a, double bamt) {
    const QString rule40 = rule(40);
    f.line(rule40);
    f.line(SI + L(QStringLiteral("Items ") + QString::number(items.count), a.itemsWidth) + L(QStringLiteral("Total    :"), 11) +
           R(num(val(h, "SAmt"), "#0.00"), 12) + DC2);
    // A discount of zero or below leaves no line, so the amount follows the total directly.
    if (value(val(h, "Discount")) > 0)
        f.line(SI + blanks(17) + L(QStringLiteral("Discount :"), 11) + R(num(val(h, "Discount"), "#0.00"), 12) + DC2);
    // The figure is made whole by WholeAmount and still printed with two decimals. The saving
    // below and the tender lines work from bamt as it stands.
    f.line(SI + blanks(a.amountBlanks) + L(QLatin1String(a.amountLabel), a.amountLabelWidth) +
           R(FormatNumber(WholeAmount(bamt), QStringLiteral("#0.00")), 12) + DC2);
    // The words are made from the header's BAmt while the figure above comes from bamt, so callers
    // must pass the value of that same column or the two will disagree.
    f.line(wordsLine(val(h, "BAmt")));
    f.line(rule40);
    // With pieces worth 150 at MRP and a bill of 120, the memo announces a saving of 30. When the
    // two are equal, or the MRP total is lower because some batches gave none, the block is
    // skipped.
    if (items.mrpTotal > bamt) {
        const QString stars = SI + QStringLiteral("* * * * *");
        f.centred(stars, DC2);
        f.centred(SI + QStringLiteral("** Saved Rs ") + PlainNumber(items.mrpTotal - bamt) + QStringLiteral(" /- On M.R.P. **"), DC2);
        f.centred(stars, DC2);
        f.line(rule40);
    }
}

// What the customer handed over, the bill and the change given back.
void writeTenderLines(DevFile& f, const QString& paid, double paidValue, double bamt) {
    // The tender comes in twice: paid is the text to print and paidValue the number to reckon
    // with. Both must stand for the same amount.
    const QString lead = SI + QLatin1Char(' ');
    f.line(lead + QStringLiteral("Total Rs. Paid by Customer.:") + R(paid.left(9), 10));
    f.line(lead + QStringLiteral("Total Bill Amt             :") + R(PlainNumber(bamt).left(9), 10));
    // The change is the tender less the bill: 500 paid on a bill of 430 gives 70. A tender smaller
    // than the bill makes the difference negative, and it is printed all the same.
    f.line(lead + QStringLiteral("Total Return Rs To Customer:") + R(PlainNumber(paidValue - bamt).left(9), 10));
    f.line(rule(40));
}

// What the 40-column cash memo and the return note differ in.
struct NarrowMemo {
    // The table of the header row alone. The item lines come from SLD for both documents and are
    // told apart by itemKind.
    const char* headerTable;
    const char* title;
    const char* itemKind;
    bool batchLines;     // a batch line under each item line
    bool returnBlock;    // the lines taken back within the bill, under their heading
    bool mustExist;      // a number without its header row raises "Bill not found"
    MemoAmount amount;
};

// The values are matched to the fields by position, so a field added to NarrowMemo or moved within
// it has to be followed here and in kReturnNote.
const NarrowMemo kCashMemo{"SALE", "CASH MEMO/TAX INVOICE", "S", true, true, false, {16, 17, "Bill Amt :", 11}};
// The "L" lines are the main block here, which is why returnBlock is false: turning it on would
// print the same lines a second time under the return heading.
const NarrowMemo kReturnNote{"SALR", "SALE RETURN/REPLACEMENT", "L", false, false, true, {16, 16, "Return Amt:", 12}};

void writeNarrowMemo(const printing::BillConnections& db, const NarrowMemo& m, const QString& number) {
    const Company c = readCompany(db.master);
    // With mustExist set, a missing header throws at this point, before any line is written.
    // Otherwise head may be empty, and that case is dealt with after the heading block.
    std::optional<Row> head = m.mustExist ? std::optional<Row>(requireHeader(db.company, QLatin1String(m.headerTable), number))
                                          : readHeader(db.company, QLatin1String(m.headerTable), number);
    DevFile f;
    const QString rule40 = rule(40);
    f.line();
    f.centred(SI + QStringLiteral("!!Zirod Uvavizu Zididize!!") + DC2);
    f.line(rule40);
    f.centred(SO + SI + c.name + DC2);
    f.centred(SO + SI + c.add1.left(35).trimmed() + DC2);
    f.centred(SO + SI + c.add2.left(35).trimmed() + DC2);
    f.centred(SO + SI + (QStringLiteral("Phone: ") + c.phone1 + QLatin1Char(',') + c.phone2).trimmed());
    f.line(rule40);
    f.centred(SI + QLatin1String(m.title) + DC2);
    f.line(rule40);
    f.line();
    // Reached without a header only when mustExist is false. The commit is needed even for this
    // short document, because leaving without it would keep the previous "DEV.txt" in place.
    if (!head) {
        f.commit();
        return;
    }
    // Refers into head, which therefore has to stay untouched until the function ends.
    const Row& h = *head;
    // The right-hand end of the number is kept when it is too long, so a twelve-character number
    // loses its first two characters and not its last.
    f.line(SI + L(QStringLiteral("Bill No."), 10) + L(col(h, "BillNo").right(10), 11) + L(QStringLiteral("Date:"), 6) +
           L(date(val(h, "VDate")), 12) + DC2);
    f.line(SI + L(QStringLiteral("Sale Man"), 10) + L(col(h, "SMan").right(15), 16) + DC2);
    f.line(SI + L(QStringLiteral("USER:"), 9) + L(col(h, "InvUser").left(11), 12) + L(QStringLiteral("Time:"), 7) +
           L(date(val(h, "InvTime")), 12) + DC2);
    f.line(rule40);
    // Must come before the totals, which need the count and the MRP total that it returns.
    const MemoItems items = writeMemoItems(f, db, number, QLatin1String(m.itemKind), m.batchLines, m.returnBlock);
    const double bamt = value(val(h, "BAmt"));
    writeMemoTotals(f, h, items, m.amount, bamt);
    // The null test comes first, so value is not asked about an empty column. A null, zero or
    // negative tender leaves out the three customer lines.
    const QVariant tendered = val(h, "TotalRec");
    if (!printing::isNull(tendered) && value(tendered) > 0) writeTenderLines(f, text(tendered), value(tendered), bamt);
    f.line(SI + QStringLiteral(" VAT No :") + L(c.vatNo.left(28), 29));
    f.line(SI + QStringLiteral(" CST No :") + L(c.cstNo.left(28), 29));
    f.line(rule40);
    f.line(SI + QStringLiteral("TERMS & CONDITIONS") + DC2);
    f.line(SI + QString(19, QLatin1Char('-')) + DC2);
    f.line(SI + QStringLiteral("1:- Cash will not be return") + DC2);
    f.line(SI + QStringLiteral("2:- Warrany by Company") + DC2);
    f.line(SI + QStringLiteral("3:- No guarantee on Chiens items") + DC2);
    const QString stars = SI + QStringLiteral("* * * * *");
    f.centred(stars, DC2);
    f.centred(c.billMessage.left(39), SI + DC2);
    f.centred(stars, DC2);
    f.blank(8);
    f.line(FF);
    // The last step on purpose: an exception anywhere above skips it, and the previous document
    // survives.
    f.commit();
}

// The 76-column invoices: SFormat4, and SFormat3 on its layout with another header.
struct WideInvoice {
    bool taxInvoiceHeader;  // SFormat3: the centred title, name and ESC address lines
    const char* partyLabel;
    // With 14 the block holds 13 lines and with 20 it holds 19, because the line counter it is set
    // against starts at 1.
    int fillerK;            // the item block holds fillerK - 1 lines
};
const WideInvoice kSFormat4{false, "Customer", 14};
const WideInvoice kSFormat3{true, "Party  ", 20};

void writeWideInvoice(const printing::BillConnections& db, const WideInvoice& w, const QString& number) {
    const Company c = readCompany(db.master);
    // Read before any output is begun, so an unknown number ends in the exception and not in a
    // half-built invoice.
    const Row h = requireHeader(db.company, QStringLiteral("SALE"), number);
    DevFile f;
    const QString rule76 = rule(76);
    f.line();
    if (w.taxInvoiceHeader) {
        f.line(blanks(3) + SI + QStringLiteral("Vat No.") + L(c.vatNo.left(33), 34) + R(QStringLiteral("Tel. ") + c.phone1 + DC2, 37));
        f.line(blanks(3) + SI + QStringLiteral("Cst No.") + L(c.cstNo.left(33), 34) + R(QStringLiteral("     ") + c.phone2 + DC2, 37));
        f.centred(SI + SO + QStringLiteral("<< Tax Invoice >>") + DC2, QString(), 78);
        f.centred(SI + SO + c.name + DC2, QString(), 78);
        f.centred(SI + ESC + c.add1 + DC2, QString(), 78);
        f.centred(SI + ESC + c.add2 + DC2, QString(), 78);
    } else {
        f.line(L(SI + QStringLiteral("VatNo."), 8) + L(c.vatNo.left(28), 29) + R(QStringLiteral("Tel. ") + c.phone1 + DC2, 37));
        f.line(L(SI + QStringLiteral("CstNo."), 8) + L(c.cstNo.left(28), 29) + R(QStringLiteral("     ") + c.phone2 + DC2, 37));
        f.line(L(SI + SO + c.name + DC2, 40));
        f.line(L(SI + c.add1 + DC2, 40));
        f.line(L(SI + c.add2 + DC2, 40));
    }
    // The widths 12, 10, 35, 7 and 12 make up the 76 columns of the rule, so the date ends flush
    // with it.
    f.line(SI + L(QStringLiteral("Bill No."), 12) + L(col(h, "BillNo").right(6), 10) + blanks(35) + L(QStringLiteral("Date :"), 7) +
           L(date(val(h, "VDate")), 12) + DC2);
    f.line(SI + L(QLatin1String(w.partyLabel), 12) + L(col(h, "AcName").right(24), 25) + blanks(16) + DC2);
    f.line();
    f.line(rule76);
    f.line(SI + L(QStringLiteral("Item "), 25) + R(QStringLiteral("Qnty"), 10) + R(QStringLiteral("Rate"), 12) +
           R(QStringLiteral("Disc%"), 12) + R(QStringLiteral("Amount"), 16) + DC2);
    f.line(rule76);
    // Starts at 1, so after n item lines it stands at n + 1. The filler below relies on this.
    int counter = 1;
    for (const Row& l : readLines(db.company, QStringLiteral("SLD"), number, QStringLiteral("S"))) {
        f.line(SI + L(col(l, "IName").left(24), 25) + R(num(val(l, "Qnty"), "#0"), 10) + R(num(val(l, "Rate"), "#0.00"), 12) +
               R(num(val(l, "Disc"), "#0.00"), 12) + R(num(val(l, "Total"), "#,##0.00"), 16) + DC2);
        ++counter;
    }
    // Pads the block to a fixed height so that the totals land at the same place on the form. For
    // SFormat4 with 5 items the counter is 6 and 8 blank lines follow, 13 in all. At 13 items the
    // argument is zero and beyond that negative; there is no page break in this layout.
    f.blank(w.fillerK - counter);
    f.line(wordsLine(val(h, "BAmt")));
    f.line(rule76);
    // The figures are the ones saved in the header and are not summed from the lines printed
    // above. BAmt is shown with its decimals here, without the WholeAmount step of the 40-column
    // memos. The eight widths add up to 76.
    f.line(SI + L(QStringLiteral("Total :"), 8) + R(num(val(h, "SAmt"), "#0.00"), 10) + L(QStringLiteral(" Discount"), 10) +
           R(num(val(h, "Discount"), "#0.00"), 10) + L(QStringLiteral(" TaxAmt"), 8) + R(num(val(h, "TaxAmt"), "#0.00"), 9) +
           L(QStringLiteral(" B.Amt:"), 9) + R(num(val(h, "BAmt"), "#0.00"), 12) + DC2);
    f.line(rule76);
    f.line(SI + L(c.billMessage, 50) + DC2);
    f.blank(2);
    f.line(FF);
    f.commit();
}

// The narrow "CASH MEMO" with the VAT, tender split and coupon blocks.
void writeCashMemo5(const printing::BillConnections& db, const QString& number) {
    const Company c = readCompany(db.master);
    // A missing bill raises here, unlike in SFormat2, which prints its heading block.
    const Row h = requireHeader(db.company, QStringLiteral("SALE"), number);
    DevFile f;
    const QString rule40 = rule(40);
    const QString stars = SI + QStringLiteral("* * * * *");
    f.line();
    f.centred(SO + SI + c.name + DC2);
    f.centred(SO + SI + c.add1.left(35).trimmed() + DC2);
    f.centred(SO + SI + c.add2.left(35).trimmed() + DC2);
    f.centred(SO + SI + (QStringLiteral("Phone: ") + c.phone1 + QLatin1Char(',') + c.phone2).trimmed());
    f.line(rule40);
    f.centred(SI + QStringLiteral("CASH MEMO") + DC2);
    f.line(rule40);
    f.line();
    f.line(SI + L(QStringLiteral("Bill No."), 10) + L(col(h, "BillNo").right(10), 11) + blanks(2) + L(QStringLiteral("Date:"), 6) +
           L(date(val(h, "VDate")), 12) + DC2);
    f.line(SI + L(QStringLiteral("Sale Man"), 10) + L(col(h, "SMan").right(6), 7) + DC2);
    f.line(SI + L(QStringLiteral("USER "), 10) + L(col(h, "InvUser").right(6), 7) + blanks(5) + L(QStringLiteral("Time:"), 7) +
           L(date(val(h, "InvTime")), 12) + DC2);
    f.line(rule40);
    // No batch lines in this memo, but goods taken back within the bill are listed under their own
    // heading.
    const MemoItems items = writeMemoItems(f, db, number, QStringLiteral("S"), false, true);
    const double bamt = value(val(h, "BAmt"));
    // The first 17 is the "Items" cell and gives a line of 17 + 11 + 12 = 40; the second is the
    // indent of the amount line, which comes to the same 40.
    writeMemoTotals(f, h, items, {17, 17, "Bill Amt :", 11}, bamt);
    if (value(val(h, "TaxAmt")) > 0) {
        f.centred(stars, DC2);
        f.centred(SI + QStringLiteral("VAT Amt: ") + num(val(h, "TaxAmt"), "#0.00"), DC2);
        f.centred(stars, DC2);
    }
    // The tender is taken from RecAmt here, where the SFormat2 memo reads TotalRec. It is printed
    // through PlainNumber and not as the stored text.
    const QVariant rec = val(h, "RecAmt");
    if (!printing::isNull(rec) && value(rec) > 0) writeTenderLines(f, PlainNumber(value(rec)), value(rec), bamt);
    f.centred(SI + QStringLiteral("* * * Payment mode * * *"), DC2);
    // Pairs of header column and printed label, in the order they appear on the paper. A further
    // payment mode needs just another pair, provided the header row has the column.
    static const std::pair<const char*, const char*> tenders[] = {
        {"CASHAMT", "Cash: "}, {"CARDAMT", "Card: "}, {"VDISC", "Quopn Saving: "}, {"CHQAMT", "Chq Amt: "}, {"CREDTAMT", "Credit Amt: "}};
    // Modes without a positive amount are passed over. The heading above and the closing stars are
    // printed even if none is left.
    for (const auto& [column, label] : tenders)
        if (value(val(h, column)) > 0) f.line(SI + QLatin1Char(' ') + QLatin1String(label) + PlainNumber(value(val(h, column))));
    f.centred(SI + QStringLiteral("* * * * * * * * * * * *"), DC2);
    // This one column decides on the whole block: unless it is positive, the article query below
    // is not run at all.
    if (value(val(h, "CRVNDISC")) > 0) {
        f.centred(SI + QStringLiteral("* * * Quopn Details * * *"), DC2);
        f.line(SI + QStringLiteral(" Transaction id: ") + R(col(h, "CRVNID").left(16), 17));
        f.line(SI + QStringLiteral(" Total Quopn Saving: ") + R(col(h, "CRVNDISC").left(16), 17));
        f.centred(SI + QStringLiteral("* * * Quopn Article Details * * *"), DC2);
        f.line(SI + L(QStringLiteral("Prod. Name "), 25) + R(QStringLiteral("Max Quopn Disc"), 15) + DC2);
        // The bill number is bound to the placeholder and not pasted into the SQL text, so quotes
        // in it cannot break the statement. Ordering by ID keeps the articles in the same sequence
        // on every print.
        for (const QSqlRecord& q :
             platform::select(db.company, QStringLiteral("SELECT * FROM QPN WHERE BillNo = ? ORDER BY ID"), {number})) {
            const Row r = Row::from(q);
            // Articles without a positive discount are dropped from the list, so it can be shorter
            // than the rows stored for the bill.
            if (value(val(r, "DAMT")) > 0)
                f.line(SI + QLatin1Char(' ') + L(col(r, "ENCODE").left(24), 25) + R(PlainNumber(value(val(r, "DAMT"))), 15));
        }
    }
    f.line(SI + QStringLiteral(" VAT No :") + L(c.vatNo.left(28), 29));
    f.line(SI + QStringLiteral(" CST No :") + L(c.cstNo.left(28), 29));
    f.line(rule40);
    f.line(SI + QStringLiteral("*** FREE HOME DELIVERY ***") + DC2);
    f.line(SI + L(QStringLiteral("*No Return Without Bill."), 45) + DC2);
    f.line(SI + L(QStringLiteral("*No Refund Only Exchange"), 45) + DC2);
    f.line(SI + L(QStringLiteral("*No Perishable Items Will Not be exchanged"), 45) + DC2);
    f.centred(stars, DC2);
    f.centred(c.billMessage.left(39), SI + DC2);
    f.centred(stars, DC2);
    f.blank(6);
    f.line(FF);
    f.commit();
}

}  // namespace

namespace {

// SFormat1 and the proforma invoices on its layout: the 65-column bill with an item block of 17.
struct ItemBlockBill {
    const char* headerTable;
    // Must point to a string, even an empty one, because its first character is read to choose the
    // lookup.
    const char* series;       // the header's series (empty: not tested)
    const char* lineKind;
    bool companyLines;        // the tax numbers, telephones, name and address (else "ESTIMATE")
    const char* numberLabel;
    bool customerLine;
    // One column feeds both the words and the figure, which keeps the two in step whichever amount
    // a layout shows.
    const char* amountColumn;  // the amount in words and after "Bill Amount:"
};
const ItemBlockBill kSFormat1{"SALE", "", "S", true, "Bill No.", false, "BAmt"};
const ItemBlockBill kPerForma1{"PERFORMA", "S", "M", true, "Performa", true, "BAmt"};
// Differs from kPerForma1 in two points: the "ESTIMATE" heading replaces the company lines, and
// the amount is SAmt instead of BAmt.
const ItemBlockBill kPerForma2{"PERFORMA", "S", "M", false, "Performa", true, "SAmt"};

void writeItemBlockBill(const printing::BillConnections& db, const ItemBlockBill& k, const QString& number) {
    const Company c = readCompany(db.master);
    // An empty series ends at its first character, so the test is false and the header is sought
    // by number alone. With "S" the column Sr has to match as well, which keeps a proforma of
    // another series with the same number from being printed.
    const std::optional<Row> found =
        *k.series ? readHeader(db.company, QLatin1String(k.headerTable), number, QStringLiteral("Sr"), QLatin1String(k.series))
                  : readHeader(db.company, QLatin1String(k.headerTable), number);
    // Thrown before the output is begun, so a wrong number leaves the last document as it was.
    if (!found) throw std::runtime_error(QStringLiteral("Bill not found: %1").arg(number).toStdString());
    const Row& h = *found;
    DevFile f;
    const QString rule65 = rule(65);
    f.line();
    if (k.companyLines) {
        f.line(L(SI + QStringLiteral("VatNo."), 8) + L(c.vatNo.left(24), 25) + R(QStringLiteral("Tel. ") + c.phone1 + DC2, 34));
        f.line(L(SI + QStringLiteral("CstNo."), 8) + L(c.cstNo.left(24), 25) + R(QStringLiteral("     ") + c.phone2 + DC2, 34));
        f.line(L(SO + c.name + DC2, 40));
        f.line(L(SI + c.add1 + DC2, 78));
        f.line(L(SI + c.add2 + DC2, 78));
    } else {
        f.line(L(SO + QStringLiteral("ESTIMATE") + DC2, 30));
    }
    f.line(SI + L(QLatin1String(k.numberLabel), 12) + L(col(h, "BillNo").right(6), 10) + blanks(27) + L(QStringLiteral("Date :"), 7) +
           L(date(val(h, "VDate")), 12));
    if (k.customerLine) f.line(L(QStringLiteral("Customer"), 12) + L(col(h, "AcName").right(24), 25) + blanks(16));
    f.line();
    f.line(rule65);
    // The widths 23, 13, 13 and 16 add up to the rule's 65, and the item lines repeat them.
    f.line(SI + L(QStringLiteral("Item "), 23) + R(QStringLiteral("Qnty"), 13) + R(QStringLiteral("Rate"), 13) +
           R(QStringLiteral("Amount"), 16) + DC2);
    f.line(rule65);
    int counter = 1;
    for (const Row& l : readLines(db.company, QStringLiteral("SLD"), number, QLatin1String(k.lineKind))) {
        f.line(SI + L(col(l, "IName").left(22), 23) + R(num(val(l, "Qnty"), "#,##0"), 13) + R(num(val(l, "Rate"), "#,##0.00"), 13) +
               R(num(val(l, "Total"), "#,##0.00"), 16) + DC2);
        ++counter;
    }
    // The counter is one ahead of the lines written, so 18 here means a block of 17. Four items
    // leave it at 5 and bring 13 blank lines; with 17 items none is added.
    f.blank(18 - counter);
    f.line(wordsLine(val(h, k.amountColumn)));
    f.line(rule65);
    f.line(SI + blanks(37) + L(QStringLiteral("Bill Amount:"), 15) + R(num(val(h, k.amountColumn), "#,##0.00"), 12) + DC2);
    f.line(SI + L(c.billMessage, 50) + DC2);
    f.blank(2);
    f.line(FF);
    f.commit();
}

}  // namespace

void PrintBillSFormat1(const printing::BillConnections& db, const QString& billNo) { writeItemBlockBill(db, kSFormat1, billNo); }

// Has a writer of its own because it shares little with the other memos: dates always go through
// dmy, the quantities are totalled, and there are no discount, saving or tender lines.
void PrintBillSFormat7(const printing::BillConnections& db, const QString& billNo) {
    const Company c = readCompany(db.master);
    const Row h = requireHeader(db.company, QStringLiteral("SALE"), billNo);
    DevFile f;
    const QString rule40 = rule(40);
    f.line();
    f.centred(SI + QStringLiteral("CASH MEMO (INC TAX)") + DC2);
    f.line(L(SO + SI + c.name + DC2, 40));
    f.line(L(SO + SI + c.add1.trimmed() + DC2, 40));
    f.line(SI + L(QStringLiteral("Sales Man:"), 11) + L(col(h, "AcName").right(16), 17) + L(col(h, "AcNo").right(6), 7) + DC2);
    f.line(SI + L(QStringLiteral("Bill No."), 11) + L(col(h, "BillNo").right(6), 7) + blanks(4) + L(QStringLiteral("Date:"), 6) +
           L(dmy(val(h, "VDate")), 12) + DC2);
    f.line(rule40);
    f.line(SI + L(QStringLiteral("Item "), 17) + R(QStringLiteral("Qnty"), 5) + R(QStringLiteral("Rate"), 8) +
           R(QStringLiteral("Amount"), 10) + DC2);
    f.line(rule40);
    double quantity = 0;
    for (const Row& l : readLines(db.company, QStringLiteral("SLD"), billNo, QStringLiteral("S"))) {
        // Name and quantity take 18 and 4 columns where the heading has 17 and 5. Both pairs make
        // 22, so the rate and the amount still stand under their headings.
        f.line(SI + L(col(l, "IName").left(17), 18) + R(num(val(l, "Qnty"), "#0"), 4) + R(num(val(l, "Rate"), "#0.00"), 8) +
               R(num(val(l, "Total"), "#0.00"), 10) + DC2);
        // Adds the stored quantity and not the whole-number text printed on the line, so fractions
        // count towards the total.
        quantity += value(val(l, "Qnty"));
    }
    f.line(rule40);
    // The total quantity is taken to a whole number once, after the sum.
    f.line(SI + L(QStringLiteral("T.Qty:"), 8) + L(FormatNumber(WholeAmount(quantity), QStringLiteral("#0")), 12) +
           L(QStringLiteral("Total :"), 8) + R(num(val(h, "BAmt"), "#0.00"), 12) + DC2);
    f.line(wordsLine(val(h, "BAmt")));
    f.line(rule40);
    f.line(SI + L(QStringLiteral("V.A.T."), 7) + L(c.vatNo.left(23), 24));
    f.line(SI + L(QStringLiteral("C.S.T."), 7) + L(c.cstNo.left(23), 24));
    f.line(SI + L(c.billMessage, 40) + DC2);
    // The form feed comes before the blank lines here, while the other layouts in this file put
    // their blank lines first. The seven lines therefore follow the page change.
    f.line(FF);
    f.blank(7);
    f.commit();
}

void PrintBillSFormat2(const printing::BillConnections& db, const QString& billNo) { writeNarrowMemo(db, kCashMemo, billNo); }

void PrintBillSFormat3(const printing::BillConnections& db, const QString& billNo) { writeWideInvoice(db, kSFormat3, billNo); }

void PrintBillSFormat4(const printing::BillConnections& db, const QString& billNo) { writeWideInvoice(db, kSFormat4, billNo); }

void PrintBillSFormat5(const printing::BillConnections& db, const QString& billNo, const QString& caption) {
    Q_UNUSED(caption);  // the callers' label caption changes nothing in the memo
    writeCashMemo5(db, billNo);
}

// A return number without its SALR row raises, since kReturnNote has mustExist set.
void PrintSaleReturnBill(const printing::BillConnections& db, const QString& returnNo) { writeNarrowMemo(db, kReturnNote, returnNo); }

}  // namespace AccLib

namespace modTime {

// The writer and its settings sit in an unnamed namespace inside AccLib. They can be reached with
// the AccLib prefix, but only within this source file, so the two proforma functions have to be
// defined here as well.
void PrintProformaFormat1(const printing::BillConnections& db, const QString& proformaNo) {
    AccLib::writeItemBlockBill(db, AccLib::kPerForma1, proformaNo);
}

void PrintProformaFormat2(const printing::BillConnections& db, const QString& proformaNo) {
    AccLib::writeItemBlockBill(db, AccLib::kPerForma2, proformaNo);
}

}  // namespace modTime
