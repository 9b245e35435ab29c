/*
 * Prints a sale bill by drawing it, in two steps that do not mix. drawnBillLines reads the
 * company, the sale and its item lines and builds a list of lines, each with its column, size and
 * weight; drawBill then places that list on the page. printDrawn joins the two, picks the printer
 * and turns any failure into one message text. The header and footer lines pass through the global
 * arrays, which LoadHeaderFooter must fill before they are read.
 */
#include "printing/bills/drawnbills.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSqlRecord>
#include <QStringList>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/guard.h"
#include "platform/printer.h"
#include "printing/bills/frame.h"
#include "printing/settings.h"
#include "printing/values.h"

namespace printing {

using namespace bills;
using platform::Row;

namespace {

QString col(const Row& r, const char* c) { return text(r.value(QLatin1String(c))); }
QVariant val(const Row& r, const char* c) { return r.value(QLatin1String(c)); }
QString fmt(double v, const char* pattern) { return AccLib::FormatNumber(v, QLatin1String(pattern)); }

// Centred in 40: the column (40 - trimmed length) / 2, halves to the even neighbour.
int centreColumn(const QString& t) { return int(AccLib::WholeAmount((40.0 - double(t.trimmed().size())) / 2.0)); }

// A file that cannot be opened gives an empty list, so a bill prints without it. "A\r\nB\r\n"
// becomes A, B and an empty tail after the last line end; the tail is dropped, while blank lines
// in between keep their place.
QStringList readTable(const QString& file) {
    QStringList entries;
    QFile f(AccLib::programFile(file));
    if (!f.open(QIODevice::ReadOnly)) return entries;
    QString all = platform::fromWindows1252(f.readAll());
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    entries = all.split(QLatin1Char('\n'));
    if (!entries.isEmpty() && entries.back().isEmpty() && all.endsWith(QLatin1Char('\n'))) entries.pop_back();
    // Twenty is also the last slot drawnBillLines reads, and LoadHeaderFooter writes one slot per
    // entry without a check of its own.
    return entries.mid(0, 20);
}

}  // namespace

// Each entry is a command: "SIZE 12" followed by "LINE Thank you" adds "Thank you" at column 2 in
// 12 points. The text starts at the sixth character and is cut to 30. Other entries are skipped,
// lower-case commands among them. The size last in force is returned, so that the caller can carry
// on with it.
double headerFooterLines(const QStringList& entries, double points, bool bold, bool courier, std::vector<DrawnLine>& out) {
    for (const QString& e : entries) {
        if (e.trimmed().isEmpty()) continue;
        if (e.startsWith(QLatin1String("SIZE"))) {
            const double size = AccLib::ReadNumber(e.mid(5, 3));
            // A font's point size must be above zero, so a size of 0 or less leaves the former one
            // in force.
            if (size > 0) points = size;
        } else if (e.startsWith(QLatin1String("LINE"))) {
            out.push_back({e.mid(5, 30), 2, points, bold, courier});
        }
    }
    return points;
}

// Everything is read and worked out before a printer is involved. The mrp flag leaves out the
// company name, adds the MRP column and takes the sums from the item lines instead of from the
// sale record.
std::vector<DrawnLine> drawnBillLines(const BillConnections& db, const QString& number, bool mrp) {
    const Company c = readCompany(db.master);
    const Row h = requireHeader(db.company, QStringLiteral("SALE"), number);
    AccLib::LoadHeaderFooter();
    QStringList header, footer;
    for (int i = 1; i <= 20; ++i) header << AccLib::gHeaderLines[i], footer << AccLib::gFooterLines[i];

    std::vector<DrawnLine> out;
    // The size returned for the header is not used: the bill itself starts at 8 points whatever
    // the header set.
    headerFooterLines(header, 8, false, false, out);
    double points = 8;
    bool bold = false;
    // points and bold are captured by reference, so a change applies to the lines added after it.
    // A text of 44 characters would be centred at column (40 - 44) / 2 = -2 and is moved to column
    // 1.
    auto at = [&](int column, const QString& t) { out.push_back({t, std::max(1, column), points, bold, true}); };
    auto line2 = [&](const QString& t) { at(2, t); };
    auto centred = [&](const QString& t) { at(centreColumn(t), t); };
    const QString rule(40, QLatin1Char('-'));
    if (!mrp) {
        points = 11;
        centred(c.name);
    }
    points = 8;
    centred(c.add1);
    centred(c.add2);
    centred((QStringLiteral("Phone: ") + c.phone1 + QLatin1Char(',') + c.phone2).trimmed());
    at(1, rule);
    points = 11;
    // Stays on to the end of the bill; the footer is given it too.
    bold = true;
    // "CASH MEMO" has 9 characters, so this gives column (35 - 9) / 2 = 13.
    at(int(AccLib::WholeAmount((35.0 - 9.0) / 2.0)), QStringLiteral("CASH MEMO"));
    points = 8;
    at(1, rule);
    line2(L(QStringLiteral("Bill No :") + col(h, "BillNo"), 20) + QStringLiteral("Date :") + date(val(h, "VDate")));
    line2(QStringLiteral("Salesman :") + col(h, "SMan"));
    line2(L(QStringLiteral("User :") + col(h, "InvUser"), 20) + QStringLiteral("Time :") + date(val(h, "InvTime")));
    at(1, rule);
    const auto account = platform::select(db.company, QStringLiteral("SELECT * FROM HEAD WHERE AcNo = ?"), {val(h, "AcNo")});
    if (!account.empty()) {
        const Row a = Row::from(account.front());
        // Only filled fields take a line. Cut to 39 characters and started at column 2, a text
        // ends at column 40, the width of the rule.
        for (const char* f : {"AcName", "Add1", "Add2", "PhNo", "MNo", "Email"})
            if (!col(a, f).isEmpty()) line2(col(a, f).left(39));
    }
    for (const char* f : {"CustName", "Add2", "Mobile", "Email"})
        if (!col(h, f).isEmpty()) line2(col(h, f).left(39));
    at(1, rule);
    if (mrp)
        at(1, L(QStringLiteral("ITEM"), 15) + R(QStringLiteral("QTY"), 4) + R(QStringLiteral("MRP"), 5) + R(QStringLiteral("RATE"), 8) +
                  R(QStringLiteral("AMOUNT"), 10));
    else
        line2(L(QStringLiteral("ITEM"), 18) + R(QStringLiteral("QTY"), 5) + R(QStringLiteral("RATE"), 8) + R(QStringLiteral("AMOUNT"), 10));
    at(1, rule);

    int count = 0;
    double mrpValue = 0, netSum = 0, lineDiscount = 0, quantity = 0, returnNet = 0;
    // The rate of one unit after the line's percentage: Rate 200 with Disc 10 gives 200 - 10 * 200
    // / 100 = 180.
    auto net = [](const Row& l) { return value(val(l, "Rate")) - value(val(l, "Disc")) * value(val(l, "Rate")) / 100.0; };
    // The name is cut one character short of its field, 14 in 15 or 17 in 18, so a blank stays
    // before the quantity. With mrp the rate and amount are worked out after discount; without it
    // the stored Rate and Total are printed.
    auto item = [&](const Row& l) {
        if (mrp)
            at(1, L(col(l, "IName").left(14), 15) + R(num(val(l, "Qnty"), "#0"), 4) + R(num(val(l, "Mrp"), "#0"), 5) +
                      R(fmt(net(l), "#0.00"), 8) + R(fmt(net(l) * value(val(l, "Qnty")), "#0.00"), 9));
        else
            line2(L(col(l, "IName").left(17), 18) + R(num(val(l, "Qnty"), "#0"), 5) + R(num(val(l, "Rate"), "#0.00"), 8) +
                  R(num(val(l, "Total"), "#0.00"), 9));
    };
    for (const Row& l : readLines(db.company, QStringLiteral("SLD"), number, QStringLiteral("S"))) {
        item(l);
        ++count;
        const double q = value(val(l, "Qnty"));
        // A line without an MRP of its own takes that of its batch; if there is none either, it
        // adds nothing to the M.R.P. value.
        if (value(val(l, "Mrp")) != 0) mrpValue += value(val(l, "Mrp")) * q;
        else if (const auto b = batchMrp(db.company, val(l, "ICode"), val(l, "BhNo"))) mrpValue += *b * q;
        netSum += net(l) * q;
        lineDiscount += value(val(l, "Disc")) * value(val(l, "Total")) / 100.0;
        // Free pieces count in the quantity but not in the money: Qnty 10 with Free 2 adds 12
        // here, and 10 times the net rate to netSum.
        quantity += q + value(val(l, "Free"));
    }
    const auto back = readLines(db.company, QStringLiteral("SLD"), number, QStringLiteral("L"));
    if (!back.empty()) {
        at(1, rule);
        line2(QStringLiteral("Return/Replacement Note"));
        at(1, rule);
        // Returned lines are printed like sold ones but stay out of the item count, the quantity
        // and the M.R.P. value; their net sum is shown only in the mrp layout.
        for (const Row& l : back) {
            item(l);
            returnNet += net(l) * value(val(l, "Qnty"));
        }
    }
    at(1, rule);
    const double bamt = value(val(h, "BAmt"));
    // Only this printed figure is rounded to a whole amount, halves going to the even neighbour:
    // 250.5 prints as 250.00. The words, the saving and the change below start from the unrounded
    // bamt.
    const QString billAmt = R(fmt(AccLib::WholeAmount(bamt), "#0.00"), 12);
    if (mrp) {
        // netSum already has the line discounts taken off, so only the rest of the bill's discount
        // is shown: 50 on the bill less 30 on the lines prints 20. When nothing remains, the Total
        // line is left out as well.
        const double discount = value(val(h, "Discount")) - lineDiscount;
        if (discount > 0) {
            line2(blanks(17) + L(QStringLiteral("Total:"), 11) + R(fmt(netSum, "#0.00"), 12));
            line2(blanks(17) + L(QStringLiteral("Discount :"), 11) + R(fmt(discount, "#0.00"), 12));
        }
        if (returnNet > 0) line2(blanks(14) + L(QStringLiteral("Sale Ret Amt :"), 15) + R(fmt(returnNet, "#0.00"), 12));
        line2(QStringLiteral("Total Qty ") + AccLib::PlainNumber(quantity));
        line2(L(QStringLiteral("Items ") + QString::number(count), 17) + L(QStringLiteral("Bill Amt :"), 11) + billAmt);
    } else {
        line2(L(QStringLiteral("Items ") + QString::number(count), 17) + L(QStringLiteral("Total    :"), 11) + R(num(val(h, "SAmt"), "#0.00"), 12));
        if (value(val(h, "DrCr")) > 0)
            line2(blanks(14) + L(QStringLiteral("Sale Ret Amt :"), 15) + R(num(val(h, "DrCr"), "#0.00"), 12));
        if (value(val(h, "Discount")) > 0)
            line2(blanks(17) + L(QStringLiteral("Discount :"), 11) + R(num(val(h, "Discount"), "#0.00"), 12));
        line2(blanks(17) + L(QStringLiteral("Bill Amt :"), 11) + billAmt);
    }
    line2(words(bamt) + QStringLiteral("Only"));
    at(1, rule);
    const QString stars = QStringLiteral("* * * * *");
    // With goods worth 1200 at M.R.P. and a bill of 1000, the line reads "Saved Rs 200"; without a
    // saving the whole block is dropped.
    if (mrpValue > bamt) {
        centred(stars);
        centred(QStringLiteral("** Saved Rs ") + AccLib::PlainNumber(mrpValue - bamt) + QStringLiteral(" /- On M.R.P. **"));
        centred(stars);
        at(1, rule);
    }
    if (value(val(h, "TaxAmt")) > 0) {
        centred(stars);
        line2(QStringLiteral("VAT Amt: ") + num(val(h, "TaxAmt"), "#0.00"));
        centred(stars);
    }
    const QVariant rec = val(h, "RecAmt");
    // Printed only when a received amount above zero is stored: 500 received on a bill of 430
    // shows 70 to return.
    if (!isNull(rec) && value(rec) > 0) {
        line2(QStringLiteral("Total Rs. Paid by Customer.:") + R(text(rec).left(9), 10));
        line2(QStringLiteral("Total Bill Amt             :") + R(text(val(h, "BAmt")).left(9), 10));
        line2(QStringLiteral("Total Return Rs To Customer:") + R(AccLib::PlainNumber(value(rec) - bamt).left(9), 10));
        at(1, rule);
    }
    centred(QStringLiteral("* * * Payment mode * * *"));
    static const std::pair<const char*, const char*> tenders[] = {
        {"CASHAMT", "Cash: "}, {"CARDAMT", "Card: "}, {"VDISC", "Quopn Saving: "}, {"CHQAMT", "Chq Amt: "}, {"CREDTAMT", "Credit Amt: "}};
    // Each tender column above zero gets a line, so a bill paid in two ways shows both.
    for (const auto& [column, label] : tenders)
        if (value(val(h, column)) > 0) line2(QLatin1String(label) + AccLib::PlainNumber(value(val(h, column))));
    at(1, rule);
    line2(QStringLiteral("VAT No :") + c.vatNo.left(28));
    line2(QStringLiteral("CST No :") + c.cstNo.left(28));
    at(1, rule);
    line2(QStringLiteral("*** FREE HOME DELIVERY ***"));
    line2(QStringLiteral("*No Return Without Bill."));
    line2(QStringLiteral("*No Refund Only Exchange"));
    line2(QStringLiteral("*No Perishable Items Will Not be exchanged"));
    const QString sixStars = QStringLiteral("* * * * * *");
    centred(sixStars);
    centred(c.billMessage.left(39));
    centred(sixStars);
    // The footer starts from the current 8 points, and a SIZE in it also sets the size of the
    // lines added below.
    points = headerFooterLines(footer, points, bold, true, out);
    if (value(val(h, "CRVNDISC")) > 0) {
        centred(QStringLiteral("* * * Quopn Details * * *"));
        line2(QStringLiteral("Transaction id: ") + R(col(h, "CRVNID").left(16), 17));
        line2(QStringLiteral("Total Quopn Saving: ") + R(col(h, "CRVNDISC").left(16), 17));
        centred(QStringLiteral("* * * Quopn Article Details * * *"));
        line2(L(QStringLiteral("Prod. Name "), 25) + R(QStringLiteral("Max Quopn Disc"), 15));
        // Rows without a positive DAMT are left out, so the article list can be shorter than the
        // table's rows for the bill.
        for (const QSqlRecord& q : platform::select(db.company, QStringLiteral("SELECT * FROM QPN WHERE BillNo = ? ORDER BY ID"), {number})) {
            const Row r = Row::from(q);
            if (value(val(r, "DAMT")) > 0) line2(L(col(r, "ENCODE").left(24), 25) + R(AccLib::PlainNumber(value(val(r, "DAMT"))), 15));
        }
    }
    centred(QStringLiteral("* * * * * * * * * * * *"));
    return out;
}

// y runs down the page in printer units and is the baseline while a text is drawn. The page is set
// up before the painter begins, since the printer is active from then on.
void drawBill(QPrinter& printer, const std::vector<DrawnLine>& lines) {
    printer.setPageSize(QPageSize(QSizeF(5.83, 5.0), QPageSize::Inch, QStringLiteral("Bill")));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&printer)) throw std::runtime_error("The printer did not start the bill");
    try {
        double y = 0;
        for (const DrawnLine& l : lines) {
            // A line without courier keeps the painter's current family. The header lines come
            // first, so for them that is the painter's default; such a line placed after a Courier
            // one would come out in Courier.
            QFont font = l.courier ? QFont(QStringLiteral("Courier New")) : p.font();
            font.setPointSizeF(l.points);
            font.setBold(l.bold);
            font.setStyleHint(QFont::TypeWriter);
            p.setFont(font);
            // Measured against the printer, because screen metrics would give widths in another
            // resolution. Column 1 lies at x = 0 and column 2 one digit's width further right, in
            // the line's own font size.
            const QFontMetricsF m(font, &printer);
            const double x = (l.column - 1) * m.horizontalAdvance(QLatin1Char('0'));
            // drawText places the baseline, so the ascent is added before the text and the descent
            // and leading after it; lines of different sizes then stack without overlapping.
            y += m.ascent();
            p.drawText(QPointF(x, y), l.text);
            y += m.descent() + m.leading();
        }
    } catch (...) {
        // The job is aborted before the painter ends, because end() would otherwise finish it and
        // hand over half a bill.
        printer.abort();
        p.end();
        throw;
    }
    p.end();
}

}  // namespace printing

