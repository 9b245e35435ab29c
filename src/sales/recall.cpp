#include "sales/recall.h"

#include <QSqlRecord>
#include <set>

#include "admin/auditlog.h"
#include "documents/envelope.h"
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
    documents::DeleteSteps steps;
    steps.write = [&](documents::Writing&) {
        if (r.vouchers) platform::execute(c, QStringLiteral("DELETE FROM VOUCHERS WHERE BILLNO = ?"), {r.billNo});
        platform::execute(c, QStringLiteral("DELETE FROM QPN WHERE BILLNO = ?"), {r.billNo});
    };
    // The locks in the order every save takes them: the header row first (an edit of the bill at
    // another counter locks it too), then the stock of the bill's lines.
    const documents::Delete del{.kind = documents::saleBill(), .c = c, .master = master, .series = r.series, .number = r.billNo,
                                .dateText = r.billDate, .amount = r.amount,
                                .refusals = {.gone = int(DeleteOutcome::NotFound)}, .throwFailures = true};
    const auto deleted = documents::reply(documents::deleteStored(del, {}, steps), DeleteOutcome::Deleted, DeleteOutcome::NotFound);
    for (const auto& e : deleted.missing.entries())
        for (const QString& b : e.bills) missing.add(e.message, b);
    return deleted.outcome;
}

}  // namespace sales
