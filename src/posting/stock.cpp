#include "posting/stock.h"

#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "documents/linekinds.h"
#include "platform/rows.h"
#include "posting/values.h"

namespace {

using documents::LineKind;
using documents::StockDirection;

// The letters of the kinds the stock rule brings in and takes out, and of the kinds whose lines
// make a batch's average purchase rate ("PALKX", "SRMY", "P"): read from the kinds of line
// (documents/linekinds.h) whenever a statement is made, so that every statement follows the
// table as it stands.
QString inLetters() { return documents::lineKindLetters([](const LineKind& k) { return k.stock == StockDirection::In; }); }
QString outLetters() { return documents::lineKindLetters([](const LineKind& k) { return k.stock == StockDirection::Out; }); }
QString ratedLetters() { return documents::lineKindLetters([](const LineKind& k) { return k.purchaseRate; }); }

// The kinds as quoted letters; in lower case for a kind compared as its key (wholeTableKey).
QString kindList(const QString& letters, bool lowerCase = false) {
    QStringList q;
    for (const QChar k : letters) q << QStringLiteral("'%1'").arg(lowerCase ? k.toLower() : k);
    return q.join(QLatin1Char(','));
}

// `kind` (a column, or a kind's key in lower case) is one of the letters.
QString kindAmong(const QString& kind, const QString& letters, bool lowerCase = false) {
    if (letters.size() == 1) return QStringLiteral("%1 = %2").arg(kind, kindList(letters, lowerCase));
    return QStringLiteral("%1 IN (%2)").arg(kind, kindList(letters, lowerCase));
}

// The stock rule over a line's quantity `qty` (Qnty + Free, Null as 0), given the tests of its
// kind for stock in and stock out.
QString signedMove(const QString& in, const QString& out, const QString& qty) {
    return QStringLiteral("CASE WHEN %1 THEN %3 WHEN %2 THEN -(%3) ELSE 0 END").arg(in, out, qty);
}

// The same over a kind already turned into its lower-case key (wholeTableKey).
QString signedMoveOfKey(const QString& key, const QString& qty) {
    return signedMove(QStringLiteral("%1 IN (%2)").arg(key, kindList(inLetters(), true)),
                      QStringLiteral("%1 IN (%2)").arg(key, kindList(outLetters(), true)), qty);
}

QString lineQuantity(const QString& alias) { return QStringLiteral("COALESCE(%1.Qnty,0) + COALESCE(%1.Free,0)").arg(alias); }

QString summedMove() { return QStringLiteral("SUM(") + modTime::stockMove() + QLatin1Char(')'); }

// One subquery per batch gives both figures from a single pass over the batch's lines.
// Stock and rates are kept to four decimal places, as the server's money type keeps them, so that a
// figure moved by a save and the same figure summed again from every line are the same number.
QString kept(const QString& figure) { return QStringLiteral("ROUND(%1, 4)").arg(figure); }

QString batchUpdate(const QString& where) {
    const QString stock = kept(QStringLiteral("COALESCE(BATCH.OpQty,0) + COALESCE(") + summedMove() + QStringLiteral(",0)"));
    return QStringLiteral(
               "UPDATE BATCH SET (CurQty, AvgRate) = (SELECT %1, CASE WHEN %1 > 0 THEN ROUND("
               "COALESCE(SUM(CASE WHEN %2 THEN COALESCE(s.Total,0) END) / "
               "NULLIF(SUM(CASE WHEN %2 THEN COALESCE(s.Qnty,0) + COALESCE(s.Free,0) END), 0), 0), 4) "
               "ELSE BATCH.AvgRate END "
               "FROM SLD s WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno)")
               .arg(stock, kindAmong(QStringLiteral("s.Rec_Type"), ratedLetters())) +
           where;
}

// Every batch at once: the lines grouped in one pass, joined to their batches (a batch without
// lines keeps its opening quantity), on keys the engine compares cheaply. Each line's codes and
// kind are turned into keys once; the purchase sums take only the purchase lines, so that a batch
// without purchases holds no running sums for them.
QString allBatchesUpdate(const platform::Connection& c) {
    // SQLite would walk the item index and fetch every line by its row number; one pass over the
    // table with a sort for the grouping is several times faster for the whole table.
    const platform::Dialect& d = c.dialect();
    const QString qty = QStringLiteral("COALESCE(l.Qnty,0) + COALESCE(l.Free,0)");
    const QString rated = kindAmong(QStringLiteral("l.K"), ratedLetters(), true);
    return QStringLiteral(
               "UPDATE BATCH SET CurQty = x.stock, AvgRate = CASE WHEN x.stock > 0 THEN x.avg ELSE BATCH.AvgRate END "
               "FROM (SELECT b.ID AS bid, ROUND(COALESCE(b.OpQty,0) + COALESCE(t.mv,0), 4) AS stock, "
               "ROUND(COALESCE(t.pt / NULLIF(t.pq, 0), 0), 4) AS avg FROM BATCH b LEFT JOIN ("
               "SELECT l.K1, l.K2, %1 AS mv, %2 AS pt, %9 AS pq "
               "FROM (SELECT %4 AS K1, %5 AS K2, %6 AS K, s.Qnty, s.Free, s.Total FROM SLD s%3) l "
               "GROUP BY l.K1, l.K2) t ON t.K1 = %7 AND t.K2 = %8) x "
               // Only the rows whose figures change are written: a recompute after a recompute
               // rewrites nothing (on a server every rewritten row is a new row version).
               "WHERE BATCH.ID = x.bid AND (BATCH.CurQty IS DISTINCT FROM x.stock OR "
               "BATCH.AvgRate IS DISTINCT FROM (CASE WHEN x.stock > 0 THEN x.avg ELSE BATCH.AvgRate END))")
        .arg(d.moneySum(signedMoveOfKey(QStringLiteral("l.K"), qty)),
             d.moneySum(QStringLiteral("COALESCE(l.Total,0)"), rated), d.wholeTableScan(),
             d.wholeTableKey(QStringLiteral("s.ICode")), d.wholeTableKey(QStringLiteral("s.BhNo")),
             d.wholeTableKey(QStringLiteral("s.Rec_Type")), d.wholeTableKey(QStringLiteral("b.ICode")),
             d.wholeTableKey(QStringLiteral("b.Bhno")), d.moneySum(qty, rated));
}

// Every item's stock from its batches in one pass, written where it changes.
QString allProductsUpdate(const platform::Connection& c) {
    const platform::Dialect& d = c.dialect();
    return QStringLiteral(
               "UPDATE PRODUCT SET CurQty = x.q FROM (SELECT p.Icode AS code, ROUND(COALESCE(t.q, 0), 4) AS q FROM PRODUCT p LEFT JOIN "
               "(SELECT %1 AS K, %3 AS q FROM BATCH b GROUP BY %1) t ON t.K = %2) x "
               "WHERE PRODUCT.Icode = x.code AND PRODUCT.CurQty IS DISTINCT FROM x.q")
        .arg(d.wholeTableKey(QStringLiteral("b.ICode")), d.wholeTableKey(QStringLiteral("p.Icode")),
             d.moneySum(QStringLiteral("COALESCE(b.CurQty,0)")));
}

const QString kProductUpdate = QStringLiteral(
    "UPDATE PRODUCT SET CurQty = ROUND(COALESCE((SELECT SUM(COALESCE(b.CurQty,0)) FROM BATCH b WHERE b.ICode = PRODUCT.Icode), 0), 4)");

}  // namespace

