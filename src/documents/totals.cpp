#include "documents/totals.h"

#include <QSqlRecord>
#include <QStringList>
#include <array>
#include <optional>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/lines.h"
#include "platform/rows.h"

namespace documents {

namespace {

using AccLib::NullToNum;
using AccLib::NullToNumAt;
using AccLib::NullToStr;
using AccLib::NullToStrAt;

// A value as a box holds it, and the value read back from it.
inline double tt(double v) { return AccLib::ThroughText(v); }
inline QString text(double v) { return AccLib::PlainNumber(v); }
inline double val(const QString& box) { return AccLib::ReadNumber(box); }

std::runtime_error missingBatch(const TotalsLine& l) {
    return std::runtime_error(QStringLiteral("No MRP for batch %1 of item %2").arg(l.bhno, l.icode).toStdString());
}

// The work table's lines carry the columns of SLD; these are the ones the totals read, with their
// batch's MRP.
QStringList slotLineColumns(const platform::Connection& c) {
    return {QStringLiteral("l.ID"), QStringLiteral("l.ICode"), QStringLiteral("l.BhNo"), QStringLiteral("l.Tax"),
            QStringLiteral("l.Qnty"), QStringLiteral("l.Free"), QStringLiteral("l.Rate"), QStringLiteral("l.Total"),
            QStringLiteral("l.Disc"), QStringLiteral("l.IDisc"),
            QStringLiteral("(SELECT b.MRP FROM BATCH b WHERE b.ICode = l.ICode AND b.BhNo = l.BhNo%1) AS BatchMrp")
                .arg(c.dialect().limit(1)),
            QStringLiteral("l.NetSRate"), QStringLiteral("l.NetSAmt"), QStringLiteral("l.TaxValue"), QStringLiteral("l.TaxAmt")};
}

// A storedNumber value as it is, to compare with a computed one (NullToNum would round it to 15 digits).
std::optional<double> storedNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}
std::optional<double> storedNumber(const platform::Query& q, int i) {
    const std::optional<platform::Query::Number> n = q.number(i);
    if (!n) return storedNumber(q.value(i));
    if (const double* d = std::get_if<double>(&*n)) return *d;
    if (const qlonglong* k = std::get_if<qlonglong>(&*n)) return double(*k);
    return std::nullopt;  // Null
}

}  // namespace

TaxRules readTaxRules(platform::Connection& c) {
    TaxRules rules;
    // Row by row from the statement, by the places it names the columns in: every total reads
    // the table again.
    platform::Query r(c, QStringLiteral("SELECT TaxCode, OnMrp, OnInclusive, STax, TaxRate FROM TAX"));
    r.exec();
    enum { taxCode, onMrp, onInclusive, sTax, taxRate };
    while (r.next()) {
        const QString code = NullToStrAt(r, taxCode).toUpper();
        if (rules.contains(code)) continue;  // the first row of a code counts
        rules.insert(code, {NullToNumAt(r, onMrp) == 1.0, NullToNumAt(r, onInclusive) == 1.0, NullToNumAt(r, sTax),
                            NullToNumAt(r, taxRate)});
    }
    return rules;
}

// Whether the line already holds the values (a value the run has none for keeps what it holds).
bool lineHolds(const TotalsLine& l, const LineValues& v) {
    auto same = [](const std::optional<double>& s, double x) { return s && *s == x; };
    return same(l.storedNetSRate, v.netSRate) && same(l.storedNetSAmt, v.netSAmt) &&
           (!v.taxValue || same(l.storedTaxValue, *v.taxValue)) && (!v.taxAmt || same(l.storedTaxAmt, *v.taxAmt));
}

void writeParkedLineValues(platform::Connection& c, const parking::Slot& slot, const std::vector<LineValues>& values) {
    // A value the run has none for (the tax of a line without a rule) keeps what the line holds.
    const QVariant none(QMetaType(QMetaType::Double));
    std::vector<parking::LineValues> lines;
    for (const LineValues& v : values)
        lines.push_back({v.id.toLongLong(), {v.netSRate, v.netSAmt, v.taxValue ? QVariant(*v.taxValue) : none,
                                             v.taxAmt ? QVariant(*v.taxAmt) : none}});
    static const QStringList kept = {QStringLiteral("TaxValue"), QStringLiteral("TaxAmt")};
    parking::writeLineValues(c, slot, writtenLineColumns(), lines, kept);
}

