/*
 * Reads one account's ledger for a period in pages and keeps its running totals. The constructor
 * works out the opening from the account's own Dr and Cr and the sum of earlier rows; each next()
 * then carries the balance and the place reached on to the following call. Pages must therefore be
 * taken in order from one object, and the totals are final only once done() is true.
 */
#include "accounts/partyledger.h"

#include <QSqlRecord>
#include <cstdlib>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"

namespace accounts {

using posting::toUnits;

namespace {
// Dates are bound and kept as ISO text, whose order as text is also their order in time.
QString iso(const QDate& d) { return AccLib::DbDate(d).toString(Qt::ISODate); }
QDate storedDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // For text, the first ten characters hold year, month and day, so a time part is dropped; text
    // that is no date gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
}  // namespace

// Example: Dr 1000 in HEAD, then 200 debit and 500 credit before the first date, give an opening
// of 700, shown as "700.00 Dr".
PartyLedger::PartyLedger(platform::Connection& c, const QString& acNo, const QDate& from, const QDate& upto)
    : c_(c), acNo_(acNo), from_(iso(from)), upto_(iso(upto)) {
    const auto head = platform::select(c, QStringLiteral("SELECT Dr, Cr FROM HEAD WHERE AcNo = ?") + c.dialect().limit(1), {acNo});
    if (!head.empty())
        opening_ = toUnits(posting::num(head[0].value(QStringLiteral("Dr")))) - toUnits(posting::num(head[0].value(QStringLiteral("Cr"))));
    const auto before = platform::select(
        c,
        QStringLiteral("SELECT SUM(DrAmt) AS SDr, SUM(CrAmt) AS SCr FROM LEDTBL WHERE AcNo = ? AND (VDate IS NULL OR VDate < ?)"),
        {acNo, iso(from)});
    if (!before.empty())
        opening_ += toUnits(posting::num(before[0].value(QStringLiteral("SDr")))) - toUnits(posting::num(before[0].value(QStringLiteral("SCr"))));
    // The opening is put on one side by its sign: -300 makes credit_ 300 and leaves debit_ 0. From
    // then on debit_ - credit_ equals balance_ after every row.
    balance_ = opening_;
    (opening_ >= 0 ? debit_ : credit_) = std::llabs(opening_);
}

PartyLedger::~PartyLedger() = default;

std::vector<PartyLedgerRow> PartyLedger::next(int n) {
    std::vector<PartyLedgerRow> out;
    if (done_ || n <= 0) return out;
    // Page by page in the ledger's order (date, number, entry), each page starting after the last
    // row of the one before, so that the first page shows without reading the whole period.
    QString sql = QStringLiteral(
        "SELECT VNo, VDate, RefDate, BillNo, VType, SacName, Narr1, Reco, DrAmt, CrAmt, id FROM LEDTBL "
        "WHERE AcNo = ? AND VDate >= ? AND VDate <= ?");
    platform::Params params{acNo_, from_, upto_};
    // lastId_ stays at -1 until a row is read, so the first page has no lower bound but the
    // period.
    if (lastId_ >= 0) {
        // Several rows can share a date and even a number, so the id settles ties; without it a
        // page break between such rows would skip or repeat some. The COALESCE terms must stay the
        // same as in the ORDER BY below.
        sql += QStringLiteral(" AND (VDate > ? OR (VDate = ? AND (COALESCE(VNo, '') > ? OR "
                              "(COALESCE(VNo, '') = ? AND id > ?))))");
        // Five values in the order of the five placeholders just added.
        params.insert(params.end(), {lastDate_, lastDate_, lastNo_, lastNo_, lastId_});
    }
    sql += QStringLiteral(" ORDER BY VDate, COALESCE(VNo, ''), id") + c_.dialect().limit(n);
    const auto rows = platform::select(c_, sql, params);
    const auto [vNo, vDate, refDate, billNo, vType, sacName, narr1, reco, drAmt, crAmt, id] = platform::columnPositions(
        rows, "VNo", "VDate", "RefDate", "BillNo", "VType", "SacName", "Narr1", "Reco", "DrAmt", "CrAmt", "id");
    for (const QSqlRecord& q : rows) {
        PartyLedgerRow r;
        auto t = [&q](int i) { return AccLib::NullToStr(q.value(i)); };
        r.vno = t(vNo);
        r.date = storedDate(q.value(vDate));
        r.refDate = t(refDate);
        r.billNo = t(billNo);
        r.vType = t(vType);
        r.sacName = t(sacName);
        r.narration = t(narr1);
        r.reco = t(reco);
        r.dr = toUnits(posting::num(q.value(drAmt)));
        r.cr = toUnits(posting::num(q.value(crAmt)));
        debit_ += r.dr;
        credit_ += r.cr;
        balance_ += r.dr - r.cr;
        r.balance = balance_;
        lastDate_ = iso(r.date);
        lastNo_ = r.vno;
        lastId_ = q.value(id).toLongLong();
        out.push_back(std::move(r));
    }
    // Only a short page proves the end. A period of exactly n rows needs one more call, which
    // returns nothing and sets done_.
    if (int(rows.size()) < n) done_ = true;
    return out;
}

QString balanceText(posting::Units balance) {
    return AccLib::FormatNumber(posting::fromUnits(std::llabs(balance)), QStringLiteral("#0.00")) +
           (balance >= 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

}  // namespace accounts
