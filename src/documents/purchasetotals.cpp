#include "documents/purchasetotals.h"

#include <cmath>
#include <optional>
#include <tuple>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/kinds.h"
#include "documents/totals.h"
#include "platform/rows.h"

namespace documents {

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

// A line's figures, its batch's MRP (the line's own without a batch) and its tax row, read alike
// from the stored lines and, through the parking module, from a slot's.
QString batchMrp(const platform::Connection& c, const QString& line) {
    return QStringLiteral("COALESCE((SELECT b.Mrp FROM BATCH b WHERE b.ICode = %1.ICode AND b.Bhno = %1.BhNo ORDER BY b.ID %2), %1.Mrp)")
        .arg(line, c.dialect().limit(1).trimmed());
}

// Where a line's columns stand in the rows of one read, found once from their names.
struct LineColumns {
    explicit LineColumns(const platform::Query& q) {
        std::tie(id, total, disc, lotDisc, qty, free, mrp, taxCode, taxRate, stax, onMrp, onInclusive) =
            std::tuple_cat(platform::columnPositions(q, "ID", "Total", "Disc", "LotDisc", "Qnty", "Free", "BatchMrp", "TaxCode",
                                                     "TaxRate", "STax", "OnMrp", "OnInclusive"));
    }
    int id, total, disc, lotDisc, qty, free, mrp, taxCode, taxRate, stax, onMrp, onInclusive;
};

PurchaseTotalsLine lineOf(const platform::Query& q, const LineColumns& at) {
    PurchaseTotalsLine l;
    l.id = q.value(at.id);
    l.total = AccLib::NullToNum(q.value(at.total));
    l.disc = AccLib::NullToNum(q.value(at.disc));
    l.lotDisc = AccLib::NullToNum(q.value(at.lotDisc));
    l.qty = AccLib::NullToNum(q.value(at.qty));
    l.free = AccLib::NullToNum(q.value(at.free));
    l.mrp = AccLib::NullToNum(q.value(at.mrp));
    l.hasTax = !q.value(at.taxCode).isNull();
    l.taxRate = AccLib::NullToNum(q.value(at.taxRate));
    l.stax = AccLib::NullToNum(q.value(at.stax));
    l.onMrp = flagOn(q.value(at.onMrp));
    l.onInclusive = flagOn(q.value(at.onInclusive));
    return l;
}

}  // namespace

std::optional<PurchaseLineTax> purchaseLineTax(const PurchaseTotalsLine& l, double discRate) {
    if (!l.hasTax) return std::nullopt;
    PurchaseLineTax out;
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

PurchaseTotals computePurchaseTotals(const std::vector<PurchaseTotalsLine>& lines, const PurchaseTotalsOptions& o) {
    PurchaseTotals t;
    const double p = o.discRate;
    double tax = 0, goods = 0, disc = 0, inc = 0;
    for (const PurchaseTotalsLine& l : lines) {
        const double T = l.total;
        if (const std::optional<PurchaseLineTax> lt = purchaseLineTax(l, p)) {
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

std::vector<PurchaseTotalsLine> purchaseSlotLines(platform::Connection& c, const parking::Slot& slot) {
    std::vector<PurchaseTotalsLine> out;
    std::optional<LineColumns> at;  // found at the first line
    parking::eachLine(c, slot, {purchase().lines.kinds.at(0)},
                      {QStringLiteral("ID"), QStringLiteral("Total"), QStringLiteral("Disc"), QStringLiteral("LotDisc"),
                       QStringLiteral("Qnty"), QStringLiteral("Free"), batchMrp(c, QStringLiteral("l")) + QStringLiteral(" AS BatchMrp"),
                       QStringLiteral("TAX.TaxCode"),
                       QStringLiteral("TAX.TaxRate"), QStringLiteral("TAX.STax"), QStringLiteral("TAX.OnMrp"),
                       QStringLiteral("TAX.OnInclusive")},
                      parking::Order::BySrNo, parking::LineJoin{QStringLiteral("TAX"), {QStringLiteral("TaxCode=Tax")}},
                      [&](const platform::Query& q) {
                          if (!at) at.emplace(q);
                          out.push_back(lineOf(q, *at));
                      });
    return out;
}

std::vector<PurchaseTotalsLine> purchaseBillLines(platform::Connection& c, const QString& series, const QString& billNo) {
    std::vector<PurchaseTotalsLine> out;
    platform::Query q(c,
                      QStringLiteral("SELECT s.ID, s.Total, s.Disc, s.LotDisc, s.Qnty, s.Free, %1 AS BatchMrp, t.TaxCode, t.TaxRate, t.STax, "
                                     "t.OnMrp, t.OnInclusive FROM SLD s LEFT JOIN TAX t ON t.TaxCode = s.Tax "
                                     "WHERE s.Billno = ? AND s.Sr = ? AND s.Rec_Type = 'P'")
                          .arg(batchMrp(c, QStringLiteral("s"))),
                      {billNo, series});
    q.exec();
    const LineColumns at(q);
    while (q.next()) out.push_back(lineOf(q, at));
    return out;
}

PurchaseReturnTotals computePurchaseReturnTotals(const std::vector<PurchaseReturnLine>& lines, double dr) {
    PurchaseReturnTotals t;
    double T = 0, D = 0, X = 0;
    bool anyTax = false;
    for (const PurchaseReturnLine& l : lines) {
        const double n = l.total - l.total * l.disc * 0.01;
        if (l.hasTax) {
            anyTax = true;
            // Taxed on MRP: the discounts do not touch the tax; a missing batch adds none.
            X += l.onMrp ? (l.mrp ? l.taxRate * *l.mrp * l.qty * 0.01 : 0.0) : l.taxRate * (n - dr * n * 0.01) * 0.01;
        }
        D += l.disc * l.total * 0.01;
        T += l.total;
        // Each line's values through the sale's spread of the bill discount, as a purchase line:
        // no inclusive tax, and the value of a line taxed on MRP is its amount after the discounts.
        TotalsLine sl;
        sl.qnty = l.qty;
        sl.rate = l.rate;
        sl.total = l.total;
        sl.disc = l.disc;
        sl.mrp = l.mrp.value_or(0);
        const TaxRule rule{l.onMrp, false, 0, l.taxRate};
        double p = 0;
        const LineValues s = spreadLine(sl, l.hasTax ? &rule : nullptr, dr, p, MrpLineValue::AmountAfterDiscounts);
        t.lines.push_back({l.id, s.netSRate, s.netSAmt, s.taxValue.value_or(0), s.taxAmt.value_or(0)});
        t.nRate = p;
    }
    t.sAmt = AccLib::ThroughText(T);
    if (anyTax) t.taxAmt = AccLib::ThroughText(X);
    t.other = AccLib::ThroughText(D + (t.sAmt - D) * dr * 0.01);
    t.bamt = AccLib::WholeAmount(t.sAmt - t.other + t.taxAmt.value_or(0));
    return t;
}

}  // namespace documents
