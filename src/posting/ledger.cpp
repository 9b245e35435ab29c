/*
 * Draws the voucher and serial numbers of a posting, shapes its LEDTBL rows and writes them singly
 * or in batches. A poster draws its numbers first, puts them into rows from LedgerLineRow and
 * hands those to InsertLedgerLines on the same connection. New numbers are worked out from the
 * highest ones in the table, so the key locks have to be held until the rows are committed;
 * otherwise a second posting could read the same maximum. MissingAccounts works in memory only and
 * gathers messages for the caller to show afterwards.
 */
#include "posting/ledger.h"

#include <QStringList>
#include <algorithm>

#include "core/numbering.h"
#include "platform/rows.h"
#include "posting/values.h"

namespace QelLib {

// Overwritten by each draw, in DrawLedgerNumbers as well as NextLedgerSrNo, whatever the voucher
// type. Code that needs the serial of one particular draw should keep the returned value.
double gLedgerSrNo = 0;

// A blank voucher number goes into the row as "01" while the caller's string stays as it is. The
// trimming serves that test only: a number that is not blank is stored with its spaces, whereas
// `side` is stored trimmed.
platform::Row LedgerLineRow(const QString& bookCode, const QDate& date, const QString& acNo, double crAmt, double drAmt,
                            const QString& side, const QString& narration, const QString& sts, const QString& voucherNo,
                            const QString& contraAcNo, const QString& acName, const QString& contraAcName,
                            const QString& voucherType, double srNo, const QString& billNo) {
    return {{QStringLiteral("BCODE"), bookCode}, {QStringLiteral("VDATE"), date}, {QStringLiteral("ACNO"), acNo},
            {QStringLiteral("VMODE"), side.trimmed()}, {QStringLiteral("CRAMT"), crAmt},
            {QStringLiteral("DRAMT"), drAmt}, {QStringLiteral("NARR1"), narration},
            {QStringLiteral("VTYPE"), voucherType}, {QStringLiteral("NAME"), acName},
            {QStringLiteral("SACNO"), contraAcNo}, {QStringLiteral("BILLNO"), billNo}, {QStringLiteral("STS"), sts},
            {QStringLiteral("SACNAME"), contraAcName}, {QStringLiteral("SRNO"), srNo},
            {QStringLiteral("VNo"), voucherNo.trimmed().isEmpty() ? QStringLiteral("01") : voucherNo}};
}

void InsertLedgerLine(const QString& bookCode, const QDate& date, const QString& acNo, double crAmt, double drAmt,
                      const QString& side, const QString& narration, const QString& sts, QString& voucherNo, int,
                      const QString& contraAcNo, const QString& acName, const QString& contraAcName,
                      const QString& voucherType, double srNo, const QString& billNo, platform::Connection& c) {
    if (voucherNo.trimmed().isEmpty()) voucherNo = QStringLiteral("01");
    platform::insertRow(c, QStringLiteral("LEDTBL"),
                        LedgerLineRow(bookCode, date, acNo, crAmt, drAmt, side, narration, sts, voucherNo, contraAcNo,
                                      acName, contraAcName, voucherType, srNo, billNo));
}

// The first row supplies the column list and values are bound by position. No transaction is
// opened here, so when the rows need several statements the caller's transaction is what makes
// them all or nothing.
void InsertLedgerLines(const std::vector<platform::Row>& rows, platform::Connection& c) {
    if (rows.empty()) return;
    if (rows.size() == 1) {
        platform::insertRow(c, QStringLiteral("LEDTBL"), rows.front());
        return;
    }
    const QString table = QStringLiteral("LEDTBL");
    QStringList cols, names;
    for (const auto& [column, value] : rows.front().values()) {
        cols << c.dialect().ident(column);
        names << column;
    }
    for (const platform::Row& r : rows) platform::checkRow(table, r);  // every row has the first one's columns
    const QString one = QStringLiteral("(") + QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QStringLiteral(")");
    const QString head = QStringLiteral("INSERT INTO LEDTBL (%1) VALUES ").arg(cols.join(QStringLiteral(", ")));
    // Each value takes a placeholder, so the column count goes into the limit. If it came out at
    // 400, 900 rows would go as 400, 400 and 100, which is why the VALUES list is built anew for
    // each statement.
    const size_t perStatement = platform::rowsPerStatement(size_t(cols.size()), 400);
    for (size_t from = 0; from < rows.size(); from += perStatement) {
        const size_t to = std::min(rows.size(), from + perStatement);
        platform::Params p;
        p.reserve((to - from) * size_t(cols.size()));
        for (size_t i = from; i < to; ++i) {
            qsizetype k = 0;
            for (const auto& v : rows[i].values()) p.push_back(platform::storedValue(table, names[k++], v.second));
        }
        platform::execute(c, head + QStringList(qsizetype(to - from), one).join(QStringLiteral(", ")), std::move(p));
    }
}

namespace {

// Upper-cased so that "Sale" and "SALE" wait on the same key.
QString serialLockKey(const QString& voucherType) { return QStringLiteral("LEDTBL.SRNO.") + voucherType.toUpper(); }

}  // namespace

// Both locks are taken even when `voucher` is false, and before the SELECT, so that the maxima
// cannot grow between reading and writing through another posting that uses these keys.
LedgerNumbers DrawLedgerNumbers(const QString& voucherType, bool voucher, platform::Connection& c) {
    c.dialect().lockKeys(c, {posting::kVoucherLockKey, serialLockKey(voucherType)});
    const auto rows = platform::select(c, QStringLiteral("SELECT (SELECT MAX(VNo) FROM LEDTBL) AS TopVNo, "
                                                         "(SELECT MAX(SRNO) FROM LEDTBL WHERE VTYPE = ?) AS TopSrNo"),
                                       {voucherType});
    const QVariant top = rows.empty() ? QVariant() : rows.front().value(QStringLiteral("TopSrNo"));
    // A type without rows has a NULL maximum and starts at 1; a highest serial of 41 gives 42.
    gLedgerSrNo = (top.isValid() && !top.isNull()) ? posting::num(top) + 1 : 1;
    LedgerNumbers out;
    // A bill posted again keeps its old voucher number, so writeRows asks for a new one only when
    // it found none.
    if (voucher) out.voucherNo = AccLib::VoucherNoAbove(rows.empty() ? QVariant() : rows.front().value(QStringLiteral("TopVNo")));
    out.srNo = gLedgerSrNo;
    return out;
}

// The date plays no part. Only the serial key is locked here, so a posting that needs a voucher
// number too calls lockVoucherNumbers first, as PostBills does.
double NextLedgerSrNo(const QDate&, const QString& voucherType, platform::Connection& c) {
    c.dialect().lockKey(c, serialLockKey(voucherType));
    const QVariant top = platform::scalar(c, QStringLiteral("SELECT MAX(SRNO) FROM LEDTBL WHERE VTYPE = ?"), {voucherType});
    gLedgerSrNo = (top.isValid() && !top.isNull()) ? posting::num(top) + 1 : 1;
    return gLedgerSrNo;
}

}  // namespace QelLib

namespace posting {

QString drawVoucherNo(platform::Connection& c) { return AccLib::drawVoucherNumber(c); }

void lockVoucherNumbers(platform::Connection& c) { c.dialect().lockKey(c, kVoucherLockKey); }

// Entries are told apart by message text: the same message for bills 7, 8 and 7 again leaves one
// entry listing 7 and 8.
void MissingAccounts::add(const QString& message, const QString& billNo) {
    for (Entry& e : entries_) {
        if (e.message == message) {
            if (!e.bills.contains(billNo)) e.bills << billNo;
            return;
        }
    }
    entries_.push_back({message, {billNo}});
}

platform::Notices MissingAccounts::notices() const {
    platform::Notices out;
    for (const Entry& e : entries_)
        out.push_back({e.message + QStringLiteral("\nBill No  ") + e.bills.join(QStringLiteral(", ")),
                       platform::vbCritical | platform::vbOKOnly, platform::kAppTitle});
    return out;
}

}  // namespace posting