const QStringList& writtenLineColumns() {
    static const QStringList columns = {QStringLiteral("NetSRate"), QStringLiteral("NetSAmt"), QStringLiteral("TaxValue"),
                                        QStringLiteral("TaxAmt")};
    return columns;
}

LineValues spreadLine(const TotalsLine& l, const TaxRule* rule, double p, double& nRate, MrpLineValue mrpValue) {
    LineValues out;
    out.id = l.id;
    if (rule) {
        double v, t;
        if (rule->onMrp && mrpValue == MrpLineValue::MrpTimesQty) {
            // Taxed on its MRP: the line stores the value and tax the bill total counted.
            if (!l.mrp) throw missingBatch(l);
            v = tt(*l.mrp * l.qnty);
            t = tt(*l.mrp * rule->taxRate * 0.01 * l.qnty);
        } else {
            const double lAmt = tt(l.total - l.total * l.disc * 0.01);
            if (rule->inclusive) {
                const double e = tt(lAmt - lAmt * rule->stax * 0.01);
                v = tt(e - e * p * 0.01);
            } else {
                v = tt(lAmt - lAmt * p * 0.01);
            }
            t = tt(v * rule->taxRate * 0.01);
            if (rule->onMrp) {
                // The return's line keeps its amount as its value; its tax is the MRP's, as the
                // return's total counted it.
                if (!l.mrp) throw missingBatch(l);
                t = tt(*l.mrp * rule->taxRate * 0.01 * l.qnty);
            }
        }
        out.taxValue = v;
        out.taxAmt = t;
    }
    // Line discount and inclusive percentage both come off the gross rate.
    const double r = tt(l.rate - l.rate * l.disc * 0.01 - l.rate * l.idisc * 0.01);
    const double n = tt(r - r * p * 0.01);  // what txtNRate holds and gives back
    nRate = n;
    out.netSRate = n;
    out.netSAmt = tt(l.qnty * n);
    return out;
}

const TaxRule* findTaxRule(const TaxRules& rules, const QString& code) {
    const auto it = rules.constFind(code.toUpper());
    return it == rules.constEnd() ? nullptr : &*it;
}

std::vector<TotalsLine> slotLines(platform::Connection& c, const parking::Slot& slot, const QString& recType) {
    std::vector<TotalsLine> lines;
    // The texts of the slot's lines kept from one read to the next (a counter totals its slot at
    // every scan, and an unchanged line's texts are the ones read before).
    struct Texts {
        platform::TextPool icode{64}, bhno{64}, taxCode{8};
    };
    static thread_local Texts texts;
    // Row by row from the statement, by place: no record is built for each row.
    static thread_local const platform::Dialect* madeFor = nullptr;
    static thread_local QStringList columns;
    if (madeFor != &c.dialect()) {
        columns = slotLineColumns(c);
        madeFor = &c.dialect();
    }
    // Each column stands where slotLineColumns() names it.
    enum { id, icode, bhno, tax, qnty, free, rate, total, disc, idisc, mrp, netSRate, netSAmt, taxValue, taxAmt };
    parking::eachLine(c, slot, {recType}, columns, parking::Order::BySrNo, [&](const platform::Query& r) {
        TotalsLine l;
        l.id = r.value(id);
        l.icode = NullToStrAt(r, icode, texts.icode);
        l.bhno = NullToStrAt(r, bhno, texts.bhno);
        l.taxCode = NullToStrAt(r, tax, texts.taxCode);
        l.qnty = NullToNumAt(r, qnty);
        l.free = NullToNumAt(r, free);
        l.rate = NullToNumAt(r, rate);
        l.total = NullToNumAt(r, total);
        l.disc = NullToNumAt(r, disc);
        l.idisc = NullToNumAt(r, idisc);
        const std::optional<platform::Query::Number> batchMrp = r.number(mrp);
        if (batchMrp ? !std::holds_alternative<std::monostate>(*batchMrp) : !r.value(mrp).isNull()) l.mrp = NullToNumAt(r, mrp);
        l.storedNetSRate = storedNumber(r, netSRate);
        l.storedNetSAmt = storedNumber(r, netSAmt);
        l.storedTaxValue = storedNumber(r, taxValue);
        l.storedTaxAmt = storedNumber(r, taxAmt);
        lines.push_back(std::move(l));
    });
    return lines;
}

