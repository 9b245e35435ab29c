#include "branch/hoorders.h"

#include <QLocale>
#include <QSqlRecord>
#include <array>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/listwriters.h"
#include "core/numberformat.h"
#include "platform/literals.h"
#include "platform/rows.h"

namespace branch {

namespace {

using platform::literals::asText;

// "#0.00"; Null leaves the cell empty.
QString money(const QVariant& v) {
    if (v.isNull()) return {};
    return AccLib::FixedNumber(AccLib::NullToNum(v), 2);
}

// A stored order date as the list shows it ("05-Mar-2026"); a text that is no date stays as it is.
QString orderListDate(const QVariant& v) {
    if (v.isNull()) return {};
    const QString t = AccLib::NullToStr(v).trimmed();
    QDate d = v.toDate();
    if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t, AccLib::gShortDateFormat);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")) : t;
}

}  // namespace

QStringList storeCodes(platform::Connection& branch) {
    QStringList out;
    const std::vector<QSqlRecord> rows = platform::select(branch, QStringLiteral("SELECT CODE FROM GND ORDER BY CODE"));
    const auto [code] = platform::columnPositions(rows, "CODE");
    for (const QSqlRecord& r : rows) out << AccLib::NullToStr(r.value(code));
    return out;
}

DaySpellings daySpellings(const QDate& day) {
    DaySpellings s;
    s.isoFrom = day.toString(Qt::ISODate);
    s.isoUpto = day.addDays(1).toString(Qt::ISODate);
    s.exact << day.toString(AccLib::gShortDateFormat);
    if (day.day() > 12) s.exact << day.toString(QStringLiteral("MM/dd/yyyy"));
    return s;
}

const QStringList& orderHeadings() {
    static const QStringList h = {"SR",    "Ord No",  "Date",    "Account",  "Total",         "Discount", "Tax Amt", "Bill Amt",
                                  "Customer", "Mobile", "Email", "Address", "Ord Time", "Delivery Date", "Schedule", "Status"};
    return h;
}

platform::ListRows orderRowsOfDay(platform::Connection& ho, const QString& store, const QDate& day) {
    const DaySpellings s = daySpellings(day);
    const QString range = ho.dialect().textParameter();
    QStringList marks(s.exact.size(), QStringLiteral("?"));
    platform::Params p{asText(store), s.isoFrom, s.isoUpto};
    for (const QString& e : s.exact) p.push_back(e);
    const QString sql = QStringLiteral(
                            "SELECT Sr, BillNo, VDate, AcName, SAmt, Discount, TaxAmt, BAmt, CustName, Mobile, EMAIL, Add1, InvTime, "
                            "DDATE, DELIVERYTIME, DELIVERYSTATUS FROM SORD WHERE GODOWN = ? "
                            "AND ((VDate >= %1 AND VDate < %1) OR VDate IN (%2)) ORDER BY BillNo, Sr")
                            .arg(range, marks.join(QLatin1Char(',')));
    // As fetched: the date and the amounts are written as the list shows them.
    platform::ListRows rows(16);
    thread_local const auto writers = [] {
        const auto money = AccLib::ListNumber([](double v) { return AccLib::FixedNumber(v, 2); });
        return platform::ListRows::writers({{2, [](const platform::ListRows::Value& v) { return orderListDate(v.variant()); }},
                                            {4, money},
                                            {5, money},
                                            {6, money},
                                            {7, money}});
    }();
    rows.setWriters(writers);
    platform::Transaction read(ho, platform::Transaction::Mode::Read);
    platform::Query q(ho, sql, p);
    q.exec();
    while (q.next()) rows.addRow(q);
    q.finish();
    read.commit();
    return rows;
}

ListedOrder listedOrder(const platform::ListRows& rows, int row, const QString& store) {
    ListedOrder o;
    o.sr = rows.text(row, 0);
    o.billNo = rows.text(row, 1);
    o.store = asText(store);
    o.status = rows.text(row, 15);
    o.cells = rows.texts(row);
    return o;
}

std::vector<ListedOrder> ordersOfDay(platform::Connection& ho, const QString& store, const QDate& day) {
    const platform::ListRows rows = orderRowsOfDay(ho, store, day);
    std::vector<ListedOrder> out;
    out.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) out.push_back(listedOrder(rows, r, store));
    return out;
}

const QStringList& orderLineHeadings() {
    static const QStringList h = {"Code", "Name", "BHNo", "Qty", "Free", "Rate", "Disc", "Tax", "Total", "Size", "Colour", "Company", "Fit", "ID"};
    return h;
}

std::vector<QStringList> orderLines(platform::Connection& ho, const QString& sr, const QString& billNo) {
    std::vector<QStringList> out;
    platform::Transaction read(ho, platform::Transaction::Mode::Read);
    const std::vector<platform::ResultRow> rows = platform::selectValues(
        ho,
        QStringLiteral("SELECT ICode, IName, BhNo, Qnty, Free, Rate, Disc, Tax, Total, SSize, Colour, COMPANY, FIT, ID FROM SLD "
                       "WHERE BillNo = ? AND Rec_Type = 'O' AND Sr = ? ORDER BY SRNO DESC"),
        {asText(billNo), asText(sr)});
    // The cells in the order of orderLineHeadings(), each column found once from its name.
    std::array<int, 14> at{};
    if (!rows.empty())
        at = platform::columnPositions(rows.front().record(), "ICode", "IName", "BhNo", "Qnty", "Free", "Rate", "Disc", "Tax", "Total",
                                       "SSize", "Colour", "COMPANY", "FIT", "ID");
    for (const platform::ResultRow& r : rows) {
        QStringList cells;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const bool amount = (i >= 3 && i <= 6) || i == 8;  // Qty, Free, Rate, Disc and Total
            cells << (amount ? money(r.value(at[i])) : AccLib::NullToStr(r.value(at[i])));
        }
        out.push_back(std::move(cells));
    }
    read.commit();
    return out;
}

QString nextDeliveryState(const QString& caption) {
    return caption == QLatin1String("Pending") ? QStringLiteral("Dispatch") : QStringLiteral("Pending");
}

bool switchDeliveryState(platform::Connection& ho, const ListedOrder& order, const QString& newState) {
    // The state as listed: an order listed without one holds none (Null or empty) still.
    const QString held = order.status.isEmpty() ? QStringLiteral("(DELIVERYSTATUS IS NULL OR DELIVERYSTATUS = '')")
                                                : QStringLiteral("DELIVERYSTATUS = ?");
    platform::Params p{newState, asText(order.sr), asText(order.billNo), asText(order.store)};
    if (!order.status.isEmpty()) p.push_back(order.status);
    return platform::execute(ho, QStringLiteral("UPDATE SORD SET DELIVERYSTATUS = ? WHERE Sr = ? AND BillNo = ? AND GODOWN = ? AND ") + held,
                             p) > 0;
}

}  // namespace branch
