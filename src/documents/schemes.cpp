/*
 * Looks up an item's quantity scheme and turns it into texts for the entry row's free-quantity and
 * discount boxes. The rules passed in decide whether the dates are tested in the SQL or on the
 * fetched row, and whether free units wait for the threshold. An early return leaves the result
 * untouched, so both boxes keep what they hold. quantityOnBill sums the grid lines of one item and
 * batch, a figure that fits the lookup's alreadyOnBill argument.
 */
#include "documents/schemes.h"

#include <QSqlRecord>
#include <cmath>

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace documents {

namespace {
// A number with a blank in front of it, or its minus sign in that place.
QString signedNumber(double v) {
    const QString t = AccLib::PlainNumber(v);
    return t.startsWith(QLatin1Char('-')) ? t : QLatin1Char(' ') + t;
}
// A scheme's date as stored (a date, or its text).
QDate storedDate(const QVariant& v) {
    // A null date comes back invalid, which the first-row rule treats as no scheme.
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return AccLib::ParseDate(AccLib::NullToStr(v));
}
}  // namespace

QString schemeText(double onQty, double sQty, double onQty1, double disc) {
    return QStringLiteral("Scheme :  On Qty ") + signedNumber(onQty) + QStringLiteral(" - ") + signedNumber(sQty) +
           QStringLiteral("   Scheme Discount  ") + AccLib::PlainNumber(onQty1) + QStringLiteral(" - ") +
           AccLib::PlainNumber(disc);
}

SchemeResult Scheme(platform::Connection& c, const QString& icode, const QString& qty, const QDate& billDate,
                    double alreadyOnBill, const SchemeRules& rules) {
    SchemeResult out;
    if (!billDate.isValid()) return out;
    c.ensureOpen();
    const auto rows =
        rules.firstRowOnly
            ? platform::select(c,
                               QStringLiteral("SELECT OnQty, SQty, OnQty1, Disc, SFrom, SUpto FROM SCHEME WHERE Icode = ? "
                                              "ORDER BY ID%1")
                                   .arg(c.dialect().limit(1)),
                               {icode})
            : platform::select(
                  c,
                  QStringLiteral("SELECT OnQty, SQty, OnQty1, Disc FROM SCHEME WHERE Icode = ? AND SFrom <= ? AND SUpto >= ? "
                                 "ORDER BY ID%1")
                      .arg(c.dialect().limit(1)),
                  {icode, AccLib::DbDate(billDate), AccLib::DbDate(billDate)});
    if (rows.empty()) return out;
    const QSqlRecord& r = rows.front();
    // The dates are tested after the fetch, so a first row out of date ends the search even when a
    // later row would fit.
    if (rules.firstRowOnly) {
        const QDate from = storedDate(r.value(QStringLiteral("SFrom"))), upto = storedDate(r.value(QStringLiteral("SUpto")));
        if (!from.isValid() || !upto.isValid() || from > billDate || upto < billDate) return out;
    }
    const double onQty = AccLib::NullToNum(r.value(QStringLiteral("OnQty"))), sQty = AccLib::NullToNum(r.value(QStringLiteral("SQty"))),
                 onQty1 = AccLib::NullToNum(r.value(QStringLiteral("OnQty1"))), disc = AccLib::NullToNum(r.value(QStringLiteral("Disc")));
    out.applies = true;
    out.schemeText = schemeText(onQty, sQty, onQty1, disc);
    const double q = AccLib::ReadNumber(qty);
    // OnQty above zero also guards the division below. The threshold looks at the entered quantity
    // alone, without alreadyOnBill.
    if (onQty > 0 && (!rules.freeFromThreshold || q >= onQty)) {
        // Passing the quotient through text keeps a binary residue just under a whole number from
        // losing a step. With OnQty 10, SQty 2, 15 entered and 8 on the bill, 2.3 gives 2 steps
        // and 4 free.
        const double steps = std::floor(AccLib::ThroughText((q + alreadyOnBill) / onQty));
        out.free = AccLib::PlainNumber(steps * sQty);
    }
    if (q >= onQty1) out.disc = AccLib::PlainNumber(disc);
    return out;
}

double quantityOnBill(const std::vector<documents::TotalsLine>& gridLines, const QString& icode, const QString& bhno) {
    double sum = 0;
    // Only the line's side is trimmed, so icode and bhno must come in without outer blanks; case
    // counts.
    for (const documents::TotalsLine& l : gridLines)
        if (l.icode.trimmed() == icode && l.bhno.trimmed() == bhno) sum = AccLib::ThroughText(sum + l.qnty);
    return sum;
}

}  // namespace documents
