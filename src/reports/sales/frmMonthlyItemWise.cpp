/*
 * Shows one item's months in a grid and a chart, both filled from the same vector, and opens the
 * item's lines of a month from the grid. The window that opens it calls LoadSaleMonthly or
 * LoadPurMonthly, which meet in load; the item code put in the box there is also what the
 * drill-down reads. The book of a drill-down comes from the mode word at that moment, not from the
 * load.
 */
#include "reports/sales/frmMonthlyItemWise.h"

#include <QAction>
#include <QLineEdit>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/kit/layouts.h"
#include "reports/reportwindow.h"
#include "reports/sales/drillwindow.h"
#include "reports/sales/frmBillItemWiseSale.h"

using namespace platform;

namespace reports::sales {

frmMonthlyItemWise::frmMonthlyItemWise() : Form(QString::fromLatin1(kName)) {
    setCaption(kMonthlyItemCaption);
    setTwipsSize(12855, 10095);
    txtICode1 = new QLineEdit(this);
    txtIName = new QLineEdit(this);
    MSGRID = drillGrid(this);
    MSCHART = new BarChart(this);
    applyPlaces({{txtICode1, 120, 60, 1575, 315},
                 {txtIName, 1800, 60, 4815, 315},
                 {MSGRID, 120, 480, 12615, 5460},
                 {MSCHART, 120, 6060, 12615, 3810}});
    const ReportPopup p = reportPopup(this, {MSGRID, MSCHART->view()}, QStringLiteral("E&xit"));
    PopUp = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, itemWiseStockLayout(windowTitle())); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    // The month's name from the grid goes back to a number, the reverse of the MonthName call that
    // filled the cell, and is passed on as text. The lines are loaded before the window is shown.
    DrillDownFromGrid(MSGRID, [this](const QString& month, int) {
        frmBillItemWiseSale& lines = formInstance<frmBillItemWiseSale>();
        const QString m = QString::number(AccLib::MonthNumber(month));
        // The code as the box holds it: a code typed there is the one whose lines are listed.
        if (bookOf(AccLib::gBookMode) == Book::Purchase) {
            lines.setCaption(kBillItemPurchaseCaption);
            lines.LoadDateWiseItemPur(m, txtICode1->text());
        } else {
            lines.LoadDateWiseItemSale(m, txtICode1->text());
        }
        lines.Show();
    });
}

void frmMonthlyItemWise::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    MSGRID->setGridFont(namedFont(QStringLiteral("MS Sans Serif"), 13, true));
}

void frmMonthlyItemWise::LoadSaleMonthly(const QString& icode) { load(Book::Sale, icode); }

// The form is loaded before the colour is set, so that Form_Load has already run when the purchase
// look is applied.
void frmMonthlyItemWise::LoadPurMonthly(const QString& icode) {
    ensureLoaded();
    MSGRID->setBackColor(rgb(200, 100, 255));
    load(Book::Purchase, icode);
}

// Loading comes first because Form_Load sets the grid's font; the code is then put in the box,
// where a later drill-down finds it.
void frmMonthlyItemWise::load(Book book, const QString& icode) {
    ensureLoaded();
    txtICode1->setText(icode);
    const std::vector<ItemMonth> months = itemMonthly(AccLib::gConn, book, icode, financialYearStart(AccLib::gFromDate));
    MSGRID->showReport(gridReport(itemMonthlyFill(months), true));
    // Column 0 holds no data in this report, so it is hidden.
    MSGRID->setColWidth(0, 0);
    // Puts the current cell on the last row's "Net Amount".
    MSGRID->setCurrentCellInPlace(MSGRID->Rows() - 1, 3);
    // Labels and figures walk the same months in the same order, so each bar stands under its own
    // name; a month without lines still takes a place, with the figure 0.
    QStringList labels;
    for (const ItemMonth& m : months) labels << AccLib::MonthName(m.month);
    MSCHART->setRow(labels, itemChartFigures(months), QStringLiteral("MONTHLY SALE"));
}

// Takes the grid's texts as they stand, in the layout the Print action uses, so a load must come
// first.
void frmMonthlyItemWise::MonthlyItemWiseSale() {
    writeTextReport(itemWiseStockLayout(windowTitle()), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::sales
