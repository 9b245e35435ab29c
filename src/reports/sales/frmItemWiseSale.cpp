/*
 * Lists the items' totals for the current book, narrowed by the search text, and opens an item's
 * months in frmMonthlyItemWise. Opening the window and pressing Filter both run Command1_Click,
 * which reads the book mode afresh and calls the sale or the purchase loader. Both loaders end in
 * load, which queries and fills the grid; the fill may go on after load has returned.
 */
#include "reports/sales/frmItemWiseSale.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/layouts.h"
#include "reports/reportwindow.h"
#include "reports/sales/drillwindow.h"
#include "reports/sales/frmMonthlyItemWise.h"
#include "reports/sales/itemwise.h"

using namespace platform;

namespace reports::sales {

frmItemWiseSale::frmItemWiseSale() : Form(QString::fromLatin1(kName)) {
    setCaption(itemWiseCaption(Book::Sale));
    setTwipsSize(12255, 9420);
    MSGRID = drillGrid(this, 12);
    Frame1 = new QGroupBox(QStringLiteral("Filter"), this);
    txtSearch = new QLineEdit(Frame1);
    Command1 = new QPushButton(QStringLiteral("Filter"), Frame1);
    applyPlaces({{MSGRID, 120, 60, 12015, 8280},
                 {Frame1, 120, 8340, 12015, 975},
                 {txtSearch, 120, 360, 9975, 375},
                 {Command1, 10260, 300, 1575, 495}});
    const ReportPopup p = reportPopup(this, {MSGRID}, QStringLiteral("E&xit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onClick(Command1, [this] { Command1_Click(); });
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, itemWiseStockLayout(windowTitle())); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    // The month window is given its months, item code and item name before Show; the name is read
    // from column 2 of the clicked row.
    DrillDownFromGrid(MSGRID, [this](const QString& code, int row) {
        frmMonthlyItemWise& months = formInstance<frmMonthlyItemWise>();
        if (bookOf(AccLib::gBookMode) == Book::Purchase) {
            months.setCaption(kMonthlyItemPurchaseCaption);
            months.LoadPurMonthly(code);
        } else {
            months.LoadSaleMonthly(code);
        }
        months.txtICode1->setText(code);
        months.txtIName->setText(MSGRID->TextMatrix(row, 2));
        months.Show();
    });
}

void frmItemWiseSale::Form_Load() {
    guarded([this] { Command1_Click(); });
}

void frmItemWiseSale::Command1_Click() {
    if (bookOf(AccLib::gBookMode) == Book::Sale) LoadItemWiseSale();
    else LoadItemWisePurchase();
}

void frmItemWiseSale::LoadItemWiseSale() { load(Book::Sale); }

void frmItemWiseSale::LoadItemWisePurchase() {
    // Only the purchase book turns the window: nothing turns it back while it stays open.
    setCaption(itemWiseCaption(Book::Purchase));
    MSGRID->setBackColor(rgb(200, 100, 255));
    load(Book::Purchase);
}

void frmItemWiseSale::load(Book book) {
    // Every item: the first rows at once, the rest between events, the current cell left on the
    // totals row once it is written.
    platform::GridReport g = gridReport(itemWiseTotals(AccLib::gConn, book, txtSearch->text()));
    MSGRID->showReport(std::move(g));
    // While rows are still arriving the last row is not yet the totals row, so the cell is moved
    // here only when the fill is complete. With a heading, 50 items and a totals row, Rows() is 52
    // and the cell goes to row 51.
    if (!MSGRID->isFilling()) {
        MSGRID->setRow(MSGRID->Rows() - 1);
        MSGRID->setCol(3);
    }
}

void frmItemWiseSale::PrintItemWiseSale() {
    // Takes the cells as they stand in the grid, in the same layout as the Print command, and runs
    // no query.
    writeTextReport(itemWiseStockLayout(windowTitle()), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::sales
