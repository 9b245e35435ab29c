#include "reports/sales/frmMonthlySale.h"

#include <QAction>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/reportwindow.h"
#include "reports/sales/drillwindow.h"
#include "reports/sales/frmBillWiseSale.h"

using namespace platform;

namespace reports::sales {

frmMonthlySale::frmMonthlySale() : Form(QString::fromLatin1(kName)) {
    setCaption(kMonthlySaleCaption);
    setTwipsSize(12300, 8970);
    MSGRID = drillGrid(this, 13);
    MSCHART = new BarChart(this);
    applyPlaces({{MSGRID, 120, 120, 12135, 5295}, {MSCHART, 120, 5520, 12135, 3330}});
    const ReportPopup p = reportPopup(this, {MSGRID, MSCHART->view()}, QStringLiteral("E&xit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, monthGridLayout(kName)); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    DrillDownFromGrid(MSGRID, [](const QString& month, int) {
        // The total row is month 0, which lists no bill.
        frmBillWiseSale& bills = formInstance<frmBillWiseSale>();
        bills.LoadDateWiseBill(QString::number(AccLib::MonthNumber(month)));
        bills.Show();
    });
}

void frmMonthlySale::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    guarded([this] { LoadMonthlySale(); });
}

void frmMonthlySale::LoadMonthlySale() {
    months_ = monthlySale(AccLib::gConn, financialYearStart(AccLib::gFromDate));
    MSGRID->showReport(gridReport(monthSheetFill(months_), true));
    MSGRID->setColWidth(0, 0);
    QStringList labels;
    for (const MonthAmount& m : months_) labels << AccLib::MonthName(m.month);
    MSCHART->setRow(labels, chartFigures(months_), QStringLiteral("MONTHLY SALE"));
}

void frmMonthlySale::MonthlySale() { writeTextReport(monthGridLayout(kName), gridTexts(*MSGRID), AccLib::gLeftMargin); }

}  // namespace reports::sales
