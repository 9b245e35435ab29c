/*
 * Keeps the counting sheet SBATCH. A scan looks the barcode up in BATCH, the item code and batch
 * number it yields go to the count, which raises or creates the sheet row, and the readers then
 * fetch one row or a list for display and valuation. Counts and deletes run as steps of the
 * documents module, while taking one off is a single plain statement. Column positions and the
 * copied column list are kept in statics after first use, so the select lists they belong to must
 * stay fixed.
 */
#include "stock/stocktaking.h"

#include <QHash>
#include <QSqlRecord>
#include <cmath>

#include "admin/users.h"
#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "platform/rows.h"

namespace stock {

namespace {

// The columns a sheet row copies from its batch: those both tables have, the sheet's own key left out.
const QString& copiedColumns(platform::Connection& c) {
    // Looked up once for each connection name and engine, then kept until the program ends: a
    // column added to either table meanwhile is not copied until a restart.
    static QHash<QString, QString> known;
    const QString key = c.name() + QLatin1Char('|') + QString::number(int(c.engine()));
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    QStringList batch = c.dialect().columns(c, QStringLiteral("BATCH"));
    for (QString& b : batch) b = b.toUpper();
    QStringList shared;
    for (const QString& col : c.dialect().columns(c, QStringLiteral("SBATCH"))) {
        const QString up = col.toUpper();
        // CURQTY is left out because the insert in countBatch names it itself with the value 1;
        // listed here too, it would appear twice in that statement. Names are compared in upper
        // case, so a difference in case between the tables does not drop a column.
        if (up != QLatin1String("IID") && up != QLatin1String("CURQTY") && batch.contains(up)) shared << c.dialect().ident(col);
    }
    // The reference points into the hash, and a later insert may move its entries, so a caller
    // should take a copy, as countBatch does.
    return *known.insert(key, shared.join(QStringLiteral(", ")));
}

}  // namespace

ScanOutcome scanBarcode(platform::Connection& c, const QString& barcode, const QString& category) {
    ScanOutcome out;
    // An empty box is no barcode: it would count the batches that have none.
    if (barcode.trimmed().isEmpty()) return out;
    // The barcode is bound as given, untrimmed. The left join keeps a batch whose item has no
    // PRODUCT row; its category then reads as null. The order by ID decides which batch comes
    // first, and with it the category and the item that get used.
    platform::Query q(c,
                      QStringLiteral("SELECT b.ICode, b.Bhno, p.IGroup, b.SSize, b.Colour, b.MFG, b.EXP, b.LotNo, b.ID, "
                                     "b.CurQty, b.SRate, b.Mrp, b.PRate, b.NRate FROM BATCH b LEFT JOIN PRODUCT p ON "
                                     "p.Icode = b.ICode WHERE b.LotNo = ? ORDER BY b.ID"),
                      {barcode});
    q.exec();
    // Found at the first scan: the select list is fixed text, so that every scan after has its
    // columns where the first had them.
    static const auto at = platform::columnPositions(q, "ICode", "Bhno", "IGroup", "SSize", "Colour", "MFG", "EXP", "LotNo", "ID",
                                                     "CurQty", "SRate", "Mrp", "PRate", "NRate");
    // The names are bound by position: they must stand in the same order as the names passed to
    // columnPositions, or values land in the wrong fields without any error.
    const auto [icode, bhno, group, size, colour, mfg, exp, lotNo, id, curQty, srate, mrp, prate, nrate] = at;
    while (q.next()) {
        ScannedBatch b;
        b.icode = AccLib::NullToStr(q.value(icode));
        b.bhno = AccLib::NullToStr(q.value(bhno));
        b.category = AccLib::NullToStr(q.value(group));
        b.size = AccLib::NullToStr(q.value(size));
        b.colour = AccLib::NullToStr(q.value(colour));
        b.mfg = AccLib::NullToStr(q.value(mfg));
        b.exp = AccLib::NullToStr(q.value(exp));
        b.lotNo = AccLib::NullToStr(q.value(lotNo));
        b.id = q.value(id);
        b.curQty = AccLib::NullToNum(q.value(curQty));
        b.srate = AccLib::NullToNum(q.value(srate));
        b.mrp = AccLib::NullToNum(q.value(mrp));
        b.prate = AccLib::NullToNum(q.value(prate));
        b.nrate = AccLib::NullToNum(q.value(nrate));
        out.batches.push_back(std::move(b));
    }
    if (out.batches.empty()) return out;
    out.category = out.batches.front().category;
    // Only the first batch's category is compared, and exactly, case included. The batches are
    // cleared so that a caller can't count one of them, while out.category stays for the message.
    if (out.category != category) {
        out.result = ScanOutcome::Result::WrongCategory;
        out.batches.clear();
        return out;
    }
    out.result = out.batches.size() > 1 ? ScanOutcome::Result::Several : ScanOutcome::Result::One;
    return out;
}

bool countBatch(platform::Connection& c, const QString& icode, const QString& bhno) {
    // Refused only when both parts of the key are empty; with one of them given, the statements
    // below decide whether there is such a batch.
    if (icode.isEmpty() && bhno.isEmpty()) return false;
    QString token;  // a count carries none
    const documents::Save save{.kind = documents::stockTaking(), .c = c, .master = c, .token = token, .throwFailures = true,
                               .item = icode};
    documents::Steps steps;
    int n = 0;
    // The batch's sheet key: counters scanning the same batch at once make one row.
    steps.first = [&](documents::Writing& w) { w.locks.documentKey(QStringLiteral("SBATCH:%1|%2").arg(icode, bhno)); };
    // Tries the update first and inserts only when it met no row. The lock taken in the first step
    // keeps another counter from inserting the same batch between the two statements. A null count
    // is taken as 0, so it becomes 1.
    steps.write = [&](documents::Writing& w) {
        n = platform::execute(c, QStringLiteral("UPDATE SBATCH SET CurQty = COALESCE(CurQty, 0) + 1 WHERE ICode = ? AND Bhno = ?"),
                              {icode, bhno});
        if (n == 0) {
            const QString cols = copiedColumns(c);
            // Both %1 marks take the same column list, which keeps the target and source columns
            // in step. If several BATCH rows share the key, the one with the lowest ID is copied;
            // if there is none, nothing is inserted, n stays 0 and the count returns false.
            n = platform::execute(c,
                                  QStringLiteral("INSERT INTO SBATCH (%1, CurQty) SELECT %1, 1 FROM BATCH WHERE ICode = ? AND "
                                                 "Bhno = ? ORDER BY ID")
                                          .arg(cols) +
                                      c.dialect().limit(1),
                                  {icode, bhno});
        }
        w.number = bhno;
    };
    documents::saveParked(save, {}, steps);
    return n > 0;
}

// The test and the change are one statement, so two counters can't both act on the same old count:
// a count of 2 becomes 1 and gives true, the next call matches no row and gives false. An unknown
// iid or a null count gives false too.
bool takeOneOff(platform::Connection& c, qint64 iid) {
    return platform::execute(c, QStringLiteral("UPDATE SBATCH SET CurQty = CurQty - 1 WHERE iid = ? AND CurQty > 1"), {iid}) > 0;
}

namespace {

// A sheet delete: the administrator's only, its rows removed by `sql`; true when it removed any
// (or `always`).
bool deleteFromSheet(platform::Connection& c, platform::Connection& master, const QString& userName, const QString& sql,
                     const platform::Params& params, bool always) {
    // The sheet's rows are named by `sql`, not by a number: no header is locked.
    const documents::Delete del{.kind = documents::stockTaking(), .c = c, .master = master, .throwFailures = true};
    // Set inside the write step and read after deleteStored returns; it stays 0 when the step
    // doesn't run.
    int n = 0;
    documents::DeleteSteps steps;
    steps.write = [&](documents::Writing&) { n = platform::execute(c, sql, params); };
    const documents::Answer a = documents::deleteStored(
        del,
        {[&]() -> std::optional<documents::Refusal> {
            // The user's standing is looked up in the master database, while the rows are deleted
            // from the company's.
            if (!admin::isSuperUser(master, userName)) return documents::Refusal{1, {}};
            return std::nullopt;
        }},
        steps);
    return a.stored() && (always || n > 0);
}

}  // namespace

// False has several causes the caller can't tell apart: the user was refused, the row is gone, or
// its count is 1 or less.
bool deleteSheetRow(platform::Connection& c, platform::Connection& master, const QString& userName, qint64 iid) {
    return deleteFromSheet(c, master, userName, QStringLiteral("DELETE FROM SBATCH WHERE iid = ? AND CurQty > 1"), {iid},
                           false);
}

// Passes `always`, so emptying a sheet that has no rows still succeeds.
bool emptySheet(platform::Connection& c, platform::Connection& master, const QString& userName) {
    return deleteFromSheet(c, master, userName, QStringLiteral("DELETE FROM SBATCH"), {}, true);
}

namespace {

// IGroup comes from the alias p, so whatever is appended must join PRODUCT under that name. The
// closing space lets the appended text start directly with its join.
const QString kSheetSelect = QStringLiteral(
    "SELECT s.iid, s.ID, s.ICode, s.IName, s.Bhno, p.IGroup, s.CurQty, s.PRate, s.Mrp, s.SSize, s.Colour, s.MFG, s.EXP, "
    "s.LotNo, s.SRate, s.NRate FROM SBATCH s ");

// The rows of kSheetSelect followed by `rest` (the joins, condition and order).
std::vector<SheetRow> readSheetRows(platform::Connection& c, const QString& rest, const platform::Params& p) {
    std::vector<SheetRow> out;
    platform::Query q(c, kSheetSelect + rest, p);
    q.exec();
    // Found at the first read: every read selects kSheetSelect's list, whatever follows it, so
    // that each read after (one at every count) has its columns where the first had them.
    static const auto at = platform::columnPositions(q, "iid", "ID", "ICode", "IName", "Bhno", "IGroup", "CurQty", "PRate", "Mrp",
                                                     "SSize", "Colour", "MFG", "EXP", "LotNo", "SRate", "NRate");
    // Bound by position, in the order of the names given above.
    const auto [iid, id, icode, iname, bhno, group, curQty, prate, mrp, size, colour, mfg, exp, lotNo, srate, nrate] = at;
    while (q.next()) {
        SheetRow r;
        r.iid = q.value(iid).toLongLong();
        r.batchId = q.value(id);
        r.icode = AccLib::NullToStr(q.value(icode));
        r.iname = AccLib::NullToStr(q.value(iname));
        r.bhno = AccLib::NullToStr(q.value(bhno));
        r.category = AccLib::NullToStr(q.value(group));
        r.curQty = AccLib::NullToNum(q.value(curQty));
        r.prate = AccLib::NullToNum(q.value(prate));
        r.mrp = AccLib::NullToNum(q.value(mrp));
        r.size = AccLib::NullToStr(q.value(size));
        r.colour = AccLib::NullToStr(q.value(colour));
        r.mfg = AccLib::NullToStr(q.value(mfg));
        r.exp = AccLib::NullToStr(q.value(exp));
        r.lotNo = AccLib::NullToStr(q.value(lotNo));
        r.srate = AccLib::NullToNum(q.value(srate));
        r.nrate = AccLib::NullToNum(q.value(nrate));
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<SheetRow> firstOf(std::vector<SheetRow> rows) {
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

// The left join still returns a row whose item has no PRODUCT entry. Should the batch have more
// than one sheet row, the lowest iid is taken.
std::optional<SheetRow> sheetRowOf(platform::Connection& c, const QString& icode, const QString& bhno) {
    return firstOf(readSheetRows(c,
                                 QStringLiteral("LEFT JOIN PRODUCT p ON p.Icode = s.ICode WHERE s.ICode = ? AND s.Bhno = ? "
                                                "ORDER BY s.iid") +
                                     c.dialect().limit(1),
                                 {icode, bhno}));
}

std::optional<SheetRow> sheetRowOf(platform::Connection& c, qint64 iid) {
    return firstOf(readSheetRows(
        c, QStringLiteral("LEFT JOIN PRODUCT p ON p.Icode = s.ICode WHERE s.iid = ?") + c.dialect().limit(1),
        {iid}));
}

// `category` is ignored when every category is asked for. The left join then keeps rows without a
// product, which the inner join for a single category drops.
std::vector<SheetRow> sheetRows(platform::Connection& c, const QString& category, bool everyCategory) {
    QString sql;
    platform::Params p;
    if (everyCategory) {
        sql = QStringLiteral("LEFT JOIN PRODUCT p ON p.Icode = s.ICode");
    } else {
        sql = QStringLiteral("JOIN PRODUCT p ON p.Icode = s.ICode WHERE p.IGroup = ?");
        p.push_back(category);
    }
    return readSheetRows(c, sql + QStringLiteral(" ORDER BY s.iid DESC"), p);
}

// Rounding at each step makes the sum differ from one rounded at the end: three rows of 1.004 give
// 1.00, 2.00, 3.00, where a single rounding of 3.012 would give 3.01. To follow a changed count,
// pass the change as curQty: 10.00 at a rate of 2.50 with -1 gives 7.50.
double addToSheetValue(double value, double prate, double curQty) {
    // "#0.00" after every row: the running sum is what the box showed.
    return AccLib::ReadNumber(AccLib::FormatNumber(value + prate * curQty, QStringLiteral("#0.00")));
}

// No rows give an empty text, whereas rows worth nothing give "0.00".
QString sheetValue(const std::vector<SheetRow>& rows) {
    if (rows.empty()) return {};
    double v = 0;
    for (const SheetRow& r : rows) v = addToSheetValue(v, r.prate, r.curQty);
    return AccLib::FormatNumber(v, QStringLiteral("#0.00"));
}

}  // namespace stock
