/*
 * Builds a packed item out of consumed ones and stores the result as SLD rows under one number.
 * Consumed lines are checked against the batch stock, parked in the counter's slot, and rescaled
 * there when the packed quantity changes. The save hands the document envelope a set of callbacks
 * that share the local result: they check the packed entry, test the consumed stock again, make
 * the packed batch and write the packed row, while the envelope moves the parked lines.
 */
#include "stock/conversion.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "documents/lines.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/stock.h"
#include "documents/batchrule.h"

namespace stock {

namespace {

using platform::Row;

// Extra1 and Extra2 hold figures for one packed unit and do not depend on packedQty, so
// scaleSlotByQty can leave them alone and packedRate can add Extra2 up. With 2 pieces per unit at
// rate 5 for 10 packed units, Qnty is 20, Total 100, Extra1 "2" and Extra2 "10".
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

// Several products may bear the name, so the rows are walked until one has the wanted code,
// compared without surrounding blanks. A null code accepts the first row; a name without a product
// gives false.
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

}  // namespace

QString nextConversionNumber(platform::Connection& c) {
    return documents::stockConversion().nextNumber(c);
}

// The line `except` is left out so that an edited line does not count against itself. With 50 in
// stock and parked lines taking 20 and 10, editing the second leaves 50 - 20 = 30, while adding a
// third leaves 20.
double stockLeftForSlot(platform::Connection& c, const parking::Slot& slot, const QString& icode, const QString& bhno,
                        qint64 except) {
    return documents::batchStock(c, icode, bhno) -
           documents::slotChange(c, {slot, kConsumedLine, icode, bhno, {}, {}, except});
}

// Stops at the first failure, and the order matters: the packed quantity is known to be positive
// before the line's total is formed from it. stockLeft stays 0 when a check before the stock test
// refuses.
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
    // The margin absorbs binary rounding: 3 units at 0.1 come to 0.30000000000000004, which must
    // still pass against a stock of 0.3. This stands before the test for a positive quantity, so a
    // zero line on a batch with negative stock is refused for its stock.
    if (line.perUnit * packedQty > out.stockLeft + 1e-9) return refuse(ConsumedCheck::Stock);
    if (line.perUnit <= 0) return refuse(ConsumedCheck::Qty);
    return out;
}

qint64 parkConsumedLine(platform::Connection& c, const parking::Slot& slot, const ConsumedLine& line, double packedQty,
                        qint64 replacing) {
    Row row = consumedRow(line, packedQty);
    // A replacement that is not made falls through to an append, so the line is kept under a new
    // key. For that reason `row` is passed as it stands here and moved in the last call.
    if (replacing > 0 && parking::replaceLine(c, slot, parking::byId(replacing), row)) return replacing;
    return parking::addLine(c, slot, std::move(row));
}

std::vector<ConsumedRow> consumedLines(platform::Connection& c, const parking::Slot& slot) {
    std::vector<ConsumedRow> out;
    std::optional<std::array<int, 15>> at;  // found from the first line
    parking::eachLine(c, slot, {kConsumedLine},
                      {"ID", "ICode", "IName", "BhNo", "LotNo", "SSize", "Colour", "Mfg", "Exp", "Extra1", "Rate", "Mrp",
                       "Extra2", "Qnty", "Total"},
                      parking::Order::BySrNo, [&](const platform::Query& q) {
                          // The column positions are looked up once, at the first row, and reused
                          // for the rest. The names here and the structured binding below have to
                          // keep one order, or values land in the wrong variables.
                          if (!at)
                              at = platform::columnPositions(q, "ID", "ICode", "IName", "BhNo", "LotNo", "SSize", "Colour", "Mfg",
                                                             "Exp", "Extra1", "Rate", "Mrp", "Extra2", "Qnty", "Total");
                          const auto [id, icode, iname, bhno, lotNo, size, colour, mfg, exp, perUnit, rate, mrp, amount, qnty,
                                      total] = *at;
                          auto t = [&q](int i) { return AccLib::NullToStr(q.value(i)); };
                          auto n = [&q](int i) { return AccLib::NullToNum(q.value(i)); };
                          ConsumedRow r;
                          r.id = q.value(id).toLongLong();
                          // Filled by position: the order must follow the declaration of
                          // ConsumedLine, eight texts and then three numbers. Swapped texts would
                          // still compile.
                          r.line = {t(icode), t(iname), t(bhno), t(lotNo), t(size), t(colour), t(mfg), t(exp),
                                    n(perUnit), n(rate), n(mrp)};
                          r.amountPerUnit = n(amount);
                          r.totalQty = n(qnty);
                          r.totalValue = n(total);
                          out.push_back(std::move(r));
                      });
    return out;
}

