/*
 * Searches and saves the customers in CUSTOMER, looks one up by mobile with the discount and
 * points, and lists a mobile's bills from SALE with their totals. The touch panel has its own
 * search and save, reached through the same public functions as those of the other forms. Its
 * search first counts the likely matches and then picks one of two ways to read them. The searches
 * that fill whole customers share one column list, one lookup of positions and one conversion,
 * which must be changed together.
 */
#include "sales/customers.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <utility>
#include <QSqlRecord>
#include <QStringList>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"
#include "sales/loyalty.h"

namespace sales {

namespace {
using AccLib::NullToNum;
using AccLib::NullToStr;

// A column added here also needs its name in customerColumns, a larger CustomerColumns array and a
// place in customerOf.
const QString kColumns = QStringLiteral(
    "MOBILE, EMAIL, CNAME, ADD1, ADD2, ADD3, AREA, CITY, FPER1, FMPER1, FPER2, FMPER2, DISC, OPPOINT, "
    "FNAME, LNAME, FLATNO, ROADNO, LANDMARK, MOBILE1, id");

// A text column as stored: null where it holds no value, an empty text that is not null for ''.
QString storedText(const QVariant& v) {
    if (v.isNull()) return {};
    const QString s = NullToStr(v);
    // Qt keeps a null QString apart from an empty one, though isEmpty() is true for both; only
    // code that asks isNull() sees the difference.
    return s.isNull() ? QStringLiteral("") : s;
}

// Where the columns of kColumns stand in the rows read, found once for all of them.
using CustomerColumns = std::array<int, 21>;
// The names must stand in the order in which customerOf unpacks the array. All positions are plain
// ints, so two swapped names would compile and fill the wrong fields.
CustomerColumns customerColumns(const std::vector<QSqlRecord>& rows) {
    return platform::columnPositions(rows, "MOBILE", "EMAIL", "CNAME", "ADD1", "ADD2", "ADD3", "AREA", "CITY", "FPER1", "FMPER1",
                                     "FPER2", "FMPER2", "DISC", "OPPOINT", "FNAME", "LNAME", "FLATNO", "ROADNO", "LANDMARK",
                                     "MOBILE1", "id");
}

Customer customerOf(const QSqlRecord& r, const CustomerColumns& at) {
    const auto& [mobile, email, name, add1, add2, add3, area, city, fper1, fmper1, fper2, fmper2, disc, opPoint, fname, lname,
                 flatNo, roadNo, landmark, mobile1, id] = at;
    Customer c;
    const std::pair<QString*, int> texts[] = {
        {&c.mobile, mobile},   {&c.email, email},       {&c.name, name},         {&c.add1, add1},         {&c.add2, add2},
        {&c.add3, add3},       {&c.area, area},         {&c.city, city},         {&c.fname1, fper1},      {&c.fmobile1, fmper1},
        {&c.fname2, fper2},    {&c.fmobile2, fmper2},   {&c.fname, fname},       {&c.lname, lname},       {&c.flatNo, flatNo},
        {&c.roadNo, roadNo},   {&c.landmark, landmark}, {&c.mobile1, mobile1},   {&c.id, id}};
    for (const auto& [field, column] : texts) *field = storedText(r.value(column));
    // Discount and opening points are turned into numbers and back into text, so unlike the texts
    // above they do not keep a NULL apart.
    c.disc = AccLib::PlainNumber(NullToNum(r.value(disc)));
    c.opPoint = AccLib::PlainNumber(NullToNum(r.value(opPoint)));
    return c;
}

// The touch panel's search: prefix on the names, city, area, mobile and e-mail, contains on the
// last name, road and flat; customers without a mobile are never listed. One statement counts
// what the indexes offer for the filter (up to a cap); a filter offered few rows gathers them
// through the indexes and keeps the first of the first-name order here, one offered many walks
// the first-name order until the list is full.
constexpr int kFewCustomers = 2000;
platform::ListRows touchRows(platform::Connection& c, const QString& text, int limit) {
    const platform::Dialect& d = c.dialect();
    // The columns the list shows only, read by place from the statement (the row's key orders
    // it): no record is built per row.
    const QString select = QStringLiteral("SELECT MOBILE, FNAME, LNAME, FLATNO, ROADNO, AREA, LANDMARK, EMAIL, id "
                                          "FROM CUSTOMER WHERE MOBILE IS NOT NULL AND TRIM(MOBILE) <> ''");
    // Places in the select list above, counted from 0: FNAME is the second column and id the
    // ninth. Changing that list means changing these and the loop in searchTouch.
    constexpr int kFName = 1, kId = 8;
    // As fetched: the list writes the texts it shows.
    platform::ListRows out(kId + 1);
    // Also protects the heap below, which looks at kept.front() once it holds `limit` rows and so
    // needs a limit of at least 1.
    if (limit <= 0) return out;
    // Capped so that a very large limit does not claim memory for rows that may never come.
    out.reserve(std::min(limit, 1000));
    // The filter is added to a statement that already has a WHERE, so it must be empty or begin
    // with AND. The id settles the order among equal first names.
    auto walk = [&](const QString& where, const platform::Params& p) {
        platform::Query q(c, select + where + QStringLiteral(" ORDER BY FNAME, id") + d.limit(limit), p);
        q.exec();
        while (q.next()) out.addRow(q);
    };
    if (text.trimmed().isEmpty()) {
        walk(QString(), {});
        return out;
    }
    const QStringList prefixed = {QStringLiteral("FNAME"), QStringLiteral("CITY"), QStringLiteral("AREA"),
                                  QStringLiteral("MOBILE"), QStringLiteral("EMAIL")};
    const QStringList contained = {QStringLiteral("LNAME"), QStringLiteral("ROADNO"), QStringLiteral("FLATNO")};
    auto index = [](const QString& col) { return QStringLiteral("IX_CUSTOMER_%1_TEXT").arg(col); };
    // The same filter in three forms: for gathering through the indexes, for walking the name
    // order and for counting. Each has its own parameters, which must be added in the order of its
    // "?" marks.
    QStringList indexed, plain, offers;
    platform::Params indexedParams, plainParams, offerParams;
    auto add = [](platform::Params& to, const platform::Params& from) { to.insert(to.end(), from.begin(), from.end()); };
    // One above the threshold: a count that stops at 2001 already proves "more than 2000", and
    // counting further would change nothing.
    const int cap = kFewCustomers + 1;
    for (const QString& col : prefixed) {
        const platform::Condition t = d.startsWithText(col, text);
        indexed << t.sql;
        add(indexedParams, t.params);
        offers << QStringLiteral("SELECT 1 FROM CUSTOMER WHERE ") + t.sql;
        add(offerParams, t.params);
        plain << d.likeEscaped(col);
        // The % is added after likeLiteral has handled the typed text, so that it stays a
        // wildcard.
        plainParams.push_back(platform::likeLiteral(text) + QLatin1Char('%'));
    }
    for (const QString& col : contained) {
        const platform::Condition t = d.containsText(index(col), col, text);
        indexed << t.sql;
        add(indexedParams, t.params);
        // Unlike the condition above, this is a complete SELECT, as it is joined to the others by
        // UNION ALL.
        const platform::Condition n = d.containsCandidates(index(col), QStringLiteral("CUSTOMER"), col, text, cap);
        offers << n.sql;
        add(offerParams, n.params);
        plain << d.likeEscaped(col);
        plainParams.push_back(QLatin1Char('%') + platform::likeLiteral(text) + QLatin1Char('%'));
    }
    // The offers one after another, the count stopping at the cap.
    const int offered = platform::scalar(c,
                                         QStringLiteral("SELECT COUNT(*) FROM (%1%2) AS offered")
                                             .arg(offers.join(QStringLiteral(" UNION ALL ")), d.limit(cap)),
                                         offerParams)
                            .toInt();
    // A customer counts once for each column that matches, so one whose first name and e-mail both
    // begin with the text counts twice. That can only tip the choice of path, not the filter: 2000
    // offers are still gathered, 2001 lead to the walk.
    if (offered > kFewCustomers) {
        walk(QStringLiteral(" AND (") + plain.join(QStringLiteral(" OR ")) + QStringLiteral(")"), plainParams);
        return out;
    }
    // The few rows through the indexes in one statement, keeping the first `limit` of the
    // first-name order as they come: a row's other columns are read only when it is kept, into
    // the place of the row it pushes out.
    struct Kept {
        QString fname;
        qlonglong id;
        int row;  // in `out`
    };
    // The same comparison must be used in every heap call below. The id makes the order definite
    // when first names differ only in case or not at all.
    auto before = [](const Kept& a, const Kept& b) {
        const int byName = a.fname.compare(b.fname, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.id < b.id;
    };
    std::vector<Kept> kept;  // a heap whose front is the last kept
    // No ORDER BY and no limit here: every match is read, and the heap decides which ones stay.
    platform::Query q(c, select + QStringLiteral(" AND (") + indexed.join(QStringLiteral(" OR ")) + QStringLiteral(")"), indexedParams);
    q.exec();
    while (q.next()) {
        // While the list is filling, the next row of `out` has the index kept.size(); once it is
        // full, the index is replaced below by that of the row pushed out.
        Kept k{AccLib::NullToStrAt(q, kFName), q.value(kId).toLongLong(), int(kept.size())};
        if (int(kept.size()) == limit) {
            // With a limit of 2 and Anil and Meena kept, Zara is passed over, while Bina pushes
            // out Meena and takes her row.
            if (!before(k, kept.front())) continue;
            // pop_heap only moves the last kept entry to the back; its row number must be read
            // there before pop_back removes it.
            std::pop_heap(kept.begin(), kept.end(), before);
            k.row = kept.back().row;
            kept.pop_back();
            out.replaceRow(k.row, q);
        } else {
            out.addRow(q);
        }
        kept.push_back(std::move(k));
        std::push_heap(kept.begin(), kept.end(), before);
    }
    // Turns the heap into ascending order, first name first; it is no longer a heap afterwards.
    std::sort_heap(kept.begin(), kept.end(), before);
    std::vector<int> order;
    order.reserve(kept.size());
    // The rows in `out` lie as they were stored, not sorted: Meena in row 0 and Anil in row 1 give
    // the order 1, 0.
    for (const Kept& k : kept) order.push_back(k.row);
    out.reorder(order);
    return out;
}

// The touch list's rows as customers (the list's columns only).
std::vector<Customer> searchTouch(platform::Connection& c, const QString& text, int limit) {
    const platform::ListRows rows = touchRows(c, text, limit);
    std::vector<Customer> out(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        Customer& cu = out[size_t(r)];
        // Follows the first eight columns of the select in touchRows; the id is not taken over,
        // and the customer's other fields keep their defaults.
        QString* texts[] = {&cu.mobile, &cu.fname, &cu.lname, &cu.flatNo, &cu.roadNo, &cu.area, &cu.landmark, &cu.email};
        for (int i = 0; i < 8; ++i) *texts[i] = rows.text(r, i);
    }
    return out;
}

// The touch panel's save: the ten boxes into the mobile's rows, or a new row.
CustomerSave saveTouch(platform::Connection& c, const Customer& cust) {
    // The checks stop at the first empty box. Only emptiness is tested here, not the length of the
    // mobile, and nothing has been written yet.
    if (cust.mobile.isEmpty()) return CustomerSave::InvalidMobile;
    if (cust.fname.isEmpty()) return CustomerSave::InvalidFirstName;
    if (cust.lname.isEmpty()) return CustomerSave::InvalidLastName;
    if (cust.flatNo.isEmpty()) return CustomerSave::InvalidFlatNo;
    c.ensureOpen();
    // The boxes that are not checked are written as they are, so an empty road or e-mail replaces
    // the stored one. MOBILE is left out because these values also serve the updates.
    const platform::Row values{{"FNAME", cust.fname},  {"LNAME", cust.lname},   {"FLATNO", cust.flatNo},
                               {"ROADNO", cust.roadNo}, {"AREA", cust.area},     {"CITY", cust.city},
                               {"EMAIL", cust.email},   {"MOBILE1", cust.mobile1}, {"LANDMARK", cust.landmark}};
    const platform::Row key{{"MOBILE", cust.mobile}};
    platform::Transaction tx(c);
    // The update comes first, and its count tells whether the mobile is already there; only a
    // count of 0 leads on to the insert.
    if (platform::updateRows(c, QStringLiteral("CUSTOMER"), values, key) != 0) {
        tx.commit();
        return CustomerSave::Updated;
    }
    // Another counter may add the same mobile at this moment: its row wins the key and this save
    // updates it.
    bool added = false;
    try {
        // A transaction of its own inside tx, so that a failed insert ends here and tx can go on
        // to the update below.
        platform::Transaction sp(c);
        platform::Row ins = values;
        ins.set(QStringLiteral("MOBILE"), cust.mobile);
        platform::insertRow(c, QStringLiteral("CUSTOMER"), ins);
        sp.commit();
        // Set only after the commit, so that a failure at that point also counts as not added.
        added = true;
    } catch (const platform::DbError&) {
    }
    // Any DbError from the insert or its commit leads here, and the same values are then written
    // by key.
    if (!added) platform::updateRows(c, QStringLiteral("CUSTOMER"), values, key);
    tx.commit();
    return added ? CustomerSave::Inserted : CustomerSave::Updated;
}

// Two decimals at all times: 12.5 becomes "12.50".
QString money(const QVariant& v) { return AccLib::FormatNumber(NullToNum(v), QStringLiteral("#0.00")); }
}  // namespace

const char* const kInvalidMobile = "Invalid Mobile No ";
const char* const kCustomerUpdated = "your record updated !!";

QString touchCustomerMessage(CustomerSave s) {
    switch (s) {
    case CustomerSave::InvalidMobile: return QStringLiteral("Invalid Mobile !!");
    case CustomerSave::InvalidFirstName: return QStringLiteral("Invalid first name !!");
    case CustomerSave::InvalidLastName: return QStringLiteral("Invalid last name !!");
    case CustomerSave::InvalidFlatNo: return QStringLiteral("Invalid flat no. !!");
    // Both successes give an empty text, so a message means that nothing was saved. There is no
    // default case, which lets a compiler point out a new value that has no text.
    case CustomerSave::Inserted:
    case CustomerSave::Updated: break;
    }
    return {};
}

CustomerLookup lookUpCustomer(platform::Connection& c, const QString& mobile) {
    c.ensureOpen();
    CustomerLookup out;
    // When a mobile has several rows, the one with the lowest id is used.
    const auto rows = platform::select(
        c, QStringLiteral("SELECT %1 FROM CUSTOMER WHERE MOBILE = ? ORDER BY id%2").arg(kColumns).arg(c.dialect().limit(1)),
        {mobile});
    // The opening points are the customer row's just read (what pointsBalance reads again).
    double opening = 0;
    if (!rows.empty()) {
        out.found = customerOf(rows.front(), customerColumns(rows));
        opening = NullToNum(rows.front().value(QStringLiteral("OPPOINT")));
        // discRate is set only for a discount above 0, so an unset rate covers both an unknown
        // customer and one without a discount.
        if (AccLib::ReadNumber(out.found->disc) > 0) out.discRate = out.found->disc;
    }
    // Worked out for an unknown mobile too: 120 points from bills and no customer row give 120,
    // and an opening balance of 50 makes it 170.
    out.points = AccLib::PlainNumber(AccLib::ThroughText(billPointsOfMobile(c, mobile) + opening));
    return out;
}

platform::ListRows touchCustomerRows(platform::Connection& c, const QString& text, int limit) {
    // touchRows does not open the connection itself, so each public way into it must do so first.
    c.ensureOpen();
    return touchRows(c, text, limit);
}

std::vector<Customer> searchCustomers(platform::Connection& c, const QString& text, CustomerSearch by, int limit) {
    c.ensureOpen();
    // The touch search returns customers with only the columns of its list filled; the searches
    // below fill the whole column list.
    if (by == CustomerSearch::Touch) return searchTouch(c, text, limit);
    QString sql = QStringLiteral("SELECT %1 FROM CUSTOMER").arg(kColumns);
    platform::Params p;
    // Not trimmed, unlike in the touch search: text made only of spaces is searched for as it
    // stands.
    if (!text.isEmpty()) {
        QStringList columns;
        if (by == CustomerSearch::AnyField) columns = {QStringLiteral("MOBILE"), QStringLiteral("EMAIL"), QStringLiteral("CNAME")};
        else columns = {by == CustomerSearch::Email ? QStringLiteral("EMAIL") : QStringLiteral("MOBILE")};
        QStringList parts;
        for (const QString& col : columns) {
            const platform::Condition cond = c.dialect().startsWithText(col, text);
            parts << cond.sql;
            // Added in step with parts, one condition after another, so that the values meet their
            // own "?" marks.
            p.insert(p.end(), cond.params.begin(), cond.params.end());
        }
        sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" OR "));
    }
    sql += QStringLiteral(" ORDER BY MOBILE") + c.dialect().limit(limit);
    std::vector<Customer> out;
    const std::vector<QSqlRecord> rows = platform::select(c, sql, p);
    const CustomerColumns at = customerColumns(rows);
    for (const QSqlRecord& r : rows) out.push_back(customerOf(r, at));
    return out;
}

