// The 80-column bills with a page frame of twelve item lines a page: the tax invoice SFormat6,
// the cash memo SFormat9 on the same frame, and the estimate SFormat8.
#include <QDate>
#include <QSqlRecord>
#include <functional>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "printing/bills/frame.h"
#include "printing/bills/textbills.h"
#include "printing/settings.h"
#include "printing/values.h"

namespace modTime {

using namespace printing::bills;
using platform::Row;

namespace {

QString col(const Row& r, const char* c) { return text(r.value(QLatin1String(c))); }
QVariant val(const Row& r, const char* c) { return r.value(QLatin1String(c)); }
QString fmt(double v, const char* pattern) { return AccLib::FormatNumber(v, QLatin1String(pattern)); }
QString whole(const QVariant& v) { return fmt(AccLib::WholeAmount(value(v)), "#0.00"); }

const QString kRule = QStringLiteral("  ") + QString(78, QLatin1Char('-'));

// A date as day/month/year.
QString dmy(const QVariant& v) {
    const QDate d = AccLib::ParseDate(date(v).section(QLatin1Char(' '), 0, 0));
    return d.isValid() ? AccLib::FormatDMY(d) : date(v);
}

// The account head of the bill's account: add1 and add2 (empty when there is none).
std::pair<QString, QString> headAddress(platform::Connection& company, const Row& bill) {
    const auto rows = platform::select(company, QStringLiteral("SELECT add1, add2 FROM HEAD WHERE AcNo = ?"), {val(bill, "AcNo")});
    if (rows.empty()) return {};
    return {text(rows.front().value(QStringLiteral("add1"))), text(rows.front().value(QStringLiteral("add2")))};
}

// Twelve item lines a page: after the twelfth line of a page (the bill's last too) the page
// foot with the running total, the page top and the layout's continuation heading; after the
// last line, empty lines up to `fillFrom` less the page's line count.
void writePagedItems(DevFile& f, const std::vector<Row>& lines, int fillFrom,
                     const std::function<void(const Row&, int serial)>& item, const std::function<void()>& continuation) {
    int serial = 1, count = 1;
    double running = 0;
    for (const Row& l : lines) {
        item(l, serial);
        running += value(val(l, "Total"));
        if (count == 12) {
            f.blank(2);
            f.line(kRule);
            f.line(QStringLiteral("  ") + R(QStringLiteral("Cont..On Next Page"), 77));
            f.line(blanks(37) + SO + SI + L(QStringLiteral("Total Of Page.:"), 16) + R(fmt(running, "#0.00"), 20) + DC2);
            f.blank(8);
            f.line(QStringLiteral("  ") + R(QStringLiteral("Continued Next Page"), 77));
            continuation();
            count = 0;
        }
        ++count;
        ++serial;
    }
    f.blank(fillFrom - count);
}

// The words of the bill amount and the DrCr figure beside them.
QString wordsAndDrCr(const Row& h) {
    const double drcr = value(val(h, "DrCr"));
    return QStringLiteral("  ") + words(value(val(h, "BAmt"))) + QStringLiteral("Only") +
           R(drcr > 0 ? QStringLiteral("DrCr Amt :  ") + fmt(drcr, "#0.00") : QStringLiteral(" "), 46);
}

// What the tax invoice and the cash memo on its frame differ in.
struct FramedBill {
    const char* title;
    bool taxInvoice;  // SFormat6: VAT column, certificate, registration and closing lines
};

void writeFramedBill(const printing::BillConnections& db, const FramedBill& k, const QString& number) {
    const Company c = readCompany(db.master);
    const std::optional<Row> head = readHeader(db.company, QStringLiteral("SALE"), number);
    DevFile f;
    const QString name = c.name;
    auto title = [&] { f.centred(QLatin1String(k.title), QString(), 78); };
    title();
    f.line(QStringLiteral("  ") + L(SO + name + DC2, 38));
    if (k.taxInvoice)
        f.line(QStringLiteral("  ") + L(c.add1, 53) + R(QStringLiteral("Tel :") + c.phone1, 23));
    else
        f.line(QStringLiteral("  ") + L(c.add1, 53) + SO + SI + R(QStringLiteral("Tel :") + c.phone1, 20) + DC2);
    f.line(QStringLiteral("  ") + L(c.add2, 53) + R(QStringLiteral("     ") + c.phone2, 23));
    auto closing = [&] {
        if (!k.taxInvoice) return;
        const QString city = c.jurisdictionCity;
        f.line(L(QStringLiteral("Subject to ") + city + QStringLiteral(" Jurisdiction"), 40) + L(QStringLiteral("E. & O.E."), 19) +
               L(QStringLiteral("Authorised Signtory"), 29));
        f.line(QStringLiteral("  ") + L(c.billMessage, 30));
    };
    if (!head) {
        closing();
        f.line();
        f.commit();
        return;
    }
    const Row& h = *head;
    const auto [headAdd1, headAdd2] = headAddress(db.company, h);
    const QString party = col(h, "AcName").left(30);
    const QString address2 = QStringLiteral("  ") + blanks(8) + L(headAdd2.left(35), 36) + blanks(12);
    const QString billNo = col(h, "BillNo");
    f.line();
    if (k.taxInvoice) {
        f.line(QStringLiteral("  ") + L(QStringLiteral("Party "), 8) + L(party, 31) + blanks(17) + L(QStringLiteral("Billno:"), 10) +
               L(SO + SI + billNo.left(10) + DC2, 12));
        f.line(QStringLiteral("  ") + blanks(8) + L(col(h, "Add1").left(35), 36) + blanks(12) + L(QStringLiteral("Date   :"), 10) +
               L(dmy(val(h, "VDate")), 11));
    } else {
        f.line(QStringLiteral("  ") + L(QStringLiteral("Name :"), 8) + SO + SI + L(party, 31) + blanks(10) + L(QStringLiteral("Billno:"), 8) +
               L(billNo, 11) + DC2);
        f.line(QStringLiteral("  ") + blanks(8) + L(col(h, "Add1").left(35), 36) + blanks(12) + L(QStringLiteral("Date  :"), 8) +
               L(dmy(val(h, "VDate")), 13));
    }
    f.line(address2);
    const QString headsFirst = k.taxInvoice
        ? QStringLiteral("  ") + L(QStringLiteral("Sr"), 3) + L(QStringLiteral("Particulars"), 27) + R(QStringLiteral("Vat%"), 6) +
              R(QStringLiteral("Qty"), 9) + R(QStringLiteral("Free"), 6) + R(QStringLiteral("Rate"), 7) + R(QStringLiteral("Disc"), 6) +
              R(QStringLiteral("Amount"), 12)
        : QStringLiteral("  ") + L(QStringLiteral("Sr"), 3) + L(QStringLiteral("Particulars"), 39) + R(QStringLiteral("Qty"), 9) +
              R(QStringLiteral("Rate"), 11) + R(QStringLiteral("Amount"), 14);
    const QString headsNext = k.taxInvoice
        ? QStringLiteral("  ") + L(QStringLiteral("Sr"), 3) + L(QStringLiteral("Particulars"), 31) + R(QStringLiteral("Vat%"), 6) +
              R(QStringLiteral("Qnty"), 5) + R(QStringLiteral("Free"), 6) + R(QStringLiteral("Rate"), 7) + R(QStringLiteral("Disc"), 6) +
              R(QStringLiteral("Amount"), 12)
        : headsFirst;
    f.line(kRule);
    f.line(headsFirst);
    f.line(kRule);

    auto continuation = [&] {
        title();
        f.line(L(blanks(9) + SO + name + DC2, 44));
        f.line(R(L(c.add1, 53), 60) + R(QStringLiteral("Tel :") + c.phone1, 20));
        f.line(R(L(c.add2, 53), 60) + R(QStringLiteral("     ") + c.phone2, 20));
        if (k.taxInvoice) {
            f.line(QStringLiteral("  ") + L(QStringLiteral("Party "), 8) + L(party, 31) + blanks(17) + L(QStringLiteral("Billno :"), 10) +
                   L(SO + SI + billNo.left(10) + DC2, 18));
            f.line(QStringLiteral("  ") + blanks(8) + L(headAdd1.left(35), 36) + blanks(12) + L(QStringLiteral("Date   :"), 10) +
                   L(dmy(val(h, "VDate")), 11));
        } else {
            f.line(QStringLiteral("  ") + L(QStringLiteral("Name :"), 8) + L(party, 31) + blanks(17) + L(QStringLiteral("Billno :"), 8) +
                   L(SO + SI + billNo.left(12) + DC2, 18));
            f.line(QStringLiteral("  ") + blanks(8) + L(headAdd1.left(35), 36) + blanks(14) + L(QStringLiteral("Date   :"), 8) +
                   L(dmy(val(h, "VDate")), 11));
        }
        f.line(address2);
        f.line(kRule);
        f.line(headsNext);
        f.line(kRule);
    };
    auto item = [&](const Row& l, int serial) {
        if (k.taxInvoice) {
            double vat = 0;
            if (!printing::isNull(val(l, "Tax"))) {
                const auto t = platform::select(db.company, QStringLiteral("SELECT TaxRate FROM TAX WHERE TaxCode = ?"), {val(l, "Tax")});
                if (!t.empty()) vat = AccLib::NullToNum(t.front().value(QStringLiteral("TaxRate")));
            }
            f.line(QStringLiteral("  ") + L(fmt(serial, "#0"), 3) + L(col(l, "IName").left(25), 26) + R(fmt(vat, "#0.00").left(6), 7) +
                   R(num(val(l, "Qnty"), "#0.000"), 9) + R(num(val(l, "Free"), "#0"), 4) + R(num(val(l, "Rate"), "#0.00"), 9) +
                   R(num(val(l, "Disc"), "#0.00"), 6) + R(num(val(l, "Total"), "#,##0.00"), 12));
        } else {
            f.line(QStringLiteral("  ") + L(fmt(serial, "#0"), 3) + L(col(l, "IName").left(38), 39) + R(num(val(l, "Qnty"), "#0"), 9) +
                   R(num(val(l, "Rate"), "#0.00"), 11) + R(num(val(l, "Total"), "#,##0.00"), 14));
        }
    };
    writePagedItems(f, readLines(db.company, QStringLiteral("SLD"), number, QStringLiteral("S")), 13, item, continuation);
    f.line(wordsAndDrCr(h));
    f.line(kRule);
    auto side = [](const char* t, int width) { return L(SI + QLatin1String(t) + DC2, width); };
    if (k.taxInvoice) {
        f.line(side("I/We hereby certify that my/our reg. crtificate under the maharashtra value added tax act02", 94) +
               L(QStringLiteral("Tot Amt :"), 10) + R(num(val(h, "SAmt"), "##0.00"), 15));
        f.line(side("is in force on the date on which the sale of the goods specified in this tax invoice is is ", 94) +
               L(QStringLiteral("Disc Amt:") + R(num(val(h, "DiscRate"), "#0.00"), 6), 16) + R(num(val(h, "Discount"), "#0.00"), 9));
        f.line(side("made by me/us and the transaction of sale covered by this tax invoice hsa been effected by ", 94) +
               L(QStringLiteral("Tax Amt :"), 10) + R(num(val(h, "TaxAmt"), "##0.00"), 15));
        f.line(side("me/us and it shall be accounted for in turnover of sale while filling of return and the due", 94) +
               L(QStringLiteral("Bill Amt:"), 10) + SO + SI + R(whole(val(h, "BAmt")), 12) + DC2);
        f.line(side("tax if any payable on the sales has been paid or shall be paid", 96));
        f.line(L(QStringLiteral("Vat No."), 8) + L(c.vatNo.left(33), 34) + L(QStringLiteral("CHEQUE RETURN CHARGE RS. 200/- EXTRA"), 37));
        f.line(L(QStringLiteral("Cst No."), 8) + L(c.cstNo.left(28), 29));
        closing();
    } else {
        f.line(side("* Goods once sold will not be taken back.        * First wash Dry Clean.", 81) + R(QStringLiteral("  Total:"), 17) +
               R(num(val(h, "SAmt"), "##0.00"), 13));
        f.line(side("* Weavings are natural part of fabric.           * Do not Bleach. ", 81) + R(QStringLiteral("Discount:"), 14) +
               R(num(val(h, "Discount"), "#0.00"), 13));
        f.line(side("* Always hand wash separately in cold water.     * Colours may bleed.", 81) + R(QStringLiteral("Other Charge:"), 15) +
               R(whole(val(h, "AddAmt")), 13));
        f.line(side("* Top & Salwar should be separately wash.        * Fabric may Shrink. ", 81) + R(QStringLiteral(" Bill Amt:"), 16) +
               SO + SI + R(whole(val(h, "BAmt")), 11) + DC2);
        f.line(side("* Dupatta dry clean only.                        * Wash inside out.", 96));
        f.line(side("* No Guarantee for Fabrics, Colour, Jari & Print * Dry in shade.", 96));
    }
    f.line();
    f.commit();
}

const FramedBill kTaxInvoice{"TAX INVOICE", true};
const FramedBill kCashMemo9{"Cash Memo", false};

}  // namespace

void PrintBillSFormat6(const printing::BillConnections& db, const QString& billNo) { writeFramedBill(db, kTaxInvoice, billNo); }

void PrintBillSFormat9(const printing::BillConnections& db, const QString& billNo) { writeFramedBill(db, kCashMemo9, billNo); }

void PrintBillSFormat8(const printing::BillConnections& db, const QString& billNo) {
    const Company c = readCompany(db.master);
    const std::optional<Row> head = readHeader(db.company, QStringLiteral("SALE"), billNo);
    DevFile f;
    const QString estimate = SO + QStringLiteral("ESTIMATE") + DC2;
    f.line(L(QStringLiteral("  ") + estimate, 25));
    if (head) {
        const Row& h = *head;
        const auto [headAdd1, headAdd2] = headAddress(db.company, h);
        const QString partyLine = QStringLiteral("  ") + L(QStringLiteral("Party "), 8) + L(col(h, "AcName").left(30), 31) + blanks(17);
        const QString address2 = QStringLiteral("  ") + blanks(8) + L(headAdd2.left(35), 36) + blanks(12);
        f.line();
        f.line(partyLine);
        f.line(QStringLiteral("  ") + blanks(8) + L(col(h, "Add1").left(35), 36) + blanks(12));
        f.line(address2);
        f.line(kRule);
        f.line(QStringLiteral("  ") + L(QStringLiteral("Sr"), 3) + L(QStringLiteral("Particulars"), 31) + blanks(6) +
               R(QStringLiteral("Qnty"), 5) + blanks(6) + R(QStringLiteral("Rate"), 7) + blanks(6) + R(QStringLiteral("Amount"), 12));
        f.line(kRule);
        auto continuation = [&] {
            f.line(L(blanks(9) + estimate, 44));
            f.blank(2);
            f.line(partyLine + L(QStringLiteral("Billno :"), 10) + L(SO + SI + col(h, "BillNo").left(10) + DC2, 18));
            f.line(QStringLiteral("  ") + blanks(8) + L(headAdd1.left(35), 36) + blanks(12) + L(QStringLiteral("Date   :"), 10) +
                   L(dmy(val(h, "VDate")), 11));
            f.line(address2);
            f.line(kRule);
            f.line(QStringLiteral("  ") + L(QStringLiteral("Sr"), 3) + L(QStringLiteral("Particulars"), 31) + R(QStringLiteral("Vat%"), 6) +
                   R(QStringLiteral("Qnty"), 5) + R(QStringLiteral("Free"), 6) + R(QStringLiteral("Rate"), 7) + R(QStringLiteral("Disc"), 6) +
                   R(QStringLiteral("Amount"), 12));
            f.line(kRule);
        };
        auto item = [&](const Row& l, int serial) {
            f.line(QStringLiteral("  ") + L(fmt(serial, "#0"), 3) + L(col(l, "IName").left(29), 30) + blanks(7) +
                   R(num(val(l, "Qnty"), "#0"), 5) + blanks(4) + R(num(val(l, "Rate"), "#0.00"), 9) + blanks(6) +
                   R(num(val(l, "Total"), "#,##0.00"), 12));
        };
        writePagedItems(f, readLines(db.company, QStringLiteral("SLD"), billNo, QStringLiteral("S")), 20, item, continuation);
        f.line(kRule);
        f.line(blanks(55) + L(QStringLiteral("Tot Amt :"), 10) + R(num(val(h, "SAmt"), "##0.00"), 15));
        if (value(val(h, "Discount")) > 0) {
            f.line(blanks(55) + L(QStringLiteral("Disc Amt:") + L(num(val(h, "DiscRate"), "#0.00"), 6), 16) +
                   R(num(val(h, "Discount"), "#0.00"), 9));
            f.line(blanks(55) + L(QStringLiteral("Bill Amt:"), 10) + SO + SI + R(whole(val(h, "BAmt")), 12) + DC2);
        }
    }
    f.line(QStringLiteral("  ") + L(c.billMessage, 30));
    f.line();
    f.commit();
}

}  // namespace modTime
