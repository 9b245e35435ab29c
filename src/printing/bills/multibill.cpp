#include "printing/bills/multibill.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"
#include "printing/values.h"

namespace printing {

std::vector<ListedBill> BillsBetween(platform::Connection& company, const QDate& from, const QDate& upto) {
    std::vector<ListedBill> out;
    platform::Query q(company,
                      QStringLiteral("SELECT Billno, Vdate, ACNAME, Samt, Discount, TaxAmt, BAMT FROM SALE "
                                     "WHERE VDate >= ? AND VDate <= ? ORDER BY Billno"),
                      {AccLib::DbDate(from), AccLib::DbDate(upto)});
    q.exec();
    auto money = [](const QVariant& v, const char* pattern) {
        return isNull(v) ? QString() : AccLib::FormatNumber(NumberOf(v), QLatin1String(pattern));
    };
    const auto [billNo, vDate, acName, sAmt, discount, taxAmt, bAmt] =
        platform::columnPositions(q, "Billno", "Vdate", "ACNAME", "Samt", "Discount", "TaxAmt", "BAMT");
    while (q.next()) {
        out.push_back({PlainText(q.value(billNo)), DateText(q.value(vDate)), PlainText(q.value(acName)), money(q.value(sAmt), "#0.00"),
                       money(q.value(discount), "#,#0.00"), money(q.value(taxAmt), "#,#0.00"), money(q.value(bAmt), "#,#0.00")});
    }
    return out;
}

BillFormat ReadBillFormat(platform::Connection& master) {
    BillFormat f;
    const auto rows = platform::select(master, QStringLiteral("SELECT SaleBillFormat, RPTSale FROM PMETER"));
    if (rows.empty()) return f;
    f.saleBillFormat = PlainText(rows.front().value(QStringLiteral("SaleBillFormat")));
    f.rptSale = PlainText(rows.front().value(QStringLiteral("RPTSale")));
    return f;
}

int copiesOf(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 1;
}

MultiBillOutcome PrintCheckedBills(const StagingConnections& c, const BillFormat& format, const QStringList& bills,
                                   bool toViewer, int copies) {
    MultiBillOutcome out;
    const BillPrintMember& member = toViewer ? members::kMultiBillToViewer : members::kMultiBillToPrinter;
    for (const QString& billNo : bills) {
        BillPrintRequest r;
        r.billNo = billNo;
        r.format = format.saleBillFormat;
        r.reportName = format.rptSale;
        r.textCopies = std::max(1, copies);
        const BillPrintOutcome o = PrintSaleBill(member, c, r);
        if (o.staged) ++out.staged;
        if (o.status == BillPrintStatus::NoReportName) {
            out.noReportName = true;
            return out;
        }
        if (o.status == BillPrintStatus::NothingPrinted) out.printsNothing = true;
        else ++out.printed;
        if (o.preview) out.previews.push_back(o.preview);
    }
    return out;
}

}  // namespace printing
