/*
 * Handles goods given back within a purchase bill, as return lines waiting in the same slot as the
 * bill's purchase lines. A line is checked, priced and written to the slot; the totals are then
 * worked out by reading the slot again, so the slot is the only state these functions share. The
 * arithmetic of the totals is kept apart from the reading and needs no database. A last check nets
 * the whole bill against stock, across purchases and returns together.
 */
#include "purchases/inbillreturn.h"

#include <QSqlRecord>
#include <array>
#include <map>
#include <optional>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/lines.h"
#include "platform/rows.h"
#include "purchases/purreturn.h"

namespace purchases {

std::vector<documents::BillLine> otherReturnLines(platform::Connection& c, const Slot& slot, int leaveOut) {
    std::vector<documents::BillLine> out;
    const QStringList columns{QStringLiteral("SRNO"), QStringLiteral("ICode"), QStringLiteral("BhNo"), QStringLiteral("Qnty"),
                              QStringLiteral("Free")};
    const platform::ColumnPositions at(columns);
    const size_t srNo = size_t(at["SRNO"]), iCode = size_t(at["ICode"]), bhNo = size_t(at["BhNo"]), qnty = size_t(at["Qnty"]),
                 free = size_t(at["Free"]);
    for (const auto& r : parking::lines(c, slot, {kReturnLine}, columns)) {
        if (int(AccLib::NullToNum(r[srNo])) == leaveOut) continue;
        documents::BillLine l;
        l.recType = kReturnLine;
        l.iCode = AccLib::NullToStr(r[iCode]);
        l.bhNo = AccLib::NullToStr(r[bhNo]);
        l.qty = AccLib::NullToNum(r[qnty]);
        l.free = AccLib::NullToNum(r[free]);
        out.push_back(l);
    }
    return out;
}

// The checks run in order and the first failure is the one reported. Nothing is written to the
// slot until all have passed.
BillReturnOutcome addBillReturnLine(platform::Connection& c, const BillReturnContext& b, BillReturnLine line,
                                    int editSrNo) {
    BillReturnOutcome out;
    // The outcome is returned with whatever was filled in before the refusal, such as zeroRate or,
    // for short stock, the available quantity.
    auto refuse = [&out](BillReturnCheck r) {
        out.check = r;
        return out;
    };
    if (b.billNo.trimmed().isEmpty()) return refuse(BillReturnCheck::NoBill);
    if (b.acNo.isEmpty()) return refuse(BillReturnCheck::NoParty);
    if (line.icode.isEmpty()) return refuse(BillReturnCheck::NoItemCode);
    if (line.iname.isEmpty()) return refuse(BillReturnCheck::NoItemName);
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values.
    if (!(line.mrp > 0)) return refuse(BillReturnCheck::BadMrp);
    if (!(line.qty > 0)) return refuse(BillReturnCheck::BadQty);
    // A rate of zero is only flagged, not refused; the line still goes in.
    out.zeroRate = !(line.rate > 0);
    out.total = line.qty * line.rate;
    // Ends up in the line's IDISC. It stays 0 unless the rate is above zero and the tax code is
    // marked inclusive.
    double inclusive = 0;
    if (line.rate > 0) {
        const auto tax = platform::select(
            c, QStringLiteral("SELECT OnInclusive, Stax FROM TAX WHERE TaxCode = ?") + c.dialect().limit(1), {line.tax});
        if (!tax.empty() && AccLib::NullToNum(tax.front().value(QStringLiteral("OnInclusive"))) == 1)
            inclusive = AccLib::NullToNum(tax.front().value(QStringLiteral("Stax")));
    }
    out.size = line.size.trimmed().isEmpty() ? QStringLiteral("NILL") : line.size;
    out.colour = line.colour.trimmed().isEmpty() ? QStringLiteral("NILL") : line.colour;
    // A line goes out of a batch that exists, whatever the stock setting.
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE ICode = ? AND Bhno = ?"), {line.icode, line.bhno})
            .toLongLong() == 0)
        return refuse(BillReturnCheck::NoSuchBatch);
    // Only the value 1 turns the stock check on; the batch must exist in either case.
    if (b.negative == 1) {
        documents::StockContext ctx;
        ctx.savedBillNo = b.recalled.billNo;
        ctx.savedSeries = b.recalled.series;
        ctx.lineKind = kReturnLine;
        ctx.otherLines = otherReturnLines(c, b.slot, editSrNo);
        // What the bill's own purchase lines bring into the batch before the save.
        ctx.incoming = documents::slotChange(c, {b.slot, kPurchaseLine, line.icode, line.bhno, b.recalled.billNo,
                                                 b.recalled.series, 0});
        // The check gets its own copy, so the row stored below keeps the batch number as it was
        // entered.
        QString bh = line.bhno;
        // Free units leave the batch too: 10 charged and 2 free ask for 12.
        const documents::StockAnswer s = documents::CheckStk(c, line.icode, bh, line.qty + line.free, ctx);
        if (!s.enough) {
            out.available = s.available;
            return refuse(BillReturnCheck::ShortStock);
        }
    }
    // lotDisc is an amount for the whole line, spread here over its units; qty was checked to be
    // above zero. With rate 100, disc 10, lotDisc 20 and qty 5, the lot share is 4 and the rate
    // before the bill discount is 100 - (10 + 4) = 86. A bill discount of 5 percent then gives a
    // net rate of 81.7.
    const double perUnitLot = line.lotDisc > 0 ? line.lotDisc / line.qty : 0;
    const double before = line.rate - (line.rate * line.disc * 0.01 + perUnitLot);
    out.netRate = AccLib::ThroughText(before - before * b.discRate * 0.01);
    // Total stays quantity times rate with no discount taken off, because the totals work the
    // discount out again from Total and Disc. Storing a net figure there would deduct it twice.
    platform::Row row{{"Rec_Type", kReturnLine},
                      {"ICode", line.icode},
                      {"IName", line.iname},
                      {"AcNo", b.acNo},
                      {"AcName", b.acName},
                      {"Qnty", line.qty},
                      {"Rate", line.rate},
                      {"Disc", line.disc},
                      {"Total", out.total},
                      {"Tax", line.tax},
                      {"BhNo", line.bhno},
                      {"Free", line.free},
                      {"STKIn", line.qty + line.free},
                      {"STKOut", 0.0},
                      {"Sr", b.series},
                      {"LotNo", line.lotNo},
                      {"AcType", b.series},
                      {"SSize", out.size},
                      {"Mrp", line.mrp},
                      {"IDISC", inclusive},
                      {"Colour", out.colour},
                      {"Exp", line.exp},
                      {"Mfg", line.mfg},
                      {"LOTDISC", line.lotDisc},
                      {"NetPRate", out.netRate},
                      {"NetPAmt", line.qty * out.netRate},
                      {"NetSRate", before},
                      {"NetSAmt", line.qty * before}};
    if (editSrNo > 0) {
        // The replacement row carries no SRNO; the edited number only serves to find the line. If
        // that line has left the slot, the caller gets LineGone and no new line is added.
        if (!parking::replaceLine(c, b.slot, parking::bySrNo(kReturnLine, editSrNo), row))
            return refuse(BillReturnCheck::LineGone);
        out.srNo = editSrNo;
    } else {
        // The number has to be drawn before the row is added, since the row carries it.
        out.srNo = parking::nextSrNo(c, b.slot, kReturnLine);
        row.set(QStringLiteral("SRNO"), out.srNo);
        parking::addLine(c, b.slot, row);
    }
    return out;
}

