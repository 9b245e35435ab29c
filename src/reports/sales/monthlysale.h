#pragma once
// The sale of each month of the financial year (April to March) from the sale bills, the month
// sheet's grid and chart figures, and the month-grid text report that the monthly sale and
// purchase sheets print.
#include <QDate>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/textreport.h"

namespace reports::sales {

struct MonthAmount {
    int month = 0;                 // 1 = January
    std::optional<double> amount;  // none: the month holds no bill
};
// The twelve months of the financial year that starts on `yearStart`, April first, each with the
// sum of BAmt over its sale bills: one grouped statement over the year's bills.
std::vector<MonthAmount> monthlySale(platform::Connection& c, const QDate& yearStart);

inline const QString kMonthlySaleCaption = QStringLiteral("Monthly Sale");
// "Month" 6050 (left) and "Amount" 6000 (centred) "#0.00" or empty, then "Total :" and the sum
// on (255, 100, 255) bold across cells 1 to 3.
std::shared_ptr<Fill> monthSheetFill(const std::vector<MonthAmount>& months);
// The chart's figure of each month: its amount, 0 for none.
std::vector<double> chartFigures(const std::vector<MonthAmount>& months);

// The month-grid text report, one routine for the sheets that print a month grid: the title
// centred in 77, rules of 77, the month left in 35 and the amount right in 35.
struct MonthGridMember {
    std::string_view screen, routine, title;
};
const std::vector<MonthGridMember>& monthGridMembers();
TextLayout monthGridLayout(std::string_view screen);

}  // namespace reports::sales
