#include "printing/bills/multibill.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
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
    while (q.next()) {
        out.push_back({PlainText(q.value(0)), DateText(q.value(1)), PlainText(q.value(2)), money(q.value(3), "#0.00"),
                       money(q.value(4), "#,#0.00"), money(q.value(5), "#,#0.00"), money(q.value(6), "#,#0.00")});
    }
    return out;
}

BillFormat ReadBillFormat(platform::Connection& master) {
    BillFormat f;
    const auto rows = platform::select(master, QStringLiteral("SELECT SaleBillFormat, RPTSale FROM PMETER"));
    if (rows.empty()) return f;
    f.saleBillFormat = PlainText(rows.front().value(0));
    f.rptSale = PlainText(rows.front().value(1));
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
