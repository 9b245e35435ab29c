#include "reports/batch/batchfigures.h"

#include <memory>

#include "core/accvalues.h"
#include "posting/stock.h"

namespace reports::batch {

namespace {
QString s(const char* t) { return QString::fromLatin1(t); }
double num(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

const char* kColumns = "b.ICode, b.IName, b.Bhno, b.LotNo, b.Colour, b.SSize, b.Mfg, b.Exp, b.PCode, b.BillNo";
}  // namespace

platform::Condition batchStockStatement(const platform::Connection& c, LineMatch match, const platform::Condition& where) {
    QString lines = s("s.ICode = b.ICode AND s.BhNo = b.Bhno");
    if (match == LineMatch::ItemBatchColourSize)
        lines += s(" AND s.Colour = COALESCE(b.Colour, '') AND s.SSize = COALESCE(b.SSize, '')");
    const QString move = s("SUM(") + modTime::stockMove(s("s")) + s(")");
    const QString pTotal = s("SUM(CASE WHEN s.Rec_Type = 'P' THEN COALESCE(s.Total, 0) END)");
    const QString pQty = s("SUM(CASE WHEN s.Rec_Type = 'P' THEN COALESCE(s.Qnty, 0) END)");
    const QString filter = where.sql.isEmpty() ? QString() : s(" AND (") + where.sql + s(")");
    QString sql;
    if (c.dialect().lateralJoins()) {
        // One look into the batch's lines gives all three sums.
        const QString stock = s("COALESCE(b.OpQty, 0) + COALESCE(t.mv, 0)");
        sql = s("SELECT %1, %2 AS STK, t.pt AS PTOTAL, t.pq AS PQTY, b.PRate FROM BATCH b "
                "LEFT JOIN LATERAL (SELECT %3 AS mv, %4 AS pt, %5 AS pq FROM SLD s WHERE %6) t ON TRUE "
                "WHERE %2 > 0%7 ORDER BY b.ICode, b.Bhno, b.Colour, b.SSize")
                  .arg(s(kColumns), stock, move, pTotal, pQty, lines, filter);
    } else {
        // The batches in the order of their colour-size index, each group one look into its
        // lines; the index's last key is the row number, so the groups come in the list's order.
        const QString stock = s("COALESCE(b.OpQty, 0) + COALESCE(%1, 0)").arg(move);
        sql = s("SELECT %1, %2 AS STK, %3 AS PTOTAL, %4 AS PQTY, b.PRate FROM BATCH b LEFT JOIN SLD s ON %5 "
                "WHERE 1 = 1%6 GROUP BY b.ICode, b.Bhno, b.Colour, b.SSize, b.ID HAVING %2 > 0 "
                "ORDER BY b.ICode, b.Bhno, b.Colour, b.SSize, b.ID")
                  .arg(s(kColumns), stock, pTotal, pQty, lines, filter);
    }
    return {sql, where.params};
}

std::pair<double, double> batchFigures(const platform::Query& row) {
    const double qty = num(row.value(bStock)), pq = num(row.value(bPQty));
    const double rate = pq != 0 ? num(row.value(bPTotal)) / pq : num(row.value(bPRate));
    return {qty, qty * rate};
}

Fill::Lines statementLines(platform::Connection& c, const platform::Condition& statement, RowLine line) {
    c.ensureOpen();
    auto q = std::make_shared<platform::Query>(c, statement.sql, statement.params);
    q->exec();
    auto done = std::make_shared<bool>(false);
    return [q, done, line = std::move(line)](int n) {
        std::vector<Line> out;
        if (*done) return out;
        out.reserve(size_t(n));
        while (int(out.size()) < n) {
            if (!q->next()) {
                *done = true;
                q->finish();
                break;
            }
            out.push_back(line(*q));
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

TempRepMember itemWiseMember(std::string_view screen, std::string_view reportFile) {
    return {.screen = screen, .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
            .columns = 10, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true,
            .accountCaption = "Product :", .reportFile = reportFile, .reportTitle = "Sale Invoice",
            .place = StagingPlace::Company};
}

}  // namespace reports::batch
