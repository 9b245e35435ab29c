/*
 * Records corrections of stock: lines are parked in a slot while the user enters them, and the
 * save writes them under an adjustment number. An entry is checked, turned into a signed
 * difference between actual and current quantity, and parked. A stored adjustment is edited by
 * copying its SLD rows back into a slot and then saving with its number as the reopened one. The
 * slot listing and the stored listing share one column list and one reader, so both give the same
 * kind of row. Nothing is held in memory between calls; the state is in the database, and
 * kAdjustmentLine marks the rows that belong here.
 */
#include "stock/adjustment.h"

#include <QSqlRecord>
#include <array>
#include <tuple>

#include "core/accvalues.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "documents/lines.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/stock.h"

namespace stock {

namespace {

// The columns of an adjustment row, listed once: the statements select them, the reader finds
// them by these names.
constexpr std::array kAdjustmentRowColumns{"ID",    "BillNo", "VDate", "IName", "ICode", "BhNo",
                                           "Extra2", "Qnty",  "Rate",  "Total", "SRNO",  "Remark"};
// Both listings build their SELECT from this list, which keeps the selected columns and the names
// the reader looks up from drifting apart.
QStringList adjustmentRowColumns() {
    QStringList out;
    for (const char* column : kAdjustmentRowColumns) out << QString::fromLatin1(column);
    return out;
}

// The rows of a statement selecting those columns, read by the positions of their columns (found
// once for the statement).
class AdjustmentRowReader {
public:
    // std::apply spreads the array into separate name arguments, giving one position per column in
    // the array's order. Both callers build the reader once the statement has run, when its result
    // columns can be looked up.
    explicit AdjustmentRowReader(const platform::Query& q)
        : at_(std::apply([&q](auto... names) { return platform::columnPositions(q, names...); }, kAdjustmentRowColumns)) {}
    AdjustmentRow read(const platform::Query& q) const {
        // The names bind by place, not by spelling: the seventh, extra2, gets the position of
        // Extra2 because that is seventh in kAdjustmentRowColumns. A different count stops the
        // build, but two swapped names compile and silently exchange values, since all positions
        // are ints. A new column has to go at the same place in both lists.
        const auto [id, billNo, vDate, iname, icode, bhno, extra2, qnty, rate, total, srNo, remark] = at_;
        AdjustmentRow r;
        r.id = q.value(id).toLongLong();
        r.number = AccLib::NullToStr(q.value(billNo));
        r.vdate = AccLib::DisplayDate(q.value(vDate));
        r.iname = AccLib::NullToStr(q.value(iname));
        r.icode = AccLib::NullToStr(q.value(icode));
        r.bhno = AccLib::NullToStr(q.value(bhno));
        // Extra2 carries the current stock as it stood when the line was entered, not the stock of
        // today.
        r.curQty = AccLib::NullToStr(q.value(extra2));
        // This is the signed difference, not the counted quantity; curQty 10 with adj -2 means
        // that 8 were counted.
        r.adj = AccLib::NullToNum(q.value(qnty));
        r.rate = AccLib::NullToNum(q.value(rate));
        r.total = AccLib::NullToNum(q.value(total));
        r.srNo = int(AccLib::NullToNum(q.value(srNo)));
        r.remark = AccLib::NullToStr(q.value(remark));
        return r;
    }

private:
    std::array<int, kAdjustmentRowColumns.size()> at_;
};

}  // namespace

// Asks the same document kind that saveAdjustment() hands to the save, so both follow one
// numbering. The number actually used is the one the save returns.
QString nextAdjustmentNumber(platform::Connection& c) {
    return documents::stockAdjustment().nextNumber(c);
}

// Adds to the stored batch stock what the lines parked in this slot change, so a second entry for
// the same batch starts from the first one's result: stored 10 and a parked change of 2 give 12.
// The reopened number is passed on to slotChange() and is empty for a new adjustment.
double adjustmentCurrentStock(platform::Connection& c, const parking::Slot& slot, const QString& icode,
                              const QString& bhno, const QString& reopened) {
    return documents::batchStock(c, icode, bhno) +
           documents::slotChange(c, {slot, kAdjustmentLine, icode, bhno, reopened, {}, 0});
}

// Actual less current, so a shortage is negative: 8 counted against 10 gives -2, and 12 against 10
// gives 2. Both quantities arrive as text.
double adjustmentOf(const AdjustmentEntry& e) { return AccLib::ReadNumber(e.actQty) - AccLib::ReadNumber(e.curQty); }

// The checks run in the order product, batch, actual quantity, date, and the first that fails is
// reported in out.check. Parking comes last, so a refused entry leaves the slot as it was.
AdjustmentLineOutcome addAdjustmentLine(platform::Connection& c, const parking::Slot& slot, const AdjustmentEntry& e) {
    AdjustmentLineOutcome out;
    const auto product = platform::select(c, QStringLiteral("SELECT STax FROM PRODUCT WHERE IName = ? ORDER BY IName") +
                                                 c.dialect().limit(1),
                                          {e.iname});
    if (product.empty()) {
        out.check = AdjustmentCheck::Product;
        return out;
    }
    // The row's content is not needed, just its existence: an adjustment corrects a batch that is
    // already there and does not create one.
    if (platform::select(c, QStringLiteral("SELECT 1 FROM BATCH WHERE ICode = ? AND Bhno = ?") + c.dialect().limit(1),
                         {e.icode, e.bhno})
            .empty()) {
        out.check = AdjustmentCheck::Batch;
        return out;
    }
    // A blank quantity is refused, but 0 is a valid count: with a current stock of 10 it gives an
    // adjustment of -10. The test must come before adjustmentOf(), which works on numbers and is
    // not where a blank is told from a zero.
    if (e.actQty.trimmed().isEmpty()) {
        out.check = AdjustmentCheck::Entry;
        return out;
    }
    const QDate date = AccLib::ParseDate(e.vdate);
    if (!date.isValid()) {
        out.check = AdjustmentCheck::Date;
        return out;
    }
    // The value takes the sign of the difference: -2 at a rate of 5 gives -10.
    out.adj = adjustmentOf(e);
    out.value = out.adj * e.rate;
    const QString stax = AccLib::NullToStr(product.front().value(QStringLiteral("STax")));
    // Qnty takes the difference and Extra2 the current stock, which AdjustmentRowReader gives back
    // as adj and curQty; the counted quantity is not parked itself and is their sum. The product's
    // own tax code goes before the one in the entry, which is used when STax is null or empty.
    // BillNo is left out because the number is set by the save.
    out.id = parking::addLine(c, slot,
                              {{"Rec_Type", kAdjustmentLine}, {"ICode", e.icode}, {"IName", e.iname}, {"Qnty", out.adj},
                               {"Rate", e.rate}, {"Total", out.value}, {"VDate", AccLib::DbDate(date)}, {"BhNo", e.bhno},
                               {"AcName", QStringLiteral("Adj Stock")}, {"AcNo", QString()}, {"Free", 0.0},
                               {"Tax", stax.isEmpty() ? e.stax : stax}, {"Disc", 0.0}, {"Mrp", 0.0}, {"Extra2", e.curQty},
                               {"Remark", e.remark}});
    return out;
}

// Copies just the adjustment lines of the number from SLD into the slot. The caller must then pass
// the same number as reopened when saving; with that field empty the save would treat the copied
// lines as a new adjustment.
int reopenAdjustment(platform::Connection& c, const parking::Slot& slot, const QString& number) {
    return parking::copyIntoSlot(c, slot, QStringLiteral("SLD"), {{"BillNo", number}}, {kAdjustmentLine});
}

std::vector<AdjustmentRow> slotAdjustmentLines(platform::Connection& c, const parking::Slot& slot) {
    std::vector<AdjustmentRow> out;
    // The statement is created inside eachLine(), so the column positions can't be found before
    // the first row arrives. The optional puts that off and keeps it to once per listing; an empty
    // slot never builds a reader and returns an empty list.
    std::optional<AdjustmentRowReader> reader;
    parking::eachLine(c, slot, {kAdjustmentLine}, adjustmentRowColumns(), parking::Order::BySrNo,
                      [&](const platform::Query& q) {
                          if (!reader) reader.emplace(q);
                          out.push_back(reader->read(q));
                      });
    return out;
}

// Returns one page of at most limit rows. For the next page the caller passes the number and
// serial of the last row it got; an empty afterNumber starts from the beginning. Paging by
// position in the sort order, not by a row count, means that rows added or deleted before that
// point neither repeat nor skip later ones.
std::vector<AdjustmentRow> storedAdjustmentLines(platform::Connection& c, const QString& afterNumber, int afterSrNo,
                                                 int limit) {
    std::vector<AdjustmentRow> out;
    // The adjustment numbers' range of the number index, then the serial within a number.
    QString sql = QStringLiteral("SELECT ") + adjustmentRowColumns().join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM SLD WHERE BillNo >= 'A00000' AND BillNo <= 'A99999' AND Rec_Type = ?");
    // Parameters are bound by order: the line type fills the first placeholder, and the paging
    // values must follow it just as their condition follows in the text.
    platform::Params p{kAdjustmentLine};
    if (!afterNumber.isEmpty()) {
        // Continues inside the same number first, then with higher ones: after A00007 serial 2
        // come A00007 serial 3 and later A00008 serial 1. Comparing numbers as text works because
        // the digits have a fixed width, so A00009 sorts before A00010.
        sql += QStringLiteral(" AND (BillNo > ? OR (BillNo = ? AND SRNO > ?))");
        p.insert(p.end(), {afterNumber, afterNumber, afterSrNo});
    }
    // The sort must stay BillNo, then SRNO, matching the condition above; with another order the
    // last row of a page would no longer mark where the next one starts.
    platform::Query q(c, sql + QStringLiteral(" ORDER BY BillNo, SRNO") + c.dialect().limit(limit), p);
    q.exec();
    const AdjustmentRowReader reader(q);
    while (q.next()) out.push_back(reader.read(q));
    return out;
}

// Saves the lines parked in d.slot, as a new adjustment when d.reopened is empty and otherwise
// over the stored one of that number. The answer carries the outcome and the number.
AdjustmentSave saveAdjustment(platform::Connection& c, AdjustmentDocument& d) {
    using Result = AdjustmentSave::Result;
    const std::vector<documents::Check> checks = {[&]() -> std::optional<documents::Refusal> {
        // An empty slot is refused only for a new adjustment. A reopened one passes this check
        // even when the user has taken out all its lines.
        if (d.reopened.isEmpty() && !parking::hasLines(c, d.slot, {kAdjustmentLine})) return documents::refusal(Result::NothingToSave);
        return std::nullopt;
    }};
    documents::Steps steps;
    // Parked lines were entered without a number of their own, so each gets BillNo here, when the
    // number being written is known.
    steps.lineValues = [](documents::Writing& w) { return platform::Row{{"BillNo", w.number}}; };
    // The company connection serves as both c and master. If the reopened adjustment was deleted
    // in the meantime, the save is refused with Result::Removed, which the caller can tell apart
    // from an empty slot.
    const documents::Save save{.kind = documents::stockAdjustment(), .c = c, .master = c, .token = d.saveToken, .slot = d.slot,
                               .recalled = d.reopened, .refusals = {.gone = int(Result::Removed)}, .throwFailures = true};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), Result::Saved, Result::NothingToSave);
    return {.result = r.outcome, .number = r.number};
}

// True means that the stored adjustment was deleted. A blank number returns false before the
// database is touched, so it can't reach the delete as a search value.
bool removeAdjustment(platform::Connection& c, const QString& number) {
    if (number.trimmed().isEmpty()) return false;
    // Gone meanwhile (another counter's delete): answered as not removed, not thrown.
    return documents::deleteStored({.kind = documents::stockAdjustment(), .c = c, .master = c, .number = number,
                                    .refusals = {.gone = 0}, .throwFailures = true},
                                   {}, {})
        .stored();
}

}  // namespace stock
