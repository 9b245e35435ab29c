/*
 * Shows the VAT lines of one tax code in a grid and opens the bill behind a chosen row. Each load,
 * by month or by the dates in F1, ends in show(), which keeps the lines in lines_ and fills the
 * grid from them. openBill relies on the grid and lines_ holding the same load, and on kind_ to
 * choose the screen, so a load must set kind_ too.
 */
#include "reports/tax/frmBillItemWiseVATReport.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/reportwindow.h"
#include "reports/tax/frmMonthlyHeadWiseVATReport.h"

using namespace platform;

namespace reports::tax {

frmBillItemWiseVATReport::frmBillItemWiseVATReport() : Form(QString::fromLatin1(kName)) {
    setCaption(kBillItemCaption);
    setTwipsSize(13080, 9525);
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(12);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    MSGRID->setBackColor(rgb(157, 204, 179));
    applyPlaces({{MSGRID, 75, 75, 12975, 9375}});
    // Reloads for the typed dates with the kind last shown and the code in mTaxCode. Only
    // loadMonth stores that code; the two date loads use the one they are given without keeping
    // it.
    F1 = new DateRangeFrame(this, MSGRID, [this] {
        kind_ == Kind::Sale ? LoadDateWiseDateSale(mTaxCode) : LoadDateWiseDatePur(mTaxCode);
    });
    F1->place(4680, 3240);
    const ReportPopup p = reportPopup(this, {MSGRID}, QStringLiteral("E&xit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, vatLinesLayout()); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) { openBill(row); });
}

void frmBillItemWiseVATReport::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    F1->txtFrom->setText(today);
    F1->txtUpto->setText(today);
    if (auto* heads = findForm<frmMonthlyHeadWiseVATReport>()) disableWhileOpen(heads);
}

void frmBillItemWiseVATReport::LoadDateWiseItemSaleVAT(int month, const QString& taxCode) { loadMonth(Kind::Sale, month, taxCode); }
void frmBillItemWiseVATReport::LoadDateWiseItemPurVAT(int month, const QString& taxCode) {
    loadMonth(Kind::Purchase, month, taxCode);
}

// A month outside 1 to 12 gets a period that starts on 2 January 2000 and ends the day before, so
// no date can fall in it, and show() still runs to replace the previous lines.
void frmBillItemWiseVATReport::loadMonth(Kind kind, int month, const QString& code) {
    ensureLoaded();
    kind_ = kind;
    mTaxCode = code;
    // Month 0 (a totals row) is no month: no line.
    const Period p = month >= 1 && month <= 12 ? financialMonth(financialYearStart(AccLib::gFromDate), month)
                                               : Period{QDate(2000, 1, 2), QDate(2000, 1, 1)};
    show(vatLines(AccLib::gConn, kind, code, p));
}

void frmBillItemWiseVATReport::LoadDateWiseDateSale(const QString& taxCode) {
    kind_ = Kind::Sale;
    show(vatLines(AccLib::gConn, kind_, taxCode, boxPeriod(F1->txtFrom->Text(), F1->txtUpto->Text())));
}
void frmBillItemWiseVATReport::LoadDateWiseDatePur(const QString& taxCode) {
    kind_ = Kind::Purchase;
    show(vatLines(AccLib::gConn, kind_, taxCode, boxPeriod(F1->txtFrom->Text(), F1->txtUpto->Text())));
}

void frmBillItemWiseVATReport::show(std::vector<VatLine> lines) {
    lines_ = std::move(lines);
    MSGRID->showReport(gridReport(vatLinesFill(lines_), true));
    // Read after the report is in the grid, so that the current cell lands on the new last row.
    MSGRID->setRow(MSGRID->Rows() - 1);
    MSGRID->setCol(11);
}

void frmBillItemWiseVATReport::PrintBillWiseVAT() {
    writeTextReport(vatLinesLayout(), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

void frmBillItemWiseVATReport::openBill(int row) {
    // Grid row n stands for lines_[n - 1]: with 5 lines, rows 1 to 5 open a bill, and row 0 or a
    // row below the lines does nothing.
    if (row < 1 || row > int(lines_.size())) return;
    const VatLine& l = lines_[size_t(row - 1)];
    if (kind_ == Kind::Sale)
        openSaleBill(l.sr, l.billNo);
    else
        openPurchaseBill(l.sr, l.billNo);
}

}  // namespace reports::tax