TotalsLine gridLine(const QStringList& cells) {
    auto cell = [&](int i) { return i < cells.size() ? cells[i] : QString(); };
    TotalsLine l;
    l.icode = cell(1).trimmed();
    l.bhno = cell(3).trimmed();
    l.rate = val(cell(4));
    l.qnty = val(cell(5));
    l.free = val(cell(6));
    l.disc = val(cell(8));
    l.total = val(cell(9));
    l.taxCode = cell(10);
    return l;
}

void attachBatchMrp(platform::Connection& c, std::vector<TotalsLine>& lines, const TaxRules& rules) {
    QHash<QString, std::optional<double>> read;  // item and batch -> MRP
    for (TotalsLine& l : lines) {
        const TaxRule* rule = findTaxRule(rules, l.taxCode);
        if (!rule || !rule->onMrp) continue;
        const QString key = l.icode.toUpper() + QChar(0) + l.bhno.toUpper();
        if (!read.contains(key)) {
            const QVariant mrp = platform::scalar(
                c, QStringLiteral("SELECT MRP FROM BATCH WHERE ICode = ? AND BhNo = ?%1").arg(c.dialect().limit(1)),
                {l.icode, l.bhno});
            read.insert(key, mrp.isValid() && !mrp.isNull() ? std::optional<double>(NullToNum(mrp)) : std::nullopt);
        }
        l.mrp = read.value(key);
    }
}

namespace {

// frmTuch: an inclusive tax's part comes off the line after its own discount and before the bill
// discount; tax and discount are shown with two decimals and the bill amount is read from them.
BillTotals touchTotals(const std::vector<TotalsLine>& lines, const TaxRules& rules, const BillInputs& in) {
    BillTotals out;
    double tax = 0, sub = 0, lineDisc = 0, inc = 0, nRate = 0;
    bool incWritten = false;
    const double p = val(in.discRate);
    out.lines.reserve(lines.size());
    for (const TotalsLine& l : lines) {
        if (const TaxRule* rule = findTaxRule(rules, l.taxCode)) {
            if (rule->onMrp) {
                if (!l.mrp) throw missingBatch(l);
                tax = tt(tax + *l.mrp * rule->taxRate * 0.01 * l.qnty);
            } else {
                const double lAmt = tt(l.total - l.total * l.disc * 0.01);
                double b = lAmt;
                if (rule->inclusive) {
                    inc = tt(inc + lAmt * rule->stax * 0.01);
                    incWritten = true;
                    b = tt(lAmt - lAmt * rule->stax * 0.01);
                }
                const double taxable = tt(b - b * p * 0.01);
                tax = tt(tax + taxable * rule->taxRate * 0.01);
            }
        }
        lineDisc = tt(lineDisc + l.disc * l.total * 0.01);
        const double n1 = tt(l.rate - l.rate * l.disc * 0.01);
        nRate = tt(n1 - n1 * p * 0.01);
        LineValues v;
        v.id = l.id;
        v.netSRate = nRate;
        v.netSAmt = tt(nRate * l.qnty);
        out.lines.push_back(v);
        sub = tt(sub + l.total);
    }
    out.lineDiscTotal = lineDisc;
    const QString f2 = QStringLiteral("#0.00");
    out.taxAmt = AccLib::FormatNumber(tax, f2);
    out.sAmt = lines.empty() ? QString() : text(sub);
    out.discAmt = AccLib::FormatNumber(tt(lineDisc + p * sub * 0.01), f2);
    if (incWritten) out.incDiscount = text(inc);
    if (!lines.empty()) out.nRate = text(nRate);
    // The amount as the boxes show it; its round-off taken from that same amount.
    const double amount = tt(val(out.sAmt) + val(out.taxAmt) + val(in.addCharge) - (inc + val(out.discAmt)));
    out.roundOff = tt(AccLib::RoundOff(amount));
    out.bAmt = AccLib::FormatNumber(in.roundf == 1 ? AccLib::WholeAmount(amount) : amount, f2);
    return out;
}

}  // namespace

