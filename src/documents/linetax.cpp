/*
 * Fills in the tax value and tax amount of saved SLD lines that lack either, by running the bill's
 * own totals rule over it again. Each public Recalc function describes its book in a Member and
 * hands it to recalc, which reads the headers, the tax rules, the lines and the batch MRPs in
 * turn, has figures() total each bill, and writes the results back in one transaction. A bill is
 * totalled with all its saved lines of the kind, but only the lacking ones are written, and its
 * header's inclusive-tax total only where it held none. storeLineFigures does the line write and
 * can also replace tax figures already held.
 */
#include "documents/linetax.h"

#include <QHash>
#include <QSqlRecord>
#include <map>
#include <stdexcept>

#include "core/accvalues.h"
#include "documents/purchasetotals.h"
#include "documents/totals.h"
#include "platform/rows.h"
#include "posting/values.h"

namespace documents {
namespace {

using AccLib::NullToNum;
using AccLib::NullToStr;

// Chooses the rule in figures(), and in recalc which tax look-up decides whether a line needs its
// batch's MRP.
enum class Book { Sale, SaleReturn, Purchase, PurchaseReturn };

struct Member {
    QString header;  // header table
    QString kind;    // Rec_Type of its lines
    Book book;
    // How the header keeps IDiscAmt: as a number, as text, or not at all. With None, recalc
    // selects NULL in its place and treats each bill as having its total, so no header is written.
    enum class Total { Number, Text, None } total;
};

// The lines that lack a figure; the partial index of such lines answers it.
const QString kLacking = QStringLiteral("(TaxValue IS NULL OR TaxAmt IS NULL)");
// Lines under a parked-bill slot belong to a bill still being entered.
const QString kSaved = QStringLiteral("COALESCE(CounterNo, '') NOT IN ('1','2','3','4','5')");

// Keeps NULL apart from 0, so that a batch MRP that was not found is not taken for a price of
// zero.
std::optional<double> stored(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return NullToNum(v);
}

// One stored line with every column any book's rule reads.
struct StoredLine {
    QVariant id;
    QString billNo, sr, icode, bhno, tax;
    // lineMrp is the MRP on the line itself; only the purchase rule reads it, when there is no
    // batch MRP.
    double qnty = 0, free = 0, rate = 0, total = 0, disc = 0, idisc = 0, lotDisc = 0, lineMrp = 0;
    // Filled by recalc only for lines whose tax code works on the MRP; empty for the others and
    // when no batch is found.
    std::optional<double> batchMrp;
    // Only lines with this set are written back; the others are read because the bill's totals
    // need them.
    bool lacking = false;
};

struct Bill {
    QString billNo, sr;
    double discRate = 0;
    bool hasIncTotal = true;  // the header holds an inclusive-tax total already (0 is none)
    std::vector<StoredLine> lines;
};

// The first TAX row of each code as the purchase books find it (the code as stored).
struct ExactTax {
    double rate = 0, stax = 0;
    bool onMrp = false, inclusive = false;
};
// Codes are compared case-sensitively here, so two codes that differ only in case are two entries.
QHash<QString, ExactTax> exactTaxes(platform::Connection& c) {
    QHash<QString, ExactTax> out;
    const std::vector<QSqlRecord> rows = platform::select(c, QStringLiteral("SELECT TaxCode, TaxRate, STax, OnMrp, OnInclusive FROM TAX"));
    const auto [taxCode, taxRate, sTax, onMrp, onInclusive] =
        platform::columnPositions(rows, "TaxCode", "TaxRate", "STax", "OnMrp", "OnInclusive");
    for (const QSqlRecord& r : rows) {
        const QString code = NullToStr(r.value(taxCode));
        // Without this check a later row with the same code would replace the first one.
        if (!out.contains(code))
            out.insert(code, {NullToNum(r.value(taxRate)), NullToNum(r.value(sTax)), NullToNum(r.value(onMrp)) == 1.0,
                              NullToNum(r.value(onInclusive)) == 1.0});
    }
    return out;
}

// The batch MRP is passed on as an optional, so the sale rules can tell a missing one from 0.
documents::TotalsLine saleLine(const StoredLine& l) {
    documents::TotalsLine t;
    t.id = l.id;
    t.icode = l.icode;
    t.bhno = l.bhno;
    t.taxCode = l.tax;
    t.qnty = l.qnty;
    t.free = l.free;
    t.rate = l.rate;
    t.total = l.total;
    t.disc = l.disc;
    t.idisc = l.idisc;
    t.mrp = l.batchMrp;
    return t;
}

struct Figures {
    // Entry i belongs to line i of the bill; recalc picks figures by that index.
    std::vector<LineFigures> lines;  // one per line of the bill, in its order
    double inclusive = 0;
};

// A missing tax figure becomes 0, so the line no longer counts as lacking once it is written. The
// net values stay optional, which leaves their columns alone when the rule gives none.
void fromSaleValues(Figures& f, const std::vector<documents::LineValues>& values, const QString& incDiscount) {
    for (const documents::LineValues& v : values)
        f.lines.push_back({v.id, v.taxValue.value_or(0), v.taxAmt.value_or(0), v.netSRate, v.netSAmt});
    f.inclusive = AccLib::ReadNumber(incDiscount);
}

// The bill's figures by its book's rule; none when the rule cannot total it (a line taxed on its
// MRP whose batch is gone): its lines stay as they are.
std::optional<Figures> figures(const Member& m, const Bill& b, const documents::TaxRules& rules,
                               const QHash<QString, ExactTax>& exact) {
    Figures f;
    try {
        switch (m.book) {
        case Book::Sale: {
            std::vector<documents::TotalsLine> lines;
            for (const StoredLine& l : b.lines) lines.push_back(saleLine(l));
            documents::BillInputs in;
            in.discRate = posting::plainNumber(b.discRate);
            const documents::BillTotals t = documents::computeBillTotal(documents::SaleForm::Sale2, lines, rules, in);
            // Only the lines' figures are kept from this call; the inclusive total it sets is
            // replaced just below.
            fromSaleValues(f, t.lines, t.incDiscount);
            // The header's total is the tax its inclusive lines contain, each line's taken on its
            // amount after its own discount (the bill's discount comes off what is left).
            f.inclusive = 0;
            for (const StoredLine& l : b.lines)
                if (const documents::TaxRule* rule = documents::findTaxRule(rules, l.tax); rule && rule->inclusive) {
                    // For example, a total of 200 with a discount of 10 gives 180, and a Stax of 5
                    // then adds 9 to the header's total.
                    const double a = posting::sig15(l.total - l.total * l.disc * 0.01);
                    f.inclusive = posting::sig15(f.inclusive + posting::sig15(a * rule->stax * 0.01));
                }
            break;
        }
        case Book::SaleReturn: {
            std::vector<documents::TotalsLine> lines;
            for (const StoredLine& l : b.lines) lines.push_back(saleLine(l));
            std::vector<documents::LineValues> values;
            const documents::SaleReturnTotals t =
                documents::computeSaleReturnTotals(lines, rules, posting::plainNumber(b.discRate), 0, &values);
            // Unlike the sale, the sale return takes its inclusive total as the rule gives it.
            fromSaleValues(f, values, t.boxes.incDiscount);
            break;
        }
        case Book::Purchase:
            // Purchase lines are worked one by one; the bill enters each only through its discount
            // rate.
            for (const StoredLine& l : b.lines) {
                documents::PurchaseTotalsLine t;
                t.id = l.id;
                t.total = l.total;
                t.disc = l.disc;
                t.lotDisc = l.lotDisc;
                t.qty = l.qnty;
                t.free = l.free;
                // The batch's MRP comes first and the line's own stands in when there is none, so
                // a purchase line whose batch is gone can still be worked.
                t.mrp = l.batchMrp.value_or(l.lineMrp);
                if (const auto it = exact.constFind(l.tax); it != exact.constEnd()) {
                    t.hasTax = true;
                    t.taxRate = it->rate;
                    t.stax = it->stax;
                    t.onMrp = it->onMrp;
                    t.onInclusive = it->inclusive;
                }
                const std::optional<documents::PurchaseLineTax> lt = documents::purchaseLineTax(t, b.discRate);
                // A line the rule gives nothing for still gets an entry, with zeros, so that the
                // figures stay in step with the bill's lines. This book works no net sale values,
                // so those are left empty.
                f.lines.push_back({l.id, lt ? lt->value : 0.0, lt ? lt->tax : 0.0, std::nullopt, std::nullopt});
                if (lt) f.inclusive += lt->inclusive;
            }
            break;
        case Book::PurchaseReturn: {
            std::vector<documents::PurchaseReturnLine> lines;
            for (const StoredLine& l : b.lines) {
                documents::PurchaseReturnLine t;
                t.id = l.id.toLongLong();
                t.qty = l.qnty;
                t.rate = l.rate;
                t.disc = l.disc;
                t.total = l.total;
                t.mrp = l.batchMrp;
                if (const auto it = exact.constFind(l.tax); it != exact.constEnd()) {
                    t.hasTax = true;
                    t.taxRate = it->rate;
                    t.onMrp = it->onMrp;
                }
                lines.push_back(t);
            }
            const documents::PurchaseReturnTotals t = documents::computePurchaseReturnTotals(lines, b.discRate);
            // Results are matched to lines by position, so the lines must go into the rule in the
            // bill's order. No inclusive total is gathered here.
            for (size_t i = 0; i < t.lines.size(); ++i)
                f.lines.push_back({b.lines[i].id, t.lines[i].taxValue, t.lines[i].taxAmt, std::nullopt, std::nullopt});
            break;
        }
        }
    } catch (const std::runtime_error&) {
        // Only a runtime_error means that this one bill is passed over; any other exception leaves
        // recalc before its commit.
        return std::nullopt;
    }
    // With a different count, index i would no longer mean the same line on both sides and figures
    // could land on the wrong line, so the whole bill is given up.
    if (f.lines.size() != b.lines.size()) return std::nullopt;
    return f;
}

// The headers' inclusive-tax totals, each written by the bill's number and series.
void storeInclusiveTotals(platform::Connection& c, const Member& m, const std::vector<std::pair<const Bill*, double>>& totals) {
    const bool text = m.total == Member::Total::Text;
    using T = platform::RowValue::Type;
    // The COALESCE lets a bill with an empty series find a header whose Sr is NULL. The values
    // below are inserted in the order the parameters are declared: number, series, total.
    platform::updateEachRow(
        c, {m.header, QStringLiteral("IDiscAmt = :inc"), QStringLiteral("BillNo = :no AND COALESCE(Sr, '') = :sr"),
            {{QStringLiteral("no"), T::Text}, {QStringLiteral("sr"), T::Text}, {QStringLiteral("inc"), text ? T::Text : T::Double}},
            totals.size(), [&](size_t i, platform::Params& p) {
                const auto& [bill, inclusive] = totals[i];
                p.insert(p.end(), {bill->billNo, bill->sr, text ? QVariant(posting::plainNumber(inclusive)) : QVariant(inclusive)});
            }});
}

// The order of steps matters: headers must be known before lines can be attached to them, and
// lines must all be attached before pointers to them are taken for the MRP look-up.
void recalc(platform::Connection& c, const Member& m) {
    // Nothing lacks a figure: nothing is written, no write lock taken.
    const QString lackingBills = QStringLiteral("SELECT BillNo FROM SLD WHERE Rec_Type = ? AND %1 AND %2").arg(kLacking, kSaved);
    // The same query, without the limit, later picks the headers, so this test and the real work
    // agree on what is lacking.
    if (platform::scalar(c, lackingBills + c.dialect().limit(1), {m.kind}).isNull()) return;

    // The line figures and the header totals are committed together, so a failure between the two
    // writes does not leave one without the other.
    platform::Transaction tx(c);
    // The headers first, in one order, as the saves take them.
    const QString incColumn = m.total == Member::Total::None ? QStringLiteral("NULL") : QStringLiteral("IDiscAmt");
    // Later steps keep pointers to these bills and to their lines, so neither vector may grow or
    // be reordered once onMrp and totals start to fill.
    std::vector<Bill> bills;
    // Holds indexes, not pointers, because bills is still growing while this is filled. The
    // upper-cased key lets a line stored under "a12" find the header "A12".
    std::map<QString, std::vector<size_t>> byNumber;  // upper-cased number: its headers
    const std::vector<QSqlRecord> headers =
        platform::select(c, QStringLiteral("SELECT BillNo, Sr, DiscRate, %1 AS IncTotal FROM %2 WHERE BillNo IN (%3) ORDER BY BillNo, Sr")
                                    .arg(incColumn, m.header, lackingBills) +
                                c.dialect().rowLockSuffix(),
                         {m.kind});
    const auto [billNo, sr, discRate, incTotal] = platform::columnPositions(headers, "BillNo", "Sr", "DiscRate", "IncTotal");
    for (const QSqlRecord& r : headers) {
        Bill b;
        b.billNo = NullToStr(r.value(billNo));
        b.sr = NullToStr(r.value(sr));
        b.discRate = NullToNum(r.value(discRate));
        // NULL and 0 both count as no total, which lets a total worked here be written.
        b.hasIncTotal = m.total == Member::Total::None || NullToNum(r.value(incTotal)) != 0;
        // The size before the push is the index the bill is about to get, so this line must come
        // before the next.
        byNumber[b.billNo.toUpper()].push_back(bills.size());
        bills.push_back(std::move(b));
    }

    // The sale books look codes up in the rules, the purchase books in the exact map.
    const documents::TaxRules rules = documents::readTaxRules(c);
    const QHash<QString, ExactTax> exact = exactTaxes(c);

    // Every saved line of those bills: a bill's inclusive total and its lines' rule read them all.
    platform::Query q(
        c,
        // The bills first (the partial index), then their lines by bill (the bill index).
        QStringLiteral("SELECT SLD.ID, SLD.BillNo, SLD.Sr, SLD.ICode, SLD.BhNo, SLD.Tax, SLD.Qnty, SLD.Free, SLD.Rate, SLD.Total, "
                       "SLD.Disc, SLD.IDisc, SLD.LotDisc, SLD.Mrp, "
                       "CASE WHEN %1 THEN 1 ELSE 0 END AS Lacking FROM (SELECT DISTINCT BillNo AS LackingBill FROM SLD WHERE Rec_Type = ? "
                       "AND %1 AND %2) k JOIN SLD ON SLD.BillNo = k.LackingBill AND SLD.Rec_Type = ? WHERE %2 "
                       "ORDER BY SLD.BillNo, SLD.SRNO, SLD.ID")
            .arg(kLacking, kSaved),
        {m.kind, m.kind});
    // The DISTINCT in the query matters: without it, a bill with three lacking lines would return
    // each of its lines three times and its totals would be wrong. The outer saved condition keeps
    // out parked lines that carry the same bill number.
    q.exec();
    const auto [idAt, billNoAt, srAt, icodeAt, bhnoAt, taxAt, qntyAt, freeAt, rateAt, totalAt, discAt, idiscAt, lotDiscAt, mrpAt, lackingAt] =
        platform::columnPositions(q, "ID", "BillNo", "Sr", "ICode", "BhNo", "Tax", "Qnty", "Free", "Rate", "Total", "Disc", "IDisc",
                                  "LotDisc", "Mrp", "Lacking");
    while (q.next()) {
        StoredLine l;
        l.id = q.value(idAt);
        l.billNo = NullToStr(q.value(billNoAt));
        l.sr = NullToStr(q.value(srAt));
        l.icode = NullToStr(q.value(icodeAt));
        l.bhno = NullToStr(q.value(bhnoAt));
        l.tax = NullToStr(q.value(taxAt));
        l.qnty = NullToNum(q.value(qntyAt));
        l.free = NullToNum(q.value(freeAt));
        l.rate = NullToNum(q.value(rateAt));
        l.total = NullToNum(q.value(totalAt));
        l.disc = NullToNum(q.value(discAt));
        l.idisc = NullToNum(q.value(idiscAt));
        l.lotDisc = NullToNum(q.value(lotDiscAt));
        l.lineMrp = NullToNum(q.value(mrpAt));
        l.lacking = NullToNum(q.value(lackingAt)) == 1.0;
        const auto it = byNumber.find(l.billNo.toUpper());
        if (it == byNumber.end()) continue;  // a line of no stored bill
        // The header of the line's series; the number alone when no header has it.
        size_t at = it->second.front();
        // With headers of series A and B under one number, a line of series "b" goes to B, while a
        // line of series C falls back to the first header read, A.
        for (size_t i : it->second)
            if (bills[i].sr.compare(l.sr, Qt::CaseInsensitive) == 0) at = i;
        bills[at].lines.push_back(std::move(l));
    }

    // The batch's MRP, for the lines whose code taxes them on it only (no other rule reads it).
    const bool saleRules = m.book == Book::Sale || m.book == Book::SaleReturn;
    // Points into the bills' line vectors, which are complete by now, so an MRP found below lands
    // directly on its line.
    std::vector<StoredLine*> onMrp;
    for (Bill& b : bills)
        for (StoredLine& l : b.lines) {
            const documents::TaxRule* rule = saleRules ? documents::findTaxRule(rules, l.tax) : nullptr;
            const auto e = saleRules ? exact.constEnd() : exact.constFind(l.tax);
            // The look-up must be the one figures() uses for the book; otherwise a line taxed on
            // its MRP could reach its rule without the batch's figure. For the sale books e is
            // just the end marker and is not dereferenced.
            if (saleRules ? rule && rule->onMrp : e != exact.constEnd() && e->onMrp) onMrp.push_back(&l);
        }
    // Bounds the number of parameters in one statement: 900 lines are read in three queries, of
    // 400, 400 and 100.
    constexpr size_t kPiece = 400;
    for (size_t from = 0; from < onMrp.size(); from += kPiece) {
        const size_t to = std::min(onMrp.size(), from + kPiece);
        QStringList marks;
        platform::Params ids;
        // The query promises no row order, so its rows are matched back to their lines by ID.
        QHash<qlonglong, StoredLine*> byId;
        for (size_t i = from; i < to; ++i) {
            marks << QStringLiteral("?");
            ids.push_back(onMrp[i]->id);
            byId.insert(onMrp[i]->id.toLongLong(), onMrp[i]);
        }
        platform::Query mrp(c,
                            QStringLiteral("SELECT SLD.ID, (SELECT b.MRP FROM BATCH b WHERE b.ICode = SLD.ICode AND b.BhNo = SLD.BhNo "
                                           "ORDER BY b.ID%1) AS BatchMrp FROM SLD WHERE SLD.ID IN (%2)")
                                .arg(c.dialect().limit(1), marks.join(QLatin1Char(','))),
                            ids);
        mrp.exec();
        const auto [lineId, batchMrp] = platform::columnPositions(mrp, "ID", "BatchMrp");
        // When an item and batch number have several BATCH rows, the one with the lowest ID gives
        // the MRP. No row gives NULL, which leaves batchMrp empty.
        while (mrp.next())
            if (StoredLine* l = byId.value(mrp.value(lineId).toLongLong())) l->batchMrp = stored(mrp.value(batchMrp));
    }

    std::vector<LineFigures> out;
    std::vector<std::pair<const Bill*, double>> totals;
    for (const Bill& b : bills) {
        const std::optional<Figures> f = figures(m, b, rules, exact);
        // The bill's lines keep their NULLs, so a later run picks it up again, for instance once
        // the batch exists.
        if (!f) continue;
        bool filled = false;
        for (size_t i = 0; i < b.lines.size(); ++i)
            if (b.lines[i].lacking) {
                out.push_back(f->lines[i]);
                filled = true;
            }
        // The total covers the bill's inclusive lines whether or not they lacked figures. A bill
        // where nothing was filled, or whose header already holds a total, keeps its header as it
        // is.
        if (filled && !b.hasIncTotal) totals.emplace_back(&b, f->inclusive);
    }
    storeLineFigures(c, out);
    storeInclusiveTotals(c, m, totals);
    tx.commit();
}

}  // namespace

// Take a line holding TaxValue 100 and no TaxAmt, given 90 and 4.5: FillLacking leaves it with 100
// and 4.5, the other mode with 90 and 4.5.
void storeLineFigures(platform::Connection& c, const std::vector<LineFigures>& lines, FigureWrite how) {
    // Filling keeps a figure the line holds; a save replaces the tax figures and keeps the net
    // values it has none for.
    const QVariant none(QMetaType(QMetaType::Double));
    // A missing net value is bound as a NULL of type double, and the COALESCE in either form then
    // keeps what the column holds.
    auto net = [&](const std::optional<double>& v) { return v ? QVariant(*v) : none; };
    const QString set =
        how == FigureWrite::FillLacking
            ? QStringLiteral("TaxValue = COALESCE(TaxValue, :tv), TaxAmt = COALESCE(TaxAmt, :ta), "
                             "NetSRate = COALESCE(NetSRate, :nr), NetSAmt = COALESCE(NetSAmt, :na)")
            : QStringLiteral("TaxValue = :tv, TaxAmt = :ta, NetSRate = COALESCE(:nr, NetSRate), NetSAmt = COALESCE(:na, NetSAmt)");
    using T = platform::RowValue::Type;
    platform::updateEachRow(
        c, {QStringLiteral("SLD"), set, QStringLiteral("ID = :id"),
            {{QStringLiteral("id"), T::Integer}, {QStringLiteral("tv"), T::Double}, {QStringLiteral("ta"), T::Double},
             {QStringLiteral("nr"), T::Double}, {QStringLiteral("na"), T::Double}},
            lines.size(), [&](size_t i, platform::Params& p) {
                const LineFigures& l = lines[i];
                // The order must follow the parameter list above: id, tax value, tax amount, net
                // rate, net amount.
                p.insert(p.end(), {l.id, l.taxValue, l.taxAmt, net(l.netSRate), net(l.netSAmt)});
            }});
}

void RecalcSaleTax(platform::Connection& c) {
    recalc(c, {QStringLiteral("SALE"), QStringLiteral("S"), Book::Sale, Member::Total::Number});
}
// The PUR header keeps its inclusive total as text, so it is written in plainNumber's form.
void RecalcPurchaseTax(platform::Connection& c) {
    recalc(c, {QStringLiteral("PUR"), QStringLiteral("P"), Book::Purchase, Member::Total::Text});
}
// PURR has no column for the inclusive-tax total and nothing reads one: its lines only.
void RecalcPurchaseReturnTax(platform::Connection& c) {
    recalc(c, {QStringLiteral("PURR"), QStringLiteral("R"), Book::PurchaseReturn, Member::Total::None});
}
void RecalcSaleReturnTax(platform::Connection& c) {
    recalc(c, {QStringLiteral("SALR"), QStringLiteral("L"), Book::SaleReturn, Member::Total::Number});
}

}  // namespace documents
