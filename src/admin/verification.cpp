/*
 * Lists sale lines that fail a consistency test and corrects the lines handed back to it. Three
 * scans give their SQL to listing(), which turns a result into display rows; the bill totals scan
 * builds its rows itself. verifyRecords takes listed rows and finds the lines again by bill number
 * and item code, so the column order of the scans is a contract with the corrections. The tick
 * boxes choose the scan and, by separate conditions, the corrections that run.
 */
#include "admin/verification.h"

#include <QSqlRecord>
#include <cmath>

#include "admin/bulkdelete.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/auditlog.h"
#include "platform/rows.h"

namespace admin {

using platform::Connection;

namespace {

const std::vector<ListColumn> kDateColumns = {{"Billno", 0}, {"Bill Date", 1400}, {"Customer", 3500}, {"ICode", 1300},
                                              {"IName", 3300}, {"Qty", 1000},       {"Rate", 1200},     {"Total", 1300},
                                              {"Srno", 800}};
const std::vector<ListColumn> kBatchColumns = {{"Billno", 0}, {"Bill Date", 1400}, {"Customer", 3500}, {"ICode", 1300},
                                               {"IName", 3300}, {"BATCH", 1300},    {"Qty", 1000},     {"Rate", 1200},
                                               {"Total", 1300}, {"Srno", 800}};

// Settles null before NullToStr is reached, so a null column shows as empty text.
QString cell(const QVariant& v) { return v.isNull() ? QString() : AccLib::NullToStr(v); }

int saleLines(Connection& c) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'S'")).toInt();
}

// Rows of a listing scan: every column of the select in its order, shown in `columns` (Billno,
// then the columns from the second on, the date always shown); the column `twoPlaces`, if named,
// with two decimal places.
ScanResult listing(Connection& c, const std::vector<ListColumn>& columns, const QString& sql, const char* twoPlaces = nullptr) {
    ScanResult out;
    out.columns = columns;
    // Counts all sale lines, not the rows found: 500 sale lines with 3 hits give 501.
    out.barMaximum = saleLines(c) + 1;
    const auto rows = platform::select(c, sql);
    // The position is read from the first row, so an empty result must not get that far. The -1
    // used instead matches no column, as the loop below starts at 1.
    const int rateAt = twoPlaces && !rows.empty() ? platform::columnPosition(rows.front(), twoPlaces) : -1;
    for (const QSqlRecord& r : rows) {
        ListedRow row{cell(r.value(0)), {}};
        // Column 0 is already the row's text, so each sub-item sits one place before its select
        // column: ICode, at 3 in the select, becomes sub-item 2, where verifyRecords reads it.
        for (int i = 1; i < r.count(); ++i) {
            if (i == 1) row.subItems << AccLib::NullToStr(r.value(i));
            else if (i == rateAt && !r.value(i).isNull()) row.subItems << AccLib::FormatNumber(AccLib::NullToNum(r.value(i)), QStringLiteral("0.00"));
            else row.subItems << cell(r.value(i));
        }
        out.rows.push_back(row);
    }
    return out;
}

const QString kBatchSelect = QStringLiteral("SELECT s.Billno, s.VDate, s.ACNAME, s.ICode, s.IName, s.BhNo, s.Qnty, s.Rate, s.Total, s.Srno");

}  // namespace

// Where a bill number has several SALE rows, the earliest date counts. A line without a SALE row
// drops out in the join, and a null date on either side makes the comparison null, so neither is
// listed.
ScanResult showDateMismatch(Connection& c) {
    return listing(c, kDateColumns,
                   QStringLiteral("SELECT s.Billno, s.VDate, s.ACNAME, s.ICode, s.IName, s.Qnty, s.Rate, s.Total, s.Srno FROM SLD s "
                                  "JOIN (SELECT Billno, MIN(VDate) AS BillDate FROM SALE GROUP BY Billno) h ON h.Billno = s.Billno "
                                  "WHERE s.Rec_Type = 'S' AND h.BillDate <> s.VDate"));
}

// A column name cannot be a bound parameter, so it is put into the text; it comes from the two
// literals here, not from input. The two headings are added in the order in which the select
// appends its columns.
ScanResult showZeroNetRate(Connection& c, NetRate which) {
    const QString column = which == NetRate::Sale ? QStringLiteral("NetSRate") : QStringLiteral("NetPRate");
    std::vector<ListColumn> cols = kBatchColumns;
    cols.push_back({"NetSRate", 0});
    cols.push_back({"NetPRate", 0});
    return listing(c, cols,
                   kBatchSelect + QStringLiteral(", s.NetSRate, s.NetPRate FROM SLD s WHERE s.Rec_Type = 'S' AND s.%1 = 0").arg(column),
                   "Rate");
}

// A line with a null item or batch number equals no BATCH row, so it is listed as missing too.
ScanResult showMissingBatch(Connection& c) {
    return listing(c, kBatchColumns,
                   kBatchSelect + QStringLiteral(" FROM SLD s WHERE s.Rec_Type = 'S' AND NOT EXISTS "
                                                 "(SELECT 1 FROM BATCH b WHERE b.ICode = s.ICode AND b.Bhno = s.BhNo)"),
                   "Rate");
}

