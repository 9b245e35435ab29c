#pragma once
// The value of the whole stock at a date: every batch's quantity by the stock rule as on the day
// (its opening quantity and the lines the rule counts up to then, Qnty + Free, negative
// quantities kept) at the batch's purchase rate of today. A batch without a number takes the
// lines of the empty number. Undated lines count in no value at a date.
#include <QDate>
#include <functional>
#include <vector>

#include "platform/db.h"

namespace reports::profit {

// Where a valuation stands: at the start of a day (the opening stock of a period: the lines of
// the days before it) or at its end (the closing stock: the lines of the day too).
enum class StockBound { StartOf, EndOf };
struct StockDate {
    QDate day;
    StockBound bound = StockBound::EndOf;
    // The last day whose lines count.
    QDate lastCountedDay() const { return bound == StockBound::StartOf ? day.addDays(-1) : day; }
};

// Called after each phase (1 to steps) of a valuation.
using Progress = std::function<void(int step, int steps)>;

// The values at several dates, from the batches' current stock (which every save keeps equal to
// the rule over all their lines) less what the lines dated after each day moved: the lines read
// are those after the earliest day only. Two phases, each one pass for every date: the batches,
// then the later lines.
std::vector<double> stockValues(platform::Connection& c, const std::vector<StockDate>& at, const Progress& progress = {});
double stockValue(platform::Connection& c, const StockDate& at, const Progress& progress = {});
// The same worked from every batch's opening quantity and all its lines up to the day.
double stockValueFromLines(platform::Connection& c, const StockDate& at);

}  // namespace reports::profit
