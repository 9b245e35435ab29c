#include "reports/stock/grids.h"

#include "platform/widgets.h"

using namespace platform;

namespace reports::stock {

namespace {
CellStyle totalsLook() {
    CellStyle s;
    s.back = rgb(255, 255, 100);
    s.bold = true;
    s.size = 10;
    return s;
}
CellStyle backOf(int r, int g, int b) {
    CellStyle s;
    s.back = rgb(r, g, b);
    return s;
}
}  // namespace

GridLayout gridLayout(const std::vector<GridColumn>& columns) {
    GridLayout l;
    l.cols = int(columns.size());
    l.hiddenWidth = columns.empty() ? 1 : columns.front().width;
    for (int c = 1; c < int(columns.size()); ++c) {
        const GridColumn& col = columns[size_t(c)];
        l.columns[c] = {col.heading, col.width, col.left ? flex::LeftCenter : -1};
    }
    return l;
}

GridReport stockInHandReport(std::shared_ptr<StockInHandPages> pages, const std::vector<GridColumn>& columns) {
    GridReport r;
    r.layout = gridLayout(columns);
    r.rows = [pages](int n) { return pages->next(n); };
    const int width = int(columns.size());
    r.totals = [pages, width] { return pages->totalRow(width); };
    r.totalsStyle.back = rgb(100, 600, 300);
    r.totalsStyle.bold = true;
    r.totalsStyle.italic = true;
    r.styleFrom = 1;
    r.styleTo = 6;
    return r;
}

void showMovement(FlexGrid& grid, const MovementReport& report) {
    GridReport r;
    r.layout = gridLayout(movementColumns());
    auto rows = std::make_shared<std::vector<QStringList>>(report.rows);
    auto at = std::make_shared<std::size_t>(0);
    r.rows = [rows, at](int n) {
        std::vector<QStringList> out;
        for (; *at < rows->size() && int(out.size()) < n; ++*at) out.push_back((*rows)[*at]);
        return out;
    };
    r.totals = [totals = report.totals] { return totals; };
    r.totalsStyle = totalsLook();
    r.styleTo = 22;
    r.whole = true;
    grid.showReport(std::move(r));
    const CellStyle green = backOf(0, 255, 0);
    for (int row = 1; row <= int(report.rows.size()); ++row)
        for (int c = 1; c < grid.Cols(); ++c)
            if (movementGreen(c)) grid.setCellStyle(row, c, green);
}

void showValues(FlexGrid& grid, const ValueGrid& values, bool byDay, const std::vector<GridColumn>& columns) {
    const int width = values.rows.empty() ? 12 : int(values.rows.front().size());
    GridReport r;
    r.layout = byDay ? GridLayout{width, 1, {}} : gridLayout(columns);
    if (byDay) {
        r.layout.columns[1] = {QStringLiteral("DATE"), 1200, flex::CenterTop};
        r.layout.columns[2] = {QStringLiteral("DAYS"), 1800, flex::CenterTop};
        for (int c = 3; c + 1 < width; c += 2) {
            r.layout.columns[c] = {values.rows[0][c], 1800, flex::CenterTop};
            r.layout.columns[c + 1] = {QString(), 1800, flex::CenterTop};
        }
    }
    // Rows after the heading row, the totals row last.
    auto body = std::make_shared<std::vector<QStringList>>(values.rows.begin() + 1, values.rows.end() - 1);
    auto at = std::make_shared<std::size_t>(0);
    r.rows = [body, at](int n) {
        std::vector<QStringList> out;
        for (; *at < body->size() && int(out.size()) < n; ++*at) out.push_back((*body)[*at]);
        return out;
    };
    r.totals = [totals = values.rows.back()] { return totals; };
    r.totalsStyle = totalsLook();
    r.whole = true;
    grid.showReport(std::move(r));
    if (!byDay) return;
    for (int c = 3; c + 1 < width; c += 2) {
        grid.setCellStyle(0, c, backOf(255, 100, 255));
        grid.setCellStyle(1, c, backOf(100, 100, 255));
        grid.setCellStyle(1, c + 1, backOf(100, 100, 255));
    }
}

}  // namespace reports::stock
