#include "purchases/totals.h"

#include <QSqlRecord>
#include <cmath>

#include "core/accvalues.h"
#include "core/parking.h"

namespace purchases {

namespace {

bool flagOn(const QVariant& v) { return AccLib::NullToNum(v) == 1.0; }

// A half goes to the even neighbour.
double roundHalfEven(double v) {
    const double r = std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
    // Values a hair off the half through binary fractions round as the half would.
    const double f = std::floor(v);
    if (std::fabs(v - f - 0.5) < 1e-9) return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    return r;
}

// A line's figures, its batch's MRP (the line's own without a batch) and its tax row, read from
// the stored lines or through the parking module from the slot's, alike.
QString batchMrp(const platform::Connection& c, const QString& line) {
    return QStringLiteral("COALESCE((SELECT b.Mrp FROM BATCH b WHERE b.ICode = %1.ICode AND b.Bhno = %1.BhNo ORDER BY b.ID %2), %1.Mrp)")
        .arg(line, c.dialect().limit(1).trimmed());
}

TotalsLine lineOf(const platform::Query& q) {
    TotalsLine l;
    l.id = q.value(0);
    l.total = AccLib::NullToNum(q.value(1));
    l.disc = AccLib::NullToNum(q.value(2));
    l.lotDisc = AccLib::NullToNum(q.value(3));
    l.qty = AccLib::NullToNum(q.value(4));
    l.free = AccLib::NullToNum(q.value(5));
    l.mrp = AccLib::NullToNum(q.value(6));
    l.hasTax = !q.value(7).isNull();
    l.taxRate = AccLib::NullToNum(q.value(8));
    l.stax = AccLib::NullToNum(q.value(9));
    l.onMrp = flagOn(q.value(10));
    l.onInclusive = flagOn(q.value(11));
    return l;
}

std::vector<TotalsLine> storedLines(platform::Connection& c, const QString& where, const platform::Params& p) {
    std::vector<TotalsLine> out;
    platform::Query q(c,
                      QStringLiteral("SELECT s.ID, s.Total, s.Disc, s.LotDisc, s.Qnty, s.Free, %1, t.TaxCode, t.TaxRate, t.STax, "
                                     "t.OnMrp, t.OnInclusive FROM SLD s LEFT JOIN TAX t ON t.TaxCode = s.Tax WHERE ")
                              .arg(batchMrp(c, QStringLiteral("s"))) +
                          where,
                      p);
    q.exec();
    while (q.next()) out.push_back(lineOf(q));
    return out;
}

QString formatFixed(double v, int decimals) {
    QString s = QString::number(v, 'f', decimals);
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        s.remove(0, 1);
    return s;
}

}  // namespace

QString plainNumber(double v) {
    if (v == 0) return QStringLiteral("0");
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
        const double rate = AccLib::NullToNum(t.value(0)), stax = AccLib::NullToNum(t.value(1));
        const double N = T - T * d / 100.0;
        if (flagOn(t.value(2))) {
            const QVariant stored = platform::scalar(
                c, QStringLiteral("SELECT Mrp FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
                {in.icode, in.bhno});
            const double mrp = stored.isValid() ? AccLib::NullToNum(stored) : in.lineMrp;
            tax = mrp * rate / 100.0 * q;
            staxAmt = N * stax / 100.0;
        } else if (flagOn(t.value(3))) {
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

std::optional<LineTax> lineTax(const TotalsLine& l, double discRate) {
    if (!l.hasTax) return std::nullopt;
    LineTax out;
    if (l.onMrp) {
        out.value = l.mrp * l.qty;
        out.tax = l.mrp * l.taxRate / 100.0 * l.qty;
        return out;
    }
    const double T = l.total;
    const double N = T - (T * l.disc / 100.0 + l.lotDisc);
    double base = N;
    if (l.onInclusive) {
        out.inclusive = N * l.stax / 100.0;
        base = N - out.inclusive;
    }
    out.value = base - base * discRate / 100.0;
    out.tax = out.value * l.taxRate / 100.0;
    return out;
}

BillTotals computeBillTotals(const std::vector<TotalsLine>& lines, const TotalsOptions& o) {
    BillTotals t;
    const double p = o.discRate;
    double tax = 0, goods = 0, disc = 0, inc = 0;
    for (const TotalsLine& l : lines) {
        const double T = l.total;
        if (const std::optional<LineTax> lt = lineTax(l, p)) {
            tax += lt->tax;
            inc += lt->inclusive;
        }
        disc += T * l.disc / 100.0 + l.lotDisc;
        goods += T;
        t.quantity += l.qty + l.free;
    }
    t.hasLines = !lines.empty();
    t.taxAmt = tax;
    t.sAmt = t.hasLines ? goods : 0;
    if (o.billDiscountInDiscount) disc += p * t.sAmt / 100.0;
    t.discAmt = disc;
    t.incDiscount = inc;
    t.amount = t.sAmt + t.taxAmt + o.other + o.freight + o.packing - (t.incDiscount + t.discAmt + o.debitNote);
    t.bamt = roundHalfEven(t.amount);
    return t;
}

std::vector<TotalsLine> slotTotalsLines(platform::Connection& c, const Slot& slot) {
    std::vector<TotalsLine> out;
    parking::eachLine(c, slot, {kPurchaseLine},
                      {QStringLiteral("ID"), QStringLiteral("Total"), QStringLiteral("Disc"), QStringLiteral("LotDisc"),
                       QStringLiteral("Qnty"), QStringLiteral("Free"), batchMrp(c, QStringLiteral("l")), QStringLiteral("TAX.TaxCode"),
                       QStringLiteral("TAX.TaxRate"), QStringLiteral("TAX.STax"), QStringLiteral("TAX.OnMrp"),
                       QStringLiteral("TAX.OnInclusive")},
                      parking::Order::BySrNo, parking::LineJoin{QStringLiteral("TAX"), {QStringLiteral("TaxCode=Tax")}},
                      [&](const platform::Query& q) { out.push_back(lineOf(q)); });
    return out;
}

std::vector<TotalsLine> billTotalsLines(platform::Connection& c, const BillRef& bill) {
    return storedLines(c, QStringLiteral("s.Billno = ? AND s.Sr = ? AND s.Rec_Type = 'P'"), {bill.billNo, bill.series});
}

namespace {

// Each credit return of the supplier with its amount and what other bills deduct of it.
const QString kNotes = QStringLiteral(
    "SELECT r.BillNo, r.BAmt, (SELECT SUM(p.DRCR) FROM PUR p WHERE p.DRCRNO = r.BillNo "
    "AND NOT (COALESCE(p.Sr, '') = ? AND COALESCE(p.Billno, '') = ?)) FROM PURR r WHERE r.Pamt_Type = 'Credit' AND r.AcNo = ?");

// An empty text binds as an empty text, never as Null (which no comparison matches).
QString bound(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace

QStringList debitNotes(platform::Connection& c, const QString& acNo, const BillRef& editing) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, kNotes + QStringLiteral(" ORDER BY r.BillNo"),
                                                {bound(editing.series), bound(editing.billNo), acNo}))
        if (AccLib::NullToNum(r.value(1)) - AccLib::NullToNum(r.value(2)) > 0) out << AccLib::NullToStr(r.value(0));
    return out;
}

std::optional<double> debitNoteOpen(platform::Connection& c, const QString& acNo, const QString& noteNo,
                                    const BillRef& editing) {
    const auto rows = platform::select(c, kNotes + QStringLiteral(" AND r.BillNo = ?"),
                                       {bound(editing.series), bound(editing.billNo), acNo, noteNo});
    if (rows.empty()) return std::nullopt;
    return AccLib::NullToNum(rows.front().value(1)) - AccLib::NullToNum(rows.front().value(2));
}

}  // namespace purchases