// Recomputes the parked totals in the database after the packed quantity changes. A line with
// Extra1 "2" and Rate 5 goes from 20 and 100 at 10 units to 24 and 120 at 12. packedQty is bound
// twice, once for each placeholder.
void scaleSlotByQty(platform::Connection& c, const parking::Slot& slot, double packedQty) {
    // Extra1 holds the pieces per unit as the plain text of a number; the rate is the line's.
    parking::setColumns(c, slot, {kConsumedLine},
                        {{QStringLiteral("Qnty"), QStringLiteral("CAST(Extra1 AS DOUBLE PRECISION) * ?")},
                         {QStringLiteral("Total"), QStringLiteral("CAST(Extra1 AS DOUBLE PRECISION) * ? * Rate")}},
                        {packedQty, packedQty});
}

// Extra2 is stored as text, so the sum is made here after parsing it. Lines of 10 and 4.5 per unit
// cost 14.5; an empty slot costs 0, which checkConversion would refuse as a cost rate.
double packedRate(platform::Connection& c, const parking::Slot& slot) {
    double sum = 0;
    parking::eachLine(c, slot, {kConsumedLine}, {"Extra2"}, parking::Order::BySrNo,
                      [&](const platform::Query& q) { sum += AccLib::ReadNumber(AccLib::NullToStr(q.value(0))); });
    return sum;
}

// Reports the first failure in the order of the tests. Here the name and code must belong to the
// same product, while checkConsumedLine accepts the packed name alone. The consumed batches are
// not looked at: their stock is tested inside the save.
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

// The callbacks below capture `out` by reference and run during saveParked, so the lot number,
// barcode flag and short batch reach the caller through it. icode and bhno are trimmed once, so
// that the stock move, the batch and the packed row name the same batch.
ConversionSave saveConversion(platform::Connection& c, const parking::Slot& slot, PackedEntry& e) {
    ConversionSave out;
    const QDate date = AccLib::ParseDate(e.vdate);
    const QString icode = e.icode.trimmed();
    const QString bhno = e.bhno.trimmed();
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        out.check = checkConversion(c, e);
        if (out.check != ConversionCheck::Ok) return documents::refusal(out.check);
        return std::nullopt;
    }};
    documents::Steps steps;
    // The packed row the save writes itself, into the packed item's batch.
    steps.moves = [&](documents::Writing& w) { w.moves.add(icode, bhno, kPackedLine, e.qty, true); };
    steps.beforeNumber = [&](documents::Writing& w) {
        // The consumed batches must still hold what the lines take (a sale elsewhere may have
        // taken from them since the lines were added).
        if (const std::optional<modTime::ShortBatch> s = w.moves.firstShort(c)) {
            // These details go into `out` before the throw, since the exception is given the check
            // alone. The number has not been drawn at this point.
            out.shortItem = s->icode;
            out.shortBatch = s->bhno;
            out.shortStock = s->stock;
            throw documents::Refused(ConversionCheck::Stock);
        }
    };
    const QDate stored = AccLib::DbDate(date);
    // Runs once the number is known, because the packed batch and the packed row both take it. The
    // batch comes first: its lotNo goes into the row.
    steps.numbered = [&](documents::Writing& w) {
        documents::LineEntry packed;
        packed.icode = icode;
        packed.iname = e.iname;
        packed.bhno = bhno;
        packed.mrp = e.mrp;
        packed.srate = e.srate;
        packed.rate = packed.nrate = e.prate;
        packed.exp = e.exp;
        packed.mfg = e.vdate;
        const documents::BatchResult b =
            documents::makeBatch(c, QString(), packed, {QStringLiteral("K"), w.number, QStringLiteral("PKT"), QStringLiteral("P0%")},
                                 documents::batchmembers::kPackedItem);
        if (b.status != documents::BatchStatus::Ok) throw std::runtime_error("The packed batch cannot be made");
        out.lotNo = b.lotNo;
        out.newBarcode = b.newBarcode;
        // The packed row is written directly because it is never parked in the slot. Its Total is
        // cost rate times quantity, so 4 units at 14.5 give 58.
        platform::insertRow(c, QStringLiteral("SLD"),
                            {{"BillNo", w.number}, {"ICode", icode}, {"IName", e.iname}, {"Qnty", e.qty}, {"Rate", e.prate},
                             {"Total", e.prate * e.qty}, {"VDate", stored}, {"SRNO", 1}, {"Rec_Type", kPackedLine},
                             {"BhNo", bhno}, {"AcName", QStringLiteral("PACKING")}, {"AcNo", QStringLiteral("PKT")},
                             {"Free", 0.0}, {"Tax", QStringLiteral("P0%")}, {"Disc", 0.0}, {"Mrp", e.mrp}, {"Extra2", QString()},
                             {"Remark", e.remark}, {"LotNo", b.lotNo}});
        // The consumed lines in grid order, numbered from 1.
        parking::renumber(c, slot, kConsumedLine);
    };
    // Supplies columns that consumedRow leaves out. BillNo and VDate match the packed row, which
    // binds the rows of one conversion together.
    steps.lineValues = [&](documents::Writing& w) {
        return platform::Row{{"BillNo", w.number},     {"VDate", stored},
                             {"AcName", QStringLiteral("PACKING")}, {"AcNo", QStringLiteral("PKT")},
                             {"Tax", QStringLiteral("P0%")},        {"Free", 0.0},
                             {"Disc", 0.0},                         {"Remark", e.remark}};
    };
    const auto r = documents::reply(documents::saveParked({.kind = documents::stockConversion(), .c = c, .master = c,
                                                           .token = e.saveToken, .slot = slot, .throwFailures = true},
                                                          checks, steps),
                                    ConversionCheck::Ok, ConversionCheck::Ok);
    out.saved = r.stored;
    out.number = r.number;
    // The outcome replaces what the check callback put into out.check, so a stock refusal thrown
    // from beforeNumber is reported too.
    out.check = r.outcome;
    return out;
}