namespace modTime {

QString stockMove(const QString& alias) {
    const QString kind = alias + QStringLiteral(".Rec_Type");
    return signedMove(QStringLiteral("%1 IN (%2)").arg(kind, kindList(inLetters())),
                      QStringLiteral("%1 IN (%2)").arg(kind, kindList(outLetters())), lineQuantity(alias));
}

QString stockMove(const platform::Dialect& d, const QString& alias) {
    const QString kind = alias + QStringLiteral(".Rec_Type");
    return signedMove(d.letterIn(kind, inLetters()), d.letterIn(kind, outLetters()), lineQuantity(alias));
}

platform::Condition stockMoveOnOrBefore(const QDate& onOrBefore, const QString& alias) {
    return {QStringLiteral("CASE WHEN %1.VDate < ? THEN %2 ELSE 0 END").arg(alias, stockMove(alias)),
            {QVariant(onOrBefore.addDays(1))}};
}

platform::Condition stockMoveOnOrBefore(const platform::Dialect& d, const QDate& onOrBefore, const QString& alias) {
    return {QStringLiteral("CASE WHEN %1.VDate < ? THEN %2 ELSE 0 END").arg(alias, stockMove(d, alias)),
            {QVariant(onOrBefore.addDays(1))}};
}

platform::Condition stockLinesAfter(const QDate& day, const QString& alias) {
    return {QStringLiteral("%1.Rec_Type IN (%2,%3) AND (%1.VDate >= ? OR %1.VDate IS NULL)")
                .arg(alias, kindList(inLetters()), kindList(outLetters())),
            {QVariant(day.addDays(1))}};
}

platform::Condition stockLinesOnOrBefore(const QDate& day, const QString& alias) {
    return {QStringLiteral("%1.Rec_Type IN (%2,%3) AND %1.VDate < ?").arg(alias, kindList(inLetters()), kindList(outLetters())),
            {QVariant(day.addDays(1))}};
}

QStringList stockInKinds() {
    QStringList k;
    for (const QChar t : inLetters()) k << QString(t);
    return k;
}

QStringList stockOutKinds() {
    QStringList k;
    for (const QChar t : outLetters()) k << QString(t);
    return k;
}

void RecalcBatchStock(const QString& icode, const QString& bhno, platform::Connection& c) {
    platform::Transaction tx(c);
    platform::execute(c, batchUpdate(QStringLiteral(" WHERE ICode = ? AND Bhno = ?")), {icode, bhno});
    platform::execute(c, kProductUpdate + QStringLiteral(" WHERE Icode = ?"), {icode});
    tx.commit();
}

void LockStockRows(const std::vector<BatchKey>& batches, platform::Connection& c) {
    constexpr std::size_t kPiece = 400;
    // On a server two counters may recompute one batch or item at once (a purchase and a sale
    // hold different number locks): each locks the rows first, in one order (batches by key, then
    // items by code, as every save does), so the second one's figure is computed after the first
    // one's lines are committed.
    const QString lock = c.dialect().rowLockSuffix();
    if (lock.isEmpty() || batches.empty()) return;
    std::vector<BatchKey> sorted(batches);
    std::sort(sorted.begin(), sorted.end(), [](const BatchKey& a, const BatchKey& b) {
        const int i = a.first.compare(b.first, Qt::CaseInsensitive);
        return i != 0 ? i < 0 : a.second.compare(b.second, Qt::CaseInsensitive) < 0;
    });
    // One statement per piece of the sorted list, each locking its rows in key order: the batches
    // joined with the keys as a list of rows, which the server answers by probing the batch key
    // once a row (a long OR of pairs costs it more to plan than to run).
    const QString text = c.dialect().textParameter();
    const QString row = QStringLiteral("(%1, %1)").arg(text);
    for (std::size_t from = 0; from < sorted.size(); from += kPiece) {
        const std::size_t to = std::min(sorted.size(), from + kPiece);
        platform::Params p;
        for (std::size_t i = from; i < to; ++i) {
            p.push_back(sorted[i].first);
            p.push_back(sorted[i].second);
        }
        platform::execute(c,
                          QStringLiteral("SELECT 1 FROM BATCH JOIN (VALUES %1) v ON BATCH.ICode = v.column1 AND BATCH.Bhno = v.column2 "
                                         "ORDER BY BATCH.ICode, BATCH.Bhno")
                                  .arg(QStringList(qsizetype(to - from), row).join(QLatin1Char(','))) +
                              lock,
                          p);
    }
    // Their items in the same order, each once: the sorted list holds an item's batches together
    // (an import locks ten thousand batches at once).
    QStringList items;
    for (const BatchKey& k : sorted)
        if (items.isEmpty() || items.back().compare(k.first, Qt::CaseInsensitive) != 0) items << k.first;
    for (qsizetype from = 0; from < items.size(); from += qsizetype(kPiece)) {
        const QStringList piece = items.mid(from, qsizetype(kPiece));
        platform::Params p(piece.begin(), piece.end());
        platform::execute(c, QStringLiteral("SELECT 1 FROM PRODUCT WHERE Icode IN (%1) ORDER BY Icode")
                                     .arg(QStringList(piece.size(), QStringLiteral("?")).join(QLatin1Char(','))) +
                                 lock,
                          p);
    }
}

void RecalcBatchesStock(const std::vector<BatchKey>& batches, platform::Connection& c, bool locked) {
    if (batches.empty()) return;
    // Batch numbers of one item meet the (ICode, Bhno) index once per listed pair; the list is
    // sent in pieces well below either engine's limit of bound values.
    constexpr std::size_t kPiece = 400;
    // Inside a caller's transaction a part of it, without a savepoint of its own (a round trip
    // less on a server: a failure ends the caller's transaction too); alone, in one of its own.
    std::optional<platform::Transaction> tx;
    if (c.depth == 0) tx.emplace(c);
    if (!locked) LockStockRows(batches, c);
    for (std::size_t from = 0; from < batches.size(); from += kPiece) {
        const std::size_t to = std::min(batches.size(), from + kPiece);
        QStringList batchTerms, itemTerms;
        platform::Params batchParams, itemParams;
        QStringList items;
        for (std::size_t i = from; i < to; ++i) {
            batchTerms << QStringLiteral("(ICode = ? AND Bhno = ?)");
            batchParams.push_back(batches[i].first);
            batchParams.push_back(batches[i].second);
            if (!items.contains(batches[i].first, Qt::CaseInsensitive)) {
                items << batches[i].first;
                itemTerms << QStringLiteral("?");
                itemParams.push_back(batches[i].first);
            }
        }
        platform::execute(c, batchUpdate(QStringLiteral(" WHERE ") + batchTerms.join(QStringLiteral(" OR "))),
                          batchParams);
        platform::execute(c, kProductUpdate + QStringLiteral(" WHERE Icode IN (%1)").arg(itemTerms.join(',')),
                          itemParams);
    }
    if (tx) tx->commit();
}

int RecalcAllBatchStock(platform::Connection& c) {
    platform::Transaction tx(c);
    for (const QString& setting : c.dialect().wholeTablePassSettings()) platform::execute(c, setting);
    const int changed = platform::execute(c, allBatchesUpdate(c)) + platform::execute(c, allProductsUpdate(c));
    tx.commit();
    return changed;
}

void RecalcBatchStockWhere(const platform::Condition& batches, platform::Connection& c) {
    platform::Transaction tx(c);
    platform::execute(c, batchUpdate(QStringLiteral(" WHERE ") + batches.sql), batches.params);
    platform::execute(c, kProductUpdate + QStringLiteral(" WHERE Icode IN (SELECT ICode FROM BATCH WHERE ") + batches.sql +
                             QStringLiteral(")"),
                      batches.params);
    tx.commit();
}

void RecalcProductStock(const QString& icode, platform::Connection& c) {
    platform::execute(c, kProductUpdate + QStringLiteral(" WHERE Icode = ?"), {icode});
}

void RecalcProductsStock(const QStringList& icodes, platform::Connection& c) {
    constexpr qsizetype kPiece = 400;
    for (qsizetype from = 0; from < icodes.size(); from += kPiece) {
        const QStringList piece = icodes.mid(from, kPiece);
        platform::Params p(piece.begin(), piece.end());
        platform::execute(c, kProductUpdate + QStringLiteral(" WHERE Icode IN (%1)").arg(QStringList(piece.size(), QStringLiteral("?")).join(',')), p);
    }
}

BatchMove& StockMoves::of(const QString& icode, const QString& bhno) {
    const QString key = icode.toCaseFolded() + QChar(0x1f) + bhno.toCaseFolded();
    if (const auto it = index_.constFind(key); it != index_.constEnd()) return moves_[*it];
    index_.insert(key, moves_.size());
    moves_.push_back({icode, bhno});
    return moves_.back();
}

void StockMoves::add(const QString& icode, const QString& bhno, const QString& kind, double quantity, bool written) {
    const LineKind* rule = documents::lineKindOf(kind.toUpper());
    if (!rule || !rule->movesStock()) return;
    BatchMove& m = of(icode, bhno);
    // A line that brings stock in by a negative quantity (an adjustment's) takes it out.
    const double q = rule->stock == StockDirection::In ? quantity : -quantity;
    double& into = written ? (q >= 0 ? m.writtenIn : m.writtenOut) : (q >= 0 ? m.removedIn : m.removedOut);
    into += q >= 0 ? q : -q;
    if (rule->purchaseRate) m.purchase = true;
}

void StockMoves::addLines(platform::Connection& c, const QString& table, const platform::Condition& where, bool written) {
    const std::vector<QSqlRecord> rows = platform::select(
        c,
        QStringLiteral("SELECT ICode, BhNo, Rec_Type, SUM(COALESCE(Qnty,0) + COALESCE(Free,0)) AS Moved FROM %1 WHERE %2 "
                       "GROUP BY ICode, BhNo, Rec_Type")
            .arg(table, where.sql),
        where.params);
    const auto [icode, bhno, recType, moved] = platform::columnPositions(rows, "ICode", "BhNo", "Rec_Type", "Moved");
    for (const QSqlRecord& r : rows)
        add(posting::text(r.value(icode)), posting::text(r.value(bhno)), posting::text(r.value(recType)), posting::num(r.value(moved)),
            written);
}

bool StockMoves::movesPurchase() const {
    return std::any_of(moves_.begin(), moves_.end(), [](const BatchMove& m) { return m.purchase; });
}

std::vector<BatchKey> StockMoves::batches() const {
    std::vector<BatchKey> out;
    out.reserve(moves_.size());
    for (const BatchMove& m : moves_) out.emplace_back(m.icode, m.bhno);
    return out;
}

namespace {

constexpr std::size_t kMovePiece = 300;

bool byKey(const BatchMove& a, const BatchMove& b) {
    const int i = a.icode.compare(b.icode, Qt::CaseInsensitive);
    return i != 0 ? i < 0 : a.bhno.compare(b.bhno, Qt::CaseInsensitive) < 0;
}

}  // namespace

std::optional<ShortBatch> StockMoves::firstShort(platform::Connection& c, bool missingIsShort) const {
    std::vector<BatchMove> taking;
    for (const BatchMove& m : moves_)
        if (m.writtenOut > 0 && m.net() < 0) taking.push_back(m);
    if (taking.empty()) return std::nullopt;
    std::sort(taking.begin(), taking.end(), byKey);
    QStringList terms;
    platform::Params p;
    for (const BatchMove& m : taking) {
        terms << QStringLiteral("(ICode = ? AND Bhno = ?)");
        p.push_back(m.icode);
        p.push_back(m.bhno);
    }
    struct Held {
        double stock;
        QString name;
    };
    std::vector<std::pair<BatchKey, Held>> held;
    const std::vector<QSqlRecord> batches = platform::select(
        c, QStringLiteral("SELECT ICode, Bhno, CurQty, IName FROM BATCH WHERE ") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY ID"),
        p);
    const auto [icode, bhno, curQty, iname] = platform::columnPositions(batches, "ICode", "Bhno", "CurQty", "IName");
    for (const QSqlRecord& r : batches)
        held.push_back({{posting::text(r.value(icode)), posting::text(r.value(bhno))}, {posting::num(r.value(curQty)), posting::text(r.value(iname))}});
    for (const BatchMove& m : taking) {
        const auto h = std::find_if(held.begin(), held.end(), [&](const auto& e) {
            return e.first.first.compare(m.icode, Qt::CaseInsensitive) == 0 && e.first.second.compare(m.bhno, Qt::CaseInsensitive) == 0;
        });
        ShortBatch s{m.icode, m.bhno, h == held.end() ? QString() : h->second.name, h != held.end(),
                     h == held.end() ? 0.0 : h->second.stock};
        s.available = s.stock + m.removedOut - m.removedIn + m.writtenIn;
        s.taken = m.writtenOut;
        // A batch that no row holds has nothing to give.
        if (h == held.end() ? missingIsShort : s.stock + m.net() < -0.00005) return s;
    }
    return std::nullopt;
}

void StockMoves::apply(platform::Connection& c) const {
    const QString text = c.dialect().textParameter();
    const QString row = QStringLiteral("(%1, %1, CAST(? AS NUMERIC), CAST(? AS INTEGER))").arg(text);
    for (std::size_t from = 0; from < moves_.size(); from += kMovePiece) {
        const std::size_t to = std::min(moves_.size(), from + kMovePiece);
        QStringList rows;
        platform::Params p;
        for (std::size_t i = from; i < to; ++i) {
            const BatchMove& m = moves_[i];
            const double net = m.net();
            if (net == 0 && !m.purchase) continue;
            rows << row;
            p.insert(p.end(), {m.icode, m.bhno, net, m.purchase ? 1 : 0});
        }
        if (rows.isEmpty()) continue;
        const QString moved = QStringLiteral("(VALUES %1) v").arg(rows.join(QLatin1Char(',')));
        // The average rate follows the purchase lines while there is stock: taken again from the
        // batch's purchase lines where one of them moved, where the stock turns positive, or
        // where the batch has none yet. Their kind is tested as no key of the kind answers, so
        // that the key of a batch's purchase lines (IX_SLD_BATCHPURCHASE) reads them, whatever
        // the statistics make of how many purchase lines the company holds.
        platform::execute(
            c,
            QStringLiteral(
                "UPDATE BATCH SET CurQty = ROUND(COALESCE(BATCH.CurQty,0) + v.column3, 4), AvgRate = CASE WHEN "
                "ROUND(COALESCE(BATCH.CurQty,0) + v.column3, 4) > 0 AND (v.column4 = 1 OR COALESCE(BATCH.CurQty,0) <= 0 OR "
                "BATCH.AvgRate IS NULL) "
                "THEN ROUND(COALESCE((SELECT SUM(COALESCE(s.Total,0)) / NULLIF(SUM(COALESCE(s.Qnty,0) + COALESCE(s.Free,0)), 0) "
                "FROM SLD s WHERE s.ICode = BATCH.ICode AND s.BhNo = BATCH.Bhno AND %2), 0), 4) "
                "ELSE BATCH.AvgRate END FROM %1 WHERE BATCH.ICode = v.column1 AND BATCH.Bhno = v.column2")
                .arg(moved, c.dialect().letterIn(QStringLiteral("s.Rec_Type"), ratedLetters())),
            p);
    }
    // Each item from its batches: a sum over the item's few batches, whatever their lines hold;
    // only the items of batches that moved (an item rewritten to the stock it holds still costs
    // its page).
    // Each item once, its letter case aside, looked up by hash: an import moves ten thousand
    // batches at once.
    QStringList items;
    QSet<QString> seen;
    for (const BatchMove& m : moves_)
        if (m.net() != 0 && !seen.contains(m.icode.toCaseFolded())) {
            seen.insert(m.icode.toCaseFolded());
            items << m.icode;
        }
    for (qsizetype from = 0; from < items.size(); from += qsizetype(kMovePiece)) {
        const QStringList piece = items.mid(from, qsizetype(kMovePiece));
        platform::execute(c,
                          kProductUpdate + QStringLiteral(" WHERE Icode IN (%1)")
                                               .arg(QStringList(piece.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                          platform::Params(piece.begin(), piece.end()));
    }
}

namespace {

const QString kBalanceMoves = QStringLiteral("BALMOVE");

// The account's row, locked: a second figure of it waits for the first's commit.
std::optional<QSqlRecord> lockedAccount(const QString& acno, platform::Connection& c) {
    const auto rows = platform::select(c, QStringLiteral("SELECT AcNo, Dr, Cr, CurBal FROM HEAD WHERE AcNo = ?") + c.dialect().rowLockSuffix(),
                                       {acno});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

void storeBalance(const QVariant& acno, posting::Units bal, platform::Connection& c) {
    platform::updateRows(c, QStringLiteral("HEAD"), {{"CurBal", posting::plainNumber(posting::fromUnits(bal))}}, platform::Row{{"AcNo", acno}});
}

}  // namespace

void RecalcAccountBalance(const QString& acno, platform::Connection& c) {
    // Inside a save's transaction a part of it, without a savepoint of its own.
    std::optional<platform::Transaction> tx;
    if (c.depth == 0) tx.emplace(c);
    const std::optional<QSqlRecord> head = lockedAccount(acno, c);
    if (!head) return;
    // Both sums in one pass over the account's rows of the ledger, and its waiting nets taken up
    // as of the same moment: on the server one statement (a save committing between two would
    // leave its rows out of the sums and its nets taken up), here the one writer.
    const QString sums = QStringLiteral("SELECT SUM(l.DRAMT) AS LedgerDr, SUM(l.CRAMT) AS LedgerCr FROM LEDTBL l WHERE l.ACNO = ?");
    std::vector<QSqlRecord> rows;
    if (c.dialect().writesInWith()) {
        rows = platform::select(c, QStringLiteral("WITH gone AS (DELETE FROM BALMOVE WHERE AcNo = ? RETURNING 1) ") + sums, {acno, acno});
    } else {
        rows = platform::select(c, sums, {acno});
        platform::execute(c, QStringLiteral("DELETE FROM BALMOVE WHERE AcNo = ?"), {acno});
    }
    const QSqlRecord r = rows.empty() ? QSqlRecord() : rows.front();
    const posting::Units bal = posting::toUnits(posting::num(head->value(QStringLiteral("Dr")))) +
                               posting::toUnits(posting::num(r.value(QStringLiteral("LedgerDr")))) -
                               posting::toUnits(posting::num(head->value(QStringLiteral("Cr")))) -
                               posting::toUnits(posting::num(r.value(QStringLiteral("LedgerCr"))));
    storeBalance(head->value(QStringLiteral("AcNo")), bal, c);
    if (tx) tx->commit();
}

void FigureAccountBalance(const QString& acno, platform::Connection& c) {
    std::optional<platform::Transaction> tx;
    if (c.depth == 0) tx.emplace(c);
    const std::optional<QSqlRecord> head = lockedAccount(acno, c);
    if (!head) return;
    // The nets committed so far (a save still open leaves its rows and its nets to the next).
    posting::Units waiting = 0;
    const std::vector<QSqlRecord> nets = platform::select(c, QStringLiteral("DELETE FROM BALMOVE WHERE AcNo = ? RETURNING Amt"), {acno});
    const auto [amt] = platform::columnPositions(nets, "Amt");
    for (const QSqlRecord& r : nets) waiting += r.value(amt).toLongLong();
    if (waiting != 0)
        storeBalance(head->value(QStringLiteral("AcNo")), posting::toUnits(posting::num(head->value(QStringLiteral("CurBal")))) + waiting, c);
    if (tx) tx->commit();
}

int RecalcAllAccountBalances(platform::Connection& c) {
    std::optional<platform::Transaction> tx;
    if (c.depth == 0) tx.emplace(c);
    // Every account's figure waits for this one (the embedded engine's one writer already does).
    if (const QString lock = c.dialect().tableWriteLock(QStringLiteral("HEAD")); !lock.isEmpty()) platform::execute(c, lock);
    // Taken up in the statement that reads the sums where the engine allows (a save committing
    // between two statements would leave its rows out of the sums and its nets taken up), else
    // after it under the one writer's lock.
    const bool oneStatement = c.dialect().writesInWith();
    const QString waiting = oneStatement ? QStringLiteral("gone") : QStringLiteral("BALMOVE");
    const QString sql =
        (oneStatement ? QStringLiteral("WITH gone AS (DELETE FROM BALMOVE RETURNING AcNo, Amt) ") : QString()) +
        QStringLiteral("SELECT h.AcNo, h.Dr, h.Cr, h.CurBal, l.D, l.C, m.W FROM HEAD h "
                       "LEFT JOIN (SELECT ACNO, SUM(DRAMT) AS D, SUM(CRAMT) AS C FROM LEDTBL GROUP BY ACNO) l ON l.ACNO = h.AcNo "
                       "LEFT JOIN (SELECT AcNo, SUM(Amt) AS W FROM %1 GROUP BY AcNo) m ON m.AcNo = h.AcNo")
            .arg(waiting);
    const auto rows = platform::select(c, sql);
    if (!oneStatement) platform::execute(c, QStringLiteral("DELETE FROM BALMOVE"));
    int changed = 0;
    const auto [acNo, dr, cr, curBal, ledgerDr, ledgerCr, waitingNet] = platform::columnPositions(rows, "AcNo", "Dr", "Cr", "CurBal", "D", "C", "W");
    for (const QSqlRecord& r : rows) {
        const posting::Units bal = posting::toUnits(posting::num(r.value(dr))) + posting::toUnits(posting::num(r.value(ledgerDr))) -
                                   posting::toUnits(posting::num(r.value(cr))) - posting::toUnits(posting::num(r.value(ledgerCr)));
        const posting::Units stored = posting::toUnits(posting::num(r.value(curBal)));
        if (stored + r.value(waitingNet).toLongLong() != bal) ++changed;
        // By value: an account never booked may keep its empty balance.
        if (stored != bal) storeBalance(r.value(acNo), bal, c);
    }
    if (tx) tx->commit();
    return changed;
}

void BalanceMoves::add(const QString& acno, std::int64_t debitLessCredit) {
    if (acno.isEmpty()) return;
    auto [it, fresh] = moves_.try_emplace(acno.toCaseFolded(), acno, 0);
    it->second.second += debitLessCredit;
}

void BalanceMoves::apply(platform::Connection& c) const {
    std::vector<platform::Row> rows;
    for (const auto& [folded, move] : moves_)
        if (move.second != 0) rows.push_back(platform::Row{{"AcNo", move.first}, {"Amt", qlonglong(move.second)}});
    if (!rows.empty()) platform::insertRows(c, kBalanceMoves, rows);
}

}  // namespace modTime

namespace QelLib {

QVariant LastPurchaseRate(const QString& icode, platform::Connection& c) {
    // Undated lines last in both engines; of one date, the line entered last.
    const QVariant rate = platform::scalar(
        c,
        QStringLiteral("SELECT Rate FROM SLD WHERE ICode = ? AND Rec_Type = 'P' "
                       "ORDER BY CASE WHEN VDate IS NULL THEN 1 ELSE 0 END, VDate DESC, ID DESC") +
            c.dialect().limit(1),
        {icode});
    if (!rate.isValid() || rate.isNull()) return QVariant();
    return QVariant(rate.toDouble());
}

}  // namespace QelLib
