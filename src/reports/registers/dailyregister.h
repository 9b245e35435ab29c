#pragma once
// The daily sale and purchase register of a period: the sales per bill series (the computers'
// series, each counted once in the totals, and, unless one series is asked for, the series that
// bills carry and no computer names), the purchase total, the sale-purchase summary, every sale
// bill with its tender split, every purchase bill, and the bill-series summary; their text
// reports. Each view is one read and a row of the report kit.
#include <QString>
#include <memory>
#include <vector>

#include "platform/db.h"
#include "platform/gridlayout.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"
#include "reports/kit/textreport.h"

namespace reports::registers {

// The sale bills of one series in the period.
struct SeriesSums {
    QString sr, computer;  // the computer that bills under it (empty for a series no computer names)
    double subTotal = 0, addAmt = 0, roundOff = 0, billAmt = 0;
    long long bills = 0;
    QString first, last;  // the lowest and the highest bill number
};
// One row per COMPUTERSR row in series order (only those of `typedSeries` when it is not the
// empty text, compared untrimmed), and, with no series typed, one per series that bills of the
// period carry and no computer names. In one read.
std::vector<SeriesSums> seriesSums(platform::Connection& c, const Period& period, const QString& typedSeries);
// The sum of BAmt of PUR and of SALR in the period.
double purchaseTotal(platform::Connection& c, const Period& period);
double saleReturnTotal(platform::Connection& c, const Period& period);

// A styled run of cells of one row: a view's look beside its rows.
struct RowLook {
    int row, from, to;
    platform::CellStyle style;
};
struct View {
    std::shared_ptr<Fill> fill;
    std::vector<RowLook> looks;  // applied once the grid holds every row
};

// The period as the views and prints name it: "from-upto", "( from-upto )", "( from To upto )".
struct PeriodTexts {
    QString from, upto;
    QString dashed() const { return from + QLatin1Char('-') + upto; }
    QString bracketed() const { return QStringLiteral("( ") + dashed() + QStringLiteral(" )"); }
    QString toText() const { return QStringLiteral("( ") + from + QStringLiteral(" To ") + upto + QStringLiteral(" )"); }
    QString dashText() const { return QStringLiteral("( ") + from + QStringLiteral(" - ") + upto + QStringLiteral(" )"); }
};

// "SR ", "Computer Name ", "Sub Total", "Add Amt", "Roundoff", "Bamt": a row per series row, the
// "Total" row counting each series once; only the headings when there is no row.
View seriesWiseSale(platform::Connection& c, const Period& period, const QString& typedSeries);
// "From-Upto " and the bracketed period: one row, the period and the purchase total.
View purchaseTotalView(platform::Connection& c, const Period& period, const PeriodTexts& texts);
// The purchase row, the sale rows by series with their "Total", the sale return row.
View salePurchaseSummary(platform::Connection& c, const Period& period, const PeriodTexts& texts);
// Every sale bill of the period (of the series typed, when the box holds more than blanks) in
// bill-number order, 19 columns; the totals row of the ten amounts.
View billWiseSale(platform::Connection& c, const Period& period, const QString& seriesBox);
// Every purchase bill entered in the period in entry-number order, in columns 1 to 9 of a grid
// of `cols` columns.
View billWisePurchase(platform::Connection& c, const Period& period, int cols);
// "SR ", "Computer Name ", "From ", "UpTo", "Total Bills", "Cancel Bills" (empty), "Bill Amt",
// in a grid of `cols` columns; the "Total" row light yellow and bold over every column.
View billSeriesSummary(platform::Connection& c, const Period& period, const QString& typedSeries, int cols);

// The text reports of the register.
// "Date Wise Sale": the period line, then grid columns 1 to 3 in 20 L, 31 L (cut 30), 20 R.
TextLayout dateWiseSaleLayout();
// "Computer Wise Sale": the computer and series of grid row 1 and the user, then columns 1 to 3 in
// 20 L, 31 L (cut 30), 15 R with "Amount" heading the third, twelve empty lines and the sign line.
TextLayout computerWiseSaleLayout(const GridTexts& grid, const QString& userName);
// "Bill Wise Sale" (rules of 99) and "Bill Wise Purchase" (rules of 115): the period line, grid
// columns 1 to 9; amounts are never cut.
TextLayout billWiseSaleLayout();
TextLayout billWisePurLayout();

}  // namespace reports::registers
