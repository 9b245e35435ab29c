// The day's sale bills and purchase bills as two fixed-column lists in "DEV.txt", for the mail
// the backup window sends.
#include <QDateTime>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/printfile.h"
#include "printing/bills/billwise.h"
#include "printing/bills/frame.h"
#include "printing/values.h"

namespace QelLib {

using namespace printing::bills;
using platform::Row;

namespace {
// No fixed decimals here: 250 prints as "250" and 12.5 as "12.5". The card, voucher and credit
// cells of a bill use this form, while their totals go through two() and show "250.00".
QString plain(const QVariant& v) { return AccLib::PlainNumber(value(v)); }
QString two(double v) { return AccLib::FormatNumber(v, QStringLiteral("#0.00")); }
}  // namespace

// Both lists are queried before the DevFile is created, so a query that throws leaves before any
// line is written. A day without bills still gets its headings, rules and totals of 0.00.
void PrintBillwiseSummary(platform::Connection& company, const QDate& day) {
    // The day as a range on the date column, so that its index answers.
    const platform::Params range{AccLib::DbDate(day), AccLib::DbDate(day.addDays(1))};
    // The first bound is included and the second is not: a bill stamped 23:30 on the day is
    // listed, one stamped 00:00 on the next day is not.
    const auto sales = platform::select(company,
                                        QStringLiteral("SELECT BillNo, VDate, SMan, BAmt, CASHAMT, CARDAMT, VDISC, CREDTAMT, CustName, "
                                                       "Mobile FROM SALE WHERE VDate >= ? AND VDate < ? ORDER BY BillNo"),
                                        range);
    // The day is matched on VDate but the list prints PDate, so a printed date can differ from the
    // day asked for.
    const auto purchases = platform::select(
        company, QStringLiteral("SELECT Billno, PBillNo, PDate, AcName, Pamt_Type, BAmt FROM PUR WHERE VDate >= ? AND VDate < ? ORDER BY Billno"),
        range);
    DevFile f;
    const int margin = AccLib::gLeftMargin;
    // SpaceWrite gets only a count and no file, so it must come directly before the line it
    // indents. The centred headings do not pass through here and get no margin from it.
    auto m = [&](const QString& t) {
        AccLib::SpaceWrite(margin);
        f.line(t);
    };
    f.centred(printing::printableText(AccLib::gCompanyName), QString(), 79);
    f.centred(printing::printableText(AccLib::gAdd1), QString(), 79);
    f.centred(QStringLiteral("Date:") + AccLib::NullToStr(QDateTime::currentDateTime()), QString(), 79);
    f.line();
    f.centred(QStringLiteral("Bill wise Sale"), QString(), 79);
    const QString rule139(139, QLatin1Char('=')), rule109(109, QLatin1Char('='));
    m(rule139);
    m(L(QStringLiteral("Billno"), 15) + L(QStringLiteral("Date"), 12) + L(QStringLiteral("SMan"), 8) + R(QStringLiteral("Bamt"), 12) +
      R(QStringLiteral("Cash"), 12) + R(QStringLiteral("Card"), 12) + R(QStringLiteral("Voucher"), 12) + R(QStringLiteral("Credit"), 12) +
      blanks(3) + L(QStringLiteral("Customer"), 25) + L(QStringLiteral("Mobile"), 15));
    m(rule139);
    double bamt = 0, cash = 0, card = 0, voucher = 0, credit = 0;
    for (const QSqlRecord& rec : sales) {
        const Row r = Row::from(rec);
        // Columns are looked up by name, so a newly printed column must also be added to the
        // SELECT above.
        auto v = [&](const char* c) { return r.value(QLatin1String(c)); };
        m(L(text(v("BillNo")), 15) + L(date(v("VDate")), 12) + L(text(v("SMan")), 8) + R(num(v("BAmt"), "#0.00"), 12) +
          R(two(value(v("CASHAMT"))), 12) + R(plain(v("CARDAMT")), 12) + R(plain(v("VDISC")), 12) + R(plain(v("CREDTAMT")), 12) +
          blanks(3) + L(text(v("CustName")), 25) + L(text(v("Mobile")), 15));
        // The totals add the stored values, not the printed texts, so rounding does not pile up:
        // three bills of 10.004 each print 10.00, but their total prints 30.01.
        bamt += value(v("BAmt"));
        cash += value(v("CASHAMT"));
        card += value(v("CARDAMT"));
        voucher += value(v("VDISC"));
        credit += value(v("CREDTAMT"));
    }
    m(rule139);
    // 15 + 12 + 8 = 35 characters stand before the first total, as before Bamt in the bill rows,
    // so each total falls under its column.
    m(blanks(15) + L(QStringLiteral("Total:"), 12) + blanks(8) + R(two(bamt), 12) + R(two(cash), 12) + R(two(card), 12) +
      R(two(voucher), 12) + R(two(credit), 12));
    m(rule139);

    f.line();
    f.centred(QStringLiteral("Bill wise Purchase"), QString(), 109);
    m(rule109);
    m(L(QStringLiteral("Sr.No."), 15) + L(QStringLiteral("Billno"), 12) + L(QStringLiteral("Date"), 12) + L(QStringLiteral("Party"), 42) +
      L(QStringLiteral("Mode"), 12) + R(QStringLiteral("Bamt"), 12));
    m(rule109);
    double total = 0;
    for (const QSqlRecord& rec : purchases) {
        const Row r = Row::from(rec);
        auto v = [&](const char* c) { return r.value(QLatin1String(c)); };
        m(L(text(v("Billno")), 15) + L(text(v("PBillNo")), 12) + L(date(v("PDate")), 12) + L(text(v("AcName")), 40) +
          L(text(v("Pamt_Type")), 12) + R(num(v("BAmt"), "#0.00"), 12));
        total += value(v("BAmt"));
    }
    m(rule109);
    // The blanks and the label take 15 + 12 + 12 + 40 + 12 = 91 characters, the same as the cells
    // before BAmt in the purchase rows.
    m(blanks(15) + blanks(12) + blanks(12) + L(QStringLiteral("Total:"), 40) + blanks(12) + R(two(total), 12));
    m(rule109);
    // Reached only when both lists were written in full; an exception leaves the function before
    // it.
    f.commit();
}

}  // namespace QelLib
