#pragma once
// The item-wise road of either book: every item with the quantity of its lines, one item's
// quantity and amount per month of the financial year, the lines of one item in a month or a
// period, and the proforma lines of a period; each one statement.
#include <QDate>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"
#include "reports/sales/books.h"

namespace reports::sales {

// A name beginning with the text as typed: the typed "%" and "_" act as wildcards (the text is a
// bound value all the same); a text without them is matched by the column's prefix index.
platform::Condition namePrefix(const platform::Connection& c, const QString& column, const QString& typed);

// Every item's code, name and summed quantity of the book's lines (any date), in name order,
// then "Total :" and the whole-number total on white; a filter of blanks alone is no filter.
std::shared_ptr<Fill> itemWiseTotals(platform::Connection& c, Book book, const QString& filter);
inline QString itemWiseCaption(Book b) {
    return b == Book::Sale ? QStringLiteral("Item Wise Sale") : QStringLiteral("Item Wise Purchase");
}

struct ItemMonth {
    int month = 0;
    std::optional<double> qty, amount;  // none: no line of the item that month
};
// One item's lines of the book in each month of the financial year, April first: the summed
// quantity and amount (NetSAmt of a sale line, Total of a purchase line).
std::vector<ItemMonth> itemMonthly(platform::Connection& c, Book book, const QString& icode, const QDate& yearStart);
// "Month" 6050, "Qty" 3500 "#0", "Net Amount" 3050 "#0.00", totals of the exact sums on white.
std::shared_ptr<Fill> itemMonthlyFill(const std::vector<ItemMonth>& months);
// The chart's figures: each month's quantity as the grid shows it (a whole number).
std::vector<double> itemChartFigures(const std::vector<ItemMonth>& months);
inline const QString kMonthlyItemCaption = QStringLiteral("Monthly Item Wise Sale");
inline const QString kMonthlyItemPurchaseCaption = QStringLiteral("Monthly Item Wise Purchase ");

// A document line as the line lists show it.
struct ListedLine {
    QString series, number;
    QString date;  // "DD-MMM-YYYY"
    QString party, qty;
    std::optional<double> rate, amount;
};
// One item's lines of the book in month m of the financial year (0: none), by date.
std::vector<ListedLine> itemLinesOfMonth(platform::Connection& c, Book book, const QString& icode, const QDate& yearStart,
                                         int month);
// Its lines of the period: sale lines by bill number, purchase lines by date.
std::vector<ListedLine> itemLinesOfPeriod(platform::Connection& c, Book book, const QString& icode, const Period& p);
inline const QString kBillItemCaption = QStringLiteral("Bill Item Wise Sale");
inline const QString kBillItemPurchaseCaption = QStringLiteral("Bill Item Wise Purchase ");

// The proforma lines of the book (kind "M" in the sale book, "K" in the purchase book) of the
// period, by date, with their Rate and Total.
std::vector<ListedLine> proformaLines(platform::Connection& c, Book book, const Period& p);
// Whether the book's proforma header ("S" for the sale book, "P" for the purchase book) of
// that number exists.
bool proformaExists(platform::Connection& c, Book book, const QString& number);
inline QString proformaCaption(Book b) {
    return b == Book::Sale ? QStringLiteral("Performa Sale Report..") : QStringLiteral("Performa Purchase Report..");
}

// "BillNo" 1500, "Date" 1500, "Customer" (`partyWidth`), "Qty" 1200 as stored, "Net Rate" 1600
// and "Net Amount" 1650 "#0.00" or empty; no totals row.
std::shared_ptr<Fill> linesFill(const std::vector<ListedLine>& lines, int partyWidth);

}  // namespace reports::sales
