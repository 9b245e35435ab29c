#pragma once
// The sale and purchase details: the sale bills and the purchase bills of a period as registers
// (one loader, a member row for each), the lines of the period's sale and purchase bills (one
// loader, a member row for each), and one sale bill's lines against the purchase booked from it
// (the purchase whose party bill number is the sale bill's number).
#include <QString>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/periods.h"

namespace reports::registers {

inline const QString kDetailsCaption = QStringLiteral("Sale & Purchase Details");

enum class Book { Sale, Purchase };

// The bills of the period (entry date) in bill-number order: the sale register's 15 columns in a
// grid of 16 (the filter a prefix of the account's name, the customer's or the mobile), or the
// purchase register's 9 in a grid of `cols` (the purchases booked from `saleBillNo` when it is
// given, else the filter a prefix of the supplier's name or bill number). Typed wildcards stay
// wildcards. The totals row: "Total Records", the count, "Total" and the stored amounts' sums.
std::shared_ptr<Fill> billRegister(platform::Connection& c, Book book, const Period& period, const QString& filter,
                                   const QString& saleBillNo = {}, int cols = 12);

// Every line of the book's bills dated in the period, by bill date then line date: the bill's
// own lines (its series and number); the totals of the quantities and of the amounts as shown.
std::shared_ptr<Fill> periodLines(platform::Connection& c, Book book, const Period& period, int cols = 12);

// The sale lines of one bill (its number and series), each beside the first purchase line of its
// item on a purchase booked from that bill; each matched purchase line counts once in the totals.
std::shared_ptr<Fill> billAgainstPurchase(platform::Connection& c, const QString& billNo, const QString& sr, int cols = 12);

}  // namespace reports::registers
