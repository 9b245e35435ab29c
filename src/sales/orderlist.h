#pragma once
// The pending-order list: the sale-order lines not yet brought in full into sale bills, and the
// import of the ticked ones into the bill of the sale screen that asked for them.
//
// A sale line imported from an order line names it by its row key in POID (and carries the
// order's reference in PONO). An order line's balance is its quantity less the quantities of
// every line naming it, whatever its kind or bill; free quantities never count. The balances are
// summed in one grouped read over the lines naming the listed order lines, never per row.
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "sales/orderimport.h"

namespace sales::orderlist {

// One row of the list, in the list's column order.
struct PendingLine {
    qint64 id = 0;  // the order line's row key
    QString vdate /* shown */, poNo, poDate, customer, mobile, email, icode, iname;
    double balance = 0, rate = 0, total = 0;  // total: of the whole ordered quantity
    QString add1, add2, shipDate;
};

// The order lines with a balance above 0, by row key: of the account `acNo` (every account when
// empty), and with a filter the lines whose order's mobile, e-mail or customer name begins with
// it (without regard to case; a line without an order header then never matches).
std::vector<PendingLine> pendingLines(platform::Connection& c, const QString& acNo, const QString& filter = {});

// The balance of each order line, by row key (order lines not found are left out).
std::vector<std::pair<qint64, double>> balances(platform::Connection& c, const std::vector<qint64>& ids);

// The bill's quantities per order line it names (POID, summed Qnty) against what each order line
// has left, the bill's own stored lines (`series`/`number`; empty number: a new bill) left out:
// the name of the first item whose order line cannot cover them; none when all can. An order
// line no longer stored is not checked. Run by the sale save under the order lines' keys
// (orderLineKey), so that two counters importing one line meet in turn.
std::optional<QString> shortOrderLine(platform::Connection& c, const std::vector<std::pair<qint64, double>>& taken,
                                      const QString& series, const QString& number);
inline QString orderLineKey(qint64 id) { return QStringLiteral("SORD LINE ") + QString::number(id); }

// The customer's texts of the last ticked row, handed to the sale screen.
struct Contact {
    QString customer, mobile, email, add1, add2;
};
struct ImportResult {
    int lines = 0;                   // sale lines written into the request's slot
    std::optional<Contact> contact;  // none when nothing was ticked
};
// The ticked rows (in list order) into the request's slot, in one transaction (importOrderLines): each order line
// still there with a balance above 0 becomes a sale line of that balance, numbered after the
// slot's last sale line, naming it (POID, PONO); its free quantity goes along only while nothing
// of it was imported. A row whose line went or whose balance another counter took meanwhile
// writes nothing, its contact texts still count. Nothing ticked changes nothing. The screen's
// reload follows the commit.
ImportResult importTicked(platform::Connection& c, const OrderImportRequest& r, const std::vector<PendingLine>& ticked);

}  // namespace sales::orderlist