namespace AccLib {

void LoadHeaderFooter() {
    // Clearing comes first, so a file that is now shorter or gone leaves no lines from an earlier
    // bill. Entries go to slots from 1, not 0, as the reader expects.
    gHeaderLines.fill(QString());
    gFooterLines.fill(QString());
    const QStringList h = printing::readTable(QStringLiteral("Header.txt")), f = printing::readTable(QStringLiteral("Footer.txt"));
    for (int i = 0; i < h.size(); ++i) gHeaderLines[i + 1] = h[i];
    for (int i = 0; i < f.size(); ++i) gFooterLines[i + 1] = f[i];
}

namespace {
// The lines are built before the printer is set up, so a bill that cannot be read starts no print
// job.
void printDrawn(const printing::BillConnections& c, const QString& billNo, bool mrp) {
    try {
        const auto lines = printing::drawnBillLines(c, billNo, mrp);
        QPrinter printer(QPrinter::HighResolution);
        QString name = printing::counterPrintSettings().pagePrinter;
        if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
        // A missing printer is reported by name here, before the drawing starts.
        if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name))
            throw std::runtime_error(QStringLiteral("The printer %1 is not there").arg(name).toStdString());
        printer.setPrinterName(name);
        printer.setDocName(QStringLiteral("Bill %1").arg(billNo));
        printing::drawBill(printer, lines);
    } catch (const std::exception& e) {
        // Failures of reading, printer choice and drawing all leave in this one form, which
        // PrintSaleBill puts into the outcome's message.
        throw std::runtime_error(
            (QStringLiteral("ERROR DESCRIPTION ") + platform::describe(e) + QStringLiteral("  ERROR NUMBER  ") + QStringLiteral("0"))
                .toStdString());
    }
}
}  // namespace

void PrintBillQuopn(const printing::BillConnections& c, const QString& billNo) { printDrawn(c, billNo, false); }
void PrintBillQuopnMRP(const printing::BillConnections& c, const QString& billNo) { printDrawn(c, billNo, true); }

}  // namespace AccLib