BillTotals computeBillTotal(SaleForm form, const std::vector<TotalsLine>& lines, const TaxRules& rules,
                            const BillInputs& in) {
    if (form == SaleForm::Touch) return touchTotals(lines, rules, in);
    const bool sale1 = form == SaleForm::Sale1;
    const bool order = form == SaleForm::SaleOrder;
    BillTotals out;
    // The boxes summed line by line, as the values they read back (tt keeps them at the
    // precision of their text); written as text at the end.
    double tax = 0, sub = 0, discAmt = 0, inc = 0, items = 0, nRate = 0;
    bool incWritten = false, nRateWritten = false;
    const double p = val(in.discRate);

    for (const TotalsLine& l : lines) {
        const TaxRule* rule = findTaxRule(rules, l.taxCode);
        if (rule) {
            if (rule->onMrp) {
                if (!l.mrp) throw missingBatch(l);
                tax = tt(tax + *l.mrp * rule->taxRate * 0.01 * l.qnty);
            } else {
                const double l1 = tt(l.total - l.disc * l.total * 0.01);
                const double l2 = tt(l1 - p * l1 * 0.01);
                double b = l2;
                if (rule->inclusive && order) {
                    // The inclusive part of the amount after the line discount, then the bill
                    // discount off what is left.
                    const double x = tt(l1 - rule->stax * l1 * 0.01);
                    b = tt(x - p * x * 0.01);
                    inc = tt(inc + rule->stax * l1 * 0.01);
                    incWritten = true;
                } else if (rule->inclusive) {
                    b = tt(l2 - rule->stax * l2 * 0.01);
                    inc = tt(inc + rule->stax * l2 * 0.01);
                    incWritten = true;
                }
                tax = tt(tax + rule->taxRate * b * 0.01);
            }
        }
        const double lineDisc = l.disc * l.total * 0.01;
        discAmt = tt(discAmt + lineDisc);
        const double r1 = tt(l.rate - l.disc * l.rate * 0.01);
        nRate = tt(r1 - p * r1 * 0.01);
        nRateWritten = true;
        if (sale1) {
            out.lineDiscTotal = tt(out.lineDiscTotal + lineDisc);
            items = tt(items + l.qnty + l.free);
        }
        sub = tt(sub + l.total);
    }
    out.taxAmt = text(tax);
    out.sAmt = lines.empty() ? QString() : text(sub);
    if (sale1) out.tItems = lines.empty() ? QString() : text(items);
    discAmt = tt(discAmt + p * sub * 0.01);
    out.discAmt = text(discAmt);
    if (incWritten) out.incDiscount = text(inc);

    // The bill amount, with the inclusive part and the return deducted; its round-off is taken
    // from that same amount, so that the storedNumber round-off agrees with the bill.
    const double amount = tt(sub + tax + val(in.addCharge) - (inc + discAmt + val(in.returnAmt)));
    out.roundOff = tt(AccLib::RoundOff(amount));
    out.bAmt = text(in.roundf == 1 ? AccLib::WholeAmount(amount) : amount);
    if (in.defaultCash == 1.0 && in.billMode == QLatin1String("NEW")) out.cashAmt = out.bAmt;

    if (!sale1) {
        // Spread the bill percentage over the lines: their net and tax values.
        out.lines.reserve(lines.size());
        for (const TotalsLine& l : lines) {
            out.lines.push_back(spreadLine(l, findTaxRule(rules, l.taxCode), p, nRate));
            // The order's discount in money divides by the sub total less its line and item
            // discounts (the item discount on the amount after the line discount).
            if (order) {
                const double a1 = tt(l.total - l.total * l.disc * 0.01);
                out.lineDiscTotal = tt(out.lineDiscTotal + l.total * l.disc * 0.01 + a1 * l.idisc * 0.01);
            }
        }
    }
    if (nRateWritten) out.nRate = text(nRate);
    return out;
}

BillTotals CalcBillTotal(platform::Connection& c, const parking::Slot& slot, const BillInputs& in, SaleForm form) {
    c.ensureOpen();
    platform::Transaction tx(c);
    const TaxRules rules = readTaxRules(c);
    const std::vector<TotalsLine> lines =
        slotLines(c, slot, form == SaleForm::SaleOrder ? QStringLiteral("O") : QStringLiteral("S"));
    BillTotals out = computeBillTotal(form, lines, rules, in);
    // Only the lines whose values change are written: a run after a line added rewrites that
    // line, and a run that changes nothing writes nothing (and the commit has nothing to flush).
    std::vector<LineValues> changed;
    for (size_t i = 0; i < out.lines.size() && i < lines.size(); ++i)
        if (!lineHolds(lines[i], out.lines[i])) changed.push_back(out.lines[i]);
    writeParkedLineValues(c, slot, changed);
    tx.commit();
    return out;
}

