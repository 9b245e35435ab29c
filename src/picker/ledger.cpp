#include "picker/ledger.h"

#include <QDate>
#include <QLocale>
#include <QSqlRecord>
#include <map>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/printfile.h"
#include "reports/kit/layouts.h"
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

ProductLedger LoadItemWiseStock(Connection& c, const QString& code, const QString& batch, const QString& filter,
                                const QDate& onOrBefore) {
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
    if (onOrBefore.isValid()) {
        // As on a date: the lines dated on or before it; an undated line counts in the current
        // stock only.
        where += s(" AND s.VDate < ?");
        lp.push_back(QVariant(onOrBefore.addDays(1)));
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
    reports::TextHead head;
    head.company = companyName;
    head.address = address;
    reports::writeTextReport(reports::ledgerLayout(caption, true), grid, margin, head);
}

}  // namespace picker
