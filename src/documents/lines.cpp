#include "documents/lines.h"

#include <algorithm>
#include <cmath>

#include "core/accvalues.h"
#include "core/parking.h"

namespace documents {

using platform::Row;

QString numberText(double v) {
    if (v == 0) return QStringLiteral("0");
    // A whole number below 15 digits is its digits (the quantities of a bill's lines).
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) return QString::number(qlonglong(v));
    return QString::number(v, 'g', 15);
}

double leadingNumber(const QString& text) { return AccLib::ReadNumber(text); }

const std::vector<GridColumn>& saleGridColumns() {
    static const std::vector<GridColumn> cols = {
        {QStringLiteral("Sr"), 600, 3},      {QStringLiteral("ICode"), 1000, 1}, {QStringLiteral("IName"), 4000, 1},
        {QStringLiteral("BHNo"), 1200, 1},   {QStringLiteral("Rate"), 1000},     {QStringLiteral("Qty"), 700},
        {QStringLiteral("Free"), 600},       {QStringLiteral("MRP"), 1000},      {QStringLiteral("Disc"), 500},
        {QStringLiteral("Total"), 1100},     {QStringLiteral("Tax")},            {QStringLiteral("Extra")},
        {QStringLiteral("NetSRate")},        {QStringLiteral("NetPRate")},       {QStringLiteral("NetSAmt")},
        {QStringLiteral("NetPAmt")},         {QStringLiteral("IRate")},          {QStringLiteral("ITotal")},
        {QStringLiteral("LotNo")},           {QStringLiteral("IDisc")},          {QStringLiteral("Batch")},
        {QStringLiteral("Size")},            {QStringLiteral("Colour")},         {QStringLiteral("Mfg")},
        {QStringLiteral("Exp")},
    };
    return cols;
}

std::vector<QString> gridCells(const BillLine& l, int row) {
    return {QString::number(row), l.iCode,  l.iName, l.bhNo, numberText(l.rate), numberText(l.qty),
            numberText(l.free),   numberText(l.mrp), numberText(l.disc), numberText(l.total), l.tax, l.extra,
            numberText(l.netSRate), numberText(l.netPRate), numberText(l.netSAmt), numberText(l.netPAmt),
            numberText(l.iRate),  numberText(l.iTotal), l.lotNo, numberText(l.iDisc), l.bhNo, l.sSize, l.colour,
            l.mfg, l.exp, l.imported() ? QString::number(l.poid) : QString(), l.poNo};
}

BillLine lineFromCells(const std::vector<QString>& c) {
    auto at = [&c](int i) { return i < int(c.size()) ? c[size_t(i)] : QString(); };
    auto num = [&](int i) { return leadingNumber(at(i)); };
    BillLine l;
    l.srNo = int(num(gcSr));
    l.iCode = at(gcICode);
    l.iName = at(gcIName);
    l.bhNo = at(gcBHNo);
    l.rate = num(gcRate);
    l.qty = num(gcQty);
    l.free = num(gcFree);
    l.mrp = num(gcMRP);
    l.disc = num(gcDisc);
    l.total = num(gcTotal);
    l.tax = at(gcTax);
    l.extra = at(gcExtra);
    l.netSRate = num(gcNetSRate);
    l.netPRate = num(gcNetPRate);
    l.netSAmt = num(gcNetSAmt);
    l.netPAmt = num(gcNetPAmt);
    l.iRate = num(gcIRate);
    l.iTotal = num(gcITotal);
    l.lotNo = at(gcLotNo);
    l.iDisc = num(gcIDisc);
    l.sSize = at(gcSize);
    l.colour = at(gcColour);
    l.mfg = at(gcMfg);
    l.exp = at(gcExp);
    l.poid = at(gcPOID).toLongLong();
    l.poNo = at(gcPONO);
    return l;
}

}  // namespace documents

// ---- Stock rule and Add ------------------------------------------------------------------------

