/*
 * Turns pages of PRODUCT rows into the eleven-cell rows of the product grid. The pager makes one
 * prefix condition for each filtered column and hands them to a KeysetPages, which reads the rows
 * in ICode order. Each record then goes through the cell builder, whose order has to match the
 * column table, since position alone ties a cell to its heading.
 */
#include "picker/productlist.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "picker/documents.h"
#include "picker/pages.h"
#include "platform/literals.h"

namespace picker {

namespace {
using platform::literals::s;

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

ProductListPager::ProductListPager(platform::Connection& c, const QString& filter) {
    std::vector<platform::Condition> parts;
    // Trimming only decides whether there is a filter: " ab" still searches with its leading
    // space. Without parts, KeysetPages reads every product.
    if (!filter.trimmed().isEmpty())
        for (const char* col : {"ICode", "IName", "IGroup", "Company", "STax", "PTax"})
            parts.push_back(c.dialect().startsWithText(s(col), filter));
    pages_ = std::make_unique<KeysetPages>(c, s("SELECT * FROM PRODUCT"), QStringList{s("ICode")}, parts);
}

// Defined here because the header only declares KeysetPages, and unique_ptr needs the complete
// type to delete it.
ProductListPager::~ProductListPager() = default;

std::vector<QStringList> ProductListPager::next(int n) {
    std::vector<QStringList> out;
    for (const QSqlRecord& r : pages_->next(n)) out.push_back(cells(r));
    return out;
}

}  // namespace picker
