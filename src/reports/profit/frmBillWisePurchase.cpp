#include "reports/profit/frmBillWisePurchase.h"

#include <QAction>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/profit/frmMonthlyPurchase.h"
#include "reports/reportwindow.h"
#include "reports/sales/drillwindow.h"

using namespace platform;

namespace reports::profit {

frmBillWisePurchase::frmBillWisePurchase() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Bill Wise Purchase"));
    setTwipsSize(13080, 9525);
    MSGRID = sales::drillGrid(this);
    applyPlaces({{MSGRID, 75, 75, 12975, 9375}});
    F1 = new DateRangeFrame(this, MSGRID, [this] { LoadDateWise(); });
    F1->place(4680, 3240);
    const ReportPopup p = reportPopup(this, {MSGRID}, QStringLiteral("E&xit"));
    popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, sales::billWiseLayout(kName, "PrintBillWisePur")); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    // The bill's own series, then its number.
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) {
        if (row >= 1 && row <= int(bills_.size())) openPurchaseBill(bills_[size_t(row - 1)].series, bills_[size_t(row - 1)].number);
    });
}

void frmBillWisePurchase::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    F1->txtFrom->setText(today);
    F1->txtUpto->setText(today);
    if (auto* sheet = findForm<frmMonthlyPurchase>()) disableWhileOpen(sheet);
}

void frmBillWisePurchase::LoadDateWiseBill(const QString& month) {
    ensureLoaded();
    showBills(sales::LoadDateWiseBill(AccLib::gConn, sales::billListMember(kName), financialYearStart(AccLib::gFromDate),
                                      month.trimmed().toInt()));
}

void frmBillWisePurchase::LoadDateWise() {
    showBills(sales::LoadDateWise(AccLib::gConn, sales::billListMember(kName), boxPeriod(F1->txtFrom->Text(), F1->txtUpto->Text())));
}

void frmBillWisePurchase::showBills(sales::BillList list) {
    MSGRID->showReport(gridReport(list.fill));
    bills_ = std::move(list.bills);
}

void frmBillWisePurchase::PrintBillWisePur() {
    writeTextReport(sales::billWiseLayout(kName, "PrintBillWisePur"), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::profit
