/*
 * Builds two drill-down windows: a sheet of month amounts with a chart, and a list of bills. The
 * month window loads its figures in Form_Load; the bill window only sets its date boxes there and
 * gets rows when a month or a period is asked for. A drill-down passes a month number to openMonth
 * or a bill to openBill. Each window prints its grid through the layout of its member, looked up
 * by the window's name.
 */
#include "reports/sales/drillwindow.h"

#include <QAction>
#include <QDate>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/gridlayout.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/reportwindow.h"

namespace reports::sales {

using namespace platform;

// With `fontPoints` 0 or less the grid keeps its own font.
FlexGrid* drillGrid(QWidget* parent, double fontPoints) {
    auto* g = new FlexGrid(parent);
    g->setCols(12);
    g->setFixedCols(0);
    g->setRows(2);
    g->setBackColor(rgb(157, 204, 179));
    if (fontPoints > 0) g->setGridFont(namedFont(QStringLiteral("MS Sans Serif"), fontPoints, true));
    return g;
}

MonthSheetWindow::MonthSheetWindow(const char* name) : Form(QString::fromLatin1(name)), member_(monthGridMember(name)) {
    setCaption(QString::fromUtf8(member_.title.data(), qsizetype(member_.title.size())));
    setTwipsSize(12300, 8970);
    MSGRID = drillGrid(this, 13);
    MSCHART = new BarChart(this);
    applyPlaces({{MSGRID, 120, 120, 12135, 5295}, {MSCHART, 120, 5520, 12135, 3330}});
    const ReportPopup p = reportPopup(this, {MSGRID, MSCHART->view()}, QStringLiteral("E&xit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, monthGridLayout(member_.screen)); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    // The total row is month 0, which lists no bill.
    DrillDownFromGrid(MSGRID, [this](const QString& month, int) { openMonth(QString::number(AccLib::MonthNumber(month))); });
}

void MonthSheetWindow::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    guarded([this] { loadMonths(); });
}

void MonthSheetWindow::loadMonths() {
    // The year shown is the financial year that holds gFromDate. months_ feeds both the grid and
    // the chart, so the two agree.
    months_ = monthAmounts(AccLib::gConn, member_, financialYearStart(AccLib::gFromDate));
    MSGRID->showReport(gridReport(monthSheetFill(months_), true));
    MSGRID->setColWidth(0, 0);
    // Labels and figures are matched by position, so both must follow the order of months_.
    QStringList labels;
    for (const MonthAmount& m : months_) labels << AccLib::MonthName(m.month);
    MSCHART->setRow(labels, chartFigures(months_), member_.chartTitle);
}

// The same report as Print, written without opening the viewer.
void MonthSheetWindow::writeMonths() {
    writeTextReport(monthGridLayout(member_.screen), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

// `name` must be a screen of billListMembers, or billListMember throws. The pair of screen and
// `printRoutine` is looked up only when the list is printed or written, and billWiseLayout throws
// then if there is none.
BillListWindow::BillListWindow(const char* name, const QString& caption, std::string_view printRoutine)
    : Form(QString::fromLatin1(name)), member_(billListMember(name)), printRoutine_(printRoutine) {
    setCaption(caption);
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
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, billWiseLayout(member_.screen, printRoutine_)); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    // The bill's own series, then its number.
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) {
        // Row 0 is the heading, so grid row r is bills_[r - 1]. With 3 bills, row 3 opens
        // bills_[2], while rows 0 and 4 open nothing.
        if (row >= 1 && row <= int(bills_.size())) openBill(bills_[size_t(row - 1)]);
    });
}

// Puts today in both boxes but lists nothing yet. Where sheet() gives null, no window is disabled.
void BillListWindow::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    F1->txtFrom->setText(today);
    F1->txtUpto->setText(today);
    if (QWidget* s = sheet()) disableWhileOpen(s);
}

void BillListWindow::LoadDateWiseBill(const QString& month) {
    ensureLoaded();
    // The qualifier sales:: is needed, since the bare name would find this window's own method.
    // Text that is no number becomes 0, and a month outside 1 to 12 lists no bill: " 3 " gives the
    // third month of the financial year, "0" an empty list.
    showBills(sales::LoadDateWiseBill(AccLib::gConn, member_, financialYearStart(AccLib::gFromDate), month.trimmed().toInt()));
}

void BillListWindow::LoadDateWise() {
    showBills(sales::LoadDateWise(AccLib::gConn, member_, boxPeriod(F1->txtFrom->Text(), F1->txtUpto->Text())));
}

// The one place where the grid and bills_ change, and they must change together: the drill-down
// finds a bill by its row alone, so a stale bills_ would open the wrong one.
void BillListWindow::showBills(BillList list) {
    MSGRID->showReport(gridReport(list.fill));
    bills_ = std::move(list.bills);
}

// Writes the same layout as Print, again without the viewer. gridTexts finishes the fill first, so
// rows not yet scrolled to are written too.
void BillListWindow::writeBills() {
    writeTextReport(billWiseLayout(member_.screen, printRoutine_), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::sales
