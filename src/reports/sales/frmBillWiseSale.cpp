#include "reports/sales/frmBillWiseSale.h"

#include <QAction>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/sales/drillwindow.h"
#include "reports/sales/frmMonthlySale.h"

using namespace platform;

namespace reports::sales {

frmBillWiseSale::frmBillWiseSale() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Bill Wise Sale"));
    setTwipsSize(13080, 9525);
    MSGRID = drillGrid(this);
    applyPlaces({{MSGRID, 75, 75, 12975, 9375}});
    F1 = new DateRangeFrame(this, MSGRID, [this] { LoadDateWise(); });
    F1->place(4680, 3240);
    const ReportPopup p = reportPopup(this, {MSGRID}, QStringLiteral("E&xit"));
    popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, billWiseLayout(kName, "PrintBillWiseSale")); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) {
        if (row >= 1 && row <= int(bills_.size())) openSaleBill(bills_[size_t(row - 1)].series, bills_[size_t(row - 1)].number);
    });
}

void frmBillWiseSale::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    F1->txtFrom->setText(today);
    F1->txtUpto->setText(today);
    if (auto* sheet = findForm<frmMonthlySale>()) disableWhileOpen(sheet);
}

void frmBillWiseSale::LoadDateWiseBill(const QString& month) {
    ensureLoaded();
    showBills(reports::sales::LoadDateWiseBill(AccLib::gConn, billListMember(kName), financialYearStart(AccLib::gFromDate),
                                          month.trimmed().toInt()));
}

void frmBillWiseSale::LoadDateWise() {
    showBills(reports::sales::LoadDateWise(AccLib::gConn, billListMember(kName), boxPeriod(F1->txtFrom->Text(), F1->txtUpto->Text())));
}

void frmBillWiseSale::showBills(BillList list) {
    MSGRID->showReport(gridReport(list.fill));
    bills_ = std::move(list.bills);
}

void frmBillWiseSale::PrintBillWiseSale() {
    writeTextReport(billWiseLayout(kName, "PrintBillWiseSale"), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::sales
