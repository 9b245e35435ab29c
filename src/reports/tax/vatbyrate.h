#pragma once
// VAT by tax rate over a period: the bills of a kind one to a row, or the days one to a row, with
// the stored taxable value and tax of their lines under each tax head of the kind (by rate), the
// bill's note, discount and inclusive-discount amounts, and a totals row of the shown figures.
#include <QString>
#include <memory>
#include <vector>

#include "reports/kit/definition.h"
#include "reports/tax/heads.h"

namespace reports::tax {

// "Value of " / "Tax of " and the rate with a sign place: "Value of  5 %".
QString rateHeading(const QString& word, double rate);

// The grids, made from the kind's heads in rate order: a value column per head and a tax column
// per head above 0 %, between the bill's (or the day's) own columns. Bill-wise the totals row
// holds "Total" and the sums ("#0.00") of the shown texts from "Bill Amt" on; day-wise "Total:"
// and the plain sums from the day's total on, in (255, 100, 255), bold. A load of no row shows
// the label alone.
Definition billWiseDefinition(Kind kind, const std::vector<Head>& heads);
Definition dateWiseDefinition(const std::vector<Head>& heads);

struct RateReport {
    std::shared_ptr<Fill> fill;  // read whole
    int progressMax = 1, progressValue = 0;
    QString progressText;  // " n /  max", when the run counts bills
};

// The bills of the period in bill-number order (the series box filters nothing).
RateReport LoadBillWiseVAT(platform::Connection& c, Kind kind, const Period& period);
// The days of the period whose row total is above 0, in date order.
RateReport LoadDateWiseVAT(platform::Connection& c, Kind kind, const Period& period);

}  // namespace reports::tax
