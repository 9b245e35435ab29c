#include "core/numbering.h"

#include <algorithm>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/rows.h"

namespace AccLib {

namespace {

// `lead`, then the number after `digits` (read as NullToNum reads a text) zero-filled to seven
// places.
QString nextSeven(QLatin1Char lead, QStringView digits, const char* exhausted) {
    // Plain decimal digits, as the shapes that count are stored: counted as a whole number, and
    // written digit by digit (a lot is drawn under the write lock).
    bool plain = !digits.isEmpty() && digits.size() <= 15;
    for (QChar ch : digits) plain = plain && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (plain) {
        qint64 next = digits.toLongLong() + 1;
        if (next > 9999999) throw std::runtime_error(exhausted);
        QString out(8, Qt::Uninitialized);
        QChar* at = out.data();
        at[0] = lead;
        for (int k = 7; k >= 1; --k, next /= 10) at[k] = QLatin1Char(char('0' + next % 10));
        return out;
    }
    const QString next = NullToStr(ReadNumber(digits.toString()) + 1.0);
    if (next.size() > 7) throw std::runtime_error(exhausted);
    return lead + PadZero(next, 7);
}

const char* const kLotsExhausted = "Lot numbers are exhausted";
const char* const kVouchersExhausted = "Voucher numbers are exhausted";

void requireTransaction(const platform::Connection& conn, const char* what) {
    if (conn.depth == 0)
        throw std::logic_error(std::string(what) + " are drawn inside the write transaction that stores them");
}

}  // namespace

QString NextVoucherNo() { return NextVoucherNo(gConn); }

QString NextVoucherNo(platform::Connection& conn) {
    // The last entry of the VNo index: the same cost at any ledger size.
    return VoucherNoAbove(platform::scalar(conn, QStringLiteral("SELECT MAX(VNo) FROM LEDTBL")));
}

QString VoucherNoAbove(const QVariant& highest) {
    if (!highest.isValid() || highest.isNull()) return QStringLiteral("V0000001");
    const QString text = NullToStr(highest);
    if (text.isEmpty()) throw std::runtime_error("Invalid procedure call or argument");
    return nextSeven(QLatin1Char('V'), QStringView(text).mid(1), kVouchersExhausted);
}

QString VoucherNoAfter(const QString& voucherNo) {
    return nextSeven(QLatin1Char('V'), QStringView(voucherNo).mid(1), kVouchersExhausted);
}

QString NextLotNo() { return NextLotNo(gConn); }

QString NextLotNo(platform::Connection& conn) {
    // Only lot numbers of eight digits beginning with 9 count. Among them text order is number
    // order, so the unique key on LotNo answers the highest from its last entry in the range.
    // The statement's text is made once per engine: a draw runs it under the write lock.
    static thread_local const platform::Dialect* madeFor = nullptr;
    static thread_local QString highestSql;
    if (madeFor != &conn.dialect()) {
        highestSql = QStringLiteral("SELECT LotNo FROM BATCH WHERE LotNo BETWEEN '90000000' AND '99999999' "
                                    "AND LENGTH(LotNo) = 8 AND TRIM(LotNo, '0123456789') = '' ORDER BY LotNo DESC") +
                     conn.dialect().limit(1);
        madeFor = &conn.dialect();
    }
    const QVariant highest = platform::scalar(conn, highestSql);
    // The number after it is of the same shape and above every stored number of that shape, so
    // no BATCH row holds it (a hand-entered or imported number of another shape never equals
    // it): nothing to step past, and no statement to ask. The unique key on the shape backs it.
    modTime::gNextLotNo = nextSeven(QLatin1Char('9'), QStringView(NullToStr(highest)).right(7), kLotsExhausted);
    return modTime::gNextLotNo;
}

void IncrementLotNo() {
    modTime::gLotNoWork = modTime::gNextLotNo.mid(1);
    modTime::gNextLotNo = nextSeven(QLatin1Char('9'), modTime::gLotNoWork, kLotsExhausted);
}

QString drawVoucherNumber(platform::Connection& conn) {
    requireTransaction(conn, "Voucher numbers");
    conn.dialect().lockKey(conn, QStringLiteral("VNO"));
    return NextVoucherNo(conn);
}

QString drawLotNumber(platform::Connection& conn) {
    lockLotNumbers(conn);
    return NextLotNo(conn);
}

void lockLotNumbers(platform::Connection& conn) {
    requireTransaction(conn, "Lot numbers");
    conn.dialect().lockKey(conn, QStringLiteral("LOTNO"));
}

void SaveVoucherEntry(const QString& voucherName, const QString& voucherType, const QString& voucherDate,
                      const QString& voucherNo, const QString& billNo, const QString& amount,
                      const QString& transactionId) {
    QVariant date(QMetaType::fromType<QDate>());
    if (!voucherDate.trimmed().isEmpty()) {
        const QDate d = ParseDate(voucherDate);
        if (!d.isValid())
            throw std::runtime_error(QStringLiteral("The voucher date %1 is not a date").arg(voucherDate).toStdString());
        date = DbDate(d);
    }
    gConn.ensureOpen();
    // Both statements or neither: a failed insert must not lose the bill's earlier voucher row.
    platform::Transaction tx(gConn);
    // The bill's row of this kind is replaced; its paper vouchers stay.
    platform::deleteRows(gConn, QStringLiteral("VOUCHERS"), {{"BILLNO", billNo}, {"VOUCHERNAME", voucherName}});
    platform::insertRow(gConn, QStringLiteral("VOUCHERS"),
                        {{"VOUCHERNAME", voucherName}, {"VOUCHERTYPE", voucherType}, {"VDATE", date},
                         {"VOUCHERNO", voucherNo}, {"BILLNO", billNo}, {"VOUCHERAMT", ReadNumber(amount)},
                         {"TRID", transactionId}});
    tx.commit();
}

void DeleteVoucher(int id) {
    gConn.ensureOpen();
    platform::deleteRows(gConn, QStringLiteral("VOUCHERS"), {{"id", id}});
}

QString AccountNoByName(const QString& accountName) {
    const platform::Condition same = gConn.dialect().sameText(QStringLiteral("AcName"), accountName);
    const auto rows = platform::select(gConn, QStringLiteral("SELECT AcNo FROM Head WHERE ") + same.sql, same.params);
    if (rows.empty()) return {};
    return NullToStr(rows.front().value(QStringLiteral("AcNo")));
}

// ---- Document numbers ----

namespace {

QString memberPrefix(const NumberingMember& m, const QString& series) {
    return *m.fixedPrefix ? QString::fromLatin1(m.fixedPrefix) : series.trimmed().toUpper();
}

}  // namespace

QString nextDocumentNumber(platform::Connection& conn, const NumberingMember& m, const QString& series) {
    const QString prefix = memberPrefix(m, series);
    const QString col = QString::fromLatin1(m.column);
    if (m.digits == 0) {
        // A number column: its highest value, answered by the column's index.
        const qint64 top = qint64(NullToNum(
            platform::scalar(conn, QStringLiteral("SELECT MAX(%1) FROM %2").arg(col, QString::fromLatin1(m.table)))));
        if (top >= 2147483647) throw NumbersExhausted(m.exhausted);
        return QString::number(std::max<qint64>(top, 0) + 1);
    }
    // Only numbers of the member's shape count: the prefix, then exactly `digits` decimal digits.
    // Among them text order is number order, so the table's key answers the highest.
    QVariant highest;
    if (m.anyLetter) {
        // One letter of any kind in front (the first character is not a digit). The shape's filters
        // leave a planner no good estimate: the highest few numbers of the key answer in one index
        // probe, and only a table whose top numbers all have another shape is searched whole.
        const platform::Params params{1 + m.digits};
        const QString shape = QStringLiteral("LENGTH(%1) = ? AND TRIM(SUBSTR(%1, 1, 1), '0123456789') <> '' "
                                             "AND TRIM(SUBSTR(%1, 2), '0123456789') = ''")
                                  .arg(col);
        const QString top = QStringLiteral("SELECT %1 FROM (SELECT %1 FROM %2 ORDER BY %1 DESC%3) t WHERE %4 ORDER BY %1 DESC%5")
                                .arg(col, QString::fromLatin1(m.table), conn.dialect().limit(50), shape, conn.dialect().limit(1));
        highest = platform::scalar(conn, top, params);
        if (!highest.isValid())
            highest = platform::scalar(conn,
                                       QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 DESC").arg(col, QString::fromLatin1(m.table), shape) +
                                           conn.dialect().limit(1),
                                       params);
    } else if (*m.seriesColumn) {
        // The series' numbers in the series-first key, from the top: its highest few answer in one
        // index probe whatever the table's size (the shape's filters leave a planner no estimate,
        // and it would read the whole table), and only a series whose top numbers all have
        // another shape is searched whole.
        const QString shape = QStringLiteral("LENGTH(%1) = ? AND SUBSTR(%1, 1, ?) = ? AND TRIM(SUBSTR(%1, ?), '0123456789') = ''")
                                  .arg(col);
        const platform::Params shapeParams{prefix.size() + m.digits, prefix.size(), prefix, prefix.size() + 1};
        QString series = QStringLiteral("%1 = ?").arg(QString::fromLatin1(m.seriesColumn));
        platform::Params seriesParams{prefix};
        if (*m.kindColumn) {
            series += QStringLiteral(" AND %1 = ?").arg(QString::fromLatin1(m.kindColumn));
            seriesParams.push_back(QString::fromLatin1(m.kind));
        }
        platform::Params params = seriesParams;
        params.insert(params.end(), shapeParams.begin(), shapeParams.end());
        const QString top = QStringLiteral("SELECT %1 FROM (SELECT %1 FROM %2 WHERE %3 ORDER BY %1 DESC%4) t WHERE %5 ORDER BY %1 DESC%6")
                                .arg(col, QString::fromLatin1(m.table), series, conn.dialect().limit(50), shape,
                                     conn.dialect().limit(1));
        highest = platform::scalar(conn, top, params);
        if (!highest.isValid())
            highest = platform::scalar(conn,
                                       QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 ORDER BY %1 DESC")
                                               .arg(col, QString::fromLatin1(m.table), series, shape) +
                                           conn.dialect().limit(1),
                                       params);
    } else {
        // No series key narrows the table (a line table holds every document's numbers): the
        // number column's index is walked down from the top of the prefix's range a page at a
        // time, and the first number of the shape is the highest. The bounds take the column's
        // own type so that the server's index answers them.
        const QString bound = conn.dialect().textParameter();
        const auto shaped = [&](const QString& v) {
            if (v.size() != prefix.size() + m.digits || !v.startsWith(prefix, Qt::CaseInsensitive)) return false;
            for (int i = prefix.size(); i < v.size(); ++i)
                if (!v.at(i).isDigit() || v.at(i).unicode() > 127) return false;
            return true;
        };
        constexpr int kPage = 50;
        QString upper = prefix + QString(m.digits, QLatin1Char('9'));
        for (bool first = true; !highest.isValid(); first = false) {
            QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= %3 AND %1 %4 %3")
                              .arg(col, QString::fromLatin1(m.table), bound, first ? QStringLiteral("<=") : QStringLiteral("<"));
            platform::Params params{prefix + QString(m.digits, QLatin1Char('0')), upper};
            if (*m.kindColumn) {
                sql += QStringLiteral(" AND %1 = ?").arg(QString::fromLatin1(m.kindColumn));
                params.push_back(QString::fromLatin1(m.kind));
            }
            sql += QStringLiteral(" ORDER BY %1 DESC").arg(col) + conn.dialect().limit(kPage);
            // Read down the page only as far as the first number of the shape.
            platform::Query page(conn, sql, std::move(params));
            page.exec();
            int read = 0;
            QString last;
            while (page.next()) {
                ++read;
                last = NullToStr(page.value(0));
                if (shaped(last)) {
                    highest = last;
                    break;
                }
            }
            page.finish();
            if (highest.isValid() || read < kPage) break;
            upper = last;
        }
    }
    qint64 counter = 0;
    if (highest.isValid() && !highest.isNull())
        counter = NullToStr(highest).mid(m.anyLetter ? 1 : prefix.size()).toLongLong();
    const QString next = QString::number(counter + 1);
    if (next.size() > m.digits) throw NumbersExhausted(m.exhausted);
    return prefix + PadZero(next, m.digits);
}

void lockDocumentNumber(platform::Connection& conn, const NumberingMember& m, const QString& series) {
    requireTransaction(conn, "Document numbers");
    const QString table = QString::fromLatin1(m.table);
    conn.dialect().lockKey(conn, m.anyLetter || m.tableLock ? QStringLiteral("DOCNO:%1").arg(table)
                                             : QStringLiteral("DOCNO:%1:%2").arg(table, memberPrefix(m, series)));
}

QString drawDocumentNumber(platform::Connection& conn, const NumberingMember& m, const QString& series) {
    lockDocumentNumber(conn, m, series);
    return nextDocumentNumber(conn, m, series);
}

}  // namespace AccLib
