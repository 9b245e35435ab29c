/*
 * Builds the window the stock reports share from the data in a StockGridShape: a grid, a popup and
 * its print and export actions. Printing and the text report take their layout from shape_, and
 * all three outputs read MSGRID when called, so a window has to fill the grid first.
 */
#include "reports/stock/stockgridwindow.h"

#include <QAction>
#include <QMenu>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/stock/stockasof.h"

using namespace platform;

namespace reports::stock {

// The parameter has been moved from by the time the body runs, so the body must read shape_ and
// not shape.
StockGridWindow::StockGridWindow(const char* name, StockGridShape shape) : Form(QString::fromLatin1(name)), shape_(std::move(shape)) {
    setCaption(shape_.caption);
    setTwipsSize(shape_.width, shape_.height);
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(kStockGridCols);
    MSGRID->setFixedCols(0);
    MSGRID->setBackColor(stockGridColour());
    MSGRID->setGridFont(shape_.gridFont);
    const ReportPopup p = shape_.popupOnWindow ? reportPopup(this, {this, MSGRID}, shape_.exitCaption)
                                               : reportPopup(this, {MSGRID}, shape_.exitCaption);
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { cmdPrint_Click(); });
    onTriggered(cmdExport, [this] { cmdExport_Click(); });
}

void StockGridWindow::writeReport() {
    writeTextReport(shape_.layout(windowTitle()), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

void StockGridWindow::cmdPrint_Click() { printGrid(*MSGRID, shape_.layout(windowTitle())); }

void StockGridWindow::cmdExport_Click() { exportReportGrid(*MSGRID, shape_.exportCopy, windowTitle()); }

}  // namespace reports::stock
