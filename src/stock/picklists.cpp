#include "stock/picklists.h"

#include "core/accvalues.h"
#include "core/listwriters.h"
#include "core/numberformat.h"

namespace stock {

namespace {

QString plainNumber(const QVariant& v) { return v.isNull() ? QString() : AccLib::PlainNumber(AccLib::NullToNum(v)); }

}  // namespace

platform::ListRows productPickRows(platform::Connection& c, const QString& text, int limit) {
    c.ensureOpen();
    QString where;
    platform::Params p;
    if (!text.trimmed().isEmpty()) {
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
    thread_local const auto writers =
        platform::ListRows::writers({{3, AccLib::ListNumber([](double v) { return QString::number(v, 'f', 2); })}});
    rows.setWriters(writers);
    while (q.next()) rows.addRow(q);
    return rows;
}

std::vector<QStringList> batchPickRows(platform::Connection& c, const QString& itemCode, BatchScope scope) {
    c.ensureOpen();
    std::vector<QStringList> rows;
    platform::Query q(c,
                      QStringLiteral("SELECT Bhno, CurQty, Mrp, SRate, LotNo, PRate, NRate, PCode FROM BATCH WHERE ICode = ?%1 "
                                     "ORDER BY Bhno")
                          .arg(scope == BatchScope::InStock ? QStringLiteral(" AND CurQty > 0") : QString()),
                      {itemCode});
    q.exec();
    while (q.next())
        rows.push_back({AccLib::NullToStr(q.value(0)), plainNumber(q.value(1)), plainNumber(q.value(2)),
                        plainNumber(q.value(3)), AccLib::NullToStr(q.value(4)), plainNumber(q.value(5)),
                        plainNumber(q.value(6)), AccLib::NullToStr(q.value(7))});
    return rows;
}

}  // namespace stock
