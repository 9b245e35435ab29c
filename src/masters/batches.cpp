/*
 * Reads and rewrites batch rows with SQL on the connection the caller passes in, so apart from
 * constant tables there is no state between calls. Calls that check before they write, or write
 * more than one table, open their own transaction and commit as the last step. Renumbering and
 * merging first move the rows and lines to their new number and then have the stock worked out
 * again, batch before item, because the item's stock is the sum of its batches. Counts and
 * existence checks are separate calls with which a form decides what to offer before it writes.
 */
#include "masters/batches.h"

#include <QVariant>

#include "core/numbering.h"
#include "posting/stock.h"

using platform::Connection;
using platform::Params;
using platform::Row;

namespace batches {

namespace {
// The write lock that lot-number writers share, so a check and its write see the same table.
const QString kLotKey = QStringLiteral("LOTNO");
const QString kBatch = QStringLiteral("BATCH");
const QString kLines = QStringLiteral("SLD");

// A NULL column and a lookup that gave no value both count as 0, so a missing rate or quantity
// adds nothing to a sum and an absent net rate reads as "no rate" in updateSaleNetRates().
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
}  // namespace

// Built on the first call and kept, so the reference stays valid. browse() puts these entries into
// its SQL with the prefix "B.", so each one has to be a column of BATCH.
const QStringList& orderByChoices() {
    static const QStringList list = {QStringLiteral("ICODE"), QStringLiteral("INAME"), QStringLiteral("BHNO"),
                                     QStringLiteral("MRP"),   QStringLiteral("SRate"), QStringLiteral("NRate"),
                                     QStringLiteral("Lotno"), QStringLiteral("CURQTY")};
    return list;
}

std::vector<QSqlRecord> browse(Connection& c, const QString& filter, const QString& orderBy) {
    // A column name cannot be a bound parameter, so the caller's text is only compared and the
    // list's own spelling goes into the SQL: "srate" orders by SRate, while a text not in the list
    // leaves ICODE.
    QString order = QStringLiteral("ICODE");
    for (const QString& o : orderByChoices())
        if (o.compare(orderBy, Qt::CaseInsensitive) == 0) order = o;
    const auto& d = c.dialect();
    // The left join keeps batches whose item has no PRODUCT row; their IGROUP comes back NULL.
    QString sql = QStringLiteral(
        "SELECT B.PCODE, B.Style, B.BILLNO, B.ID, B.BHNO, B.LOTNO, B.OPQTY, B.ICODE, B.INAME, B.MRP, B.SRATE, "
        "B.PRATE, B.NRATE, B.CURQTY, B.SSIZE, B.COLOUR, B.COMPANY, P.IGROUP "
        "FROM BATCH B LEFT JOIN PRODUCT P ON B.ICODE = P.ICODE");
    Params p;
    // Blanks are trimmed for this test only. A filter with other characters is passed on as typed,
    // so a leading blank takes part in the match.
    if (!filter.trimmed().isEmpty()) {
        const QString lit = platform::likeLiteral(filter);
        if (order.toUpper() == QLatin1String("LOTNO")) {
            const platform::Condition begins = d.startsWithText(QStringLiteral("B.LOTNO"), filter);  // the lot index answers it
            sql += QStringLiteral(" WHERE ") + begins.sql;
            p = begins.params;
        } else {
            sql += QStringLiteral(" WHERE %1 OR %2 OR %3 OR %4 OR %5")
                       .arg(d.likeEscaped(QStringLiteral("B.INAME")), d.likeEscaped(QStringLiteral("B.Style")),
                            d.likeEscaped(QStringLiteral("B.COMPANY")), d.likeEscaped(QStringLiteral("B.BILLNO")),
                            d.likeEscaped(QStringLiteral("P.IGROUP")));
            // The patterns bind by position and must stay in the order of the five conditions
            // above. Only the first, for INAME, has a wildcard in front: "oil" finds "Hair Oil" by
            // name, but a maker only when it starts with "oil".
            p = {QLatin1Char('%') + lit + QLatin1Char('%'), lit + QLatin1Char('%'), lit + QLatin1Char('%'),
                 lit + QLatin1Char('%'), lit + QLatin1Char('%')};
        }
    }
    // The ID settles ties, so batches with the same value in the chosen column keep one order from
    // one call to the next.
    sql += QStringLiteral(" ORDER BY B.") + order + QStringLiteral(", B.ID");
    return platform::select(c, sql, p);
}

// Each value is summed row by row as quantity times that row's own rate. Rows of 10 at MRP 50 and
// 4 at MRP 25 give qty 14 and mrpValue 500 + 100 = 600. A column missing from the record reads as
// an invalid value and adds 0.
Totals totalsOf(const std::vector<QSqlRecord>& rows) {
    Totals t;
    for (const QSqlRecord& r : rows) {
        const double q = num(r.value(QStringLiteral("CURQTY")));
        t.qty += q;
        t.mrpValue += q * num(r.value(QStringLiteral("MRP")));
        t.saleValue += q * num(r.value(QStringLiteral("SRATE")));
        t.purValue += q * num(r.value(QStringLiteral("PRATE")));
        t.netValue += q * num(r.value(QStringLiteral("NRATE")));
    }
    return t;
}

UpdateResult updateBatch(Connection& c, const QString& icode, const QString& bhno, Rates& r) {
    // Checked before the transaction opens, so a lot number that is too long is refused before any
    // lock is taken.
    platform::checkRow(kBatch, {{"LOTNO", r.lotNo}});
    platform::Transaction tx(c);
    // The batch and its item first, the lot numbers' lock after them: the order of every save.
    modTime::LockStockRows({{icode, bhno}}, c);
    c.dialect().lockKey(c, kLotKey);
    if (r.drawLot) r.lotNo = AccLib::drawLotNumber(c);
    // An empty lot box leaves the batch without a lot number (NULL, a value of no type: the row
    // writer stores an empty text as ""), which the unique key of lot numbers allows for any
    // number of batches.
    const QVariant lot = r.lotNo.isEmpty() ? QVariant() : QVariant(r.lotNo);
    if (!r.lotNo.isEmpty()) {
        // The batch's own rows are left out of the count; otherwise saving new rates with an
        // unchanged lot number would be refused as taken.
        const QVariant other = platform::scalar(
            c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LOTNO = ? AND NOT (ICODE = ? AND BHNO = ?)"),
            {r.lotNo, icode, bhno});
        // Returns ahead of the update, so a refused lot number holds back the rates as well.
        if (other.toInt() > 0) return UpdateResult::LotTaken;
    }
    platform::updateRows(c, kBatch, {{"MRP", r.mrp}, {"PRATE", r.prate}, {"SRATE", r.srate}, {"NRATE", r.nrate}, {"LOTNO", lot}},
                         Row{{"ICODE", icode}, {"BHNO", bhno}});
    tx.commit();
    return UpdateResult::Done;
}

// Changes the item's own rates only; the rates stored on its batches stay as they are.
void updateProductRates(Connection& c, const QString& icode, double prate, double srate) {
    platform::updateRows(c, QStringLiteral("PRODUCT"), {{"PRate", prate}, {"SRate", srate}}, Row{{"ICode", icode}});
}

int batchCount(Connection& c) { return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH")).toInt(); }

int saleLineCount(Connection& c) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD WHERE Rec_Type = ?"), {QStringLiteral("S")}).toInt();
}

// Can be more than 1: an item may have several rows with one batch number, which is what
// purgeDuplicates() looks for.
int rowsOfBatch(Connection& c, const QString& icode, const QString& bhno) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE BHNO = ? AND ICODE = ?"), {bhno, icode})
        .toInt();
}

