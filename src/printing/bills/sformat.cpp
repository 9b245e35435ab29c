// The sale bill layouts SFormat1, SFormat7 and SFormat2, and the sale-return note on the layout
// of SFormat2.
#include <QDate>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "printing/bills/frame.h"
#include "printing/bills/textbills.h"
#include "printing/values.h"

namespace AccLib {

using namespace printing::bills;
using platform::Row;

namespace {

QString rule(int width) { return SI + QString(width, QLatin1Char('-')) + DC2; }

QString col(const Row& r, const char* c) { return text(r.value(QLatin1String(c))); }
QVariant val(const Row& r, const char* c) { return r.value(QLatin1String(c)); }

// A date as DD/MM/YYYY, whatever the program's short-date form.
QString dmy(const QVariant& v) {
    const QString shown = date(v);
    const QDate d = ParseDate(shown.section(QLatin1Char(' '), 0, 0));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : shown;
}

// What the 40-column cash memo and the return note differ in.
struct NarrowMemo {
    const char* headerTable;
    const char* title;
    const char* itemKind;
    bool batchLines;     // a batch line under each item line
    bool returnBlock;    // the lines taken back within the bill, under their heading
    bool mustExist;      // a number without its header row raises "Bill not found"
    int amountBlanks;    // blanks before the label of the amount line
    const char* amountLabel;
    int amountLabelWidth;
};

const NarrowMemo kCashMemo{"SALE", "CASH MEMO/TAX INVOICE", "S", true, true, false, 17, "Bill Amt :", 11};
const NarrowMemo kReturnNote{"SALR", "SALE RETURN/REPLACEMENT", "L", false, false, true, 16, "Return Amt:", 12};

void writeNarrowMemo(const printing::BillConnections& db, const NarrowMemo& m, const QString& number) {
    const Company c = readCompany(db.master);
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
    if (!head) {
        f.commit();
        return;
    }
    const Row& h = *head;
    f.line(SI + L(QStringLiteral("Bill No."), 10) + L(col(h, "BillNo").right(10), 11) + L(QStringLiteral("Date:"), 6) +
           L(date(val(h, "VDate")), 12) + DC2);
    f.line(SI + L(QStringLiteral("Sale Man"), 10) + L(col(h, "SMan").right(15), 16) + DC2);
    f.line(SI + L(QStringLiteral("USER:"), 9) + L(col(h, "InvUser").left(11), 12) + L(QStringLiteral("Time:"), 7) +
           L(date(val(h, "InvTime")), 12) + DC2);
    f.line(rule40);
    f.line(SI + L(QStringLiteral("Item "), 18) + R(QStringLiteral("Qnty"), 5) + R(QStringLiteral("Rate"), 8) +
           R(QStringLiteral("Amount"), 9) + DC2);
    f.line(rule40);
    auto item = [&](const Row& l) {
        f.line(SI + L(col(l, "IName").left(17), 18) + R(num(val(l, "Qnty"), "#0"), 5) + R(num(val(l, "Rate"), "#0.00"), 8) +
               R(num(val(l, "Total"), "#0.00"), 9) + DC2);
        if (m.batchLines) f.line(SI + L(col(l, "BhNo").left(18), 19) + DC2);
    };
    int count = 0;
    double mrpTotal = 0;
    for (const Row& l : readLines(db.company, QStringLiteral("SLD"), number, QLatin1String(m.itemKind))) {
        item(l);
        // The saving is against the MRP of every piece sold.
        if (const auto mrp = batchMrp(db.company, val(l, "ICode"), val(l, "BhNo"))) mrpTotal += *mrp * value(val(l, "Qnty"));
        ++count;
    }
    if (m.returnBlock) {
        const auto back = readLines(db.company, QStringLiteral("SLD"), number, QStringLiteral("L"));
        if (!back.empty()) {
            f.line(rule40);
            f.line(SI + L(QStringLiteral("Return/Replacement Note"), 25) + DC2);
            f.line(rule40);
            for (const Row& l : back) item(l);
        }
    }
    const double bamt = value(val(h, "BAmt"));
    f.line(rule40);
    f.line(SI + L(QStringLiteral("Items ") + QString::number(count), 16) + L(QStringLiteral("Total    :"), 11) +
           R(num(val(h, "SAmt"), "#0.00"), 12) + DC2);
    if (value(val(h, "Discount")) > 0)
        f.line(SI + blanks(17) + L(QStringLiteral("Discount :"), 11) + R(num(val(h, "Discount"), "#0.00"), 12) + DC2);
    f.line(SI + blanks(m.amountBlanks) + L(QLatin1String(m.amountLabel), m.amountLabelWidth) +
           R(FormatNumber(WholeAmount(bamt), QStringLiteral("#0.00")), 12) + DC2);
    f.line(wordsLine(val(h, "BAmt")));
    f.line(rule40);
    const QString stars = SI + QStringLiteral("* * * * *");
    if (mrpTotal > bamt) {
        f.centred(stars, DC2);
        f.centred(SI + QStringLiteral("** Saved Rs ") + PlainNumber(mrpTotal - bamt) + QStringLiteral(" /- On M.R.P. **"), DC2);
        f.centred(stars, DC2);
        f.line(rule40);
    }
    const QVariant tendered = val(h, "TotalRec");
    if (!printing::isNull(tendered) && value(tendered) > 0) {
        const QString lead = SI + QLatin1Char(' ');
        f.line(lead + QStringLiteral("Total Rs. Paid by Customer.:") + R(text(tendered).left(9), 10));
        f.line(lead + QStringLiteral("Total Bill Amt             :") + R(PlainNumber(bamt).left(9), 10));
        f.line(lead + QStringLiteral("Total Return Rs To Customer:") + R(PlainNumber(value(tendered) - bamt).left(9), 10));
        f.line(rule40);
    }
    f.line(SI + QStringLiteral(" VAT No :") + L(c.vatNo.left(28), 29));
    f.line(SI + QStringLiteral(" CST No :") + L(c.cstNo.left(28), 29));
    f.line(rule40);
    f.line(SI + QStringLiteral("TERMS & CONDITIONS") + DC2);
    f.line(SI + QString(19, QLatin1Char('-')) + DC2);
    f.line(SI + QStringLiteral("1:- Cash will not be return") + DC2);
    f.line(SI + QStringLiteral("2:- Warrany by Company") + DC2);
    f.line(SI + QStringLiteral("3:- No guarantee on Chiens items") + DC2);
    f.centred(stars, DC2);
    f.centred(c.billMessage.left(39), SI + DC2);
    f.centred(stars, DC2);
    f.blank(8);
    f.line(FF);
    f.commit();
}

}  // namespace

void PrintBillSFormat1(const printing::BillConnections& db, const QString& billNo) {
    const Company c = readCompany(db.master);
    const Row h = requireHeader(db.company, QStringLiteral("SALE"), billNo);
    DevFile f;
    const QString rule65 = rule(65);
    f.line();
    f.line(L(SI + QStringLiteral("VatNo."), 8) + L(c.vatNo.left(24), 25) + R(QStringLiteral("Tel. ") + c.phone1 + DC2, 34));
    f.line(L(SI + QStringLiteral("CstNo."), 8) + L(c.cstNo.left(24), 25) + R(QStringLiteral("     ") + c.phone2 + DC2, 34));
    f.line(L(SO + c.name + DC2, 40));
    f.line(L(SI + c.add1 + DC2, 78));
    f.line(L(SI + c.add2 + DC2, 78));
    f.line(SI + L(QStringLiteral("Bill No."), 12) + L(col(h, "BillNo").right(6), 10) + blanks(27) + L(QStringLiteral("Date :"), 7) +
           L(date(val(h, "VDate")), 12));
    f.line();
    f.line(rule65);
    f.line(SI + L(QStringLiteral("Item "), 23) + R(QStringLiteral("Qnty"), 13) + R(QStringLiteral("Rate"), 13) +
           R(QStringLiteral("Amount"), 16) + DC2);
    f.line(rule65);
    int counter = 1;
    for (const Row& l : readLines(db.company, QStringLiteral("SLD"), billNo, QStringLiteral("S"))) {
        f.line(SI + L(col(l, "IName").left(22), 23) + R(num(val(l, "Qnty"), "#,##0"), 13) + R(num(val(l, "Rate"), "#,##0.00"), 13) +
               R(num(val(l, "Total"), "#,##0.00"), 16) + DC2);
        ++counter;
    }
    f.blank(18 - counter);
    f.line(wordsLine(val(h, "BAmt")));
    f.line(rule65);
    f.line(SI + blanks(37) + L(QStringLiteral("Bill Amount:"), 15) + R(num(val(h, "BAmt"), "#,##0.00"), 12) + DC2);
    f.line(SI + L(c.billMessage, 50) + DC2);
    f.blank(2);
    f.line(FF);
    f.commit();
}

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
        f.line(SI + L(col(l, "IName").left(17), 18) + R(num(val(l, "Qnty"), "#0"), 4) + R(num(val(l, "Rate"), "#0.00"), 8) +
               R(num(val(l, "Total"), "#0.00"), 10) + DC2);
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
    f.line(FF);
    f.blank(7);
    f.commit();
}

void PrintBillSFormat2(const printing::BillConnections& db, const QString& billNo) { writeNarrowMemo(db, kCashMemo, billNo); }

void PrintSaleReturnBill(const printing::BillConnections& db, const QString& returnNo) { writeNarrowMemo(db, kReturnNote, returnNo); }

}  // namespace AccLib