// The number is paired with the return kind because the slot holds the bill's purchase lines as
// well. The result is false when there was no such line.
bool removeBillReturnLine(platform::Connection& c, const Slot& slot, int srNo) {
    return parking::removeLine(c, slot, parking::bySrNo(kReturnLine, srNo));
}

// Sums gross amounts, line discounts and taxes. The bill discount dr only lowers the taxable base
// of lines not taxed on MRP; it is not part of the discount figure.
BillReturnTotals computeBillReturnTotals(const std::vector<BillReturnTotalsLine>& lines, double dr) {
    BillReturnTotals t;
    double ST = 0, DS = 0, V = 0, S = 0, I = 0;
    for (const BillReturnTotalsLine& l : lines) {
        const double T = l.total, d = l.disc, r = l.taxRate, s = l.stax;
        if (l.hasTax) {
            if (l.onMrp) {
                // Tax on MRP ignores the purchase rate and discounts: 5 percent on an MRP of 20
                // for 10 units is 10. Without a batch MRP it is 0, while the surcharge is still
                // taken on the discounted amount.
                const double v = l.mrp ? r * *l.mrp * l.qty * 0.01 : 0.0;
                const double n = T - T * d * 0.01;
                V += v;
                S += s * n * 0.01;
                if (l.onInclusive) I += s * n * 0.01 + v;
            } else {
                // With T 1000, d 10 and dr 5 the base is 850. A 12 percent tax gives 102 when
                // charged after discount, or 120 on the gross amount.
                const double n = T - T * d * 0.01 - T * dr * 0.01;
                // Each line's own tax carries its surcharge, so the figure does not hang on the
                // order the lines are read.
                const double v = l.onDiscount ? r * n * 0.01 : r * T * 0.01;
                const double sPart = s * (n + v) * 0.01;
                V += v;
                S += sPart;
                if (l.onInclusive) I += v + sPart;
            }
        }
        // Outside the tax branch, so lines without a known tax code still count.
        ST += T;
        DS += T * d * 0.01;
    }
    t.hasLines = !lines.empty();
    t.sTotal = AccLib::ThroughText(ST);
    t.discount = AccLib::ThroughText(DS);
    t.vat = AccLib::ThroughText(S + V);
    // Inclusive tax shows in vat but is taken off again here. Gross 1000, discount 100 and tax 102
    // give 1002, or 900 when the tax is inclusive.
    t.net = AccLib::WholeAmount(t.sTotal + t.vat - (I + t.discount));
    return t;
}