// Lines of every Rec_Type count here, not only the sale lines that saleLineCount() counts.
bool batchHasLines(Connection& c, const QString& icode, const QString& bhno) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD WHERE BhNo = ? AND ICode = ?"), {bhno, icode})
               .toInt() > 0;
}

// Works by ID, so one row of a batch can go while other rows with the same number stay. Lines and
// stock figures are not touched.
int deleteBatchRow(Connection& c, double id) { return platform::deleteRows(c, kBatch, {{"ID", id}}); }

PurgeResult purgeDuplicates(Connection& c) {
    platform::Transaction tx(c);
    // Every row except the lowest ID of its ICODE and BHNO. For one batch with IDs 4, 9 and 12,
    // rows 9 and 12 are candidates; if 9 has a CURQTY of 5 and 12 holds nothing, the result is
    // kept 1, deleted 1.
    const QString dupes = QStringLiteral(
        "FROM BATCH WHERE ID NOT IN (SELECT MIN(ID) FROM BATCH GROUP BY ICODE, BHNO)");
    // This condition must never come out as NULL, because the delete uses its negation and NOT
    // NULL would match no row. COALESCE and the IS NOT NULL test see to that, so each candidate is
    // either kept or deleted.
    const QString keep = QStringLiteral(
        "(COALESCE(OPQTY, 0) <> 0 OR COALESCE(CURQTY, 0) <> 0 OR (LOTNO IS NOT NULL AND LOTNO <> '' AND EXISTS "
        "(SELECT 1 FROM SLD S WHERE S.ICode = BATCH.ICODE AND S.LotNo = BATCH.LOTNO)))");
    PurgeResult r;
    r.kept = platform::scalar(c, QStringLiteral("SELECT COUNT(*) ") + dupes + QStringLiteral(" AND ") + keep).toInt();
    r.deleted = platform::execute(c, QStringLiteral("DELETE ") + dupes + QStringLiteral(" AND NOT ") + keep);
    tx.commit();
    return r;
}

