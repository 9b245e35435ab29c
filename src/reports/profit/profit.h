#pragma once
// The profit of the sales: of each month of a financial year and each day of one of its months
// (the sale lines' Qnty x Rate against Qnty x their batch's purchase rate), of each sale bill of a
// period and of its lines (the net amounts stored on the lines), and of each item sold in a period
// (its lines' amounts against their quantities at today's purchase rate of their batches). Each
// view is one statement and a row of the report kit.
#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"
#include "reports/kit/textreport.h"

namespace reports::profit {

// A row of the month and day views: the sale lines' Qnty x Rate and the cost of those of them
// whose batch is found, at that batch's PRate.
struct SaleCost {
    double sale = 0, cost = 0;
};

// The twelve months of the financial year starting `yearStart`, April first.
std::vector<SaleCost> monthlyProfit(platform::Connection& c, const QDate& yearStart);
// Days 1 to 31 of month `month` (1 = January) of that financial year; a day the month lacks, and
// every day of a month outside 1 to 12, is zero.
std::vector<SaleCost> dailyProfit(platform::Connection& c, const QDate& yearStart, int month);

inline const QString kMonthlyCaption = QStringLiteral("Monthly Profit");
// "Date Wise Profit (" the month's name ")".
QString dailyCaption(int month);

// The grid of either view: the label ("Month" or "Date"), "Net Sale", "Net Cost", "Net Profit" and
// "Net Margin%" ("#0.00"); the totals row "Total :" on light green over cells 1 to 5: the sums of
// sale and cost, the profit of the rows that sold above zero, and its margin when both totals are
// above zero.
Definition profitDefinition(const QString& caption, const QString& firstHeading);
std::shared_ptr<Fill> profitFill(const Definition& d, const QStringList& labels, const std::vector<SaleCost>& rows);
// The months' names in the financial year's order, and the days' numbers.
QStringList monthLabels();
QStringList dayLabels();
// The text report of either view: six fields of 15 (the first three on the left, the third cut to
// 14), rules of 77; with `soldDaysOnly` the body leaves out the rows whose net sale is not above 0.
TextLayout profitLayout(const QString& title, bool soldDaysOnly);

// ---- Bill-wise profit ----------------------------------------------------------------------

// A saved sale bill of the period with the sums of its own sale lines' net amounts (its series and
// number): none where it has no such line, or where every one is Null.
struct BillProfit {
    QString billNo, sr;
    QVariant date;
    QString party;
    std::optional<double> sale, cost;
};
inline const QString kBillWiseCaption = QStringLiteral("Bill Wise Profit");

// The bills of the period in bill-number order, a page at a time; each page's bills are also
// added to `shown` (row r of the grid is shown[r - 1]), so that a selection knows its series.
std::shared_ptr<Fill> billProfitFill(platform::Connection& c, const Period& period,
                                     std::shared_ptr<std::vector<BillProfit>> shown);
// The lines view of one bill (its number and series): its sale lines' net rates and amounts.
std::shared_ptr<Fill> billLinesFill(platform::Connection& c, const QString& billNo, const QString& sr);
// The item view: the items sold in the period above zero in name order, the cost at the PRate of
// each line's batch (without one: the item's first batch with a PRate above 0, else 0); the totals
// row adds the rows listed.
std::shared_ptr<Fill> itemProfitFill(platform::Connection& c, const Period& period);

}  // namespace reports::profit
