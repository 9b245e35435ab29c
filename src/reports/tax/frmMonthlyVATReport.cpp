/*
 * Loads the month rows of one kind of VAT into the shared summary window and opens the head-wise
 * report for a chosen month. The mode word picks the kind once, at load; from then on kind_ steers
 * the drill-down. Both loaders fill the line taxes before they query the sums.
 */
#include "reports/tax/frmMonthlyVATReport.h"

#include "core/globals.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/tax/frmMonthlyHeadWiseVATReport.h"
#include "reports/tax/frmTaxReport.h"

namespace reports::tax {

frmMonthlyVATReport::frmMonthlyVATReport() : VatSummaryWindow(QString::fromLatin1(kName), QStringLiteral("Month")) {}

void frmMonthlyVATReport::Form_Load() {
    if (frmTaxReport* menu = platform::findForm<frmTaxReport>()) disableWhileOpen(menu);
    // An exact, case-sensitive match: only "SALE" selects sales, and "Sale" loads purchases.
    if (AccLib::gCallerMode == QLatin1String("SALE"))
        LoadMonthlySaleVAT();
    else
        LoadMonthlyPurVAT();
}

void frmMonthlyVATReport::LoadMonthlySaleVAT() {
    kind_ = Kind::Sale;
    // The caption must be set before showRows, which puts the window's title into the grid's
    // definition.
    setCaption(monthlyCaption(kind_));
    fillLineTaxes(AccLib::gConn, {Book::Sale});
    showRows(monthlyVat(AccLib::gConn, kind_, financialYearStart(AccLib::gFromDate)), 4050);
}

void frmMonthlyVATReport::LoadMonthlyPurVAT() {
    kind_ = Kind::Purchase;
    fillLineTaxes(AccLib::gConn, {Book::Purchase});
    setCaption(monthlyCaption(kind_));
    showRows(monthlyVat(AccLib::gConn, kind_, financialYearStart(AccLib::gFromDate)), 4000);
}

void frmMonthlyVATReport::drillDown(int row) {
    // The totals row is month 0: heads without amounts.
    const int month = row >= 1 && row <= int(rows().size()) ? rows()[size_t(row - 1)].month : 0;
    frmMonthlyHeadWiseVATReport& heads = platform::formInstance<frmMonthlyHeadWiseVATReport>();
    if (kind_ == Kind::Sale)
        heads.LoadMonthlySaleVATReport(month);
    else
        heads.LoadMonthlyPurVATReport(month);
    heads.Show();
}

}  // namespace reports::tax
