/*
 * Looks up products and batches for an entry of stock already on hand, checks that entry, and
 * saves or deletes the batch it describes. checkOpeningEntry has to run before saveOpeningBatch,
 * which does not call those checks itself and saves the entry as it finds it. Saving and deleting
 * both hand step lambdas to the shared document routines. A step refuses by throwing
 * documents::Refused with a value of this module's result enum, and that value becomes the outcome
 * the caller gets. Both finish by recomputing stock from the database, so no quantity is carried
 * over from the screen.
 */
#include "stock/openingstock.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/listwriters.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "posting/documentsave.h"
#include "posting/stock.h"
#include "documents/batchrule.h"

namespace stock {
using namespace platform;

namespace {

// The separator must stay a comma and one space: batchesOfItem splits this text on it to name the
// values it reads by position. A different separator would put the names out of step with the
// columns.
const QString kBatchSelectList = QStringLiteral(
    "ID, ICode, Bhno, STax, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, Colour, SSize, PCode, Style, Company, "
    "MFG, EXP, FIT");

// The row limit is appended to the end of the statement, so `sql` must be complete up to its ORDER
// BY and carry no limit of its own. No matching row gives nullopt, not an empty Row.
std::optional<Row> first(Connection& c, const QString& sql, const Params& p) {
    const auto rows = select(c, sql + c.dialect().limit(1), p);
    if (rows.empty()) return std::nullopt;
    return Row::from(rows.front());
}

const QString kNill = QStringLiteral("NILL");

}  // namespace

QStringList productNames(Connection& c) {
    QStringList names;
    Query q(c, QStringLiteral("SELECT IName FROM PRODUCT ORDER BY IName"));
    q.exec();
    while (q.next()) names << q.value(0).toString();
    return names;
}

std::optional<Row> productByName(Connection& c, const QString& name) {
    return first(c, QStringLiteral("SELECT Icode, IName, STax, Company FROM PRODUCT WHERE IName = ? ORDER BY IName"),
                 {name});
}

std::optional<Row> productByBarcode(Connection& c, const QString& barcode) {
    return first(c, QStringLiteral("SELECT Icode, IName, STax FROM PRODUCT WHERE LotNo = ? ORDER BY IName"), {barcode});
}

// An empty item code returns no rows without running a query. The code is matched as given,
// without trimming.
std::vector<Row> batchesOfItem(Connection& c, const QString& icode) {
    std::vector<Row> out;
    if (icode.isEmpty()) return out;
    // Read by position under the select list's names, without a record for each row.
    static const QString sql = QStringLiteral("SELECT %1 FROM BATCH WHERE ICode = ? ORDER BY Bhno").arg(kBatchSelectList);
    // Name i belongs to select column i because both come from kBatchSelectList. The split is done
    // once and shared by later calls.
    static const QStringList names = kBatchSelectList.split(QStringLiteral(", "));
    Query q(c, sql, {icode});
    q.exec();
    // An item's batches repeat its code, tax, maker, style and sizes from row to row.
    platform::TextPool texts(size_t(2 * names.size()));
    while (q.next()) {
        std::vector<QVariant> values;
        values.reserve(size_t(names.size()));
        for (int i = 0; i < int(names.size()); ++i) values.push_back(q.value(i, texts));
        out.push_back(Row::from(names, std::move(values)));
    }
    q.finish();
    return out;
}

// kBatchListColumns drives both the SELECT and the number patterns, so one index means the same
// column in both. Reordering or adding an entry there changes the query and the list together.
platform::ListRows batchListRows(Connection& c, const QString& icode) {
    constexpr int n = int(std::size(kBatchListColumns));
    platform::ListRows rows(n);
    // Built once per thread and then shared by the lists filled on it. A column with an empty
    // pattern keeps an empty writer slot: slot 0 (Bhno) stays empty, slot 1 (OpQty) gets "#0.00".
    thread_local const auto writers = [] {
        auto all = std::make_shared<platform::ListRows::Writers>(size_t(n));
        for (int i = 0; i < n; ++i)
            if (*kBatchListColumns[i].pattern) (*all)[size_t(i)] = AccLib::ListNumber(QString::fromLatin1(kBatchListColumns[i].pattern));
        return std::shared_ptr<const platform::ListRows::Writers>(std::move(all));
    }();
    rows.setWriters(writers);
    // Returned only after the columns and writers are set, so a list without an item still has its
    // 18 columns.
    if (icode.isEmpty()) return rows;
    static const QString sql = [] {
        QStringList fields;
        for (const BatchListColumn& col : kBatchListColumns) fields << QString::fromLatin1(col.field);
        return QStringLiteral("SELECT %1 FROM BATCH WHERE ICode = ? ORDER BY Bhno").arg(fields.join(QStringLiteral(", ")));
    }();
    Query q(c, sql, {icode});
    q.exec();
    while (q.next()) rows.addRow(q);
    q.finish();
    return rows;
}

// Should the item hold the same batch number twice, the row with the lowest ID is taken.
std::optional<Row> batchOf(Connection& c, const QString& icode, const QString& bhno) {
    return first(c, QStringLiteral("SELECT %1 FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID").arg(kBatchSelectList),
                 {icode, bhno});
}

// With a purchase rate of 100, an MRP of 150 and a tax of 5 per cent, the result is 100 + 0.01 * 5
// * 150 = 107.5 when the tax is on the MRP, and 105 when it is on the purchase rate.
double netRate(Connection& c, const QString& taxCode, double purchaseRate, double mrp) {
    const auto tax = first(c, QStringLiteral("SELECT TaxRate, OnMrp FROM TAX WHERE TaxCode = ?"), {taxCode});
    if (!tax) return purchaseRate;
    const double rate = AccLib::NullToNum(tax->value(QStringLiteral("TaxRate")));
    const bool onMrp = AccLib::NullToNum(tax->value(QStringLiteral("OnMrp"))) == 1;
    return purchaseRate + 0.01 * rate * (onMrp ? mrp : purchaseRate);
}

// The first failing check decides the result. Only the product name is looked up; the item code is
// not compared with it, so the caller must keep e.icode in step with e.iname. Blanks around a
// style or purchase code are ignored for the test but stay in the entry.
EntryCheck checkOpeningEntry(Connection& c, OpeningEntry& e) {
    if (!productByName(c, e.iname)) return EntryCheck::InvalidProduct;
    if (e.style.trimmed().isEmpty()) return EntryCheck::InvalidStyle;
    if (e.pcode.trimmed().isEmpty()) return EntryCheck::InvalidPurchaseCode;
    if (e.size.trimmed().isEmpty()) e.size = kNill;
    if (e.colour.trimmed().isEmpty()) e.colour = kNill;
    // A code of any tax type will do.
    if (scalar(c, QStringLiteral("SELECT COUNT(*) FROM TAX WHERE TaxCode = ?"), {e.tax}).toLongLong() == 0)
        return EntryCheck::InvalidTaxCode;
    return EntryCheck::Ok;
}

// The item code is trimmed once into `line`, and the lock, the save and the stock recomputation
// all use that trimmed code. The batch number is passed on as typed.
OpeningResult saveOpeningBatch(Connection& c, const QString& barGen, const OpeningEntry& e) {
    documents::LineEntry line;
    line.icode = e.icode.trimmed();
    line.iname = e.iname;
    line.bhno = e.bhno;
    line.style = e.style;
    line.size = e.size;
    line.colour = e.colour;
    line.brand = e.brand;
    line.mfg = e.mfg;
    line.exp = e.exp;
    line.tax = e.tax;
    line.qty = e.opQty;
    line.mrp = e.mrp;
    line.srate = e.srate;
    line.rate = e.prate;
    line.nrate = e.nrate;
    // The opening stock has no bill: the serial-number part of the SRNO rules stays empty, and
    // the purchase code stands where the purchase puts its supplier.
    const documents::BatchContext ctx{QString(), QString(), e.pcode, e.tax};

    OpeningResult out;
    QString token;  // the opening stock carries none
    const documents::Save save{.kind = documents::openingStock(), .c = c, .master = c, .token = token, .throwFailures = true,
                               .item = line.icode};
    documents::Steps steps;
    // A batch typed in is locked as every save locks the batches it writes on; a composed number
    // is a new batch.
    steps.moves = [&](documents::Writing& w) {
        if (!line.bhno.trimmed().isEmpty()) w.batches.push_back({line.icode, line.bhno});
    };
    steps.write = [&](documents::Writing& w) {
        // The number and lot number are copied out before the status is looked at, so a refused
        // save still reports what makeBatch returned. `created` and `newBarcode` are set only past
        // the switch and stay false on a refusal.
        const documents::BatchResult b = documents::makeBatch(c, barGen, line, ctx, documents::batchmembers::kOpeningStock);
        out.bhno = b.bhno;
        out.lotNo = b.lotNo;
        // Throwing leaves the step at once, so neither the document number nor the stock
        // recomputation below is reached for a refused batch.
        switch (b.status) {
        case documents::BatchStatus::UnknownRule: throw documents::Refused(OpeningSave::UnknownRule);
        case documents::BatchStatus::BatchNoTooLong: throw documents::Refused(OpeningSave::BatchNoTooLong);
        case documents::BatchStatus::NoLotNumber:  // the opening stock always finds or draws one
        case documents::BatchStatus::Ok: break;
        }
        out.created = b.created;
        out.newBarcode = b.newBarcode;
        // From here on the number must be b.bhno and not line.bhno, which is blank when the number
        // was composed.
        w.number = b.bhno;
        modTime::RecalcBatchStock(line.icode, b.bhno, c);
    };
    out.status = documents::reply(documents::saveParked(save, {}, steps), OpeningSave::Saved, OpeningSave::Saved).outcome;
    return out;
}

// Lines are counted whatever kind of document they belong to; a single one is enough.
bool batchHasTransactions(Connection& c, const QString& icode, const QString& bhno) {
    return scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD WHERE BhNo = ? AND ICode = ?"), {bhno, icode}).toLongLong() > 0;
}

OpeningDelete deleteOpeningBatch(Connection& c, const QString& icode, const QString& bhno, const QString& pcode) {
    // A batch another counter deleted meanwhile is deleted.
    const documents::Delete del{.kind = documents::openingStock(), .c = c, .master = c, .number = bhno,
                                .refusals = {.gone = int(OpeningDelete::Deleted)}, .throwFailures = true, .item = icode};
    documents::DeleteSteps steps;
    // The batch row is locked as every save locks it before writing lines on it: a line booked
    // since the question, or by a save going on now, is seen, and still refuses.
    steps.first = [&](documents::Writing& w) { w.batches.push_back({icode, bhno}); };
    steps.removeHeader = [&](documents::Writing&) {
        if (batchHasTransactions(c, icode, bhno)) throw documents::Refused(OpeningDelete::HasTransactions);
        // In SQL a comparison with Null is never true, so PCode = '' alone would miss batches
        // whose purchase code is Null. The empty code therefore has its own statement testing for
        // both.
        if (pcode.isEmpty())
            execute(c, QStringLiteral("DELETE FROM BATCH WHERE ICode = ? AND Bhno = ? AND (PCode IS NULL OR PCode = '')"),
                    {icode, bhno});
        else
            deleteRows(c, QStringLiteral("BATCH"), Row{{"ICode", icode}, {"Bhno", bhno}, {"PCode", pcode}});
    };
    // The batch row is gone by now, so the recomputation is for the whole item and not for the
    // batch.
    steps.write = [&](documents::Writing&) { modTime::RecalcProductStock(icode, c); };
    return documents::reply(documents::deleteStored(del, {}, steps), OpeningDelete::Deleted, OpeningDelete::Deleted).outcome;
}

}  // namespace stock