int updateSaleNetRates(Connection& c, const std::function<void(int, int)>& progress) {
    platform::Transaction tx(c);
    // All sale lines are read before the first update, which gives progress its total and keeps
    // the updates apart from the reading.
    const auto lines = platform::select(
        c, QStringLiteral("SELECT ID, ICode, BhNo, Qnty FROM SLD WHERE Rec_Type = ? ORDER BY ID"), {QStringLiteral("S")});
    const int total = static_cast<int>(lines.size());
    int done = 0, written = 0;
    // Positions are looked up once instead of by name for every line. The names on the left must
    // follow the order of the column names on the right.
    const auto [id, icodeAt, bhno, qnty] = platform::columnPositions(lines, "ID", "ICode", "BhNo", "Qnty");
    for (const QSqlRecord& l : lines) {
        const QString icode = l.value(icodeAt).toString();
        QVariant n = platform::scalar(c, QStringLiteral("SELECT NRATE FROM BATCH WHERE ICODE = ? AND BHNO = ? ORDER BY ID"),
                                      {icode, l.value(bhno).toString()});
        // The item's first batch is asked only when the line's batch gave no value at all. A batch
        // found with rate 0 does not fall back, and its line is skipped below.
        if (!n.isValid())
            n = platform::scalar(c, QStringLiteral("SELECT NRATE FROM BATCH WHERE ICODE = ? ORDER BY ID"), {icode});
        const double rate = num(n);
        if (rate != 0) {
            // A quantity of 3 at a net rate of 12.5 stores NetPRate 12.5 and NetPAmt 37.5.
            platform::updateRows(c, kLines, {{"NetPRate", rate}, {"NetPAmt", num(l.value(qnty)) * rate}}, Row{{"ID", l.value(id)}});
            ++written;
        }
        ++done;
        // Called for skipped lines too, so done reaches total even when fewer lines are written.
        // It runs inside the open transaction.
        if (progress) progress(done, total);
    }
    tx.commit();
    return written;
}

bool emptyLotBatchExists(Connection& c) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LOTNO = ''")).toInt() > 0;
}

bool batchExists(Connection& c, const QString& icode, const QString& bhno) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE ICode = ? AND BhNo = ?"), {icode, bhno})
               .toInt() > 0;
}

// Runs on the caller's connection, so when changeBatchNumber() or mergeBatch() calls it, it works
// on the rows as their open transaction has left them.
void recalcBatchStock(Connection& c, const QString& icode, const QString& bhno) {
    modTime::RecalcBatchStock(icode, bhno, c);
}

void recalcProductStock(Connection& c, const QString& icode) { modTime::RecalcProductStock(icode, c); }

// Compares the two texts only, and letter case counts: "ab1" to "AB1" is Ok. Whether the new
// number is already in use is for batchExists() to answer.
ChangeCheck checkChange(const QString& oldNo, const QString& newNo) {
    return oldNo.trimmed() == newNo.trimmed() ? ChangeCheck::SameNumber : ChangeCheck::Ok;
}

