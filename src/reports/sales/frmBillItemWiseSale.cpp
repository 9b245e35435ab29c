/*
 * Lists one item's bill lines in a grid and opens a line's bill in the sale or purchase screen.
 * The Load methods only pick the book and meet in loadMonth or loadPeriod, which query the lines
 * and hand them to showLines. A month load stores the item in mICode and the date frame's callback
 * reads it back, so a month load has to come before the frame is used. lines_ is kept in step with
 * the grid's rows and is what the drill-down reads.
 */
#include "reports/sales/frmBillItemWiseSale.h"

#include <QAction>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/sales/billlists.h"
#include "reports/sales/drillwindow.h"
#include "reports/sales/frmMonthlyItemWise.h"

using namespace platform;

namespace reports::sales {

frmBillItemWiseSale::frmBillItemWiseSale() : Form(QString::fromLatin1(kName)) {
    setCaption(kBillItemCaption);
    setTwipsSize(13080, 9525);
    MSGRID = drillGrid(this);
    applyPlaces({{MSGRID, 45, 45, 12975, 9375}});
    F1 = new DateRangeFrame(this, MSGRID, [this] {
        if (bookOf(AccLib::gBookMode) == Book::Sale) LoadDateWiseDateSale(mICode);
        else LoadDateWiseDatePur(mICode);
    });
    F1->place(4680, 3240);
    const ReportPopup p = reportPopup(this, {MSGRID}, QStringLiteral("E&xit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, billWiseLayout(kName, "PrintBillWiseSale", windowTitle())); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) {
        // Grid row 1 is lines_[0]: with 3 lines, rows 1 to 3 open lines_[0] to lines_[2], while
        // the heading row 0 and a row past the lines open nothing.
        if (row < 1 || row > int(lines_.size())) return;
        const ListedLine& l = lines_[size_t(row - 1)];
        if (bookOf(AccLib::gBookMode) == Book::Sale) openSaleBill(l.series, l.number);
        else openPurchaseBill(l.series, l.number);
    });
}

void frmBillItemWiseSale::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    F1->txtFrom->setText(today);
    F1->txtUpto->setText(today);
    if (auto* months = findForm<frmMonthlyItemWise>()) disableWhileOpen(months);
}

void frmBillItemWiseSale::LoadDateWiseItemSale(const QString& month, const QString& icode) { loadMonth(Book::Sale, month, icode); }
void frmBillItemWiseSale::LoadDateWiseItemPur(const QString& month, const QString& icode) { loadMonth(Book::Purchase, month, icode); }
void frmBillItemWiseSale::LoadDateWiseDateSale(const QString& icode) { loadPeriod(Book::Sale, icode); }
void frmBillItemWiseSale::LoadDateWiseDatePur(const QString& icode) { loadPeriod(Book::Purchase, icode); }

void frmBillItemWiseSale::loadMonth(Book book, const QString& month, const QString& icode) {
    ensureLoaded();
    mICode = icode;
    // Text that is not a number becomes 0 through toInt: " 4 " asks for month 4, "abc" for month
    // 0.
    showLines(itemLinesOfMonth(AccLib::gConn, book, icode, financialYearStart(AccLib::gFromDate), month.trimmed().toInt()));
}

void frmBillItemWiseSale::loadPeriod(Book book, const QString& icode) {
    showLines(itemLinesOfPeriod(AccLib::gConn, book, icode, boxPeriod(F1->txtFrom->Text(), F1->txtUpto->Text())));
}

void frmBillItemWiseSale::showLines(std::vector<ListedLine> lines) {
    // The fill is built from lines before the move below hands them to lines_; the other order
    // would build it from a moved-from vector.
    MSGRID->showReport(gridReport(linesFill(lines, 5500)));
    lines_ = std::move(lines);
}

void frmBillItemWiseSale::PrintBillWiseSale() {
    writeTextReport(billWiseLayout(kName, "PrintBillWiseSale", windowTitle()), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::sales
