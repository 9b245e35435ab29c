#include "picker/ledger.h"

#include <QDate>
#include <QLocale>
#include <QSqlRecord>
#include <map>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/printfile.h"
#include "picker/documents.h"

using platform::Connection;
using platform::Params;

namespace picker {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

// The line kinds the ledger shows: the type text and whether the quantity comes in. Adjustments
// carry their own sign and count inward, as the batch stock counts them.
struct LineType {
    const char* text;
    bool inward;
};
const std::map<QString, LineType>& lineTypes() {
    static const std::map<QString, LineType> types = {
        {s("A"), {"Adjustment", true}}, {s("K"), {"Performa Pur", true}}, {s("L"), {"Sale Return", true}},
        {s("M"), {"Performa Sale", false}}, {s("P"), {"Purchase", true}}, {s("R"), {"Purchase", false}},
        {s("S"), {"Sale", false}}, {s("X"), {"Transfer", true}}, {s("Y"), {"Transfer", false}},
    };
    return types;
}

QString orderOfTypes() {
    QString sql = s("CASE s.Rec_Type");
    int i = 0;
    for (const char* t : {"A", "K", "L", "M", "P", "R", "S", "X", "Y"})
        sql += QStringLiteral(" WHEN '%1' THEN %2").arg(s(t)).arg(++i);
    return sql + s(" ELSE 99 END");
}

QString num(double v) { return AccLib::PlainNumber(v); }

}  // namespace

const std::vector<LedgerColumn>& ledgerColumns() {
    static const std::vector<LedgerColumn> cols = {
        {QString(), 1, false},         {s("Entry/BillNo"), 1500, false}, {s("VDate"), 1200, true},
        {s("Type"), 1600, true},       {s("Party/Customer"), 4000, false}, {s("In Qty"), 1300, true},
        {s("Out Qty"), 1300, true},    {s("Closing Qty"), 1300, true},  {s("Batch"), 1300, true},
        {s("LotNo"), 1300, true},      {s("Style"), 1300, false},       {s("Colour"), 1300, false},
        {s("Size"), 1300, false},      {s("Company"), 1300, false},     {QString(), -1, false},
    };
    return cols;
}

ProductLedger LoadItemWiseStock(Connection& c, const QString& code, const QString& batch, const QString& filter) {
    c.ensureOpen();
    const platform::Dialect& d = c.dialect();
    QString batchWhere = s("b.ICode = ?");
    Params bp{code};
    if (!batch.isEmpty()) {
        batchWhere += s(" AND b.Bhno = ?");
        bp.push_back(batch);
    }
    if (!filter.isEmpty()) {
        QStringList ors;
        for (const char* col : {"b.Style", "b.Colour", "b.SSize", "b.Company"}) {
            const platform::Condition m = d.startsWithText(s(col), filter);
            ors << m.sql;
            bp.insert(bp.end(), m.params.begin(), m.params.end());
        }
        batchWhere += s(" AND (") + ors.join(s(" OR ")) + QLatin1Char(')');
    }
    ProductLedger out;
    const QVariant open = platform::scalar(c, s("SELECT SUM(b.OpQty) FROM BATCH b WHERE ") + batchWhere, bp);
    out.opening = open.isNull() ? 0.0 : open.toDouble();
    out.openingText = num(out.opening);

    QString where = s("s.ICode = ?");
    Params lp{code};
    if (!batch.isEmpty()) {
        where += s(" AND s.BhNo = ?");
        lp.push_back(batch);
    }
    if (!filter.isEmpty()) {
        // Only lines of a batch the filter admits (a line without a batch row never matches).
        where += s(" AND EXISTS (SELECT 1 FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo AND ") + batchWhere +
                 QLatin1Char(')');
        lp.insert(lp.end(), bp.begin(), bp.end());
    }
    const QString sql =
        s("SELECT s.BillNo, s.VDate, s.Rec_Type, s.AcName, s.Qnty, s.Free, s.BhNo, s.LotNo, "
          "(SELECT b.Style FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS Style, "
          "(SELECT b.Colour FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS Colour, "
          "(SELECT b.SSize FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS SSize, "
          "(SELECT b.Company FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo") + d.limit(1) + s(") AS Company "
          "FROM SLD s WHERE ") + where +
        s(" ORDER BY CASE WHEN s.VDate IS NULL THEN 0 ELSE 1 END, s.VDate, ") + orderOfTypes() +
        // A document's lines in line order, whatever order they were stored in; lines without a
        // number after the numbered ones, in both engines.
        s(", s.BillNo, CASE WHEN s.SRNO IS NULL THEN 1 ELSE 0 END, s.SRNO, s.ID");
    platform::Query q(c, sql, lp);
    q.exec();
    double closing = out.opening, totalIn = 0, totalOut = 0;
    const auto& types = lineTypes();
    while (q.next()) {
        const QString type = q.value(2).toString();
        auto t = types.find(type);
        if (type.isEmpty() || t == types.end() || t->first != type) continue;  // compared exactly
        const double qty = AccLib::NullToNum(q.value(4)) + AccLib::NullToNum(q.value(5));
        QStringList row(kLedgerColumns, QString());
        row[1] = AccLib::NullToStr(q.value(0));
        if (auto dt = readDate(q.value(1))) row[2] = QLocale::c().toString(*dt, s("dd-MMM-yyyy"));
        row[3] = s(t->second.text);
        row[4] = AccLib::NullToStr(q.value(3));
        if (t->second.inward) {
            row[5] = num(qty);
            closing += qty;
            totalIn += qty;
        } else {
            row[6] = num(qty);
            closing -= qty;
            totalOut += qty;
        }
        row[7] = num(closing);
        for (int i = 0; i < 6; ++i) row[8 + i] = AccLib::NullToStr(q.value(6 + i));
        out.rows.push_back(row);
    }
    out.total = QStringList(kLedgerColumns, QString());
    out.total[4] = s("Total :");
    out.total[5] = AccLib::FormatNumber(totalIn, s("#0"));
    out.total[6] = AccLib::FormatNumber(totalOut, s("#0"));
    out.total[7] = AccLib::FormatNumber(out.opening + totalIn - totalOut, s("#0"));
    return out;
}

