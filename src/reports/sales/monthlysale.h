#pragma once
// The month sheets: the bill amounts of each month of the financial year (April to March), one
// routine for the sheets of sale and purchase bills (a member differs in its table, the date a
// bill counts by and how that date is stored), the sheet's grid and chart figures, and the
// month-grid text report that the sheets print.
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

// A month sheet: its screen, print routine and title (its caption), the bills and the date they
// count by, and the chart's title.
struct MonthGridMember {
    std::string_view screen, routine, title;
    QString table, dateColumn;
    // The date is a text in either stored form (ISO, short date), read by the program: a bill
    // whose text reads as no date counts in no month and stops no other bill from counting.
    bool textDate = false;
    QString chartTitle;
};
const std::vector<MonthGridMember>& monthGridMembers();
const MonthGridMember& monthGridMember(std::string_view screen);

// The twelve months of the financial year that starts on `yearStart`, April first, each with the
// sum of BAmt over the member's bills of the month: one grouped statement (by month over the
// year's bills; for a text date, by the stored text, each text read once).
std::vector<MonthAmount> monthAmounts(platform::Connection& c, const MonthGridMember& m, const QDate& yearStart);
inline std::vector<MonthAmount> monthlySale(platform::Connection& c, const QDate& yearStart) {
    return monthAmounts(c, monthGridMember("frmMonthlySale"), yearStart);
}

inline const QString kMonthlySaleCaption = QStringLiteral("Monthly Sale");
// "Month" 6050 (left) and "Amount" 6000 (centred) "#0.00" or empty, then "Total :" and the sum
// on (255, 100, 255) bold across cells 1 to 3.
std::shared_ptr<Fill> monthSheetFill(const std::vector<MonthAmount>& months);
// The chart's figure of each month: its amount, 0 for none.
std::vector<double> chartFigures(const std::vector<MonthAmount>& months);

// The month-grid text report of a sheet: the title centred in 77, rules of 77, the month left in
// 35 and the amount right in 35.
TextLayout monthGridLayout(std::string_view screen);

}  // namespace reports::sales
