/*
 * Lists one month's VAT by tax head and opens the lines behind a head in frmBillItemWiseVATReport.
 * The two public loads differ only in the kind they pass to load(), which fills the rows that
 * drillDown later reads.
 */
#include "reports/tax/frmMonthlyHeadWiseVATReport.h"

#include "core/globals.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/tax/frmBillItemWiseVATReport.h"
#include "reports/tax/frmTaxReport.h"

namespace reports::tax {

frmMonthlyHeadWiseVATReport::frmMonthlyHeadWiseVATReport()
    : VatSummaryWindow(QString::fromLatin1(kName), QStringLiteral("TAX HEAD")) {
    setCaption(kHeadWiseCaption);
}

void frmMonthlyHeadWiseVATReport::Form_Load() {
    if (frmTaxReport* menu = platform::findForm<frmTaxReport>()) disableWhileOpen(menu);
}

void frmMonthlyHeadWiseVATReport::LoadMonthlySaleVATReport(int month) { load(Kind::Sale, month); }
void frmMonthlyHeadWiseVATReport::LoadMonthlyPurVATReport(int month) { load(Kind::Purchase, month); }

void frmMonthlyHeadWiseVATReport::load(Kind kind, int month) {
    ensureLoaded();
    // The kind and month are kept because drillDown hands them on with the row's code; they must
    // match the rows on show, or a row would open the lines of another month or kind.
    kind_ = kind;
    mMonth = month;
    showRows(monthByHead(AccLib::gConn, kind, financialYearStart(AccLib::gFromDate), month), 4000);
}

void frmMonthlyHeadWiseVATReport::drillDown(int row) {
    // The row's own code; the totals row hands on none.
    const QString code = row >= 1 && row <= int(rows().size()) ? rows()[size_t(row - 1)].code : QString();
    frmBillItemWiseVATReport& lines = platform::formInstance<frmBillItemWiseVATReport>();
    if (kind_ == Kind::Sale)
        lines.LoadDateWiseItemSaleVAT(mMonth, code);
    else
        lines.LoadDateWiseItemPurVAT(mMonth, code);
    lines.Show();
}

}  // namespace reports::tax
