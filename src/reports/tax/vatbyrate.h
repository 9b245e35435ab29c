#pragma once
// VAT by tax rate over a period: the bills of a kind one to a row, or the days one to a row, with
// the stored taxable value and tax of their lines under each tax head of the kind (by rate), the
// bill's note, discount and inclusive-discount amounts, and a totals row of the shown figures.
#include <QString>
#include <QStringList>
#include <vector>

#include "reports/tax/heads.h"

namespace reports::tax {

// "Value of " / "Tax of " and the rate with a sign place: "Value of  5 %".
QString rateHeading(const QString& word, double rate);

struct RateGrid {
    std::vector<std::pair<QString, int>> columns;  // heading and width in twips (-1: the grid's own), from column 0
    std::vector<QStringList> rows;                 // row 0 the headings, the last the totals row
    int styledFrom = -1;                           // the totals row's coloured cells start here (-1: none)
    int progressMax = 1, progressValue = 0;
    QString progressText;  // " n /  max", when the run counts bills
};

// The bills of the period in bill-number order (the series box filters nothing).
RateGrid LoadBillWiseVAT(platform::Connection& c, Kind kind, const Period& period);
// The days of the period whose row total is above 0, in date order.
RateGrid LoadDateWiseVAT(platform::Connection& c, Kind kind, const Period& period);

}  // namespace reports::tax