// Lists packed rows alone, so a conversion does not show again for its consumed lines. The number
// bounds work as text because the digits are padded to five: PKT00009 sorts before PKT00010.
std::vector<PackingRow> packingList(platform::Connection& c, const QDate& from, const QDate& upto) {
    std::vector<PackingRow> out;
    platform::Query q(c,
                      QStringLiteral("SELECT ID, BillNo, VDate, ICode, IName, BhNo, Qnty, Rate, Total, Mrp, LotNo FROM SLD "
                                     "WHERE BillNo >= 'PKT00000' AND BillNo <= 'PKT99999' AND Rec_Type = ? AND VDate >= ? "
                                     "AND VDate <= ? ORDER BY BillNo"),
                      {kPackedLine, AccLib::DbDate(from), AccLib::DbDate(upto)});
    q.exec();
    // A packing's lines repeat its number, date, item and batch.
    const auto [id, billNo, vDate, icode, iname, bhno, qnty, rate, total, mrp, lotNo] =
        platform::columnPositions(q, "ID", "BillNo", "VDate", "ICode", "IName", "BhNo", "Qnty", "Rate", "Total", "Mrp", "LotNo");
    platform::TextPool numbers, dates, codes, names, batches;
    while (q.next()) {
        // The reference holds until the next emplace_back, which may move the vector's elements,
        // so it is taken afresh for each row.
        PackingRow& r = out.emplace_back();
        r.id = q.value(id).toLongLong();
        r.number = AccLib::NullToStrAt(q, billNo, numbers);
        r.vdate = AccLib::DisplayDateAt(q, vDate, dates);
        r.icode = AccLib::NullToStrAt(q, icode, codes);
        r.iname = AccLib::NullToStrAt(q, iname, names);
        r.bhno = AccLib::NullToStrAt(q, bhno, batches);
        r.qty = AccLib::NullToNumAt(q, qnty);
        r.rate = AccLib::NullToNumAt(q, rate);
        r.total = AccLib::NullToNumAt(q, total);
        r.mrp = AccLib::NullToNumAt(q, mrp);
        r.lotNo = AccLib::NullToStrAt(q, lotNo);
    }
    return out;
}

// False stands for both a blank number and one with no rows. A blank one is turned away before the
// database is touched.
bool deleteConversion(platform::Connection& c, const QString& number) {
    if (number.trimmed().isEmpty()) return false;
    // Gone meanwhile (another counter's delete): answered as not deleted, not thrown.
    return documents::deleteStored({.kind = documents::stockConversion(), .c = c, .master = c, .number = number,
                                    .refusals = {.gone = 0}, .throwFailures = true},
                                   {}, {})
        .stored();
}

}  // namespace stock