BillTotals CalcBillTotal(platform::Connection& c, std::vector<TotalsLine> gridLines, const BillInputs& in) {
    c.ensureOpen();
    const TaxRules rules = readTaxRules(c);
    attachBatchMrp(c, gridLines, rules);
    return computeBillTotal(SaleForm::Sale1, gridLines, rules, in);
}

bool ReturnTotal::isZero() const { return val(returnAmt) == 0.0; }

ReturnTotal computeReturnTotal(const std::vector<TotalsLine>& lines, const TaxRules& rules, int roundf, double billDisc) {
    double a = 0, d = 0, t = 0, i = 0;
    bool incWritten = false;
    const double b = billDisc;
    for (const TotalsLine& l : lines) {
        if (const TaxRule* rule = findTaxRule(rules, l.taxCode)) {
            if (rule->onMrp) {
                if (!l.mrp) throw missingBatch(l);
                t = tt(t + *l.mrp * rule->taxRate * 0.01 * l.qnty);
            } else {
                const double v = tt(l.total - l.disc * l.total * 0.01);
                if (rule->inclusive) {
                    i = tt(i + rule->stax * v * 0.01);
                    incWritten = true;
                    const double e = v - rule->stax * v * 0.01;
                    // The bill discount comes off what is left once the inclusive part is out.
                    const double x = b == 0 ? e : tt(tt(e) - b * tt(e) * 0.01);
                    t = tt(t + rule->taxRate * x * 0.01);
                } else {
                    const double x = b == 0 ? v : tt(v - b * v * 0.01);
                    t = tt(t + rule->taxRate * x * 0.01);
                }
            }
        }
        a = tt(a + l.total);
        d = tt(d + l.disc * l.total * 0.01);
    }
    ReturnTotal out;
    // The discount amount: the lines' own discounts and the bill's share of the sub total.
    if (b != 0) d = tt(d + b * a * 0.01);
    out.roundOff = tt(AccLib::RoundOff(tt(a + t - d)));
    const double r = tt(a + t - (i + d));
    out.returnAmt = text(roundf == 1 ? AccLib::WholeAmount(r) : r);
    out.sAmt = lines.empty() ? QString() : text(a);
    out.discAmt = text(d);
    out.taxAmt = text(t);
    if (incWritten) out.incDiscount = text(i);
    return out;
}

ReturnTotal CalcReturnTotal(platform::Connection& c, const parking::Slot& slot, int roundf) {
    c.ensureOpen();
    const std::vector<TotalsLine> lines = slotLines(c, slot, QStringLiteral("L"));
    return lines.empty() ? emptyReturnTotal(roundf) : computeReturnTotal(lines, readTaxRules(c), roundf);
}

ReturnTotal CalcReturnTotal(platform::Connection& c, std::vector<TotalsLine> gridLines, int roundf) {
    c.ensureOpen();
    if (gridLines.empty()) return emptyReturnTotal(roundf);
    const TaxRules rules = readTaxRules(c);
    attachBatchMrp(c, gridLines, rules);
    return computeReturnTotal(gridLines, rules, roundf);
}

ReturnTotal emptyReturnTotal(int roundf) { return computeReturnTotal({}, TaxRules(), roundf); }

std::optional<QString> discountFromMoney(SaleForm form, const QString& sAmt, const QString& discRs,
                                         double lineDiscTotal) {
    const double s = val(sAmt), money = val(discRs);
    if (!(s > 0 && money > 0)) return std::nullopt;
    const double base = form == SaleForm::Sale2 ? s : tt(s - lineDiscTotal);
    if (base <= 0) return std::nullopt;  // every line fully discounted: nothing to take a share of
    return text(money * 100 / base);
}

SaleReturnTotals computeSaleReturnTotals(const std::vector<TotalsLine>& lines, const TaxRules& rules,
                                         const QString& discRate, int roundf, std::vector<LineValues>* values) {
    SaleReturnTotals out;
    const double b = AccLib::ReadNumber(discRate);
    out.boxes = computeReturnTotal(lines, rules, roundf, b);
    double nRate = 0;
    for (const TotalsLine& l : lines) {
        LineValues v = spreadLine(l, findTaxRule(rules, l.taxCode), b, nRate, MrpLineValue::AmountAfterDiscounts);
        if (values) values->push_back(std::move(v));
    }
    if (!lines.empty()) out.nRate = numberText(nRate);
    return out;
}

}  // namespace documents