std::vector<BillReturnTotalsLine> billReturnTotalsLines(platform::Connection& c, const Slot& slot) {
    const QString one = c.dialect().limit(1);
    std::vector<BillReturnTotalsLine> out;
    // Runs parallel to out: codes[i] is the tax code of out[i], so both must be filled together.
    std::vector<QString> codes;
    std::optional<std::array<int, 5>> at;  // found from the first row's columns
    // The MRP comes from the batch with the lowest ID for that item and number, not from the
    // line's own Mrp.
    parking::eachLine(c, slot, {kReturnLine},
                      {QStringLiteral("Total"), QStringLiteral("Disc"), QStringLiteral("Qnty"),
                       QStringLiteral("(SELECT b.Mrp FROM BATCH b WHERE b.ICode = l.ICode AND b.Bhno = l.BhNo ORDER BY b.ID%1) AS BatchMrp")
                           .arg(one),
                       QStringLiteral("Tax")},
                      parking::Order::BySrNo, [&](const platform::Query& q) {
                          if (!at) at = platform::columnPositions(q, "Total", "Disc", "Qnty", "BatchMrp", "Tax");
                          const auto& [total, disc, qnty, mrp, tax] = *at;
                          BillReturnTotalsLine l;
                          l.total = AccLib::NullToNum(q.value(total));
                          l.disc = AccLib::NullToNum(q.value(disc));
                          l.qty = AccLib::NullToNum(q.value(qnty));
                          if (q.value(mrp).isValid() && !q.value(mrp).isNull()) l.mrp = AccLib::NullToNum(q.value(mrp));
                          codes.push_back(AccLib::NullToStr(q.value(tax)));
                          out.push_back(l);
                      });
    // The tax codes the lines name, each read once (the first TAX row of a code counts).
    std::map<QString, std::optional<QSqlRecord>> taxes;
    for (size_t i = 0; i < out.size(); ++i) {
        auto it = taxes.find(codes[i]);
        if (it == taxes.end()) {
            const auto r = platform::select(
                c, QStringLiteral("SELECT TaxRate, STax, OnMrp, OnDiscount, OnInclusive FROM TAX WHERE TaxCode = ?") + one,
                {codes[i]});
            // An unknown code is remembered as empty, so it is not queried again for later lines.
            it = taxes.emplace(codes[i], r.empty() ? std::nullopt : std::optional<QSqlRecord>(r.front())).first;
        }
        // hasTax stays false, and the line adds to gross and discount only.
        if (!it->second) continue;
        const QSqlRecord& r = *it->second;
        BillReturnTotalsLine& l = out[i];
        l.hasTax = true;
        l.taxRate = AccLib::NullToNum(r.value(QStringLiteral("TaxRate")));
        l.stax = AccLib::NullToNum(r.value(QStringLiteral("STax")));
        l.onMrp = AccLib::NullToNum(r.value(QStringLiteral("OnMrp"))) == 1;
        l.onDiscount = AccLib::NullToNum(r.value(QStringLiteral("OnDiscount"))) == 1;
        l.onInclusive = AccLib::NullToNum(r.value(QStringLiteral("OnInclusive"))) == 1;
    }
    return out;
}

BillReturnTotals billReturnTotals(platform::Connection& c, const Slot& slot, double discRate) {
    return computeBillReturnTotals(billReturnTotalsLines(c, slot), discRate);
}

// A batch that does not exist is passed on as no value, which keeps it distinct from one with 0
// available.
QString shortStockText(const modTime::ShortBatch& s) {
    return shortStockMessage(s.exists ? std::optional<double>(s.available) : std::nullopt, AccLib::PlainNumber(s.taken));
}

// Returns the message for the first short batch, or nothing when none is short. The stored lines
// of a recalled bill are taken back before the slot's lines are applied, so only the difference
// counts: a purchase cut from 10 to 8 lowers its batch by 2.
std::optional<QString> shortReturnBatch(platform::Connection& c, const Slot& slot, const BillRef& recalled) {
    const documents::Kind& bill = documents::purchase();
    modTime::StockMoves moves;
    if (!recalled.empty()) moves.addLines(c, bill.lines.table, bill.storedLines(recalled.series, recalled.billNo), false);
    for (const parking::BatchQuantity& q : parking::batchQuantities(c, slot, bill.lines.kinds))
        moves.add(q.icode, q.bhno, q.kind, q.quantity, true);
    if (const std::optional<modTime::ShortBatch> s = moves.firstShort(c)) return shortStockText(*s);
    return std::nullopt;
}

}  // namespace purchases