#include "documents/lookups.h"

namespace documents {

double batchTake(const std::vector<BillLine>& lines, const QString& iCode, const QString& bhNo, const QString& kind) {
    double take = 0;
    for (const BillLine& l : lines)
        if (l.recType == kind && l.iCode == iCode && l.bhNo == bhNo) take += l.qty + l.free;
    return take;
}

double slotChange(platform::Connection& c, const SlotBatch& b) {
    const double parked = parking::parkedQuantity(c, b.slot, b.kind, b.icode, b.bhno, b.except);
    if (b.storedNumber.isEmpty()) return parked;
    QString sql = QStringLiteral("SELECT SUM(COALESCE(Qnty, 0) + COALESCE(Free, 0)) FROM SLD WHERE BillNo = ? AND "
                                 "Rec_Type = ? AND ICode = ? AND BhNo = ?");
    platform::Params p{b.storedNumber, b.kind, b.icode, b.bhno};
    if (!b.storedSeries.isEmpty()) {
        sql += QStringLiteral(" AND Sr = ?");
        p.push_back(b.storedSeries);
    }
    return parked - AccLib::NullToNum(platform::scalar(c, sql, p));
}

double batchStock(platform::Connection& c, const QString& icode, const QString& bhno) {
    return AccLib::NullToNum(platform::scalar(
        c, QStringLiteral("SELECT CurQty FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") + c.dialect().limit(1),
        {icode, bhno}));
}

StockAnswer CheckStk(platform::Connection& c, const QString& iCode, QString& bhNo, double qty, const StockContext& ctx) {
    if (bhNo.isEmpty())
        if (auto first = firstBatchOfItem(c, iCode, false)) bhNo = first->bhNo;
    const QVariant sum =
        platform::scalar(c, QStringLiteral("SELECT SUM(CurQty) FROM BATCH WHERE ICode = ? AND BhNo = ?"), {iCode, bhNo});
    StockAnswer a;
    if (!sum.isValid() || sum.isNull()) return a;
    double saved = 0;
    if (!ctx.savedBillNo.isEmpty()) {
        const QString lines = QStringLiteral("SELECT SUM(COALESCE(Qnty, 0) + COALESCE(Free, 0)) FROM SLD WHERE BillNo = ? ");
        const QString rest = QStringLiteral("AND Rec_Type = ? AND ICode = ? AND BhNo = ?");
        saved = AccLib::NullToNum(
            ctx.anySeries ? platform::scalar(c, lines + rest, {ctx.savedBillNo, ctx.lineKind, iCode, bhNo})
                          : platform::scalar(c, lines + QStringLiteral("AND Sr = ? ") + rest,
                                             {ctx.savedBillNo, ctx.savedSeries, ctx.lineKind, iCode, bhNo}));
    }
    a.available = AccLib::NullToNum(sum) + saved + ctx.incoming - batchTake(ctx.otherLines, iCode, bhNo, ctx.lineKind);
    a.enough = a.available >= qty;
    return a;
}

namespace {

// The touch counter's line: the item's master rate, the entry's batch (a blank one the item's
// first batch whatever its stock, or none), no stock or quantity check here (the save checks the
// stock), and no inclusive or remark values.
PreparedLine touchLine(platform::Connection& c, const EntryRow& row, const ProductRow& product) {
    PreparedLine out;
    out.bhNo = row.bhNo;
    BillLine& l = out.line;
    l.lotNo = row.lotNo;
    l.sSize = row.sSize;
    l.colour = row.colour;
    l.mfg = row.mfg;
    l.exp = row.exp;
    double pnRate = row.pnRate;
    if (row.bhNo.isEmpty()) {
        if (auto b = firstBatchOfItem(c, product.iCode, false)) {
            out.bhNo = b->bhNo;
            pnRate = b->nRate;
            l.lotNo = b->lotNo;
            l.sSize = b->sSize;
            l.colour = b->colour;
            l.mfg = b->mfg;
            l.exp = b->exp;
        }
    }
    out.pnRate = pnRate;
    const double rate = product.sRate;
    out.nRate = rate;
    out.total = row.qty * rate;
    out.zeroRate = !(rate > 0);
    l.recType = kSaleLine;
    l.iCode = product.iCode;
    l.iName = product.iName;
    l.bhNo = out.bhNo;
    l.qty = row.qty;
    l.free = 0;
    l.rate = rate;
    l.disc = 0;
    l.total = out.total;
    l.tax = row.taxCode;
    l.extra = QStringLiteral("0");
    l.stkIn = 0;
    l.stkOut = row.qty;
    l.netSRate = rate;
    l.netSAmt = rate * row.qty;
    l.netPRate = pnRate;
    l.netPAmt = pnRate * row.qty;
    return out;
}

}  // namespace

PreparedLine prepareLine(platform::Connection& c, const EntryRow& row, int negative, const StockContext& ctx,
                         const AddRules& rules) {
    PreparedLine out;
    out.total = row.qty * row.rate;
    out.bhNo = row.bhNo;
    out.taxCode = row.taxCode;
    if (!row.dateValid) {
        out.outcome = AddCheck::BadDate;
        return out;
    }
    const auto product = productByCode(c, row.iCode);
    if (!product) {
        out.outcome = AddCheck::NoItem;
        return out;
    }
    if (rules.touchLine) return touchLine(c, row, *product);
    if (rules.checkTaxCode &&
        !platform::scalar(c, QStringLiteral("SELECT 1 FROM TAX WHERE TaxType = ? AND TaxCode = ?") + c.dialect().limit(1),
                          {QStringLiteral("Sale"), row.taxCode})
             .isValid()) {
        out.outcome = AddCheck::BadTax;
        return out;
    }
    // The line is taxed by its code: a code the tax master lacks would tax it at nothing.
    if (unknownTaxCode(c, row.taxCode)) {
        out.outcome = AddCheck::UnknownTax;
        return out;
    }
    std::optional<BatchRow> batch;
    if (rules.batchChosen) {
        if (!(row.qty + row.free > 0)) {
            out.outcome = AddCheck::BadQty;
            return out;
        }
        if (row.bhNo.trimmed().isEmpty()) {
            out.outcome = AddCheck::AskBatch;
            return out;
        }
        // Goods go into a batch of the item, never into none.
        batch = batchOf(c, row.iCode, row.bhNo, false);
        if (!batch) {
            out.outcome = AddCheck::BadBatch;
            return out;
        }
        out.pnRate = batch->nRate;
    } else if (rules.blankBatchNeedsStock && row.bhNo.trimmed().isEmpty()) {
        // The batch: the one named, else the item's first ("*" for an item without batches).
        const auto b = firstBatchOfItem(c, row.iCode, true);
        if (!b) {
            out.outcome = AddCheck::NoStockBatch;
            return out;
        }
        out.bhNo = b->bhNo;
        out.pnRate = b->nRate;
    } else if (!row.bhNo.isEmpty()) {
        if (auto b = batchOf(c, row.iCode, row.bhNo, false)) out.pnRate = b->nRate;
    } else if (auto b = firstBatchOfItem(c, row.iCode, false)) {
        out.bhNo = b->bhNo;
        out.pnRate = b->nRate;
    } else {
        // An item without batches has no purchase rate; never the one the line before left.
        out.bhNo = QStringLiteral("*");
        out.pnRate = 0.0;
    }
    double d = row.rate - row.disc * row.rate * 0.01;
    if (rules.roundNetRate) d = std::round(d * 100) / 100;
    out.nRate = d - row.billDisc * d * 0.01;
    if (rules.roundNetRate) out.nRate = std::round(out.nRate * 100) / 100;
    if (!(row.qty + row.free > 0)) {
        out.outcome = AddCheck::BadQty;
        return out;
    }
    if (!row.isReturn && !rules.orderLine && negative == 1) {
        QString bh = out.bhNo;
        const StockAnswer s = CheckStk(c, row.iCode, bh, row.qty, ctx);
        if (!s.enough) {
            out.outcome = AddCheck::ShortStock;
            out.available = s.available;
            return out;
        }
    }
    out.zeroRate = !(row.rate > 0);
    // A rate net of an inclusive tax; without one the rate itself.
    double iRate = row.rate, iDisc = 0;
    if (row.rate > 0) {
        platform::Query tax(c, QStringLiteral("SELECT OnInclusive, Stax FROM TAX WHERE TaxCode = ?") + c.dialect().limit(1),
                            {row.taxCode});
        tax.exec();
        if (tax.next() && (rules.netOfAnyTax || AccLib::NullToNumAt(tax, 0) == 1)) {
            iDisc = AccLib::NullToNumAt(tax, 1);
            iRate = row.rate - iDisc * row.rate * 0.01;
        }
    }
    BillLine& l = out.line;
    l.recType = rules.orderLine ? QStringLiteral("O") : row.isReturn ? kReturnLine : kSaleLine;
    if (rules.orderLine) l.remark = row.remark;
    l.iCode = row.iCode;
    l.iName = row.iName;
    l.bhNo = out.bhNo;
    l.qty = row.qty;
    l.free = row.free;
    l.rate = row.rate;
    l.disc = row.disc;
    l.total = out.total;
    l.tax = row.taxCode;
    l.extra = rules.remarkAsTyped ? row.extra : numberText(leadingNumber(row.extra));
    out.extraTyped = row.extra;
    l.stkIn = 0;
    l.stkOut = row.qty + row.free;
    l.netSRate = out.nRate;
    l.netPRate = out.pnRate.value_or(row.pnRate);
    l.netSAmt = l.netSRate * row.qty;
    l.netPAmt = l.netPRate * row.qty;
    l.iRate = iRate;
    l.iTotal = iRate * row.qty;
    l.iDisc = iDisc;
    l.lotNo = row.lotNo;
    if (rules.batchLotAndSeries) {
        l.lotNo = batch ? batch->lotNo : QString();
        l.acType = batch ? batch->sr : QString();
    }
    if (!row.isReturn) {
        l.sSize = row.sSize;
        l.colour = row.colour;
        l.mfg = row.mfg;
        l.exp = row.exp;
    }
    return out;
}

bool sameLineKey(const BillLine& a, const BillLine& b, MergeKey key) {
    if (a.imported() || b.imported()) return false;
    if (key == MergeKey::ItemAndBatch) return a.recType == b.recType && a.iCode == b.iCode && a.bhNo == b.bhNo;
    return a.recType == b.recType && a.iCode == b.iCode && a.bhNo == b.bhNo && a.sSize == b.sSize &&
           a.colour == b.colour && a.rate == b.rate;
}

BillLine atQuantity(BillLine l, double qty) {
    l.qty = qty;
    l.total = qty * l.rate;
    l.stkOut = qty + l.free;
    l.netSAmt = l.netSRate * qty;
    l.netPAmt = l.netPRate * qty;
    l.iTotal = l.iRate * qty;
    return l;
}

Row quantityColumns(const BillLine& l) {
    return Row{{QStringLiteral("Qnty"), l.qty},         {QStringLiteral("Rate"), l.rate},
               {QStringLiteral("Total"), l.total},      {QStringLiteral("StkOut"), l.stkOut},
               {QStringLiteral("NetSAmt"), l.netSAmt},  {QStringLiteral("NetPAmt"), l.netPAmt},
               {QStringLiteral("ITotal"), l.iTotal}};
}

BillLine mergedLine(const BillLine& stored, const BillLine& entry, MergeKey key) {
    // The touch counter keeps the stored line and adds the entry's quantity to it.
    if (key == MergeKey::ItemAndBatch) return atQuantity(stored, stored.qty + entry.qty);
    BillLine m = entry;
    m.id = stored.id;
    m.srNo = stored.srNo;
    return atQuantity(m, stored.qty + entry.qty);
}

// ---- A line as the tables store it ----------------------------------------------------------

namespace {

// The line columns that SLD and the work table share and that a bill line carries.
const QStringList& lineColumnNames() {
    static const QStringList names = {
        QStringLiteral("ICode"),  QStringLiteral("IName"),  QStringLiteral("BhNo"),     QStringLiteral("Colour"),
        QStringLiteral("SSize"),  QStringLiteral("Qnty"),   QStringLiteral("Free"),     QStringLiteral("Rate"),
        QStringLiteral("Total"),  QStringLiteral("Disc"),   QStringLiteral("Tax"),      QStringLiteral("Rec_Type"),
        QStringLiteral("Extra1"), QStringLiteral("StkIn"),  QStringLiteral("StkOut"),   QStringLiteral("NetSRate"),
        QStringLiteral("NetSAmt"), QStringLiteral("NetPRate"), QStringLiteral("NetPAmt"), QStringLiteral("IRate"),
        QStringLiteral("ITotal"), QStringLiteral("LotNo"),  QStringLiteral("AcType"),   QStringLiteral("Mrp"),
        QStringLiteral("IDisc"),  QStringLiteral("SRNO"),   QStringLiteral("REMARK"),   QStringLiteral("Exp"),
        QStringLiteral("Mfg"),    QStringLiteral("POID"),   QStringLiteral("PONO"),
    };
    return names;
}

// Where each line column stands in a result, found once for all its rows (a look-up by name
// goes over every column of the row each time).
struct LinePlaces {
    int id, iCode, iName, bhNo, colour, sSize, qty, free, rate, total, disc, tax, recType, extra, stkIn, stkOut, netSRate,
        netSAmt, netPRate, netPAmt, iRate, iTotal, lotNo, acType, mrp, iDisc, srNo, remark, exp, mfg, poid, poNo;
    // `place` answers where a column stands (-1: not read).
    template <class Place>
    explicit LinePlaces(Place at) {
        id = at("ID");
        iCode = at("ICode");
        iName = at("IName");
        bhNo = at("BhNo");
        colour = at("Colour");
        sSize = at("SSize");
        qty = at("Qnty");
        free = at("Free");
        rate = at("Rate");
        total = at("Total");
        disc = at("Disc");
        tax = at("Tax");
        recType = at("Rec_Type");
        extra = at("Extra1");
        stkIn = at("StkIn");
        stkOut = at("StkOut");
        netSRate = at("NetSRate");
        netSAmt = at("NetSAmt");
        netPRate = at("NetPRate");
        netPAmt = at("NetPAmt");
        iRate = at("IRate");
        iTotal = at("ITotal");
        lotNo = at("LotNo");
        acType = at("AcType");
        mrp = at("Mrp");
        iDisc = at("IDisc");
        srNo = at("SRNO");
        remark = at("REMARK");
        exp = at("Exp");
        mfg = at("Mfg");
        poid = at("POID");
        poNo = at("PONO");
    }
};

// The texts of the slot's lines by column, kept from one read to the next: a counter reads its
// slot's lines again at every scan, in the same order, and an unchanged line's texts are then
// the ones read before, shared rather than made anew.
struct LineTexts {
    platform::TextPool iCode{64}, iName{64}, bhNo{64}, colour{8}, sSize{8}, tax{8}, recType{4}, extra{8}, lotNo{64},
        acType{4}, remark{8}, exp{8}, mfg{8};
};
LineTexts& keptLineTexts() {
    static thread_local LineTexts texts;
    return texts;
}

// The cells of a record, and of the statement's current row (read without a variant).
QString cellText(const QSqlRecord& r, int i, platform::TextPool*) { return AccLib::NullToStr(r.value(i)); }
double cellNumber(const QSqlRecord& r, int i) { return AccLib::NullToNum(r.value(i)); }
qint64 cellKey(const QSqlRecord& r, int i) { return r.value(i).toLongLong(); }
QString cellText(const platform::Query& q, int i, platform::TextPool* pool) {
    return pool ? AccLib::NullToStrAt(q, i, *pool) : AccLib::NullToStrAt(q, i);
}
double cellNumber(const platform::Query& q, int i) { return AccLib::NullToNumAt(q, i); }
qint64 cellKey(const platform::Query& q, int i) {
    const auto n = q.number(i);
    if (const qlonglong* k = n ? std::get_if<qlonglong>(&*n) : nullptr) return *k;
    return q.value(i).toLongLong();
}

// A line from a row read by place (a record, or the statement's current row).
// `texts` (may be null) keeps the texts of the rows read before.
template <class Source>
BillLine lineAt(const Source& r, const LinePlaces& p, LineTexts* texts = nullptr) {
    auto t = [&r, texts](int i, platform::TextPool LineTexts::*pool) {
        return i < 0 ? QString() : cellText(r, i, texts ? &(texts->*pool) : nullptr);
    };
    auto d = [&r](int i) { return i < 0 ? 0.0 : cellNumber(r, i); };
    BillLine l;
    if (p.id >= 0) l.id = cellKey(r, p.id);
    l.iCode = t(p.iCode, &LineTexts::iCode);
    l.iName = t(p.iName, &LineTexts::iName);
    l.bhNo = t(p.bhNo, &LineTexts::bhNo);
    l.colour = t(p.colour, &LineTexts::colour);
    l.sSize = t(p.sSize, &LineTexts::sSize);
    l.qty = d(p.qty);
    l.free = d(p.free);
    l.rate = d(p.rate);
    l.total = d(p.total);
    l.disc = d(p.disc);
    l.tax = t(p.tax, &LineTexts::tax);
    l.recType = t(p.recType, &LineTexts::recType);
    l.extra = t(p.extra, &LineTexts::extra);
    l.stkIn = d(p.stkIn);
    l.stkOut = d(p.stkOut);
    l.netSRate = d(p.netSRate);
    l.netSAmt = d(p.netSAmt);
    l.netPRate = d(p.netPRate);
    l.netPAmt = d(p.netPAmt);
    l.iRate = d(p.iRate);
    l.iTotal = d(p.iTotal);
    l.lotNo = t(p.lotNo, &LineTexts::lotNo);
    l.acType = t(p.acType, &LineTexts::acType);
    l.mrp = d(p.mrp);
    l.iDisc = d(p.iDisc);
    l.srNo = int(d(p.srNo));
    l.remark = t(p.remark, &LineTexts::remark);
    l.exp = t(p.exp, &LineTexts::exp);
    l.mfg = t(p.mfg, &LineTexts::mfg);
    if (p.poid >= 0) l.poid = qint64(d(p.poid));
    l.poNo = t(p.poNo, &LineTexts::extra);
    return l;
}

// The columns a parked line is read back with (its row key first), not the whole row; their
// places are known once for every read.
const QStringList& parkedColumns() {
    static const QStringList cols = QStringList{QStringLiteral("ID")} + lineColumnNames();
    return cols;
}
const LinePlaces& parkedPlaces() {
    static const LinePlaces places([](const char* n) { return int(parkedColumns().indexOf(QString::fromLatin1(n))); });
    return places;
}

}  // namespace

Row lineColumns(const BillLine& l) {
    Row r{
        {QStringLiteral("ICode"), l.iCode},       {QStringLiteral("IName"), l.iName},
        {QStringLiteral("BhNo"), l.bhNo},         {QStringLiteral("Colour"), l.colour},
        {QStringLiteral("SSize"), l.sSize},       {QStringLiteral("Qnty"), l.qty},
        {QStringLiteral("Free"), l.free},         {QStringLiteral("Rate"), l.rate},
        {QStringLiteral("Total"), l.total},       {QStringLiteral("Disc"), l.disc},
        {QStringLiteral("Tax"), l.tax},           {QStringLiteral("Rec_Type"), l.recType},
        {QStringLiteral("Extra1"), l.extra},      {QStringLiteral("StkIn"), l.stkIn},
        {QStringLiteral("StkOut"), l.stkOut},     {QStringLiteral("NetSRate"), l.netSRate},
        {QStringLiteral("NetSAmt"), l.netSAmt},   {QStringLiteral("NetPRate"), l.netPRate},
        {QStringLiteral("NetPAmt"), l.netPAmt},   {QStringLiteral("IRate"), l.iRate},
        {QStringLiteral("ITotal"), l.iTotal},     {QStringLiteral("LotNo"), l.lotNo},
        {QStringLiteral("AcType"), l.acType},     {QStringLiteral("Mrp"), l.mrp},
        {QStringLiteral("IDisc"), l.iDisc},       {QStringLiteral("SRNO"), l.srNo},
        {QStringLiteral("REMARK"), l.remark},     {QStringLiteral("Exp"), l.exp},
        {QStringLiteral("Mfg"), l.mfg},
    };
    // An edit of an imported line keeps the order line it names.
    if (l.imported()) r.set(QStringLiteral("POID"), l.poid).set(QStringLiteral("PONO"), l.poNo);
    return r;
}

BillLine lineFromRecord(const QSqlRecord& r) {
    return lineAt(r, LinePlaces([&r](const char* n) { return int(r.indexOf(QString::fromLatin1(n))); }));
}

std::vector<BillLine> slotBillLines(platform::Connection& c, const parking::Slot& key, const QString& recType) {
    std::vector<BillLine> out;
    // Room for as many lines as the last read of the kind found: a counter reads its slot's sale
    // lines again at every scan, and a line is dear to move.
    static thread_local std::size_t lastCount[2] = {0, 0};
    std::size_t& expected = lastCount[recType == kSaleLine ? 0 : 1];
    out.reserve(expected);
    // Row by row from the statement, by place: no record of names is built for each row.
    parking::eachLine(c, key, {recType}, parkedColumns(), parking::Order::BySrNo,
                      [&out, &texts = keptLineTexts()](const platform::Query& q) {
                          out.push_back(lineAt(q, parkedPlaces(), &texts));
                      });
    expected = out.size();
    return out;
}

std::optional<BillLine> slotBillLine(platform::Connection& c, const parking::Slot& key, qint64 id) {
    std::optional<BillLine> out;
    parking::readLine(c, key, parking::byId(id), parkedColumns(),
                      [&out](const platform::Query& q) { out = lineAt(q, parkedPlaces(), &keptLineTexts()); });
    return out;
}

std::vector<BillLine> linesAfterWrite(platform::Connection& c, const parking::Slot& key, const QString& recType,
                                      std::vector<BillLine> before, qint64 writtenId) {
    std::optional<BillLine> written = slotBillLine(c, key, writtenId);
    if (!written || written->recType != recType) return slotBillLines(c, key, recType);
    // The slot's order: serial number, then as added (the row key).
    auto earlier = [](const BillLine& a, const BillLine& b) { return a.srNo != b.srNo ? a.srNo < b.srNo : a.id < b.id; };
    std::erase_if(before, [writtenId](const BillLine& l) { return l.id == writtenId; });
    before.insert(std::upper_bound(before.begin(), before.end(), *written, earlier), std::move(*written));
    // A serial number of 0 is also what an empty one reads as, and an empty one sorts apart on
    // the server: such a slot is read again.
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].srNo <= 0 || (i > 0 && !earlier(before[i - 1], before[i]))) return slotBillLines(c, key, recType);
    return before;
}

}  // namespace documents
