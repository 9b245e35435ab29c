#include "masters/lists.h"

namespace lists {

using platform::Connection;

namespace {

// One list: `column` of `table` under the condition, ordered by the column unless stored order.
struct ListRead {
    const char* table;
    const char* column;
    const char* where = nullptr;  // with its values bound
    platform::Params params = {};
    Order order = Order::ByText;
};

QStringList readList(Connection& c, const ListRead& r) {
    c.ensureOpen();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(r.column), QLatin1String(r.table));
    if (r.where) sql += QStringLiteral(" WHERE ") + QLatin1String(r.where);
    if (r.order == Order::ByText) sql += QStringLiteral(" ORDER BY ") + QLatin1String(r.column);
    platform::Query q(c, sql, r.params);
    q.exec();
    QStringList out;
    while (q.next()) {
        const QVariant v = q.value(0);
        out << (v.isNull() ? QString() : v.toString());
    }
    return out;
}

}  // namespace

QStringList taxCodes(Connection& c, const QString& taxType, Order order) {
    return readList(c, {"TAX", "TaxCode", "TaxType = ?", {taxType}, order});
}
QStringList accountNames(Connection& c) { return readList(c, {"HEAD", "AcName"}); }
QStringList namedAccounts(Connection& c) { return readList(c, {"HEAD", "AcName", "AcName IS NOT NULL AND AcName <> ''"}); }
QStringList accountNamesOfType(Connection& c, const QString& acType, Order order) {
    return readList(c, {"HEAD", "AcName", "AcType = ?", {acType}, order});
}
QStringList categoryNames(Connection& c) { return readList(c, {"IGROUP", "GName"}); }
QStringList unitNames(Connection& c) { return readList(c, {"UNIT", "UName"}); }
QStringList unitCodes(Connection& c) { return readList(c, {"UNIT", "UCode", "UCode IS NOT NULL"}); }
QStringList companyNames(Connection& c) { return readList(c, {"COMPANY", "CompName"}); }
QStringList storeCodes(Connection& c, bool withNull) {
    return readList(c, {"GND", "CODE", withNull ? nullptr : "CODE IS NOT NULL"});
}
QStringList productNames(Connection& c) { return readList(c, {"PRODUCT", "IName"}); }
QStringList salesmanCodes(Connection& c) { return readList(c, {"SMAN", "SCode"}); }

}  // namespace lists
