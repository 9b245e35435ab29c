#pragma once
// The sale orders the head office assigned to the branch's stores (SORD on the head office's
// server, the store's code in GODOWN), as the branch lists them for a day, reads their lines and
// switches their delivery state. Every statement runs on the list's own connection to the head
// office; the branch's company connection never moves.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"
#include "platform/listrows.h"

namespace branch {

// The branch's store codes (GND), by code.
QStringList storeCodes(platform::Connection& branch);

// The spellings of a day that a stored order date may have: the ISO date (with a time of day
// after it or not), the program's short-date form, and month/day/year where it cannot be read
// as day/month (the day above 12), as a date typed in either form is read back.
struct DaySpellings {
    QString isoFrom, isoUpto;  // the ISO day and the next one: text from the first, below the second
    QStringList exact;
};
DaySpellings daySpellings(const QDate& day);

struct ListedOrder {
    QString sr, billNo, store, status;
    QStringList cells;  // the list's 16 columns
};
// The store's orders of the day, by number: both in the statement, the date compared as a date.
std::vector<ListedOrder> ordersOfDay(platform::Connection& ho, const QString& store, const QDate& day);
// The same orders as the list draws them: the 16 columns as fetched, each written when shown; and
// the order of one of its rows.
platform::ListRows orderRowsOfDay(platform::Connection& ho, const QString& store, const QDate& day);
ListedOrder listedOrder(const platform::ListRows& rows, int row, const QString& store);
const QStringList& orderHeadings();
inline constexpr int kOrderWidths[] = {500, 1300, 1200, 2500, 1200, 1200, 1200, 1200, 1800, 1500, 1800, 1800, 1500, 1500, 1440, 1800};

// The sale-order lines ("O") of one order of one series, the last entered first.
std::vector<QStringList> orderLines(platform::Connection& ho, const QString& sr, const QString& billNo);
const QStringList& orderLineHeadings();

// The state the status button sets: "Dispatch" for a caption of exactly "Pending", else "Pending".
QString nextDeliveryState(const QString& caption);

// Sets the order's delivery state (its series, number and store) while it still holds the state
// it was listed with; false when another branch changed it meanwhile (nothing written).
bool switchDeliveryState(platform::Connection& ho, const ListedOrder& order, const QString& newState);

}  // namespace branch
