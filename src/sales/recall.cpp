#include "sales/recall.h"

#include <QSqlRecord>
#include <set>

#include "admin/auditlog.h"
#include "documents/lines.h"
#include "posting/documentsave.h"
#include "posting/posting.h"
#include "posting/stock.h"

using platform::Connection;

namespace sales {

std::optional<platform::Row> readSaleHeader(Connection& c, const QString& billNo, const QString& series) {
    const auto rows = platform::select(c, QStringLiteral("SELECT * FROM SALE WHERE BillNo = ? AND Sr = ?") + c.dialect().limit(1),
                                       {billNo, series});
    if (rows.empty()) return std::nullopt;
    return platform::Row::from(rows.front());
}

std::vector<documents::BillLine> savedLines(Connection& c, const QString& billNo, const QString& series,
                                            const QString& recType) {
    std::vector<documents::BillLine> out;
    for (const QSqlRecord& r : platform::select(
             c, QStringLiteral("SELECT * FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type = ? ORDER BY SRNO, ID"),
             {billNo, series, recType}))
        out.push_back(documents::lineFromRecord(r));
    return out;
}

DeleteOutcome deleteSaleBill(Connection& c, Connection& master, const DeleteRequest& r, posting::MissingAccounts& missing) {
    if (r.allowModify == 1) return DeleteOutcome::NotAllowed;
    {
        platform::Transaction t(c);
        // The locks in the order every save takes them: the header row first (an edit of the bill
        // at another counter locks it too), then the stock of the bill's lines.
        posting::SaveLocks locks(c);
        if (!locks.header(posting::saleHeader(), r.series, r.billNo)) return DeleteOutcome::NotFound;
        std::set<modTime::BatchKey> batches;
        std::set<QString> items;
        for (const QString& kind : {documents::kSaleLine, documents::kReturnLine})
            for (const documents::BillLine& l : savedLines(c, r.billNo, r.series, kind)) {
                batches.insert({l.iCode, l.bhNo});
                items.insert(l.iCode);
            }
        locks.stock(std::vector<modTime::BatchKey>(batches.begin(), batches.end()));
        locks.numbers();
        platform::execute(c, QStringLiteral("DELETE FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type IN (?, ?)"),
                          {r.billNo, r.series, documents::kSaleLine, documents::kReturnLine});
        platform::execute(c, QStringLiteral("DELETE FROM SALE WHERE BillNo = ? AND Sr = ?"), {r.billNo, r.series});
        if (r.vouchers) platform::execute(c, QStringLiteral("DELETE FROM VOUCHERS WHERE BILLNO = ?"), {r.billNo});
        platform::execute(c, QStringLiteral("DELETE FROM QPN WHERE BILLNO = ?"), {r.billNo});
        QelLib::PostSale(r.billNo, QDate(), c, master, missing);
        modTime::RecalcBatchesStock(std::vector<modTime::BatchKey>(batches.begin(), batches.end()), c, true);
        for (const QString& i : items) modTime::RecalcProductStock(i, c);
        t.commit();
    }
    admin::AuditEntry e;
    e.billNo = r.billNo;
    e.billDate = r.billDate;
    e.amount = r.amount;
    e.action = admin::kAuditRemove;
    e.type = QStringLiteral("Sale");
    admin::writeAuditRow(master, e);
    return DeleteOutcome::Deleted;
}

}  // namespace sales
