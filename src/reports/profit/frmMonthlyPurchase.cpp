#include "reports/profit/frmMonthlyPurchase.h"

#include <QAction>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/profit/frmBillWisePurchase.h"
#include "reports/profit/purchasereports.h"
#include "reports/reportwindow.h"
#include "reports/sales/drillwindow.h"

using namespace platform;

namespace reports::profit {

frmMonthlyPurchase::frmMonthlyPurchase() : Form(QString::fromLatin1(kName)) {
    setCaption(kMonthlyPurchaseCaption);
    setTwipsSize(12300, 8970);
    MSGRID = sales::drillGrid(this, 13);
    MSCHART = new BarChart(this);
    applyPlaces({{MSGRID, 120, 120, 12135, 5295}, {MSCHART, 120, 5520, 12135, 3330}});
    const ReportPopup p = reportPopup(this, {MSGRID, MSCHART->view()}, QStringLiteral("E&xit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    Exit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, sales::monthGridLayout(kName)); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    DrillDownFromGrid(MSGRID, [](const QString& month, int) {
        // The total row is month "0", which lists no bill.
        frmBillWisePurchase& bills = formInstance<frmBillWisePurchase>();
        bills.LoadDateWiseBill(QString::number(AccLib::MonthNumber(month)));
        bills.Show();
    });
}

void frmMonthlyPurchase::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    guarded([this] { LoadMonthlyPurchase(); });
}

void frmMonthlyPurchase::LoadMonthlyPurchase() {
    months_ = monthlyPurchase(AccLib::gConn, financialYearStart(AccLib::gFromDate));
    MSGRID->showReport(gridReport(sales::monthSheetFill(months_), true));
    MSGRID->setColWidth(0, 0);
    QStringList labels;
    for (const sales::MonthAmount& m : months_) labels << AccLib::MonthName(m.month);
    MSCHART->setRow(labels, sales::chartFigures(months_), QStringLiteral("MONTHLY SALE"));
}

void frmMonthlyPurchase::MonthlyPurchase() {
    writeTextReport(sales::monthGridLayout(kName), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::profit
