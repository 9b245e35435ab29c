#include "purchases/totals.h"

#include <QSqlRecord>
#include <cmath>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"

namespace purchases {

namespace {

bool flagOn(const QVariant& v) { return AccLib::NullToNum(v) == 1.0; }

QString formatFixed(double v, int decimals) {
    QString s = QString::number(v, 'f', decimals);
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        s.remove(0, 1);
    return s;
}

}  // namespace

QString plainNumber(double v) {
    if (v == 0) return QStringLiteral("0");
    // Within these magnitudes 15 significant digits take no exponent: the program's own plain
    // writer gives the same digits without the long road of a general 15-digit writing.
    const double a = std::fabs(v);
    if (a >= 1e-4 && a < 1e15) return AccLib::PlainNumber(v);
    return QString::number(v, 'g', 15);
}

LineMargin computeLineMargin(platform::Connection& c, const MarginInput& in) {
    LineMargin out;
    const double q = in.qty, f = in.free, r = in.rate, d = in.disc;
    if (q + f <= 0) return out;
    out.computed = true;
    const double T = q * r;
    out.total = T;
    double tax = 0, staxAmt = 0;
    const auto taxRows = platform::select(
        c, QStringLiteral("SELECT TaxRate, STax, OnMrp, OnDiscount FROM TAX WHERE TaxCode = ?") + c.dialect().limit(1),
        {in.taxCode});
    if (!taxRows.empty()) {
        const QSqlRecord& t = taxRows.front();
        const double rate = AccLib::NullToNum(t.value(QStringLiteral("TaxRate"))), stax = AccLib::NullToNum(t.value(QStringLiteral("STax")));
        const double N = T - T * d / 100.0;
        if (flagOn(t.value(QStringLiteral("OnMrp")))) {
            const QVariant stored = platform::scalar(
                c, QStringLiteral("SELECT Mrp FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
                {in.icode, in.bhno});
            const double mrp = stored.isValid() ? AccLib::NullToNum(stored) : in.lineMrp;
            tax = mrp * rate / 100.0 * q;
            staxAmt = N * stax / 100.0;
        } else if (flagOn(t.value(QStringLiteral("OnDiscount")))) {
            tax = N * rate / 100.0;
            staxAmt = (N + tax) * stax / 100.0;
        } else {
            tax = T * rate / 100.0;
            staxAmt = (N + tax) * stax / 100.0;
        }
    }
    double s = in.srate;
    if (in.markup > 0) {
        s = r + r * in.markup / 100.0;
        out.srate = s;
    }
    const double D = d * T / 100.0;
    out.nrate = (T + staxAmt + tax - D) / (q + f);
    out.marginText = QStringLiteral("Margin :") + formatFixed(s - out.nrate, 3);
    if (s > 0) out.percentText = QStringLiteral("Margin % :") + formatFixed((s - out.nrate) * 100.0 / s, 2);
    return out;
}

namespace {

// Each credit return of the supplier with its amount and what the other documents of the table
// deduct of it (the table one of two fixed names, never a typed text; the documents that deduct a
// note are keyed apart, as the term on DRCRNO says).
QString notesSql(DebitNoteAgainst against) {
    const QString table = against == DebitNoteAgainst::Orders ? QStringLiteral("PORD") : QStringLiteral("PUR");
    return QStringLiteral("SELECT r.BillNo, r.BAmt, (SELECT SUM(p.DRCR) FROM %1 p WHERE p.DRCRNO = r.BillNo AND p.DRCRNO <> '' "
                          "AND NOT (COALESCE(p.Sr, '') = ? AND COALESCE(p.Billno, '') = ?)) AS Used FROM PURR r "
                          "WHERE r.Pamt_Type = 'Credit' AND r.AcNo = ?")
        .arg(table);
}

// An empty text binds as an empty text, never as Null (which no comparison matches).
QString bound(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace

QStringList debitNotes(platform::Connection& c, const QString& acNo, const BillRef& editing, DebitNoteAgainst against) {
    QStringList out;
    const std::vector<QSqlRecord> rows = platform::select(c, notesSql(against) + QStringLiteral(" ORDER BY r.BillNo"),
                                                          {bound(editing.series), bound(editing.billNo), acNo});
    const auto [billNo, bAmt, used] = platform::columnPositions(rows, "BillNo", "BAmt", "Used");
    for (const QSqlRecord& r : rows)
        if (AccLib::NullToNum(r.value(bAmt)) - AccLib::NullToNum(r.value(used)) > 0) out << AccLib::NullToStr(r.value(billNo));
    return out;
}

std::optional<double> debitNoteOpen(platform::Connection& c, const QString& acNo, const QString& noteNo,
                                    const BillRef& editing, DebitNoteAgainst against) {
    const auto rows = platform::select(c, notesSql(against) + QStringLiteral(" AND r.BillNo = ?"),
                                       {bound(editing.series), bound(editing.billNo), acNo, noteNo});
    if (rows.empty()) return std::nullopt;
    return AccLib::NullToNum(rows.front().value(QStringLiteral("BAmt"))) - AccLib::NullToNum(rows.front().value(QStringLiteral("Used")));
}

}  // namespace purchases
