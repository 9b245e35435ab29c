#include "reports/batch/batchfigures.h"

#include <algorithm>
#include <memory>

#include "core/accvalues.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "posting/stock.h"

namespace reports::batch {

namespace {
using platform::literals::s;

const char* kColumns = "b.ICode, b.IName, b.Bhno, b.LotNo, b.Colour, b.SSize, b.Mfg, b.Exp, b.PCode, b.BillNo";

// The list's order, its key: the colour-size index's columns, then the batch's ID.
const std::vector<RowKey>& batchKey() {
    static const std::vector<RowKey> key = {{{s("b.ICode"), true}, "ICode"}, {{s("b.Bhno"), true}, "Bhno"},
                                            {{s("b.Colour"), true}, "Colour"}, {{s("b.SSize"), true}, "SSize"},
                                            {{s("b.ID"), false}, "ID"}};
    return key;
}

}  // namespace

PagedStatement batchStockStatement(const platform::Connection& c, LineMatch match, const platform::Condition& where) {
    const bool whole = match == LineMatch::ItemAndBatch;
    QString lines = s("s.ICode = b.ICode AND s.BhNo = b.Bhno");
    if (!whole) lines += s(" AND s.Colour = COALESCE(b.Colour, '') AND s.SSize = COALESCE(b.SSize, '')");
    // The whole stock of a batch is its CurQty: only its purchase lines are read, for the rate.
    if (whole) lines += s(" AND s.Rec_Type = 'P'");
    const platform::Dialect& d = c.dialect();
    // Summed as the money type keeps them: on the server in whole ten-thousandths, whose running
    // sums for a million batches stay in memory where exact decimals' do not.
    const QString move = whole ? QString() : d.moneySum(modTime::stockMove(d, s("s")));
    const QString purchase = d.letterIn(s("s.Rec_Type"), s("P"));
    const QString pTotal = d.moneySum(s("COALESCE(s.Total, 0.0)"), purchase);
    const QString pQty = d.moneySum(s("COALESCE(s.Qnty, 0.0)"), purchase);
    QString filter = whole ? s(" AND COALESCE(b.CurQty, 0) > 0") : QString();
    if (!where.sql.isEmpty()) filter += s(" AND (") + where.sql + s(")");
    const QString order = s(" ORDER BY b.ICode, b.Bhno, b.Colour, b.SSize, b.ID");
    if (!c.dialect().lateralJoins()) {
        // The batches in the order of their colour-size index, each batch's lines one look into
        // the line index, which holds every figure read: the rows stream in the list's order.
        if (whole) {
            // The whole stock of a batch is its CurQty; the rate is its purchases' total over their
            // quantity, Null without one.
            const QString rate = s("(SELECT SUM(COALESCE(s.Total, 0.0)) / NULLIF(SUM(COALESCE(s.Qnty, 0.0)), 0) FROM SLD s WHERE %1)")
                                     .arg(lines);
            const QString sql = s("SELECT %1, b.CurQty AS STK, %2 AS PAVG, b.PRate, b.ID FROM BATCH b WHERE 1 = 1%3")
                                    .arg(s(kColumns), rate, filter);
            return {{sql, where.params}, {sql, where.params}, order, batchKey(), QString()};
        }
        // By colour and size: the stock test stands outside the list, which its limit keeps whole,
        // so that each batch's sums are worked once. (Joined and grouped instead, the engine
        // sorts the whole list before its first row.) Only each batch's ID and stock pass through
        // the test (the engine copies every value that does); a batch in stock is then read again
        // by its ID and its rate looked up, the list joined first so that the rows keep its order.
        const QString stock = s("COALESCE(b.OpQty, 0) + COALESCE((SELECT SUM(%1) FROM SLD s WHERE %2), 0)")
                                  .arg(modTime::stockMove(d, s("s")), lines);
        const QString rate = s("(SELECT SUM(COALESCE(s.Total, 0.0)) / NULLIF(SUM(COALESCE(s.Qnty, 0.0)), 0) FROM SLD s WHERE %1 AND s.Rec_Type = 'P')")
                                 .arg(lines);
        const QString sql = s("SELECT %1, x.STK, %2 AS PAVG, b.PRate, b.ID FROM (SELECT b.ID AS BID, %3 AS STK FROM BATCH b "
                              "WHERE 1 = 1%4%5 LIMIT -1) x CROSS JOIN BATCH b ON b.ID = x.BID WHERE x.STK > 0")
                                .arg(s(kColumns), rate, stock, filter, order);
        return {{sql, where.params}, {sql, where.params}, QString(), {}, QString()};
    }
    // First rows: one look per batch into its lines, in the batch index's order.
    const QString stock = whole ? s("b.CurQty") : s("COALESCE(b.OpQty, 0) + COALESCE(t.mv, 0)");
    const QString sums = (whole ? QString() : move + s(" AS mv, ")) + pTotal + s(" AS pt, ") + pQty + s(" AS pq");
    const QString more = whole ? QString() : s(" AND %1 > 0").arg(stock);
    const QString avg = s("CAST(t.pt AS DOUBLE PRECISION) / NULLIF(CAST(t.pq AS DOUBLE PRECISION), 0)");
    const QString head = s("SELECT %1, %2 AS STK, %3 AS PAVG, b.PRate, b.ID FROM BATCH b "
                           "LEFT JOIN LATERAL (SELECT %4 FROM SLD s WHERE %5) t ON TRUE WHERE 1 = 1%6%7")
                             .arg(s(kColumns), stock, avg, sums, lines, filter, more);
    // The whole list: the lines summed per batch key in one pass and joined to the batches, on
    // keys the server compares cheaply (its case-blind codes lower both sides at every
    // comparison of a sort, a grouping or a join), and sorted by the same keys: the order of the
    // case-blind columns, which the first page's key continues.
    QStringList lineKeys{d.wholeTableKey(s("s.ICode")), d.wholeTableKey(s("s.BhNo"))};
    QStringList batchKeys{d.wholeTableKey(s("b.ICode")), d.wholeTableKey(s("b.Bhno"))};
    if (!whole) {
        lineKeys << d.wholeTableKey(s("s.Colour")) << d.wholeTableKey(s("s.SSize"));
        batchKeys << d.wholeTableKey(s("COALESCE(b.Colour, '')")) << d.wholeTableKey(s("COALESCE(b.SSize, '')"));
    }
    QStringList keyed, on;
    for (qsizetype i = 0; i < lineKeys.size(); ++i) {
        keyed << s("%1 AS K%2").arg(lineKeys[i]).arg(i + 1);
        on << s("t.K%1 = %2").arg(i + 1).arg(batchKeys[i]);
    }
    const QString lineWhere = whole ? s(" WHERE ") + purchase : QString();
    const QString rest = s("SELECT %1, %2 AS STK, %3 AS PAVG, b.PRate, b.ID FROM BATCH b "
                           "LEFT JOIN (SELECT %4, %5 FROM SLD s%6 GROUP BY %7) t ON %8 WHERE 1 = 1%9")
                             .arg(s(kColumns), stock, avg, keyed.join(s(", ")), sums, lineWhere, lineKeys.join(s(", ")),
                                  on.join(s(" AND ")), filter + more);
    const QString restOrder = s(" ORDER BY %1, %2, %3, %4, b.ID")
                                  .arg(d.wholeTableKey(s("b.ICode")), d.wholeTableKey(s("b.Bhno")),
                                       d.wholeTableKey(s("b.Colour")), d.wholeTableKey(s("b.SSize")));
    return {{head, where.params}, {rest, where.params}, order, batchKey(), restOrder};
}

QString cellText(const platform::Query& row, int column) {
    if (std::optional<QString> t = row.text(column)) return *std::move(t);
    return AccLib::NullToStr(row.value(column));
}

QString cellText(const platform::Query& row, int column, platform::TextPool& pool) {
    if (std::optional<QString> t = row.text(column, pool)) return *std::move(t);
    return AccLib::NullToStr(row.value(column));
}

namespace {
// Column i of the row as a number (a text as QVariant::toDouble reads it), by position without a
// variant where it holds a number or Null; nullopt for Null.
std::optional<double> numberOrNull(const platform::Query& row, int i) {
    if (const std::optional<platform::Query::Number> n = row.number(i)) {
        if (const double* d = std::get_if<double>(&*n)) return *d;
        if (const qlonglong* w = std::get_if<qlonglong>(&*n)) return double(*w);
        return std::nullopt;
    }
    const QVariant v = row.value(i);
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toDouble();
}
}  // namespace

BatchColumns::BatchColumns(const platform::Query& rows) {
    // In BatchColumn's order.
    at_ = platform::columnPositions(rows, "ICode", "IName", "Bhno", "LotNo", "Colour", "SSize", "Mfg", "Exp", "PCode", "BillNo",
                                    "STK", "PAVG", "PRate", "ID");
}

std::pair<double, double> batchFigures(const platform::Query& row, const BatchColumns& at) {
    const double qty = numberOrNull(row, at[bStock]).value_or(0.0);
    const std::optional<double> avg = numberOrNull(row, at[bPAvg]);
    const double rate = avg ? *avg : numberOrNull(row, at[bPRate]).value_or(0.0);
    return {qty, qty * rate};
}

Fill::Lines statementLines(platform::Connection& c, const PagedStatement& statement, RowLine line) {
    c.ensureOpen();
    struct State {
        std::unique_ptr<platform::Query> q;
        bool paged = false, headDone = false, done = false;
        int read = 0, limit = 0;
        platform::Condition rest;  // the rows after the first page
    };
    auto st = std::make_shared<State>();
    st->paged = c.dialect().firstPageApart();
    if (!st->paged) {
        st->q = std::make_unique<platform::Query>(c, statement.head.sql + statement.order, statement.head.params);
        st->q->exec();
    }
    return [&c, st, statement, line = std::move(line)](int n) {
        std::vector<Line> out;
        if (st->done) return out;
        n = std::max(n, 1);
        out.reserve(size_t(n));
        while (int(out.size()) < n) {
            if (!st->q) {
                platform::Condition next;
                if (st->headDone) {
                    next = st->rest;
                } else {
                    st->limit = n;
                    next = statement.head;
                    next.sql += statement.order + s(" LIMIT ?");
                    next.params.push_back(n);
                }
                st->q = std::make_unique<platform::Query>(c, next.sql, next.params);
                st->q->exec();
            }
            if (!st->q->next()) {
                st->q->finish();
                st->q.reset();
                // A first page that filled its limit is followed by the rest of the list.
                if (st->paged && !st->headDone && st->read == st->limit) {
                    st->headDone = true;
                    continue;
                }
                st->done = true;
                break;
            }
            out.push_back(line(*st->q));
            ++st->read;
            if (st->paged && !st->headDone && st->read == st->limit) {
                // The rest follows this row's key.
                std::vector<picker::KeyColumn> key;
                platform::Params last;
                for (const RowKey& k : statement.key) {
                    key.push_back(k.column);
                    last.push_back(st->q->value(platform::columnPosition(st->q->record(), k.name)));
                }
                const platform::Condition more = picker::keysetAfter(key, last);
                st->rest = statement.rest;
                st->rest.sql += s(" AND (") + more.sql + s(")") +
                                (statement.restOrder.isEmpty() ? statement.order : statement.restOrder);
                st->rest.params.insert(st->rest.params.end(), more.params.begin(), more.params.end());
            }
        }
        return out;
    };
}

platform::Condition anyStartsWith(const platform::Connection& c, const QStringList& columns, const QString& text) {
    platform::Condition out;
    for (const QString& col : columns) {
        const platform::Condition one = c.dialect().startsWithText(col, text);
        out.sql += (out.sql.isEmpty() ? QString() : s(" OR ")) + one.sql;
        out.params.insert(out.params.end(), one.params.begin(), one.params.end());
    }
    return out;
}

TextLayout itemWiseSaleLayout() {
    TextLayout l;
    l.title = s("Item Wise Sale");
    l.centreWidth = 77;
    l.rule.width = 77;
    l.trim = Trim::None;
    const auto cell = [](int column, int width, int cut = -1) {
        TextCell t;
        t.column = column;
        t.width = width;
        t.cut = cut;
        return t;
    };
    l.line.cells = {cell(1, 10), cell(2, 12, 11), cell(3, 26, 25), cell(4, 10)};
    for (int c = 5; c <= 10; ++c) l.line.cells.push_back(cell(c, 12));
    return l;
}

}  // namespace reports::batch