// Bills that agree are listed as well, with no filter on the gap. Sub-item 2 is the bill amount
// here, not an item code, so these rows do not have the layout verifyRecords reads.
ScanResult showBillTotals(Connection& c) {
    ScanResult out;
    out.columns = {{"Billno", 0}, {"Bill Date", 1400}, {"Customer", 3500}, {"Bill Amount", 1300}, {"Lines Total", 1300}, {"Difference", 1300}};
    const auto bills = platform::select(
        c, QStringLiteral("SELECT h.Billno, h.VDate, h.ACNAME, h.BAMT, (SELECT SUM(s.Total) FROM SLD s WHERE s.Billno = h.Billno "
                          "AND s.Rec_Type = 'S') AS LinesTotal FROM SALE h"));
    out.barMaximum = int(bills.size()) + 1;
    const auto [billNo, vDate, acName, bAmt, linesTotal] = platform::columnPositions(bills, "Billno", "VDate", "ACNAME", "BAMT", "LinesTotal");
    for (const QSqlRecord& r : bills) {
        // Only the lines' sum is rounded, not the bill amount: with both at 250.5 the sum becomes
        // 250 and the difference shows 0.5.
        const double lines = std::nearbyint(AccLib::NullToNum(r.value(linesTotal)));  // halves to the even neighbour
        const double amount = AccLib::NullToNum(r.value(bAmt));
        out.rows.push_back({cell(r.value(billNo)),
                            {AccLib::NullToStr(r.value(vDate)), cell(r.value(acName)), cell(r.value(bAmt)), AccLib::PlainNumber(lines),
                             AccLib::PlainNumber(amount - lines)}});
    }
    return out;
}

// The net rate box wins over the date box, and the sale box counts only together with net rate.
Scan scanFor(const VerifyBoxes& b) {
    if (b.netRate) return b.sale ? Scan::ZeroNetSRate : Scan::ZeroNetPRate;
    return b.date ? Scan::DateMismatch : Scan::None;
}

// The sale box has no say here. verifyRecords tests this again, so a Yes passed with the net rate
// or date box ticked zeroes no rate.
bool asksBeforeZeroing(const VerifyBoxes& b) { return !b.netRate && !b.date; }

VerifyOutcome verifyRecords(Connection& company, Connection& master, const VerifyBoxes& b, const std::vector<ListedRow>& rows,
                            bool zeroAnswered) {
    if (!mayMaintain(master, AccLib::gUserName)) return VerifyOutcome::NotAllowed;
    QStringList did;
    {
        platform::Transaction tx(company);
        // value() gives an empty string when a row has fewer than three sub-items, where an index
        // would be out of range.
        auto icodeOf = [](const ListedRow& r) { return r.subItems.value(2); };
        if (b.date) {
            // The EXISTS test keeps a bill without a SALE row from getting a null date. The update
            // covers all sale lines of the bill, so a bill listed twice just gets the same date
            // again.
            for (const ListedRow& r : rows)
                platform::execute(company,
                                  QStringLiteral("UPDATE SLD SET VDate = (SELECT MIN(h.VDate) FROM SALE h WHERE h.Billno = ?) "
                                                 "WHERE Billno = ? AND Rec_Type = 'S' AND EXISTS (SELECT 1 FROM SALE h WHERE h.Billno = ?)"),
                                  {r.text, r.text, r.text});
            did << QStringLiteral("Date");
        }
        if (asksBeforeZeroing(b) && zeroAnswered) {
            // The key is bill and item, without Srno: if an item stands twice on a bill, one
            // listed row zeroes both lines.
            for (const ListedRow& r : rows)
                platform::execute(company, QStringLiteral("UPDATE SLD SET Rate = 0, Total = 0 WHERE Billno = ? AND ICode = ? AND Rec_Type = 'S'"),
                                  {r.text, icodeOf(r)});
            did << QStringLiteral("Rate");
        }
        if (b.netRate && b.sale) {
            for (const ListedRow& r : rows)
                platform::execute(company,
                                  QStringLiteral("UPDATE SLD SET NetPRate = 0, NetPAmt = 0 WHERE Billno = ? AND ICode = ? AND Rec_Type = 'S'"),
                                  {r.text, icodeOf(r)});
            did << QStringLiteral("NetRate");
        }
        tx.commit();
    }
    // Nothing is logged when no correction applied, as with net rate ticked without sale, or a No
    // to the question; the outcome is still Done. Date, net rate and sale together log
    // "Date,NetRate". The number written is the count of listed rows, not of lines changed.
    if (!did.isEmpty())
        documents::writeAuditRow(master, {QString(), QString(), 0, did.join(QLatin1Char(',')), kVerifyCaption, QString(), QString::number(rows.size())});
    return VerifyOutcome::Done;
}

}  // namespace admin
