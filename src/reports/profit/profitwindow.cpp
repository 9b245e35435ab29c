/*
 * Holds the grid, chart and popup menu shared by the month and day views. A view passes labels and
 * figures to showFigures, which fills grid and chart from the same list; print and the text file
 * later read the grid and so give what was last shown. The window's caption is both the grid's
 * caption and the print's title, so a view sets it before it shows figures.
 */
#include "reports/profit/profitwindow.h"

#include <QAction>
#include <QMenu>

#include "admin/formguard.h"
#include "core/globals.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"

using namespace platform;

namespace reports::profit {

ProfitWindow::ProfitWindow(const QString& name, const QString& firstHeading, double fontSize, bool soldRowsOnly)
    : Form(name), firstHeading_(firstHeading), soldRowsOnly_(soldRowsOnly) {
    setTwipsSize(14900, 9000);
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(12);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    MSGRID->setBackColor(rgb(157, 204, 179));
    MSGRID->setGridFont(namedFont(QStringLiteral("MS Sans Serif"), fontSize, true));
    MSCHART = new BarChart(this);
    applyPlaces({{MSGRID, 120, 720, 14535, 4935}, {MSCHART, 120, 5760, 14535, 2700}});
    const ReportPopup p = reportPopup(this, {MSGRID, MSCHART->view()}, QStringLiteral("E&xit"));
    popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    Exit = p.exit;
    onTriggered(cmdPrint, [this] { cmdPrint_Click(); });
    onTriggered(cmdExport, [this] { cmdExport_Click(); });
}

void ProfitWindow::Form_Load() {
    // The main menu waits for every profit window to close.
    admin::disableMainMenuWhileOpen(this);
}

void ProfitWindow::showFigures(const QStringList& labels, std::vector<SaleCost> figures) {
    // Taken over first, as the argument is empty after the move and both the grid and the chart
    // read figures_.
    figures_ = std::move(figures);
    MSGRID->showReport(gridReport(profitFill(profitDefinition(windowTitle(), firstHeading_), labels, figures_), true));
    std::vector<double> profits;
    // Each bar is sale less cost, also for a row that sold nothing, whose loss the grid's total
    // profit leaves out.
    for (const SaleCost& f : figures_) profits.push_back(f.sale - f.cost);
    MSCHART->setRow(labels, profits, QStringLiteral("MONTHLY SALE"));
}

void ProfitWindow::printToFile() {
    writeTextReport(profitLayout(windowTitle(), soldRowsOnly_), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

void ProfitWindow::cmdPrint_Click() { printGrid(*MSGRID, profitLayout(windowTitle(), soldRowsOnly_)); }

void ProfitWindow::cmdExport_Click() { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); }

}  // namespace reports::profit
