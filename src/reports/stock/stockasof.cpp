#include "reports/stock/stockasof.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "picker/ledger.h"
#include "picker/pages.h"
#include "platform/literals.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "reports/kit/periods.h"

using platform::Condition;
using platform::Connection;
using platform::Params;

namespace reports::stock {

namespace {

using platform::literals::s;
QString plainFigure(double v) { return AccLib::PlainNumber(v); }

constexpr int kLeft = platform::flex::LeftCenter;
constexpr int kCentre = platform::flex::CenterTop;

// The two quantity columns (as on the date, current) and, with values, the two value columns.
void quantityColumns(Definition& d, int first, const QDate& asOn, bool values) {
    const QString date = AccLib::DisplayDate(asOn);
    d.columns[first] = {s("As On ") + date, 2000, kCentre};
    d.columns[first + 1] = {s("Closing Qty"), 2000, kCentre};
    if (values) {
        d.columns[first + 2] = {s("Value As On ") + date, 2000, kCentre};
        d.columns[first + 3] = {s("Value Closing Qty"), 2000, kCentre};
    }
    d.labelColumn = 2;
    d.label = s("Total :");
    d.totals = {{first, TotalOf::Values, Format::Whole}, {first + 1, TotalOf::Values, Format::Whole}};
}

// The select list's stock figures of one item (alias p) or one batch (alias b).
Condition stockFigures(const platform::Dialect& d, const QString& lines, const QDate& asOn) {
    const Condition asOnMove = modTime::stockMoveOnOrBefore(d, asOn);
    return {QStringLiteral("(SELECT SUM(%1) FROM SLD s WHERE %2) AS Moved, (SELECT SUM(%3) FROM SLD s WHERE %2) AS MovedAsOn")
                .arg(modTime::stockMove(d), lines, asOnMove.sql),
            asOnMove.params};
}

// A head's text: a statement's texts read through the column's pool, so that the code and name
// a batch shares with the one before it are one copy.
template <typename Row>
QString headText(const Row& r, int i, platform::TextPool*) {
    return AccLib::NullToStr(r.value(i));
}
QString headText(const platform::Query& q, int i, platform::TextPool* pools) {
    if (pools)
        if (std::optional<QString> t = q.text(i, pools[i])) return *std::move(t);
    return AccLib::NullToStr(q.value(i));
}

// The cells of a row of either layout: the record's first `heads` fields (the code, names, batch,
// lot number) in the cells from 1, then the quantities from `first` on, listed when either one is
// not 0; with values, both times the rate.
template <typename Row>
std::optional<Line> stockCells(const Row& r, int heads, int first, bool values, double rate, double current,
                               double asOn, platform::TextPool* pools = nullptr) {
    if (asOn == 0 && current == 0) return std::nullopt;
    Line l;
    l.cells = QStringList(kStockGridCols, QString());
    for (int i = 0; i < heads; ++i) l.cells[i + 1] = headText(r, i, pools);
    l.cells[first] = plainFigure(asOn);
    l.cells[first + 1] = plainFigure(current);
    if (values) {
        l.cells[first + 2] = plainFigure(asOn * rate);
        l.cells[first + 3] = plainFigure(current * rate);
    }
    l.values[first] = asOn;
    l.values[first + 1] = current;
    return l;
}

// Where an item's row holds its rate, opening and the two sums of lines (all, and up to the date).
struct ItemFigures {
    int rate, opening, moved, movedAsOn;
};
ItemFigures itemFigures(const QSqlRecord& r) {
    const auto [rate, opening, moved, movedAsOn] = platform::columnPositions(r, "PRate", "Opening", "Moved", "MovedAsOn");
    return {rate, opening, moved, movedAsOn};
}

// An item's row: the heads, then its figures by the positions found once from their names: at a
// million rows a name looked up per field costs more than the row.
std::optional<Line> itemLine(const QSqlRecord& r, int heads, const ItemFigures& at, int first, bool values) {
    const double opening = AccLib::NullToNum(r.value(at.opening));
    return stockCells(r, heads, first, values, AccLib::NullToNum(r.value(at.rate)), opening + AccLib::NullToNum(r.value(at.moved)),
                      opening + AccLib::NullToNum(r.value(at.movedAsOn)));
}

// A number of a row, Null as 0: off a statement's row by position, without a variant.
double numberAt(const platform::ResultRow& r, int i) { return AccLib::NullToNum(r.value(i)); }
double numberAt(const platform::Query& q, int i) { return AccLib::NullToNumAt(q, i); }
// A row number off a statement's row, without a variant where the engine gives a whole number.
qint64 idAt(const platform::Query& q, int i) {
    const std::optional<platform::Query::Number> n = q.number(i);
    return n && std::holds_alternative<qlonglong>(*n) ? std::get<qlonglong>(*n) : q.value(i).toLongLong();
}

// A batch's row: after the heads its rate, its current stock (CurQty), and the stock as on the
// date as a base and the movement to add to it (CurQty less the later lines, or the opening
// stock plus the lines up to the date).
template <typename Row>
std::optional<Line> batchLine(const Row& r, int first, bool values, platform::TextPool* pools = nullptr) {
    constexpr int heads = 4;
    return stockCells(r, heads, first, values, numberAt(r, heads), numberAt(r, heads + 1),
                      numberAt(r, heads + 2) + numberAt(r, heads + 3), pools);
}

std::shared_ptr<Fill> keysetFill(Definition d, std::shared_ptr<picker::KeysetPages> pages, Mapper map) {
    return std::make_shared<Fill>(std::move(d), Fill::Pages([pages](int n) { return pages->next(n); }), std::move(map));
}

}  // namespace

QColor stockGridColour() { return platform::rgb(157, 204, 179); }

Definition itemWiseDefinition(const QDate& asOn, bool values) {
    Definition d;
    d.caption = s("Item Wise Stocks");
    d.cols = kStockGridCols;
    d.columns[1] = {s("Item Code"), 1800, -1};
    d.columns[2] = {s("Item Name"), 6000, kLeft};
    d.columns[3] = {s("Lotno"), 1700, kLeft};
    quantityColumns(d, 4, asOn, values);
    return d;
}

std::shared_ptr<Fill> LoadItemWiseStock(Connection& c, const QDate& asOn, const QString& category, bool values) {
    c.ensureOpen();
    const Condition figures = stockFigures(c.dialect(), s("s.ICode = p.Icode"), asOn);
    const Condition select{
        s("SELECT p.Icode AS ICode, p.IName AS IName, p.LotNo AS LotNo, p.PRate AS PRate, "
          "(SELECT SUM(b.OpQty) FROM BATCH b WHERE b.ICode = p.Icode) AS Opening, ") +
            figures.sql + s(" FROM PRODUCT p"),
        figures.params};
    std::vector<Condition> parts;
    if (!category.trimmed().isEmpty()) parts.push_back({s("p.IGroup = ?"), {category}});
    auto pages = std::make_shared<picker::KeysetPages>(c, select, QStringList{s("IName"), s("ICode")}, parts);
    // The figures' places are found from the first row and serve every row after it.
    return keysetFill(itemWiseDefinition(asOn, values), pages, [values, at = std::optional<ItemFigures>()](const QSqlRecord& r) mutable {
        if (!at) at = itemFigures(r);
        return itemLine(r, 3, *at, 4, values);
    });
}

Definition batchWiseDefinition(const QDate& asOn, bool values) {
    Definition d;
    d.caption = s("Item Wise Stocks");
    d.cols = kStockGridCols;
    d.columns[1] = {s("Item Code"), 1800, -1};
    d.columns[2] = {s("Item Name"), 6000, kLeft};
    d.columns[3] = {s("Batch"), 2000, kLeft};
    d.columns[4] = {s("Lotno"), 1700, kLeft};
    quantityColumns(d, 5, asOn, values);
    return d;
}

// The batches a page at a time for the first rows (each batch's as-on figure by one look into its
// own later lines), and the rest, once a second page is asked for, by one statement in the name
// index's order, each batch's movement looked up among the sums per batch of the lines on the
// shorter side of the date, read once in one grouped pass (a category's batches: each joined to
// its own lines by the batch index); then the batches with a name but a broken key, as the pages
// list them last. The current figure is the batch's CurQty, the stock rule over all its lines.
class BatchStockLines {
public:
    BatchStockLines(Connection& c, const QDate& asOn, const QString& category, bool values)
        : c_(c), asOn_(asOn), category_(category), values_(values) {
        const Condition later = modTime::stockLinesAfter(asOn);
        const Condition select{QStringLiteral("SELECT b.ICode AS ICode, b.IName AS IName, b.Bhno AS Bhno, b.LotNo AS LotNo, "
                                              "b.PRate AS PRate, b.CurQty AS Cur, b.CurQty AS Base, (SELECT -SUM(%1) FROM SLD s "
                                              "WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno AND %2) AS Shift FROM BATCH b")
                                   .arg(modTime::stockMove(c.dialect()), later.sql),
                               later.params};
        std::vector<Condition> parts;
        if (!category_.isEmpty()) parts.push_back(categoryPart());
        first_ = std::make_unique<picker::KeysetPages>(c, select, QStringList{s("IName"), s("ICode"), s("Bhno")}, parts);
    }
    // About n more lines (the batches at 0 left out); none at the end.
    std::vector<Line> next(int n) {
        n = std::max(n, 1);
        std::vector<Line> out;
        out.reserve(size_t(n));
        if (first_) {
            const std::vector<platform::ResultRow> page = first_->nextRows(n);
            first_.reset();
            if (page.empty()) return out;
            const platform::ResultRow& last = page.back();
            const QVariant &icode = last.value(s("ICode")), &iname = last.value(s("IName")), &bhno = last.value(s("Bhno"));
            const bool noName = iname.isNull(), brokenKey = icode.isNull() || bhno.isNull();
            // A first page of batches without a name holds all of them, one of broken keys all of
            // those (and nothing follows); otherwise it ends on a whole key.
            if (noName) {
                rest_.push_back({s("b.IName IS NOT NULL AND b.ICode IS NOT NULL AND b.Bhno IS NOT NULL"), {}});
            } else if (!brokenKey) {
                rest_.push_back({s("b.IName IS NOT NULL AND b.ICode IS NOT NULL AND b.Bhno IS NOT NULL AND "
                                   "(b.IName, b.ICode, b.Bhno) > (?, ?, ?)"),
                                 {iname, icode, bhno}});
            }
            if (noName || !brokenKey) rest_.push_back({s("b.IName IS NOT NULL AND (b.ICode IS NULL OR b.Bhno IS NULL)"), {}});
            for (const platform::ResultRow& r : page)
                if (std::optional<Line> line = batchLine(r, 5, values_)) out.push_back(std::move(*line));
            if (!out.empty()) return out;
        }
        while (int(out.size()) < n) {
            if (!query_) {
                if (rest_.empty()) break;
                query_ = open(rest_.front());
                rest_.erase(rest_.begin());
            }
            if (!query_->next()) {
                query_.reset();
                continue;
            }
            if (std::optional<Line> line = restLine(*query_)) out.push_back(std::move(*line));
        }
        return out;
    }
private:
    // The category is the item's: a batch whose item has no product row has none.
    Condition categoryPart() const {
        return {s("b.ICode IN (SELECT p.Icode FROM PRODUCT p WHERE p.IGroup = ?)"), {category_}};
    }
    // The lines that take the current stock to the as-on figure: the later ones, subtracted from
    // CurQty, or, when fewer, those up to the date, added to the opening stock. Decided once.
    struct Side {
        Condition lines;
        QString base, sign;
    };
    const Side& side() {
        if (!side_) {
            const Condition later = modTime::stockLinesAfter(asOn_), upto = modTime::stockLinesOnOrBefore(asOn_);
            // The later lines counted, then those up to the date only as far as one more than
            // those: the shorter side is known exactly without reading the longer one whole.
            const qint64 afterCount = platform::scalar(c_, QStringLiteral("SELECT COUNT(*) FROM SLD s WHERE %1").arg(later.sql),
                                                       later.params)
                                          .toLongLong();
            const int cap = int(std::min<qint64>(afterCount + 1, std::numeric_limits<int>::max()));
            const qint64 uptoCount =
                platform::scalar(c_, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM SLD s WHERE %1%2) u").arg(upto.sql, c_.dialect().limit(cap)),
                                 upto.params)
                    .toLongLong();
            const bool fromCurrent = afterCount <= uptoCount;
            side_ = fromCurrent ? Side{later, s("b.CurQty"), s("-")} : Side{upto, s("b.OpQty"), QString()};
        }
        return *side_;
    }
    // Every batch's movement on the chosen side of the date, summed per batch row in one grouped
    // pass over those lines, each line meeting its batches by the batch index (a line without a
    // whole key meets none). The lines lead: there are fewer of them on that side than batches.
    void loadShifts() {
        const Side& from = side();
        platform::Query q(c_, QStringLiteral("SELECT b.ID, SUM(%1) FROM SLD s CROSS JOIN BATCH b WHERE %2 AND b.ICode = s.ICode "
                                             "AND b.Bhno = s.BhNo GROUP BY b.ID")
                                  .arg(modTime::stockMove(c_.dialect()), from.lines.sql),
                          from.lines.params);
        q.exec();
        const double sign = from.sign.isEmpty() ? 1.0 : -1.0;
        std::vector<std::pair<qint64, double>> sums;
        qint64 top = 0;
        while (q.next()) {
            sums.emplace_back(idAt(q, 0), sign * numberAt(q, 1));
            top = std::max(top, sums.back().first);
        }
        // Row numbers from 1 up, as the batches are given them, index a table of their own (a
        // look-up per batch in a hash of a million is a miss of the cache or several); numbers
        // spread far apart stay in the hash.
        const bool dense = top < qint64(4 * sums.size() + 1024);
        for (const auto& [id, shift] : sums) {
            if (dense && id >= 0) {
                if (size_t(id) >= shiftTable_.size()) shiftTable_.resize(size_t(top) + 1, 0.0);
                shiftTable_[size_t(id)] = shift;
            } else {
                shifts_.insert(id, shift);
            }
        }
        shiftsLoaded_ = true;
    }
    double shiftOf(qint64 id) const {
        if (id >= 0 && size_t(id) < shiftTable_.size()) return shiftTable_[size_t(id)];
        return shifts_.value(id, 0.0);
    }
    std::unique_ptr<platform::Query> open(const Condition& range) {
        const Side& from = side();
        Params p;
        QString sql;
        const QString heads = s("SELECT b.ICode AS ICode, b.IName AS IName, b.Bhno AS Bhno, b.LotNo AS LotNo, b.PRate AS PRate, "
                                "b.CurQty AS Cur, ") +
                              from.base + s(" AS Base, ");
        if (category_.isEmpty()) {
            // Every batch, in the name index's order (the pages' order), and beside each its row
            // number: its movement is looked up among the sums of the lines, read once. (Joined by
            // the engine, a million batches would be sorted again after the join.)
            if (!shiftsLoaded_) loadShifts();
            p = range.params;
            sql = heads + QStringLiteral("b.ID AS BID FROM BATCH b WHERE %1 ORDER BY b.IName, b.ICode, b.Bhno").arg(range.sql);
        } else {
            // A category's batches: each joined to its own lines by the batch index.
            p = from.lines.params;
            p.insert(p.end(), range.params.begin(), range.params.end());
            const Condition part = categoryPart();
            p.insert(p.end(), part.params.begin(), part.params.end());
            sql = heads + QStringLiteral("%2SUM(%1) AS Shift FROM BATCH b LEFT JOIN SLD s ON s.ICode = b.ICode AND s.BhNo = b.Bhno "
                                         "AND %3 WHERE %4 AND %5 GROUP BY b.IName, b.ICode, b.Bhno, b.ID, b.LotNo, b.PRate, b.CurQty, "
                                         "b.OpQty ORDER BY b.IName, b.ICode, b.Bhno")
                              .arg(modTime::stockMove(c_.dialect()), from.sign, from.lines.sql, range.sql, part.sql);
        }
        auto q = std::make_unique<platform::Query>(c_, sql, p);
        q->exec();
        return q;
    }
    // A row of the rest: the batch's figures, its movement from the sums of its lines.
    std::optional<Line> restLine(const platform::Query& q) {
        if (!category_.isEmpty()) return batchLine(q, 5, values_, pools_.data());
        const double shift = shiftOf(idAt(q, 7));
        return stockCells(q, 4, 5, values_, numberAt(q, 4), numberAt(q, 5), numberAt(q, 6) + shift, pools_.data());
    }
    Connection& c_;
    QDate asOn_;
    QString category_;
    bool values_;
    std::unique_ptr<picker::KeysetPages> first_;
    std::vector<Condition> rest_;
    std::unique_ptr<platform::Query> query_;
    std::optional<Side> side_;
    QHash<qint64, double> shifts_;   // by batch row number, where they are spread apart
    std::vector<double> shiftTable_;  // by batch row number, where they run from 1 up
    bool shiftsLoaded_ = false;
    std::array<platform::TextPool, 4> pools_;  // the heads' texts of the rest
};

