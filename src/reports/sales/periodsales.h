#pragma once
// The period sale reports: the bills of a period by salesman, line by line or bill by bill; the
// sale lines of a maker or a category and their totals per item; the sale or purchase lines of
// a product (the purchase lines with their net value and VAT) and its totals per item or per
// customer; the bills of a customer and its totals per item; the sale of each day. Each view is
// one statement over the period; a grid's rows, spacer and totals row as the windows show them.
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"
#include "reports/kit/textreport.h"
#include "reports/sales/books.h"

namespace reports::sales {

// The sale bills of the period, of every salesman (a blank choice) or of the one whose code is
// the text as it stands. Line by line: the bills' "S" lines, bills by date and lines by date, in
// the grid's `cols` columns; bill by bill: eight columns, a spacer and four totals.
struct SalesmanChoice {
    Period period;
    QString salesman;
};
std::shared_ptr<Fill> salesmanLines(platform::Connection& c, const SalesmanChoice& s, int cols);
std::shared_ptr<Fill> salesmanBills(platform::Connection& c, const SalesmanChoice& s);

// The sale lines of the period of the products of one maker or category (the product's Company
// or IGroup equal to the text as it stands; a blank choice: every line), by date, with a spacer
// before the totals; and one row per product of those whose quantity in the period is above 0.
enum class Grouping { Company, Category };
std::shared_ptr<Fill> groupLines(platform::Connection& c, Grouping g, const Period& p, const QString& pick);
std::shared_ptr<Fill> groupItemTotals(platform::Connection& c, Grouping g, const Period& p, const QString& pick);

// The product's lines of the period (every product for a blank name), in bill-number order, with
// a spacer before the totals: the sale lines with their bill's customer and mobile, the purchase
// lines with their net value after the line, lot and bill discounts and the VAT on it.
std::shared_ptr<Fill> productSaleLines(platform::Connection& c, const Period& p, const QString& product);
std::shared_ptr<Fill> productPurchaseLines(platform::Connection& c, const Period& p, const QString& product);
// One row per product of the book's lines of the period whose quantity is above 0, in name order.
std::shared_ptr<Fill> productItemTotals(platform::Connection& c, Book book, const Period& p, const QString& product);
// The product's sale lines of the period summed per account, name and day.
std::shared_ptr<Fill> productCustomers(platform::Connection& c, const Period& p, const QString& product);

// A purchase line worked out: q, rate R, discount D per cent, lot discount L, bill discount B
// per cent and VAT rate T: N1 = R - (R x D x 0.01 + L / q when L > 0), N2 = N1 - B x N1 x 0.01,
// V = q x N2, VAT = V (at 15 significant digits) x T x 0.01, net = VAT + V.
struct PurchaseWorking {
    double n1 = 0, n2 = 0, value = 0, vat = 0, net = 0;
};
PurchaseWorking purchaseWorking(double q, double rate, double disc, double lotDisc, double billDisc, double taxRate);
// "5.00 DiscRs: 20": the discount per cent, then the lot discount as stored; empty without a discount.
QString discountText(const QVariant& disc, const QVariant& lotDisc);

// The account of the name as it stands (any account of it); none for a name no account bears.
std::optional<QString> customerAccount(platform::Connection& c, const QString& name);
// The bills of the period of the customer (every bill for an empty choice; none for a name no
// account bears), by date, in the grid's `cols` columns.
std::shared_ptr<Fill> customerBills(platform::Connection& c, const Period& p, const QString& customer, int cols);
// The customer's sale lines of the period per product, of the products whose quantity is above 0.
std::shared_ptr<Fill> customerItems(platform::Connection& c, const Period& p, const QString& customer, int cols);
inline const QString kSelectCustomer = QStringLiteral("Please Select customer !!");
inline const QString kSelectCustomerTitle = QStringLiteral("QEL Vantrel ");

// Every day of the period with its bills' sum (those above 0, or every day with `nilDays`), then
// the total; the progress bar's maximum and the days walked.
struct DateWise {
    std::shared_ptr<Fill> fill;
    int progressMax = 2;
    int days = 0;
};
DateWise dateWiseSale(platform::Connection& c, const Period& p, bool nilDays);
// The date-wise text report: the title and the period line "( From To Upto )" centred in 67,
// the date left in 30 and the amount right in 30.
TextLayout dateWiseLayout(const QString& title = QStringLiteral("Date Wise Sale"));
QString periodLine(const QString& from, const QString& upto);

// The item totals' text report: "Item Wise Sale" in 77, code 12, name 31 (cut to 30), then 6,
// 10 and 12 on the right.
TextLayout itemTotalsLayout();

}  // namespace reports::sales