int changeBatchNumber(Connection& c, const QString& icode, const QString& oldNo, const QString& newNo) {
    const Row renumbered{{"BhNo", newNo}};
    platform::checkRow(kBatch, renumbered);
    const Row batch{{"ICode", icode}, {"BhNo", oldNo}};
    platform::Transaction tx(c);
    // Lines and batch rows change in one transaction, so no line is left with a number its batch
    // has given up. Both tables name the columns alike, which lets one filter and one new value
    // serve both. Two lines and one batch row return 3.
    int n = platform::updateRows(c, kLines, renumbered, batch);
    n += platform::updateRows(c, kBatch, renumbered, batch);
    // Zero means nothing carried the old number, so there is no stock to work out.
    if (n > 0) {
        recalcBatchStock(c, icode, newNo);
        recalcProductStock(c, icode);
    }
    tx.commit();
    return n;
}

// Old rows opening with 5 and 3 merged into a batch whose first row opens with 10 leave that row
// at 18. The sum has to be read before the old rows are deleted. The opening quantity update
// counts in the result: with four lines and two old rows it returns 7.
int mergeBatch(Connection& c, const QString& icode, const QString& oldNo, const QString& newNo) {
    const Row merged{{"ICode", icode}, {"BhNo", oldNo}};
    const Row renumbered{{"BhNo", newNo}};
    platform::checkRow(kBatch, renumbered);
    platform::Transaction tx(c);
    // Every row of the merged batch brings its opening quantity; the surviving batch takes the
    // sum on its first row only, so duplicate rows of it do not count the stock twice.
    const double moved = num(platform::scalar(
        c, QStringLiteral("SELECT SUM(COALESCE(OpQty, 0)) FROM BATCH WHERE ICode = ? AND BhNo = ?"), {icode, oldNo}));
    const auto first = platform::select(
        c, QStringLiteral("SELECT ID, OpQty FROM BATCH WHERE ICode = ? AND BhNo = ? ORDER BY ID") + c.dialect().limit(1),
        {icode, newNo});
    int n = 0;
    if (!first.empty() && moved != 0)
        n += platform::updateRows(c, kBatch, {{"OpQty", num(first.front().value(QStringLiteral("OpQty"))) + moved}},
                                  Row{{"ID", first.front().value(QStringLiteral("ID"))}});
    n += platform::updateRows(c, kLines, renumbered, merged);
    n += platform::deleteRows(c, kBatch, merged);
    // Only the new number needs its stock worked out, as no row or line carries the old one any
    // more.
    if (n > 0) {
        recalcBatchStock(c, icode, newNo);
        recalcProductStock(c, icode);
    }
    tx.commit();
    return n;
}

std::vector<QSqlRecord> changeList(Connection& c, const QString& filter) {
    const QString cols = QStringLiteral(
        "SELECT BHNO, ICODE, IName, MRP, SRate, PRate, CurQty, NRate, Lotno, Colour, SSize FROM BATCH");
    if (filter.trimmed().isEmpty()) return platform::select(c, cols + QStringLiteral(" ORDER BY IName, ID"));
    const auto& d = c.dialect();
    // The wildcard is added after likeLiteral(), so it is the only character in the pattern that
    // acts as one.
    const QString pat = platform::likeLiteral(filter) + QLatin1Char('%');
    return platform::select(c,
                            cols + QStringLiteral(" WHERE %1 OR %2 ORDER BY IName, ID")
                                       .arg(d.likeEscaped(QStringLiteral("INAME")), d.likeEscaped(QStringLiteral("BhNo"))),
                            {pat, pat});
}

std::vector<QSqlRecord> batchList(Connection& c) {
    return platform::select(c, QStringLiteral("SELECT ICODE, IName, BHNO, OpQty, CurQty, MRP, SRate, PRate, NRate, "
                                              "AvgRate, PCode FROM BATCH ORDER BY ICode, ID"));
}

// Uses the first row of PMeter. With no row, or with NULL columns, the texts come back empty.
LabelSettings labelSettings(Connection& master) {
    LabelSettings out;
    const auto rows = platform::select(master, QStringLiteral("SELECT BarLebal, BarCodeFormat FROM PMeter"));
    if (!rows.empty()) {
        const QVariant caption = rows.front().value(QStringLiteral("BarLebal")), format = rows.front().value(QStringLiteral("BarCodeFormat"));
        out.caption = caption.isNull() ? QString() : caption.toString();
        out.format = format.isNull() ? QString() : format.toString();
    }
    return out;
}

}  // namespace batches