std::shared_ptr<Fill> LoadBatchWiseStock(Connection& c, const QDate& asOn, const QString& category, bool values) {
    c.ensureOpen();
    auto lines = std::make_shared<BatchStockLines>(c, asOn, category.trimmed().isEmpty() ? QString() : category, values);
    return std::make_shared<Fill>(batchWiseDefinition(asOn, values), Fill::Lines([lines](int n) { return lines->next(n); }));
}

Definition monthlyStockDefinition() {
    Definition d;
    d.caption = s("Monthly Stock");
    d.cols = kStockGridCols;
    d.columns[1] = {s("Month"), 3000, -1};
    d.columns[2] = {s("In Qty"), 3000, kCentre};
    d.columns[3] = {s("Out Qty"), 3000, kCentre};
    d.columns[4] = {s("Closing Qty"), 3000, kCentre};
    d.labelColumn = 2;
    d.label = s("Total :");
    d.totals = {{4, TotalOf::Values, Format::Whole}};
    d.totalsStyle.back = platform::rgb(255, 255, 255);
    d.styleFrom = 1;
    d.styleTo = 4;
    return d;
}

MonthlyStock LoadMonthlyStock(Connection& c, const QString& code, const QDate& yearStart) {
    c.ensureOpen();
    const platform::Dialect& d = c.dialect();
    MonthlyStock out;
    out.openingText = plainFigure(AccLib::NullToNum(platform::scalar(c, s("SELECT SUM(OpQty) FROM BATCH WHERE ICode = ?"), {code})));
    // One statement for the year: the item's counted lines by month of their date.
    QStringList kinds = modTime::stockInKinds() + modTime::stockOutKinds();
    for (QString& k : kinds) k = QLatin1Char('\'') + k + QLatin1Char('\'');
    auto sumOf = [](const QStringList& ks) {
        QStringList q;
        for (const QString& k : ks) q << QLatin1Char('\'') + k + QLatin1Char('\'');
        return QStringLiteral("SUM(CASE WHEN s.Rec_Type IN (%1) THEN COALESCE(s.Qnty,0) + COALESCE(s.Free,0) ELSE 0 END)")
            .arg(q.join(QLatin1Char(',')));
    };
    const Condition year = periodCondition(s("s.VDate"), financialYear(yearStart));
    Params p{code};
    p.insert(p.end(), year.params.begin(), year.params.end());
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT %1 AS M, %2 AS InQty, %3 AS OutQty FROM SLD s WHERE s.ICode = ? AND s.Rec_Type IN (%4) AND %5 "
                       "GROUP BY %1")
            .arg(d.monthOf(s("s.VDate")), sumOf(modTime::stockInKinds()), sumOf(modTime::stockOutKinds()),
                 kinds.join(QLatin1Char(',')), year.sql),
        p);
    std::map<int, std::pair<double, double>> months;
    const auto [monthAt, inAt, outAt] = platform::columnPositions(rows, "M", "InQty", "OutQty");
    for (const QSqlRecord& r : rows)
        months[r.value(monthAt).toInt()] = {AccLib::NullToNum(r.value(inAt)), AccLib::NullToNum(r.value(outAt))};
    std::vector<Line> lines;
    for (int m : financialMonthOrder()) {
        auto it = months.find(m);
        if (it == months.end()) continue;
        const auto [in, outQty] = it->second;
        if (in == 0 && outQty == 0) continue;
        Line l;
        l.cells = QStringList(kStockGridCols, QString());
        l.cells[1] = AccLib::MonthName(m);
        l.cells[2] = plainFigure(in);
        l.cells[3] = plainFigure(outQty);
        l.cells[4] = plainFigure(in - outQty);
        l.values[4] = in - outQty;
        lines.push_back(std::move(l));
    }
    out.fill = std::make_shared<Fill>(monthlyStockDefinition(), std::move(lines));
    return out;
}