CustomerSave saveCustomer(platform::Connection& c, documents::SaleForm form, const Customer& cust,
                          bool withDiscAndPoints) {
    if (form == documents::SaleForm::Touch) return saveTouch(c, cust);
    // The test is on the length alone: nine characters are refused, ten go on.
    if (cust.mobile.size() < 10) return CustomerSave::InvalidMobile;
    c.ensureOpen();
    platform::Row row{{"EMAIL", cust.email}, {"CNAME", cust.name}, {"ADD1", cust.add1}, {"ADD2", cust.add2},
                      {"ADD3", cust.add3}, {"AREA", cust.area}, {"CITY", cust.city}};
    // On other forms these four columns stay out of the row, so an update leaves what is stored in
    // them untouched.
    if (form == documents::SaleForm::Sale1) {
        row.set(QStringLiteral("FPER1"), cust.fname1).set(QStringLiteral("FMPER1"), cust.fmobile1);
        row.set(QStringLiteral("FPER2"), cust.fname2).set(QStringLiteral("FMPER2"), cust.fmobile2);
    }
    // Without the flag an update keeps the stored discount and opening points, whatever the
    // customer passed in holds.
    if (withDiscAndPoints) {
        row.set(QStringLiteral("DISC"), AccLib::ReadNumber(cust.disc));
        row.set(QStringLiteral("OPPOINT"), AccLib::ReadNumber(cust.opPoint));
    }
    platform::Transaction tx(c);
    const platform::Row key{{"MOBILE", cust.mobile}};
    // SELECT 1 yields a value only when a row exists, so a valid result means the mobile is known.
    // The check and the write share one transaction.
    const bool exists = platform::scalar(c, QStringLiteral("SELECT 1 FROM CUSTOMER WHERE MOBILE = ?"), {cust.mobile}).isValid();
    if (exists) {
        platform::updateRows(c, QStringLiteral("CUSTOMER"), row, key);
    } else {
        // The mobile joins the row only for the insert; in an update it is the key.
        row.set(QStringLiteral("MOBILE"), cust.mobile);
        platform::insertRow(c, QStringLiteral("CUSTOMER"), row);
    }
    tx.commit();
    return exists ? CustomerSave::Updated : CustomerSave::Inserted;
}

