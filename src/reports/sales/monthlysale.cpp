#include "reports/sales/monthlysale.h"

#include <map>
#include <stdexcept>

#include "core/accvalues.h"
#include "platform/gridlayout.h"
#include "reports/kit/periods.h"
#include "reports/sales/billlists.h"

namespace reports::sales {

std::vector<MonthAmount> monthlySale(platform::Connection& c, const QDate& yearStart) {
    const platform::Condition year = periodCondition(QStringLiteral("VDate"), financialYear(yearStart));
    const QString month = c.dialect().monthOf(QStringLiteral("VDate"));
    std::map<int, std::optional<double>> byMonth;
    for (const platform::ResultRow& r : platform::selectValues(
             c, QStringLiteral("SELECT %1, SUM(BAmt) FROM SALE WHERE %2 GROUP BY %1").arg(month, year.sql), year.params))
        byMonth[r.value(0).toInt()] = r.isNull(1) ? std::nullopt : std::optional<double>(AccLib::NullToNum(r.value(1)));
    std::vector<MonthAmount> out;
    for (int m : financialMonthOrder()) {
        const auto it = byMonth.find(m);
        out.push_back({m, it == byMonth.end() ? std::nullopt : it->second});
    }
    return out;
}

std::shared_ptr<Fill> monthSheetFill(const std::vector<MonthAmount>& months) {
    Definition d;
    d.caption = kMonthlySaleCaption;
    d.cols = 12;
    d.columns[1] = {QStringLiteral("Month"), 6050, platform::flex::LeftCenter};
    d.columns[2] = {QStringLiteral("Amount"), 6000, platform::flex::CenterTop};
    d.labelColumn = 1;
    d.label = QStringLiteral("Total :");
    d.totals = {{2, TotalOf::Values, Format::Fixed2}};
    d.totalsStyle.back = platform::rgb(255, 100, 255);
    d.totalsStyle.bold = true;
    d.styleFrom = 1;
    d.styleTo = 3;
    std::vector<Line> lines;
    for (const MonthAmount& m : months) {
        Line l;
        l.cells = QStringList(d.cols, QString());
        l.cells[1] = AccLib::MonthName(m.month);
        if (m.amount) {
            l.cells[2] = formatNumber(*m.amount, Format::Fixed2);
            l.values[2] = *m.amount;
        }
        lines.push_back(std::move(l));
    }
    return std::make_shared<Fill>(std::move(d), std::move(lines));
}

std::vector<double> chartFigures(const std::vector<MonthAmount>& months) {
    std::vector<double> out;
    for (const MonthAmount& m : months) out.push_back(m.amount.value_or(0.0));
    return out;
}

const std::vector<MonthGridMember>& monthGridMembers() {
    static const std::vector<MonthGridMember> members = {
        {"frmMonthlySale", "MonthlySale", "Monthly Sale"},
        {"frmMonthlyPurchase", "MonthlyPurchase", "Monthly Purchase"},
    };
    return members;
}

TextLayout monthGridLayout(std::string_view screen) {
    for (const MonthGridMember& m : monthGridMembers()) {
        if (m.screen != screen) continue;
        return gridTextLayout(QString::fromUtf8(m.title.data(), qsizetype(m.title.size())), 77, 77, {leftCell(1, 35), rightCell(2, 35)});
    }
    throw std::logic_error("no month-grid report for " + std::string(screen));
}

}  // namespace reports::sales
