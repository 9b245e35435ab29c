/*
 * Lists sale-order lines that still have a balance and turns ticked ones into sale lines. Both
 * order lines and the sale lines drawing on them live in SLD; takenJoin sums the latter by POID,
 * and kBalance subtracts that sum from the ordered quantity. pendingLines uses this pair for the
 * list, and openLines uses it for given row keys on behalf of balances and shortOrderLine.
 * importTicked reads the balances afresh, builds the lines and hands them to importOrderLines,
 * which writes them. Statements bind by position, so parameters must be added in the order their
 * marks appear in the SQL.
 */
#include "sales/orderlist.h"

#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <optional>

#include "core/accvalues.h"
#include "core/parking.h"
#include "documents/kinds.h"
#include "documents/lines.h"
#include "platform/rows.h"

namespace sales::orderlist {

using platform::Connection;
using platform::Params;

namespace {

const QString kOrderLine = documents::saleOrder().lines.kinds.front();

// Three values give "?, ?, ?". Zero would give an empty list, but openLines never asks for one
// because its loop does not run without ids.
QString marks(std::size_t n) {
    QStringList m;
    for (std::size_t i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// What the lines naming order lines took of them, summed once per order line: the lines whose
// POID is among the order lines that `orderLines` (a statement over SLD giving row keys) selects,
// and that `except` (a condition on the line `s`) does not leave out.
QString takenJoin(const QString& orderLines, const QString& except = {}) {
    // Both texts are filled in by one arg call, so a percent sign inside the first cannot be taken
    // for the second placeholder.
    return QStringLiteral(" LEFT JOIN (SELECT s.POID, SUM(COALESCE(s.Qnty, 0)) AS TAKEN FROM SLD s WHERE s.POID IN (%1)%2 "
                          "GROUP BY s.POID) t ON t.POID = o.ID")
        .arg(orderLines, except.isEmpty() ? QString() : QStringLiteral(" AND NOT (") + except + QLatin1Char(')'));
}
// Relies on the aliases o for the order line and t for takenJoin's sums. A line nobody has drawn
// on finds no t row, so its missing sum counts 0; 10 ordered with 4 taken leaves 6.
const QString kBalance = QStringLiteral("COALESCE(o.Qnty, 0) - COALESCE(t.TAKEN, 0)");

QString text(const QSqlRecord& r, int i) { return AccLib::NullToStr(r.value(i)); }
double number(const QSqlRecord& r, int i) { return AccLib::NullToNum(r.value(i)); }

}  // namespace

std::vector<PendingLine> pendingLines(Connection& c, const QString& acNo, const QString& filter) {
    // The order is fixed by the statement: first the values of the subselect inside the join, then
    // those of the outer WHERE, then the filter's.
    Params params{kOrderLine};
    QString orderLines = QStringLiteral("SELECT ID FROM SLD WHERE Rec_Type = ?");
    platform::Condition account;
    // The account condition is used twice, here to keep the grouped sums to that account's order
    // lines and below, on o.AcNo, to pick the rows themselves.
    if (!acNo.isEmpty()) {
        account = c.dialect().sameText(QStringLiteral("AcNo"), acNo);
        orderLines += QStringLiteral(" AND ") + account.sql;
        params.insert(params.end(), account.params.begin(), account.params.end());
    }
    QString sql = QStringLiteral("SELECT o.ID, o.VDate, h.PONO, h.PODATE, h.CustName, h.Mobile, h.EMAIL, o.ICode, o.IName, ") +
                  kBalance +
                  QStringLiteral(" AS Balance, o.Rate, o.Total, h.Add1, h.ADD2, h.DDATE FROM SLD o") + takenJoin(orderLines) +
                  QStringLiteral(" LEFT JOIN SORD h ON h.BillNo = o.BillNo AND h.Sr = o.Sr WHERE o.Rec_Type = ?");
    params.push_back(kOrderLine);
    if (!acNo.isEmpty()) {
        const platform::Condition own = c.dialect().sameText(QStringLiteral("o.AcNo"), acNo);
        sql += QStringLiteral(" AND ") + own.sql;
        params.insert(params.end(), own.params.begin(), own.params.end());
    }
    // The expression is repeated because standard SQL does not let WHERE use the Balance alias.
    sql += QStringLiteral(" AND ") + kBalance + QStringLiteral(" > 0");
    if (!filter.isEmpty()) {
        QStringList any;
        for (const char* column : {"h.Mobile", "h.EMAIL", "h.CustName"}) {
            const platform::Condition f = c.dialect().startsWithText(QString::fromLatin1(column), filter);
            any << f.sql;
            params.insert(params.end(), f.params.begin(), f.params.end());
        }
        // The brackets matter: AND binds tighter than OR, so without them a match on e-mail or
        // name would bypass the kind, account and balance conditions.
        sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY o.ID");
    std::vector<PendingLine> out;
    // Row by row off the statement, by place (each found once from its name): no record of names
    // is made for each row.
    platform::Query q(c, sql, std::move(params));
    q.exec();
    const auto [id, vDate, poNo, poDate, custName, mobile, email, iCode, iName, balance, rate, total, add1, add2, dDate] =
        platform::columnPositions(q, "ID", "VDate", "PONO", "PODATE", "CustName", "Mobile", "EMAIL", "ICode", "IName", "Balance",
                                  "Rate", "Total", "Add1", "ADD2", "DDATE");
    // The lines of one order repeat its header's texts and date, and many lines their item's
    // name: equal texts of a column share one copy.
    std::array<platform::TextPool, 15> pools;
    while (q.next()) {
        auto t = [&q, &pools](int i) { return AccLib::NullToStrAt(q, i, pools[size_t(i)]); };
        auto n = [&q](int i) { return AccLib::NullToNumAt(q, i); };
        // The row is filled in place, and the reference holds only until the next emplace_back may
        // move the vector's storage.
        PendingLine& l = out.emplace_back();
        l.id = q.value(id).toLongLong();
        l.vdate = AccLib::DisplayDateAt(q, vDate, pools[size_t(vDate)]);
        l.poNo = t(poNo);
        l.poDate = t(poDate);
        l.customer = t(custName);
        l.mobile = t(mobile);
        l.email = t(email);
        l.icode = AccLib::NullToStrAt(q, iCode);  // an order's lines are of other items
        l.iname = t(iName);
        l.balance = n(balance);
        l.rate = n(rate);
        l.total = n(total);
        l.add1 = t(add1);
        l.add2 = t(add2);
        l.shipDate = t(dDate);
    }
    return out;
}

namespace {

// The order lines' balances with their item names, a bill's own stored lines left out (empty
// number: none).
struct Open {
    qint64 id = 0;
    double balance = 0;
    QString item;
};
// Rows come back in no set order and ids that are not order lines are missing, so callers look a
// line up by its id and not by its position.
std::vector<Open> openLines(Connection& c, const std::vector<qint64>& ids, const QString& series, const QString& billNo) {
    std::vector<Open> out;
    QString except;
    Params exceptParams;
    if (!billNo.isEmpty()) {
        // COALESCE keeps each comparison true or false. With a NULL BillNo the NOT around this
        // condition would itself be NULL, and that line's quantity would drop out of the sum.
        except = QStringLiteral("COALESCE(s.BillNo, '') = ? AND COALESCE(s.Sr, '') = ? AND COALESCE(s.Rec_Type, '') IN (?, ?)");
        exceptParams = {billNo, series, documents::kSaleLine, documents::kReturnLine};
    }
    // In pieces well below either engine's limit of bound values.
    constexpr std::size_t kPiece = 400;
    // 900 ids run as pieces of 400, 400 and 100. Each id is bound twice, so a full piece carries
    // up to 805 values: 800 ids, four for the exception and one for the kind.
    for (std::size_t from = 0; from < ids.size(); from += kPiece) {
        const std::size_t to = std::min(ids.size(), from + kPiece);
        Params params(ids.begin() + std::ptrdiff_t(from), ids.begin() + std::ptrdiff_t(to));
        // The exception's values stand between the two id lists because its marks sit inside the
        // join, ahead of the outer WHERE.
        params.insert(params.end(), exceptParams.begin(), exceptParams.end());
        params.push_back(kOrderLine);
        params.insert(params.end(), ids.begin() + std::ptrdiff_t(from), ids.begin() + std::ptrdiff_t(to));
        const QString in = marks(to - from);
        const std::vector<QSqlRecord> rows = platform::select(
            c, QStringLiteral("SELECT o.ID, ") + kBalance + QStringLiteral(" AS Balance, o.IName, o.ICode FROM SLD o") +
                   takenJoin(in, except) + QStringLiteral(" WHERE o.Rec_Type = ? AND o.ID IN (%1)").arg(in),
            params);
        const auto [id, balance, iName, iCode] = platform::columnPositions(rows, "ID", "Balance", "IName", "ICode");
        for (const QSqlRecord& r : rows)
            out.push_back({r.value(id).toLongLong(), number(r, balance), text(r, iName).isEmpty() ? text(r, iCode) : text(r, iName)});
    }
    return out;
}

}  // namespace

// Checks the lines in the order of taken, so the first short one there names the item. Each entry
// is compared alone, which is why quantities for the same order line must arrive already summed.
std::optional<QString> shortOrderLine(Connection& c, const std::vector<std::pair<qint64, double>>& taken,
                                      const QString& series, const QString& number) {
    if (taken.empty()) return std::nullopt;
    std::vector<qint64> ids;
    for (const auto& [id, qty] : taken) ids.push_back(id);
    const std::vector<Open> open = openLines(c, ids, series, number);
    for (const auto& [id, qty] : taken) {
        const auto o = std::find_if(open.begin(), open.end(), [id](const Open& l) { return l.id == id; });
        // Amounts compared as the boxes show them: to a ten-thousandth.
        if (o != open.end() && qty > o->balance + 0.00005) return o->item;
    }
    return std::nullopt;
}

std::vector<std::pair<qint64, double>> balances(Connection& c, const std::vector<qint64>& ids) {
    std::vector<std::pair<qint64, double>> out;
    // With an empty bill number no line is left out, so the quantities of every bill count as
    // taken.
    for (const Open& o : openLines(c, ids, {}, {})) out.emplace_back(o.id, o.balance);
    return out;
}

ImportResult importTicked(Connection& c, const OrderImportRequest& r, const std::vector<PendingLine>& ticked) {
    ImportResult result;
    if (ticked.empty()) return result;
    const PendingLine& last = ticked.back();
    // Taken before any balance is checked, so the contact is returned even if no line can be
    // imported.
    result.contact = Contact{last.customer, last.mobile, last.email, last.add1, last.add2};
    std::vector<qint64> ids;
    for (const PendingLine& l : ticked) ids.push_back(l.id);
    // Read again because the ticked rows hold the balances from when the list was loaded.
    const std::vector<std::pair<qint64, double>> open = balances(c, ids);
    std::vector<documents::BillLine> lines;
    for (const PendingLine& row : ticked) {
        const auto balance = std::find_if(open.begin(), open.end(), [&row](const auto& b) { return b.first == row.id; });
        if (balance == open.end() || balance->second <= 0) continue;
        const auto stored = platform::select(c, QStringLiteral("SELECT * FROM SLD WHERE ID = ? AND Rec_Type = ?"), {row.id, kOrderLine});
        if (stored.empty()) continue;
        documents::BillLine l = documents::lineFromRecord(stored.front());
        // Must be worked out before qty is overwritten. An order of 10 with 2 free and nothing
        // taken goes over as 10 + 2, stock out 12; with 4 taken it becomes 6 + 0, stock out 6.
        const bool untouched = balance->second >= l.qty;
        // The copy drops the order line's own row key; the link back to it is kept in poid.
        l.id = 0;
        l.srNo = 0;  // the next of the slot's sale lines
        l.recType = documents::kSaleLine;
        l.qty = balance->second;
        if (!untouched) l.free = 0;
        // The stored amounts belong to the whole ordered quantity, so each is rebuilt from its
        // unit rate: 6 left at a rate of 50 gives 300.
        l.total = l.qty * l.rate;
        l.stkIn = 0;
        l.stkOut = l.qty + l.free;
        l.netSAmt = l.netSRate * l.qty;
        l.netPAmt = l.netPRate * l.qty;
        l.iTotal = l.iRate * l.qty;
        l.poid = row.id;
        l.poNo = row.poNo;
        lines.push_back(std::move(l));
    }
    // Counted before the move below, after which the vector's size can no longer be relied on.
    result.lines = int(lines.size());
    // Also runs when every ticked row was skipped; nothing is written then, but the screen still
    // reloads.
    importOrderLines(c, r, std::move(lines));
    return result;
}

}  // namespace sales::orderlist