History LoadCustomerHistory(platform::Connection& c, const QString& mobile, const QDate& from, const QDate& upto) {
    History h;
    // Set before the input is checked, so that an empty mobile or an invalid date still gives a
    // "Total" line with amounts of 0.00 and no rows.
    h.total.customer = QStringLiteral("Total");
    double sums[6] = {0, 0, 0, 0, 0, 0};
    if (!mobile.isEmpty() && from.isValid() && upto.isValid()) {
        c.ensureOpen();
        // Read row by row from the statement: no record of names is built for each row.
        platform::Query r(
            c,
            QStringLiteral("SELECT Sr, BillNo, VDate, Mobile, CustName, AcName, BAmt, CashAmt, CardAmt, ChqAmt, CredtAmt, "
                           "VDisc, PointDr, PointCr, InvUser FROM SALE WHERE Mobile = ? AND Mobile <> '' AND VDate >= ? AND VDate <= ? "
                           "ORDER BY BillNo"),
            {mobile, AccLib::DbDate(from), AccLib::DbDate(upto)});
        r.exec();
        const auto [sr, billNo, vDate, mobileAt, custName, acName, bAmt, cashAmt, cardAmt, chqAmt, credtAmt, vDisc, pointDr, pointCr,
                    invUser] = platform::columnPositions(r, "Sr", "BillNo", "VDate", "Mobile", "CustName", "AcName", "BAmt", "CashAmt",
                                                         "CardAmt", "ChqAmt", "CredtAmt", "VDisc", "PointDr", "PointCr", "InvUser");
        // The order must match that of `cells` and `totals` below, as one index links column, cell
        // and sum: entry 1 is cash in all of them.
        const int amounts[] = {bAmt, cashAmt, cardAmt, chqAmt, credtAmt, vDisc};
        // The C locale gives English month names on any machine, as in 05-Mar-2024.
        const QLocale english = QLocale::c();
        while (r.next()) {
            HistoryRow row;
            row.sr = NullToStr(r.value(sr));
            row.billNo = NullToStr(r.value(billNo));
            QDate d = r.value(vDate).toDate();
            // A date may arrive as text that does not convert directly. The first ten characters
            // are enough: "2024-03-05 00:00:00" is read as 2024-03-05. If that fails too, the cell
            // stays empty.
            if (!d.isValid()) d = QDate::fromString(r.value(vDate).toString().left(10), Qt::ISODate);
            row.date = d.isValid() ? english.toString(d, QStringLiteral("dd-MMM-yyyy")) : QString();
            row.mobile = NullToStr(r.value(mobileAt));
            row.customer = NullToStr(r.value(custName));
            // A bill saved without a customer name shows the name of its account instead.
            if (row.customer.trimmed().isEmpty()) row.customer = NullToStr(r.value(acName));
            QString* cells[] = {&row.amount, &row.cash, &row.card, &row.cheque, &row.credit, &row.voucher};
            for (int i = 0; i < 6; ++i) {
                *cells[i] = money(r.value(amounts[i]));
                // Adds the stored number, not the formatted cell, and passes the sum through
                // ThroughText after every addition rather than once at the end.
                sums[i] = AccLib::ThroughText(sums[i] + NullToNum(r.value(amounts[i])));
            }
            // Points are shown without decimals and are not added up; the total line carries the
            // six amounts only.
            row.pointDr = AccLib::FormatNumber(NullToNum(r.value(pointDr)), QStringLiteral("#0"));
            row.pointCr = AccLib::FormatNumber(NullToNum(r.value(pointCr)), QStringLiteral("#0"));
            row.user = NullToStr(r.value(invUser));
            h.rows.push_back(std::move(row));
        }
    }
    QString* totals[] = {&h.total.amount, &h.total.cash, &h.total.card, &h.total.cheque, &h.total.credit, &h.total.voucher};
    // The same pattern as in money(), so the totals line up with the cells above them.
    for (int i = 0; i < 6; ++i) *totals[i] = AccLib::FormatNumber(sums[i], QStringLiteral("#0.00"));
    return h;
}

}  // namespace sales
