/*
 * Reads the rows for the product and batch pick lists, opening the connection first where needed.
 * Product rows stay as fetched with a writer for the rate, while batch rows are turned into text
 * here. Callers take cells by position, so the order of the selected columns is part of the
 * contract.
 */
#include "stock/picklists.h"

#include "core/accvalues.h"
#include "core/listwriters.h"
#include "core/numberformat.h"
#include "platform/rows.h"

namespace stock {

namespace {

// Null is tested first so that a missing figure shows blank and stays distinct from a real zero.
QString plainNumber(const QVariant& v) { return v.isNull() ? QString() : AccLib::PlainNumber(AccLib::NullToNum(v)); }

}  // namespace

platform::ListRows productPickRows(platform::Connection& c, const QString& text, int limit) {
    c.ensureOpen();
    QString where;
    platform::Params p;
    if (!text.trimmed().isEmpty()) {
        // Trimming only decides whether there is a filter; the text is matched untrimmed, so a
        // leading blank counts as part of the name.
        const platform::Condition begins = c.dialect().startsWithTextIn(QStringLiteral("PRODUCT"), QStringLiteral("IName"), text);
        where = QStringLiteral(" WHERE ") + begins.sql;
        p = begins.params;
    }
    platform::Query q(c,
                      QStringLiteral("SELECT Icode, IName, Packing, SRate, STax, IGroup, Company FROM PRODUCT%1 ORDER BY IName")
                              .arg(where) +
                          c.dialect().limit(limit),
                      p);
    q.exec();
    platform::ListRows rows(7);
    // Index 3 is SRate in the SELECT above and must move with it. A rate of 12.5 shows as "12.50".
    thread_local const auto writers =
        platform::ListRows::writers({{3, AccLib::ListNumber([](double v) { return QString::number(v, 'f', 2); })}});
    rows.setWriters(writers);
    while (q.next()) rows.addRow(q);
    return rows;
}

// InStock also leaves out batches whose CurQty is Null, since Null > 0 is not true in SQL.
std::vector<QStringList> batchPickRows(platform::Connection& c, const QString& itemCode, BatchScope scope) {
    c.ensureOpen();
    std::vector<QStringList> rows;
    platform::Query q(c,
                      QStringLiteral("SELECT Bhno, CurQty, Mrp, SRate, LotNo, PRate, NRate, PCode FROM BATCH WHERE ICode = ?%1 "
                                     "ORDER BY Bhno")
                          .arg(scope == BatchScope::InStock ? QStringLiteral(" AND CurQty > 0") : QString()),
                      {itemCode});
    q.exec();
    // Positions are resolved once, before the loop, instead of by name for each row.
    const auto [bhno, curQty, mrp, srate, lotNo, prate, nrate, pcode] =
        platform::columnPositions(q, "Bhno", "CurQty", "Mrp", "SRate", "LotNo", "PRate", "NRate", "PCode");
    while (q.next())
        rows.push_back({AccLib::NullToStr(q.value(bhno)), plainNumber(q.value(curQty)), plainNumber(q.value(mrp)),
                        plainNumber(q.value(srate)), AccLib::NullToStr(q.value(lotNo)), plainNumber(q.value(prate)),
                        plainNumber(q.value(nrate)), AccLib::NullToStr(q.value(pcode))});
    return rows;
}

}  // namespace stock
