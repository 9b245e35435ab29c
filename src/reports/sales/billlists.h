#pragma once
// The bill lists: the bills of a month of the financial year or of a period, one row each with
// its number, date, party, payment mode and amount, one routine for every window that lists
// document headers so (a member differs in its table, its date column, the columns before the
// date and their widths). And the bill-wise text report, one routine for the report windows that
// print a grid in its fixed columns: a member differs in its title, widths, cells and body rows.
#include <QDate>
#include <QStringList>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"
#include "reports/kit/textreport.h"

namespace reports::sales {

struct BillListMember {
    std::string_view screen;
    QString table;       // the headers ("SALE")
    QString dateColumn;  // the month and period tests and the order
    QString shownDate;   // the date shown
    // The date column is a text in either stored form (ISO, short date), read by the program: a
    // bill whose text reads as no date is in no month and no period.
    bool textDate = false;
    struct Leading {
        QString column, heading;
        int width;
    };
    std::vector<Leading> leading;  // the columns before the date
    int nameWidth = 6500;
};
const std::vector<BillListMember>& billListMembers();
const BillListMember& billListMember(std::string_view screen);

// A listed bill as its drill-down opens it: its own series and number.
struct ListedBill {
    QString series, number;
};
struct BillList {
    std::shared_ptr<Fill> fill;
    std::vector<ListedBill> bills;  // row r of the grid is bills[r - 1]
};
// The bills of month m of the financial year starting `yearStart` (0: none), by date.
BillList LoadDateWiseBill(platform::Connection& c, const BillListMember& m, const QDate& yearStart, int month);
// The bills of the period, by date.
BillList LoadDateWise(platform::Connection& c, const BillListMember& m, const Period& p);

// "Cash" for a payment type that is "Cash" or "P" (trimmed, in any letter case), else "Credit".
QString payMode(const QVariant& paymentType);
QString payMode(const QString& paymentType);
// The mode of each type read in turn, the last answer kept: a list repeats a few types.
class PayModes {
public:
    const QString& of(const QString& paymentType) {
        if (!known_ || paymentType != type_) type_ = paymentType, mode_ = payMode(paymentType), known_ = true;
        return mode_;
    }
private:
    bool known_ = false;
    QString type_, mode_;
};

// A grid text report of the fixed cells given (texts as the grid shows them, untrimmed): the
// title centred in `centreWidth`, rules of `ruleWidth`.
TextLayout gridTextLayout(const QString& title, int centreWidth, int ruleWidth, std::vector<TextCell> cells);
inline TextCell leftCell(int column, int width, int cut = -1) { return {column, {}, cut, false, width, false}; }
inline TextCell rightCell(int column, int width) { return {column, {}, -1, false, width, true}; }

// The bill-wise text report.
struct BillWiseText {
    std::string_view screen, routine;
    std::string_view title;  // empty: the window's caption when it prints
    int centreWidth = 77, ruleWidth = 77;
    std::vector<TextCell> cells;
    bool lastRowInBody = false;  // the body runs on to the last row, printed again after it
    int positiveColumn = -1;     // only body rows whose cell reads as a number above 0
};
const std::vector<BillWiseText>& billWiseTexts();
// The member's layout; `caption` titles the members that print the window's caption.
TextLayout billWiseLayout(std::string_view screen, std::string_view routine, const QString& caption = {});

}  // namespace reports::sales
