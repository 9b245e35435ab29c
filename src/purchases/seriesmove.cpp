/*
 * Moves a stored purchase bill to another series and number, and supplies the number to propose
 * and the summary of a bill for that. The move checks the user and the target first, then takes
 * its locks without waiting, renames the bill in the header, line, ledger and batch tables within
 * one transaction, and writes the audit row after the commit.
 */
#include "purchases/seriesmove.h"

#include <QSqlRecord>

#include "admin/users.h"
#include "core/accvalues.h"
#include "documents/auditlog.h"
#include "purchases/entry.h"
#include "purchases/save.h"

namespace purchases {

// The highest number is found as text, which works because the digits are padded to five. The
// series is taken to be one character, dropped by mid(1): "A00041" gives 41, then "A00042". A
// series without bills starts at 00001.
QString nextSeriesBillNo(platform::Connection& c, const QString& series, const QString& current) {
    try {
        const QVariant highest = platform::scalar(c, QStringLiteral("SELECT MAX(Billno) FROM PUR WHERE Sr = ?"), {series});
        const QString text = AccLib::NullToStr(highest);
        if (text.isEmpty()) return series + QStringLiteral("00001");
        const QString next = QString::number(qint64(AccLib::ReadNumber(text.mid(1))) + 1);
        // After "A99999" the next would be 100000, six digits, so the caller's current number is
        // given back unchanged.
        if (next.size() > 5) return current;
        return series + AccLib::PadZero(next, 5);
    } catch (const std::exception&) {
        return series + QStringLiteral("00001");
    }
}

// Finds the bill by number alone and then counts its lines with the series found on the header.
// Only purchase lines (Rec_Type 'P') count as items, not the return lines; an unknown number gives
// nothing.
std::optional<BillSummary> billSummary(platform::Connection& c, const QString& billNo) {
    const auto rows = platform::select(
        c, QStringLiteral("SELECT Billno, PBillNo, AcName, BAmt, Sr FROM PUR WHERE Billno = ?") + c.dialect().limit(1),
        {billNo});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    BillSummary s{AccLib::NullToStr(r.value(QStringLiteral("Billno"))), AccLib::NullToStr(r.value(QStringLiteral("PBillNo"))), AccLib::NullToStr(r.value(QStringLiteral("AcName"))),
                  AccLib::NullToStr(r.value(QStringLiteral("BAmt"))), 0};
    s.items = platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD WHERE Billno = ? AND Sr = ? AND Rec_Type = 'P'"),
                               {billNo, r.value(QStringLiteral("Sr"))})
                  .toInt();
    return s;
}

QString seriesMoveMessage(SeriesMove m) {
    switch (m) {
    case SeriesMove::Moved: return QStringLiteral("RECORD CHANGE ");
    case SeriesMove::NoRecord: return QStringLiteral("NO RECORD ");
    case SeriesMove::NotSuperUser: return QStringLiteral("Only a Super User can change the Series !!");
    case SeriesMove::Busy: return QStringLiteral("A Purchase is being saved on another Counter !! Try again");
    case SeriesMove::EmptyTarget: return QStringLiteral("Invalid New Bill No !!");
    case SeriesMove::WrongLetter: return QStringLiteral("New Bill No must begin with the New Series !!");
    case SeriesMove::TargetInUse: return QStringLiteral("New Bill No already exists !!");
    }
    return {};
}

// Every refusal returns before the first update, so a move that is not made leaves the bill as it
// was.
SeriesMove moveBillSeries(platform::Connection& c, platform::Connection& master, const QString& oldNo,
                          const QString& newSeries, const QString& newNo, const QString& userName) {
    if (!admin::isSuperUser(master, userName)) return SeriesMove::NotSuperUser;
    const QString target = newNo.trimmed();
    if (target.isEmpty()) return SeriesMove::EmptyTarget;
    // Case is ignored: "b00012" is accepted for series "B".
    if (newSeries.trimmed().isEmpty() || !target.startsWith(newSeries.trimmed(), Qt::CaseInsensitive))
        return SeriesMove::WrongLetter;

    // The purchase numbering lock is taken without waiting: while another counter saves a
    // purchase of either series the move changes nothing. (The embedded engine's write lock is
    // the whole file's: beginning the transaction waits at most the busy time-out.)
    std::optional<platform::Transaction> tx;
    try {
        tx.emplace(c);
    } catch (const platform::DbError&) {
        return SeriesMove::Busy;
    }
    const auto rows = platform::select(c, QStringLiteral("SELECT Sr, VDate, BAmt FROM PUR WHERE Billno = ?") +
                                              c.dialect().limit(1),
                                       {oldNo});
    if (rows.empty()) return SeriesMove::NoRecord;
    const QString oldSeries = AccLib::NullToStr(rows.front().value(QStringLiteral("Sr")));
    const QString series = newSeries.trimmed();
    // Both series' numbering keys are tried, so no number is drawn in either during the move, and
    // then the bill's own key, which must read exactly as lockStoredBill builds it. As none of
    // them waits, two moves in opposite directions cannot block each other; one answers Busy.
    for (const QString& key : {QStringLiteral("DOCNO:PUR:") + oldSeries.toUpper(), QStringLiteral("DOCNO:PUR:") + series.toUpper(),
                               QStringLiteral("PURBILL ") + oldSeries.toUpper() + QLatin1Char(' ') + oldNo.toUpper()})
        if (!c.dialect().tryLockKey(c, key)) return SeriesMove::Busy;
    // Asked under the locks, so that no save can take the number between this test and the
    // updates. The series is not part of the condition, so a bill moved to the number it already
    // has is refused as in use.
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PUR WHERE Billno = ?"), {target}).toLongLong() > 0)
        return SeriesMove::TargetInUse;
    platform::execute(c, QStringLiteral("UPDATE PUR SET Billno = ?, Sr = ? WHERE Billno = ? AND Sr = ?"),
                      {target, series, oldNo, oldSeries});
    platform::execute(c,
                      QStringLiteral("UPDATE SLD SET Billno = ?, Sr = ? WHERE Billno = ? AND Sr = ? AND "
                                     "Rec_Type IN ('P', 'R')"),
                      {target, series, oldNo, oldSeries});
    // The ledger rows are picked by number and Sts 'P', without a series.
    platform::execute(c, QStringLiteral("UPDATE LEDTBL SET BillNo = ? WHERE BillNo = ? AND Sts = 'P'"), {target, oldNo});
    platform::execute(c, QStringLiteral("UPDATE BATCH SET BillNo = ?, SR = ? WHERE BillNo = ? AND SR = ?"),
                      {target, series, oldNo, oldSeries});
    tx->commit();
    // The move is already committed here, so a failure to write the audit row must not turn the
    // answer into an error. The row stands under the new number and carries the old one as its
    // last value.
    try {
        documents::writeAuditRow(master, documents::AuditEntry{target, AccLib::DisplayDate(rows.front().value(QStringLiteral("VDate"))),
                                                       AccLib::NullToNum(rows.front().value(QStringLiteral("BAmt"))), documents::kAuditModify,
                                                       QStringLiteral("Purchase"), {}, oldNo});
    } catch (const std::exception&) {
    }
    return SeriesMove::Moved;
}

}  // namespace purchases
