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
        const QString sum = s("(SELECT %1 FROM SLD s WHERE ") + lines + s(")");
        sql = s("SELECT * FROM (SELECT %1, COALESCE(b.OpQty, 0) + COALESCE(%2, 0) AS STK, %3 AS PTOTAL, %4 AS PQTY, "
                "b.PRate FROM BATCH b WHERE 1 = 1%5) x WHERE x.STK > 0 ORDER BY x.ICode, x.Bhno, x.Colour, x.SSize")
                  .arg(s(kColumns), sum.arg(move), sum.arg(pTotal), sum.arg(pQty), filter);
    }
    return {sql, where.params};
}

double batchRate(const QSqlRecord& r) {
    const double pq = num(r.value(s("PQTY")));
    return pq != 0 ? num(r.value(s("PTOTAL"))) / pq : num(r.value(s("PRate")));
}

std::pair<double, double> batchFigures(const QSqlRecord& r) {
    const double qty = num(r.value(s("STK")));
    return {qty, qty * batchRate(r)};
}

Fill::Pages statementPages(platform::Connection& c, const platform::Condition& statement) {
    c.ensureOpen();
    auto q = std::make_shared<platform::Query>(c, statement.sql, statement.params);
    q->exec();
    auto done = std::make_shared<bool>(false);
    return [q, done](int n) {
        std::vector<QSqlRecord> out;
        if (*done) return out;
        while (int(out.size()) < n) {
            if (!q->next()) {
                *done = true;
                q->finish();
                break;
            }
            out.push_back(q->record());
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
