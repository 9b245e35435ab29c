#pragma once
// The product list: the product master in code order, narrowed by a filter on six columns, read
// a page at a time so a list of 100,000 products shows at once.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/db.h"

namespace picker {

class KeysetPages;

constexpr int kProductListColumns = 11;
struct ProductListColumn {
    QString heading;
    int width;   // twips
    bool left;   // the grid's "left" setting; otherwise its own alignment
};
const std::vector<ProductListColumn>& productListColumns();

// Pages of grid rows (11 cells, column 0 empty) in ICode order: every product when `filter` is
// blank after trimming, else those whose ICode, IName, IGroup, Company, STax or PTax begins with
// the filter as typed.
class ProductListPager {
public:
    ProductListPager(platform::Connection& c, const QString& filter);
    std::vector<QStringList> next(int n);
private:
    std::unique_ptr<KeysetPages> pages_;
public:
    ~ProductListPager();
};

}  // namespace picker