TextLayout monthlyStockLayout(const QString& title) {
    TextLayout l;
    l.title = title;
    l.centreWidth = 79;
    l.rule.width = 79;
    TextRule aroundTotals;
    aroundTotals.width = 89;
    l.totalsRule = aroundTotals;
    l.line.cells = {{.column = 1, .cut = 14, .cutHeadingOnly = true, .width = 15},
                    {.column = 2, .width = 15},
                    {.column = 3, .cut = 14, .width = 15},
                    {.column = 4, .cut = 14, .width = 15}};
    return l;
}

Definition itemLedgerDefinition() {
    Definition d;
    d.caption = s("Item Ledger");
    d.cols = kStockGridCols;
    const auto& cols = picker::ledgerColumns();
    for (int c = 1; c <= 7; ++c)
        d.columns[c] = {cols[size_t(c)].heading, cols[size_t(c)].width, cols[size_t(c)].centred ? kCentre : -1};
    d.labelColumn = 4;
    d.label = s("Total :");
    d.totalsStyle.back = platform::rgb(255, 255, 255);
    d.styleFrom = 1;
    d.styleTo = 7;
    return d;
}

ItemLedger LoadItemLedger(Connection& c, const QString& code, const QDate& asOn) {
    const picker::ProductLedger ledger = picker::LoadItemWiseStock(c, code, QString(), QString(), asOn);
    ItemLedger out;
    out.openingText = ledger.openingText;
    std::vector<Line> lines;
    lines.reserve(ledger.rows.size());
    for (const QStringList& row : ledger.rows) lines.push_back({row.mid(0, 8), {}});
    out.fill = std::make_shared<Fill>(itemLedgerDefinition(), std::move(lines), ledger.total.mid(0, 8));
    return out;
}

}  // namespace reports::stock
