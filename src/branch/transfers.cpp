#include "branch/transfers.h"

#include <stdexcept>

#include "core/accvalues.h"
#include "core/listwriters.h"
#include "core/numberformat.h"
#include "documents/lookups.h"
#include "platform/behaviours.h"
#include "platform/rows.h"

namespace branch {

namespace {

using platform::Row;

// A value the row cannot do without, held as Null.
[[noreturn]] void nullValue() { throw std::runtime_error("Invalid use of Null"); }

QString required(const QVariant& v) {
    if (v.isNull()) nullValue();
    return AccLib::NullToStr(v);
}

QString plain(double v) { return AccLib::PlainNumber(v); }
QString plain(const QVariant& v) { return plain(AccLib::NullToNum(v)); }
QString text(const QVariant& v) { return AccLib::NullToStr(v); }

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The batch columns both capture roads read.
const QString kBatchColumns = QStringLiteral(
    "b.ICode, b.IName, b.Bhno, b.Mrp, b.SRate, b.PRate, b.NRate, b.PCode, b.SSize, b.Colour, b.FIT, b.STYLE, b.COMPANY, "
    "b.MFG, b.EXP, b.LotNo, b.STax");

// The row's batch part, the same on both roads.
void takeBatch(const platform::Query& q, Captured& out) {
    ItemRow& r = out.row;
    r.iname = required(q.value(QStringLiteral("IName")));
    r.icode = required(q.value(QStringLiteral("ICode")));
    r.bhno = required(q.value(QStringLiteral("Bhno")));
    r.mrp = plain(q.value(QStringLiteral("Mrp")));
    r.batchNRate = AccLib::NullToNum(q.value(QStringLiteral("NRate")));
    r.batchSRate = AccLib::NullToNum(q.value(QStringLiteral("SRate")));
    r.batchPCode = text(q.value(QStringLiteral("PCode")));
    r.size = text(q.value(QStringLiteral("SSize")));
    r.colour = text(q.value(QStringLiteral("Colour")));
    r.fit = text(q.value(QStringLiteral("FIT")));
    r.style = text(q.value(QStringLiteral("STYLE")));
    r.brand = text(q.value(QStringLiteral("COMPANY")));
    // A batch's dates only where they read as dates.
    const QString exp = text(q.value(QStringLiteral("EXP"))), mfg = text(q.value(QStringLiteral("MFG")));
    out.setsExp = AccLib::ParseDate(exp).isValid();
    out.setsMfg = AccLib::ParseDate(mfg).isValid();
    if (out.setsExp) r.exp = exp;
    if (out.setsMfg) r.mfg = mfg;
}

Captured scaleRoad(platform::Connection& c, const documents::ScaleLabel& label) {
    Captured out;
    platform::Query p(c, QStringLiteral("SELECT ICode, Packing, SRate FROM PRODUCT WHERE ICode = ? ORDER BY ICode") + c.dialect().limit(1),
                      {label.code});
    p.exec();
    if (!p.next()) return out;
    const QString icode = text(p.value(QStringLiteral("ICode"))), unit = text(p.value(QStringLiteral("Packing")));
    const QVariant rate = p.value(QStringLiteral("SRate"));
    p.finish();
    platform::Query b(c, QStringLiteral("SELECT ") + kBatchColumns + QStringLiteral(" FROM BATCH b WHERE b.ICode = ? ORDER BY b.BillNo, b.Bhno") +
                             c.dialect().limit(1),
                      {icode});
    b.exec();
    if (!b.next()) return out;
    out.row.tax = required(b.value(QStringLiteral("STax")));
    takeBatch(b, out);
    if (rate.isNull()) nullValue();
    out.row.rate = plain(rate);
    const double qty = documents::scaleQuantity(label.weight, unit);
    out.row.qty = plain(qty);
    out.row.total = plain(qty * AccLib::NullToNum(rate));
    out.row.barcode = text(b.value(QStringLiteral("LotNo")));
    out.result = Captured::Result::Filled;
    return out;
}

Captured lotRoad(platform::Connection& c, const QString& lot) {
    Captured out;
    platform::Query q(c,
                      QStringLiteral("SELECT ") + kBatchColumns +
                          QStringLiteral(", p.Packing AS ItemPacking, p.STax AS ItemSTax, p.PRate AS ItemPRate FROM BATCH b LEFT JOIN PRODUCT p ON p.ICode = b.ICode "
                                         "WHERE b.LotNo = ? ORDER BY b.ID") +
                          c.dialect().limit(1),
                      {lot});
    q.exec();
    if (!q.next()) {
        out.result = Captured::Result::UnknownLot;
        return out;
    }
    out.row.tax = required(q.value(QStringLiteral("ItemSTax")));
    takeBatch(q, out);
    out.row.unit = text(q.value(QStringLiteral("ItemPacking")));
    out.setsUnit = true;
    // The purchase rate: the batch's where it has one, else the item's.
    const double batchRate = AccLib::NullToNum(q.value(QStringLiteral("PRate")));
    const double rate = batchRate > 0 ? batchRate : AccLib::ReadNumber(required(q.value(QStringLiteral("ItemPRate"))));
    out.row.rate = plain(rate);
    out.row.qty = QStringLiteral("1");
    out.row.total = plain(rate);
    out.row.barcode = lot;
    out.result = Captured::Result::Filled;
    return out;
}

}  // namespace

const TransferTwin& inward() {
    static const TransferTwin t{&documents::transferIn,
                                "frmStockInwordfromBranch",
                                "Stock Inword form branch / Stores",
                                "Stock Inword from:",
                                true,
                                "STKIn",
                                "STKOut",
                                {1400, 1200, 5000, -1, -1, -1, -1, -1, -1, -1},
                                "frmDailyStockinwordlist",
                                "Daily Stock Inword List"};
    return t;
}

const TransferTwin& outward() {
    static const TransferTwin t{&documents::transferOut,
                                "frmstockoutwordtoBranch",
                                "Stock out word to Stores / Branch",
                                "Stock outword to:",
                                false,
                                "STKOut",
                                "STKIn",
                                {1300, 1000, 4500, 900, 900, 900, 900, 900, 900, 1100},
                                "frmDailystockoutwordlist",
                                "Daily Stock Outword List"};
    return t;
}

QString lotOfOtherProductText(const LotHolder& h) {
    return QStringList{kLotOfOtherProduct, QStringLiteral("ITEM CODE:") + h.icode, QStringLiteral("ITEM NAME:") + h.iname,
                       QStringLiteral("BATCH:") + h.bhno}
        .join(QLatin1Char('\n'));
}

std::optional<LotHolder> lotOfOtherProduct(platform::Connection& c, const QString& lot, const QString& icode,
                                           const QString& bhno) {
    const std::optional<documents::BatchRow> b = documents::batchOfBarcode(c, lot);
    if (!b) return std::nullopt;
    LotHolder h{b->iCode, b->iName, b->bhNo};
    // A lot known under the line's item or under its batch number is the line's own.
    if (sameText(h.icode, icode) || sameText(h.bhno, bhno)) return std::nullopt;
    return h;
}

QString nextEntryNumber(platform::Connection& c, const TransferTwin& t) { return t.kind().nextNumber(c); }

Captured captureBarcode(platform::Connection& c, const QString& text, const documents::ScaleSettings& scale) {
    if (text.trimmed().isEmpty()) return {};
    if (const std::optional<documents::ScaleLabel> label = documents::splitScaleLabel(text, scale)) return scaleRoad(c, *label);
    return lotRoad(c, text);
}

QString lineAmount(const QString& qty, const QString& rate) { return plain(AccLib::ReadNumber(qty) * AccLib::ReadNumber(rate)); }

bool validStore(platform::Connection& c, const QString& store, const QString& recalledStore) {
    if (!recalledStore.isEmpty() && sameText(store, recalledStore)) return true;
    return platform::rowExists(c, QStringLiteral("GND"), QStringLiteral("CODE"), store);
}

AddOutcome addTransferLine(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot, const QString& store,
                           const QString& dateText, const ItemRow& row, const QString& recalledStore) {
    AddOutcome out;
    c.ensureOpen();
    if (!validStore(c, store, recalledStore)) {
        out.check = AddCheck::Store;
        return out;
    }
    if (!platform::rowExists(c, QStringLiteral("PRODUCT"), QStringLiteral("ICode"), row.icode)) {
        out.check = AddCheck::Product;
        return out;
    }
    if (t.inward) {
        if (const std::optional<LotHolder> h = lotOfOtherProduct(c, row.barcode, row.icode, row.bhno)) {
            out.check = AddCheck::LotOfOtherProduct;
            out.holder = *h;
            return out;
        }
    } else if (!platform::rowExists(c, QStringLiteral("BATCH"), QStringLiteral("LotNo"), row.barcode)) {
        out.check = AddCheck::UnknownLot;
        return out;
    }

    const QString kind = t.letter();
    const double qty = AccLib::ReadNumber(row.qty), rate = AccLib::ReadNumber(row.rate);
    const QDate date = AccLib::ParseDate(dateText);
    // What a scan writes on the lot's line whether it is new or takes the quantity.
    Row line{{"ICode", row.icode},
             {"IName", row.iname},
             {"Rate", rate},
             {"Disc", 0.0},
             {"Tax", row.tax},
             {"BhNo", row.bhno},
             {"Free", 0.0},
             {"SSize", row.size},
             {"Colour", row.colour},
             {"Exp", row.exp},
             {"Mfg", row.mfg},
             {"NetPRate", row.batchNRate},
             {"NetSRate", row.batchSRate},
             {"STYLE", row.style},
             {"Company", row.brand},
             {"Fit", row.fit},
             {"Unit", row.unit},
             {"VDate", date.isValid() ? QVariant(AccLib::DbDate(date)) : QVariant(QMetaType::fromType<QDate>())}};
    auto quantities = [&](double q) {
        line.set(QStringLiteral("Qnty"), q)
            .set(QLatin1String(t.stockColumn), q)
            .set(QLatin1String(t.otherColumn), 0.0)
            .set(QStringLiteral("NetPAmt"), row.batchNRate * q)
            .set(QStringLiteral("NetSAmt"), row.batchSRate * q);
    };

    if (const qint64 id = parking::findLine(c, slot, kind, Row{{"LotNo", row.barcode}})) {
        // The whole quantity at the current rate; the line keeps its MRP, serial and store.
        double stored = 0;
        parking::readLine(c, slot, parking::byId(id), {QStringLiteral("Qnty")},
                          [&](const platform::Query& q) { stored = AccLib::NullToNum(q.value(QStringLiteral("Qnty"))); });
        const double merged = stored + qty;
        quantities(merged);
        line.set(QStringLiteral("Total"), merged * rate).set(QStringLiteral("IRate"), rate).set(QStringLiteral("ITotal"), merged * rate);
        parking::replaceLine(c, slot, parking::byId(id), line);
        out.merged = true;
        out.total = plain(merged * rate);
        return out;
    }
    quantities(qty);
    line.set(QStringLiteral("Rec_Type"), kind)
        .set(QStringLiteral("SR"), kind)
        .set(QStringLiteral("ACType"), kind)
        .set(QStringLiteral("LotNo"), row.barcode)
        .set(QStringLiteral("AcNo"), QString())
        .set(QStringLiteral("AcName"), QString())
        .set(QStringLiteral("Total"), AccLib::ReadNumber(row.total))
        .set(QStringLiteral("Mrp"), AccLib::ReadNumber(row.mrp))
        .set(QStringLiteral("IDisc"), 0.0)
        .set(QStringLiteral("LotDisc"), 0.0)
        .set(QStringLiteral("Godown"), store)
        // The captured batch's party code, for the batch a lot no batch holds is given at the save
        // (the save clears it from the stored line).
        .set(QStringLiteral("Extra1"), row.batchPCode);
    parking::addLine(c, slot, std::move(line));
    out.total = plain(AccLib::ReadNumber(row.total));
    return out;
}

const QStringList& entryListCaptions() {
    static const QStringList captions{"LOTNO", "CODE", "Name",  "Batch", "Style", "Colour", "Size", "Company", "Fit", "MRP",
                                      "Qty",   "Rate", "Total", "Unit",  "Tax",   "Exp.",   "Mfg.", "Srno",    "ID"};
    return captions;
}

EntryRows entryRows(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot) {
    EntryRows out;
    double qty = 0, amount = 0;
    static const QStringList columns{"ID",      "LotNo", "ICode", "IName", "BhNo", "STYLE", "Colour", "SSize", "Company", "FIT",
                                     "Mrp",     "Qnty",  "Rate",  "Total", "UNIT", "Tax",   "Exp",    "Mfg",   "SRNO"};
    platform::ListRows& rows = out.rows = platform::ListRows(19);
    thread_local const auto writers = [] {
        const auto plainText = [](double v) { return plain(v); };
        return platform::ListRows::writers({{9, AccLib::ListNumber(plainText)},  // a stored Mrp as it is, nothing for Null
                                            {10, AccLib::ListNumber(plainText, true)},
                                            {11, AccLib::ListNumber(QStringLiteral("#0.00"), true)},
                                            {12, AccLib::ListNumber(QStringLiteral("#0.00"), true)},
                                            {17, AccLib::ListNumber(plainText, true)}});
    }();
    static const platform::ColumnPositions at(columns);
    static const int idAt = at["ID"], qntyAt = at["Qnty"], totalAt = at["Total"];
    rows.setWriters(writers);
    // The list shows the columns after the identity in their order, then the identity.
    parking::eachLine(c, slot, {t.letter()}, columns, parking::Order::BySrNo, [&](const platform::Query& q) {
        const int row = rows.rowCount();
        for (int i = 1; i <= 18; ++i) rows.add(q, i);
        rows.add(q, idAt);
        rows.setKey(row, q.value(idAt).toLongLong());
        qty += AccLib::NullToNumAt(q, qntyAt);
        amount += AccLib::NullToNumAt(q, totalAt);
    });
    if (!rows.empty()) {
        out.totalQty = plain(qty);
        out.totalAmount = plain(amount);
    }
    return out;
}

EntryList entryLines(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot) {
    const EntryRows shown = entryRows(c, t, slot);
    EntryList out{{}, shown.totalQty, shown.totalAmount};
    for (int r = 0; r < shown.rows.rowCount(); ++r) out.lines.push_back({shown.rows.key(r).toLongLong(), shown.rows.texts(r)});
    return out;
}

std::optional<double> stepQuantity(platform::Connection& c, const TransferTwin& t, const parking::Slot& slot, qint64 id,
                                   QtyStep step) {
    std::optional<std::pair<double, double>> stored;  // quantity, rate
    parking::readLine(c, slot, parking::byId(id), {QStringLiteral("Qnty"), QStringLiteral("Rate")},
                      [&](const platform::Query& q) {
                          stored.emplace(AccLib::NullToNum(q.value(QStringLiteral("Qnty"))), AccLib::NullToNum(q.value(QStringLiteral("Rate"))));
                      });
    if (!stored) return std::nullopt;
    if (step == QtyStep::Down && stored->first <= 1) return std::nullopt;
    const double qty = stored->first + (step == QtyStep::Up ? 1 : -1);
    const double amount = stored->second * qty;
    parking::replaceLine(c, slot, parking::byId(id),
                         Row{{"Qnty", qty}, {"Total", amount}, {QLatin1String(t.stockColumn), qty}});
    return amount;
}

std::optional<RecalledEntry> recallEntry(platform::Connection& c, const TransferTwin& t, const parking::Slot& recalledSlot,
                                         const QString& number) {
    platform::Query q(c,
                      QStringLiteral("SELECT GODOWN, VDate FROM SLD WHERE BillNo = ? AND Rec_Type = ? ORDER BY ID DESC") +
                          c.dialect().limit(1),
                      {number, t.letter()});
    q.exec();
    if (!q.next()) return std::nullopt;
    RecalledEntry r;
    r.store = text(q.value(QStringLiteral("GODOWN")));
    const QVariant date = q.value(QStringLiteral("VDate"));
    r.date = date.typeId() == QMetaType::QDate ? date.toDate() : AccLib::ParseDate(text(date).left(10));
    q.finish();
    r.lines = parking::copyIntoSlot(c, recalledSlot, QStringLiteral("SLD"), Row{{"BillNo", number}}, {t.letter()});
    return r;
}

}  // namespace branch