std::optional<QString> productCodeFor(Connection& c, const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    c.ensureOpen();
    for (const char* column : {"IName", "ICode", "LotNo"}) {
        const QVariant code = platform::scalar(
            c, QStringLiteral("SELECT ICode FROM PRODUCT WHERE %1 = ? AND ICode IS NOT NULL ORDER BY IName, ICode").arg(s(column)) +
                   c.dialect().limit(1),
            {text});
        if (code.isValid() && !code.isNull()) return code.toString();
    }
    return std::nullopt;
}

void LoadLedger(const std::vector<QStringList>& grid, const QString& companyName, const QString& address,
                const QString& caption, int& margin) {
    using AccLib::gPrintFile;
    if (margin < 0) margin = 0;
    auto cell = [&](size_t r, int c) { return c < grid[r].size() ? grid[r][c].trimmed() : QString(); };
    struct Field {
        int column, cut, width;
        bool right;
    };
    static const Field fields[] = {{1, 11, 12, false}, {2, -1, 11, false}, {3, 11, 12, false}, {4, 24, 25, false},
                                   {5, -1, 8, true},   {6, -1, 8, true},   {7, -1, 12, true}};
    auto tableLine = [&](size_t r) {
        QString line = QString(margin, QLatin1Char(' '));
        for (const Field& f : fields) {
            QString t = cell(r, f.column);
            if (f.cut >= 0) t = t.left(f.cut);
            line += f.right ? AccLib::PadLeft(t, f.width) : AccLib::PadRight(t, f.width);
        }
        return line;
    };
    const QString rule = QString(margin, QLatin1Char(' ')) + QString(89, QLatin1Char('='));
    AccLib::OpenPrintFile();
    gPrintFile.writeLine(AccLib::CenterStr(companyName, 89));
    gPrintFile.writeLine(AccLib::CenterStr(address, 89));
    gPrintFile.writeLine(AccLib::CenterStr(caption, 89));
    gPrintFile.writeLine();
    gPrintFile.writeLine(rule);
    if (!grid.empty()) gPrintFile.writeLine(tableLine(0));
    gPrintFile.writeLine(rule);
    for (size_t r = 1; r + 1 < grid.size(); ++r) gPrintFile.writeLine(tableLine(r));
    gPrintFile.writeLine(rule);
    if (grid.size() > 1) gPrintFile.writeLine(tableLine(grid.size() - 1));
    gPrintFile.writeLine(rule);
    gPrintFile.close();
}

}  // namespace picker
