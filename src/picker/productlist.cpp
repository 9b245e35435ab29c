#include "picker/productlist.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "picker/documents.h"

namespace picker {

namespace {
QString s(const char* t) { return QString::fromLatin1(t); }

QStringList cells(const QSqlRecord& r) {
    auto rate = [&](const char* col) {
        const QVariant v = r.value(s(col));
        return v.isNull() ? QString() : AccLib::FormatNumber(v.toDouble(), s("#0.00"));
    };
    return {QString(),
            plainText(r.value(s("ICode"))),
            plainText(r.value(s("IName"))),
            plainText(r.value(s("IGroup"))),
            plainText(r.value(s("Company"))),
            plainText(r.value(s("STax"))),
            plainText(r.value(s("PTax"))),
            plainText(r.value(s("Packing"))),
            rate("SRate"),
            rate("PRate"),
            AccLib::NullToStr(r.value(s("LotNo")))};
}
}  // namespace

const std::vector<ProductListColumn>& productListColumns() {
    static const std::vector<ProductListColumn> cols = {
        {QString(), 10, false},     {s("ICode"), 1000, true}, {s("IName"), 4000, true}, {s("Category"), 2000, false},
        {s("Company"), 2000, false}, {s("STax"), 800, false}, {s("PTax"), 800, false},  {s("Unit"), 900, false},
        {s("SRate"), 1000, false},  {s("PRate"), 1000, false}, {s("LotNo"), 1200, false},
    };
    return cols;
}

ProductListPager::ProductListPager(platform::Connection& c, const QString& filter) : c_(c) {
    if (filter.trimmed().isEmpty()) {
        where_ = {s("1=1"), {}};
        return;
    }
    QStringList ors;
    for (const char* col : {"ICode", "IName", "IGroup", "Company", "STax", "PTax"}) {
        const platform::Condition m = c.dialect().startsWithText(s(col), filter);
        ors << QLatin1Char('(') + m.sql + QLatin1Char(')');
        where_.params.insert(where_.params.end(), m.params.begin(), m.params.end());
    }
    where_.sql = ors.join(s(" OR "));
}

std::vector<QStringList> ProductListPager::next(int n) {
    std::vector<QStringList> out;
    auto read = [&](const QString& range, const platform::Params& p, const QString& tail) {
        platform::Params all = where_.params;
        all.insert(all.end(), p.begin(), p.end());
        platform::Query q(c_, QStringLiteral("SELECT * FROM PRODUCT WHERE (%1) AND %2%3").arg(where_.sql, range, tail), all);
        q.exec();
        while (q.next()) {
            const QSqlRecord r = q.record();
            out.push_back(cells(r));
            last_ = r.value(s("ICode"));
        }
    };
    if (phase_ == 0) {
        phase_ = 1;
        read(s("ICode IS NULL"), {}, QString());
        if (!out.empty()) return out;
    }
    if (phase_ != 1) return out;
    platform::Params p;
    QString range = s("ICode IS NOT NULL");
    if (started_) {
        range += s(" AND ICode > ?");
        p.push_back(last_);
    }
    started_ = true;
    read(range, p, s(" ORDER BY ICode") + c_.dialect().limit(std::max(n, 1)));
    if (int(out.size()) < std::max(n, 1)) phase_ = 2;
    return out;
}

}  // namespace picker
