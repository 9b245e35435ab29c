#include "sales/recall.h"

#include <QSqlRecord>
#include <set>

#include "documents/auditlog.h"
#include "documents/envelope.h"
#include "documents/lines.h"
#include "posting/documentsave.h"
#include "posting/posting.h"
#include "posting/stock.h"
#include "sales/packingslip.h"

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

QString packedBillText(const QString& billNo, const QString& slipNo, const QString& item) {
    return QStringLiteral("The bill %1 is packed in the packing slip %2 (%3); it is not deleted.").arg(billNo, slipNo, item);
}

QString packedLineText(const QString& slipNo, const QString& item) {
    return QStringLiteral("The packing slip %1 packs more of %2 than this bill now holds; nothing was saved.").arg(slipNo, item);
}

DeleteOutcome deleteSaleBill(Connection& c, Connection& master, const DeleteRequest& r, posting::MissingAccounts& missing,
                             QString* refusal) {
    if (r.allowModify == 1) return DeleteOutcome::NotAllowed;
    std::vector<qint64> lines;
    documents::DeleteSteps steps;
    // The bill's lines as they stand under its header lock: no edit changes them meanwhile.
    steps.first = [&](documents::Writing&) { lines = invoiceLineIds(c, r.series, r.billNo); };
    steps.write = [&](documents::Writing&) {
        // A bill a packing slip packs stays: checked under the lock the slip's save checks under.
        if (const std::optional<PackedBeyond> p = packedBeyondLines(c, lines))
            throw documents::Refused(DeleteOutcome::Packed, packedBillText(r.billNo, p->slipNo, p->item));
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
    if (refusal) *refusal = deleted.outcome == DeleteOutcome::Packed ? deleted.detail : QString();
    return deleted.outcome;
}

}  // namespace sales
