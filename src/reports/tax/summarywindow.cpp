/*
 * Builds the grid, chart and popup menu that the monthly VAT windows share, and fills them from
 * one list of rows. A derived window passes its rows to showRows and answers drillDown; printing,
 * exporting and the text report then work from the grid as it stands.
 */
#include "reports/tax/summarywindow.h"

#include <QAction>
#include <QMenu>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"

using namespace platform;

namespace reports::tax {

VatSummaryWindow::VatSummaryWindow(const QString& name, const QString& firstHeading)
    : Form(name), firstHeading_(firstHeading) {
    setTwipsSize(12300, 8970);
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(12);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    MSGRID->setGridFont(namedFont(QStringLiteral("MS Sans Serif"), 13, true));
    MSCHART = new BarChart(this);
    applyPlaces({{MSGRID, 120, 120, 12135, 5295}, {MSCHART, 120, 5520, 12135, 3330}});
    const ReportPopup p = reportPopup(this, {MSGRID, MSCHART->view()}, QStringLiteral("E&xit"));
    popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    Exit = p.exit;
    onTriggered(cmdPrint, [this] { cmdPrint_Click(); });
    onTriggered(cmdExport, [this] { cmdExport_Click(); });
    // The virtual call happens only when a row is chosen, long after construction, so it reaches
    // the derived window's drillDown.
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) { drillDown(row); });
}

void VatSummaryWindow::showRows(std::vector<SummaryRow> rows, int taxWidth) {
    // Stored first, since the grid and chart below are built from rows_ and a later drill-down
    // looks its row up there.
    rows_ = std::move(rows);
    MSGRID->showReport(gridReport(summaryFill(summaryDefinition(windowTitle(), firstHeading_, taxWidth), rows_), true));
    // The grid's current cell ends on the totals row, as its colouring left it.
    MSGRID->setCurrentCellInPlace(MSGRID->Rows() - 1, 4);
    QStringList labels;
    std::vector<double> values;
    for (const SummaryRow& r : rows_) {
        labels << r.label;
        // A row without sums still gets a 0, which keeps values and labels the same length and in
        // step.
        values.push_back(r.sums ? r.sums->value : 0.0);
    }
    MSCHART->setRow(labels, values);
}

void VatSummaryWindow::MonthlyVAT() {
    writeTextReport(summaryLayout(windowTitle()), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

void VatSummaryWindow::cmdPrint_Click() { printGrid(*MSGRID, summaryLayout(windowTitle())); }

void VatSummaryWindow::cmdExport_Click() { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); }

}  // namespace reports::tax
