#include "stock/conversion.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/stock.h"
#include "purchases/batchrule.h"

namespace stock {

namespace {

using platform::Row;

// Where a conversion's rows stand for it: its packed row, found by number.
const posting::HeaderTable& conversionRows() {
    static const posting::HeaderTable t{QStringLiteral("SLD"), QStringLiteral("BillNo"), QStringLiteral("Rec_Type"),
                                        QStringLiteral("ID")};
    return t;
}

Row consumedRow(const ConsumedLine& l, double packedQty) {
    const double total = l.perUnit * packedQty;
    return Row{{"Rec_Type", kConsumedLine},
               {"ICode", l.icode},
               {"IName", l.iname},
               {"BhNo", l.bhno},
               {"LotNo", l.lotNo},
               {"SSize", l.size},
               {"Colour", l.colour},
               {"Mfg", l.mfg},
               {"Exp", l.exp},
               {"Qnty", total},
               {"Rate", l.rate},
               {"Total", total * l.rate},
               {"Mrp", l.mrp},
               {"Extra1", AccLib::PlainNumber(l.perUnit)},
               {"Extra2", AccLib::PlainNumber(l.perUnit * l.rate)}};
}

bool productOfNameAndCode(platform::Connection& c, const QString& name, const QString* code) {
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT Icode FROM PRODUCT WHERE IName = ?"), {name}))
        if (!code || AccLib::NullToStr(r.value(0)).trimmed() == code->trimmed()) return true;
    return false;
}

bool batchExists(platform::Connection& c, const QString& icode, const QString& bhno) {
    return !platform::select(c, QStringLiteral("SELECT 1 FROM BATCH WHERE ICode = ? AND Bhno = ?") + c.dialect().limit(1),
                             {icode, bhno})
                .empty();
}

std::vector<modTime::BatchKey> slotBatches(platform::Connection& c, const parking::Slot& slot) {
    std::vector<modTime::BatchKey> out;
    for (const QSqlRecord& r :
         platform::select(c, QStringLiteral("SELECT DISTINCT ICode, BhNo FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? "
                                            "AND Rec_Type = ? ORDER BY ICode, BhNo"),
                          {slot.counter, slot.slot, kConsumedLine}))
        out.emplace_back(AccLib::NullToStr(r.value(0)), AccLib::NullToStr(r.value(1)));
    return out;
}

}  // namespace

QString nextConversionNumber(platform::Connection& c) {
    return AccLib::nextDocumentNumber(c, AccLib::DocumentNumber::StockConversion);
}

double stockLeftForSlot(platform::Connection& c, const parking::Slot& slot, const QString& icode, const QString& bhno,
                        qint64 except) {
    const QVariant stock =
        platform::scalar(c, QStringLiteral("SELECT CurQty FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") +
                                c.dialect().limit(1),
                         {icode, bhno});
    const QVariant taken = platform::scalar(
        c,
        QStringLiteral("SELECT SUM(Qnty) FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? AND Rec_Type = ? AND ICode = ? "
                       "AND BhNo = ? AND ID <> ?"),
        {slot.counter, slot.slot, kConsumedLine, icode, bhno, except});
    return AccLib::NullToNum(stock) - AccLib::NullToNum(taken);
}

ConsumedOutcome checkConsumedLine(platform::Connection& c, const parking::Slot& slot, const QString& packedName,
                                  const QString& packedCode, double packedQty, const ConsumedLine& line,
                                  qint64 replacing) {
    ConsumedOutcome out;
    const auto refuse = [&](ConsumedCheck k) {
        out.check = k;
        return out;
    };
    if (!productOfNameAndCode(c, packedName, nullptr)) return refuse(ConsumedCheck::PackedProduct);
    if (packedQty <= 0) return refuse(ConsumedCheck::PackedQty);
    if (!productOfNameAndCode(c, line.iname, nullptr)) return refuse(ConsumedCheck::Product);
    if (!batchExists(c, line.icode, line.bhno)) return refuse(ConsumedCheck::Batch);
    if (line.icode.trimmed() == packedCode.trimmed()) return refuse(ConsumedCheck::SameItem);
    out.stockLeft = stockLeftForSlot(c, slot, line.icode, line.bhno, replacing);
    if (line.perUnit * packedQty > out.stockLeft + 1e-9) return refuse(ConsumedCheck::Stock);
    if (line.perUnit <= 0) return refuse(ConsumedCheck::Qty);
    return out;
}

qint64 parkConsumedLine(platform::Connection& c, const parking::Slot& slot, const ConsumedLine& line, double packedQty,
                        qint64 replacing) {
    Row row = consumedRow(line, packedQty);
    if (replacing > 0 && parking::replaceLine(c, slot, parking::byId(replacing), row)) return replacing;
    return parking::addLine(c, slot, std::move(row));
}

std::vector<ConsumedRow> consumedLines(platform::Connection& c, const parking::Slot& slot) {
    std::vector<ConsumedRow> out;
    parking::eachLine(c, slot, {kConsumedLine},
                      {"ID", "ICode", "IName", "BhNo", "LotNo", "SSize", "Colour", "Mfg", "Exp", "Extra1", "Rate", "Mrp",
                       "Extra2", "Qnty", "Total"},
                      parking::Order::BySrNo, [&](const platform::Query& q) {
                          ConsumedRow r;
                          r.id = q.value(0).toLongLong();
                          r.line = {AccLib::NullToStr(q.value(1)), AccLib::NullToStr(q.value(2)), AccLib::NullToStr(q.value(3)),
                                    AccLib::NullToStr(q.value(4)), AccLib::NullToStr(q.value(5)), AccLib::NullToStr(q.value(6)),
                                    AccLib::NullToStr(q.value(7)), AccLib::NullToStr(q.value(8)),
                                    AccLib::NullToNum(q.value(9)), AccLib::NullToNum(q.value(10)), AccLib::NullToNum(q.value(11))};
                          r.amountPerUnit = AccLib::NullToNum(q.value(12));
                          r.totalQty = AccLib::NullToNum(q.value(13));
                          r.totalValue = AccLib::NullToNum(q.value(14));
                          out.push_back(std::move(r));
                      });
    return out;
}

void scaleSlotByQty(platform::Connection& c, const parking::Slot& slot, double packedQty) {
    // Extra1 holds the pieces per unit as the plain text of a number; the rate is the line's.
    platform::execute(c,
                      QStringLiteral("UPDATE SLDPARK SET Qnty = CAST(Extra1 AS DOUBLE PRECISION) * ?, "
                                     "Total = CAST(Extra1 AS DOUBLE PRECISION) * ? * Rate "
                                     "WHERE COUNTERID = ? AND SLOT = ? AND Rec_Type = ?"),
                      {packedQty, packedQty, slot.counter, slot.slot, kConsumedLine});
}

double packedRate(platform::Connection& c, const parking::Slot& slot) {
    double sum = 0;
    parking::eachLine(c, slot, {kConsumedLine}, {"Extra2"}, parking::Order::BySrNo,
                      [&](const platform::Query& q) { sum += AccLib::ReadNumber(AccLib::NullToStr(q.value(0))); });
    return sum;
}

ConversionCheck checkConversion(platform::Connection& c, const PackedEntry& e) {
    if (e.bhno.trimmed().isEmpty()) return ConversionCheck::Batch;
    if (e.mrp <= 0) return ConversionCheck::Mrp;
    if (e.srate <= 0) return ConversionCheck::SaleRate;
    if (e.prate <= 0) return ConversionCheck::CostRate;
    if (!productOfNameAndCode(c, e.iname, &e.icode)) return ConversionCheck::Product;
    if (e.qty <= 0) return ConversionCheck::Qty;
    if (!AccLib::ParseDate(e.vdate).isValid()) return ConversionCheck::Date;
    return ConversionCheck::Ok;
}

ConversionSave saveConversion(platform::Connection& c, const parking::Slot& slot, const PackedEntry& e, QString& token) {
    ConversionSave out;
    if (auto earlier = posting::storedEarlier(c, token)) {
        out.saved = true;
        out.number = earlier->document.number;
        return out;
    }
    out.check = checkConversion(c, e);
    if (out.check != ConversionCheck::Ok) return out;
    const QDate date = AccLib::ParseDate(e.vdate);
    const QString icode = e.icode.trimmed();
    const QString bhno = e.bhno.trimmed();

    const posting::SaveAttempt attempt = posting::saveDocument(c, token, [&](posting::SaveLocks& locks)
                                                                              -> std::optional<posting::SavedDocument> {
        std::vector<modTime::BatchKey> batches = slotBatches(c, slot);
        batches.emplace_back(icode, bhno);
        locks.stock(batches);
        // The consumed batches must still hold what the lines take (a sale elsewhere may have
        // taken from them since the lines were added).
        for (const QSqlRecord& r : platform::select(
                 c, QStringLiteral("SELECT p.ICode, p.BhNo, SUM(p.Qnty), (SELECT MAX(b.CurQty) FROM BATCH b WHERE b.ICode = "
                                   "p.ICode AND b.Bhno = p.BhNo) FROM SLDPARK p WHERE p.COUNTERID = ? AND p.SLOT = ? AND "
                                   "p.Rec_Type = ? GROUP BY p.ICode, p.BhNo ORDER BY p.ICode, p.BhNo"),
                 {slot.counter, slot.slot, kConsumedLine})) {
            const double stock = AccLib::NullToNum(r.value(3));
            if (AccLib::NullToNum(r.value(2)) > stock + 1e-9) {
                out.shortItem = AccLib::NullToStr(r.value(0));
                out.shortBatch = AccLib::NullToStr(r.value(1));
                out.shortStock = stock;
                out.check = ConversionCheck::Stock;
                return std::nullopt;
            }
        }
        locks.numbers();
        const QString number = AccLib::drawDocumentNumber(c, AccLib::DocumentNumber::StockConversion);

        purchases::LineEntry packed;
        packed.icode = icode;
        packed.iname = e.iname;
        packed.bhno = bhno;
        packed.mrp = e.mrp;
        packed.srate = e.srate;
        packed.rate = packed.nrate = e.prate;
        packed.exp = e.exp;
        packed.mfg = e.vdate;
        const purchases::BatchResult b =
            purchases::makeBatch(c, QString(), packed, {QStringLiteral("K"), number, QStringLiteral("PKT"), QStringLiteral("P0%")},
                                 purchases::batchmembers::kPackedItem);
        if (b.status != purchases::BatchStatus::Ok) throw std::runtime_error("The packed batch cannot be made");
        out.lotNo = b.lotNo;
        out.newBarcode = b.newBarcode;

        const QDate stored = AccLib::DbDate(date);
        platform::insertRow(c, QStringLiteral("SLD"),
                            {{"BillNo", number}, {"ICode", icode}, {"IName", e.iname}, {"Qnty", e.qty}, {"Rate", e.prate},
                             {"Total", e.prate * e.qty}, {"VDate", stored}, {"SRNO", 1}, {"Rec_Type", kPackedLine},
                             {"BhNo", bhno}, {"AcName", QStringLiteral("PACKING")}, {"AcNo", QStringLiteral("PKT")},
                             {"Free", 0.0}, {"Tax", QStringLiteral("P0%")}, {"Disc", 0.0}, {"Mrp", e.mrp}, {"Extra2", QString()},
                             {"Remark", e.remark}, {"LotNo", b.lotNo}});
        // The consumed lines in grid order, numbered from 1.
        platform::execute(c,
                          QStringLiteral("UPDATE SLDPARK SET SRNO = (SELECT COUNT(*) FROM SLDPARK p WHERE p.COUNTERID = "
                                         "SLDPARK.COUNTERID AND p.SLOT = SLDPARK.SLOT AND p.Rec_Type = SLDPARK.Rec_Type AND "
                                         "(p.SRNO < SLDPARK.SRNO OR (p.SRNO = SLDPARK.SRNO AND p.ID <= SLDPARK.ID))) "
                                         "WHERE COUNTERID = ? AND SLOT = ? AND Rec_Type = ?"),
                          {slot.counter, slot.slot, kConsumedLine});
        parking::moveSlot(c, slot, {kConsumedLine}, QStringLiteral("SLD"),
                          {{"BillNo", number}, {"VDate", stored}, {"AcName", QStringLiteral("PACKING")},
                           {"AcNo", QStringLiteral("PKT")}, {"Tax", QStringLiteral("P0%")}, {"Free", 0.0}, {"Disc", 0.0},
                           {"Remark", e.remark}});
        modTime::RecalcBatchesStock(batches, c, true);
        return posting::SavedDocument{QStringLiteral("PKT"), QString(), number};
    });
    out.saved = attempt.stored();
    if (out.saved) out.number = attempt.document.number;
    return out;
}

std::vector<PackingRow> packingList(platform::Connection& c, const QDate& from, const QDate& upto) {
    std::vector<PackingRow> out;
    platform::Query q(c,
                      QStringLiteral("SELECT ID, BillNo, VDate, ICode, IName, BhNo, Qnty, Rate, Total, Mrp, LotNo FROM SLD "
                                     "WHERE BillNo >= 'PKT00000' AND BillNo <= 'PKT99999' AND Rec_Type = ? AND VDate >= ? "
                                     "AND VDate <= ? ORDER BY BillNo"),
                      {kPackedLine, AccLib::DbDate(from), AccLib::DbDate(upto)});
    q.exec();
    while (q.next()) {
        PackingRow r;
        r.id = q.value(0).toLongLong();
        r.number = AccLib::NullToStr(q.value(1));
        r.vdate = AccLib::DisplayDate(q.value(2));
        r.icode = AccLib::NullToStr(q.value(3));
        r.iname = AccLib::NullToStr(q.value(4));
        r.bhno = AccLib::NullToStr(q.value(5));
        r.qty = AccLib::NullToNum(q.value(6));
        r.rate = AccLib::NullToNum(q.value(7));
        r.total = AccLib::NullToNum(q.value(8));
        r.mrp = AccLib::NullToNum(q.value(9));
        r.lotNo = AccLib::NullToStr(q.value(10));
        out.push_back(std::move(r));
    }
    return out;
}

bool deleteConversion(platform::Connection& c, const QString& number) {
    if (number.trimmed().isEmpty()) return false;
    platform::Transaction tx(c);
    posting::SaveLocks locks(c);
    if (!locks.header(conversionRows(), kPackedLine, number)) return false;
    std::vector<modTime::BatchKey> batches;
    for (const QSqlRecord& r : platform::select(
             c, QStringLiteral("SELECT DISTINCT ICode, BhNo FROM SLD WHERE BillNo = ? ORDER BY ICode, BhNo"), {number}))
        batches.emplace_back(AccLib::NullToStr(r.value(0)), AccLib::NullToStr(r.value(1)));
    locks.stock(batches);
    platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE BillNo = ?"), {number});
    modTime::RecalcBatchesStock(batches, c, true);
    tx.commit();
    return true;
}

}  // namespace stock
