/*
 * Shows batch stock in one grid from two sources, the current stock narrowed by the search text or
 * the stock as on a date, and prints or exports what the grid holds. Both loaders end in
 * showReport and then set asOn_, which shownDate turns into the date used by the printouts. Filter
 * chooses the source by Check1. The fill may go on after showReport returns, so the printing
 * methods call finishFilling before they read the grid.
 */
#include "reports/stock/frmStockInHand.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "admin/frmRpt.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "reports/kit/periods.h"
#include "reports/kit/staging.h"
#include "reports/kit/textreport.h"
#include "reports/reportwindow.h"
#include "reports/stock/stockinhand.h"

using namespace platform;

namespace reports::stock {

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock In Hand");
const QString reUpdate = QStringLiteral("This Process will take few minutes\u2026.") + QChar(13) +
                         QStringLiteral("Please Wait\u2026\u2026\u2026..");
}  // namespace msg

// The 16-colour palette's entry 5.
const QString kMagenta = QStringLiteral("background-color: rgb(128, 0, 128);");

// The text report: six fields cut and filled to their widths, titles centred in 67, rules of 98.
const TextLayout& stockInHandText() {
    // Built on the first call and kept, so later reports share the same layout object.
    static const TextLayout layout = [] {
        TextLayout l;
        l.title = QStringLiteral("Stock In Hand");
        l.centreWidth = 67;
        l.rule.width = 98;
        // Each field is one wider than its cut, which leaves at least one blank between
        // neighbours: a 20-character text in column 1 is cut to 15 and filled to 16.
        l.line.cells = {{.column = 1, .cut = 15, .width = 16},
                        {.column = 2, .cut = 7, .width = 8},
                        {.column = 3, .cut = 30, .width = 31},
                        {.column = 4, .cut = 8, .width = 9, .right = true},
                        {.column = 5, .cut = 11, .width = 12, .right = true},
                        {.column = 6, .cut = 12, .width = 13, .right = true}};
        l.trim = Trim::None;
        return l;
    }();
    return layout;
}

void progressTo(QProgressBar* bar, int value, int maximum) {
    bar->setMinimum(0);
    bar->setMaximum(maximum);
    // A value past the end is held at the maximum, so 120 of 100 shows as 100; Qt would otherwise
    // ignore a value outside the range.
    bar->setValue(std::min(value, maximum));
}
}  // namespace

frmStockInHand::frmStockInHand() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(15000, 9000);
    txtSearch = new QLineEdit(this);
    Check1 = new QCheckBox(QStringLiteral("As on Date"), this);
    txtUpto = new MaskedBox(this);
    txtUpto->setMask(QStringLiteral("##/##/####"));
    txtUpto->setVisible(false);
    cmdFilter = new QPushButton(QStringLiteral("&Filter"), this);
    cmdUpdate = new QPushButton(QStringLiteral("Re-Update"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), this);
    // Ticked at the start, so Print goes to the page report unless the operator clears it.
    chkRPT->setChecked(true);
    cmdExport = new QPushButton(QStringLiteral("Exp&ort"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    msgrid = new FlexGrid(this);
    PB1 = new QProgressBar(this);
    PB1->setTextVisible(false);
    PB1->setValue(0);

    applyPlaces({
        {txtSearch, 120, 120, 3000, 375},
        {Check1, 3240, 150, 1300, 315},
        {txtUpto, 4560, 120, 1215, 375},
        {cmdFilter, 5900, 60, 1100, 495},
        {cmdUpdate, 7080, 60, 1100, 495},
        {cmdPrint, 8260, 60, 1100, 495},
        {chkRPT, 9440, 150, 800, 315},
        {cmdExport, 10320, 60, 1100, 495},
        {cmdClose, 11500, 60, 1100, 495},
        {msgrid, 120, 660, 14760, 7680},
        {PB1, 120, 8460, 14760, 300},
    });
    QWidget::setTabOrder(txtSearch, cmdClose);
    QWidget::setTabOrder(cmdClose, cmdExport);
    QWidget::setTabOrder(cmdExport, cmdUpdate);
    QWidget::setTabOrder(cmdUpdate, cmdFilter);
    QWidget::setTabOrder(cmdFilter, msgrid);
    QWidget::setTabOrder(msgrid, cmdPrint);
    QWidget::setTabOrder(cmdPrint, chkRPT);
    QWidget::setTabOrder(chkRPT, Check1);
    QWidget::setTabOrder(Check1, txtUpto);

    onChange(txtSearch, [this] { LoadStockInHand(); });
    // Ticking offers today's date and shows the date box; unticking hides the box. Neither reloads
    // the grid, which waits for Filter or a change in the search text.
    onClick(Check1, [this] {
        if (Check1->isChecked()) txtUpto->setText(AccLib::DisplayDate(QDate::currentDate()));
        txtUpto->setVisible(Check1->isChecked());
    });
    SelectAllOnFocus(txtUpto);
    onClick(cmdFilter, [this] { cmdFilter_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdExport, [this] { reports::exportReportGrid(*msgrid, {reports::ExportCopy::EveryCell}, windowTitle()); });
    CloseForm(cmdClose, this);
}

// Only the layout is applied here; no stock is read until the search text changes or Filter is
// pressed.
void frmStockInHand::Form_Load() { msgrid->layOut(stockInHandDefinition(false).layout()); }

QDate frmStockInHand::shownDate() const { return asOn_.isValid() ? asOn_ : QDate::currentDate(); }

void frmStockInHand::LoadStockInHand() {
    msgrid->showReport(gridReport(stockInHandFill(AccLib::gConn, txtSearch->text())));
    // An invalid date marks the grid as current stock, so shownDate falls back to today after an
    // earlier as-on load.
    asOn_ = QDate();
}

void frmStockInHand::LoadStockAsOnDate() {
    const QDate upto = boxDate(txtUpto->Text(), QStringLiteral("txtUpto"));
    PB1->setValue(0);
    const int maximum = asOnProgressMaximum(AccLib::gConn);
    progressTo(PB1, 0, maximum);
    GridReport report = gridReport(stockAsOnFill(AccLib::gConn, upto));
    // The bar is full once the last batch is in, as the totals row follows it.
    QPointer<QProgressBar> bar(PB1);
    // The report's own totals function is moved into the wrapper before the wrapper takes its
    // place, so the totals row still comes from it. The QPointer turns null if the bar is
    // destroyed first, and the bar update is then skipped.
    report.totals = [totals = std::move(report.totals), bar, maximum] {
        if (bar) progressTo(bar, maximum, maximum);
        return totals();
    };
    msgrid->showReport(std::move(report));
    asOn_ = upto;
}

void frmStockInHand::cmdFilter_Click() {
    // The as-on load takes its own path: no batch is recomputed and the search text is not used.
    if (Check1->isChecked()) return LoadStockAsOnDate();
    QPointer<QProgressBar> bar(PB1);
    refreshAllStock(AccLib::gConn, [bar](int v, int m) {
        if (bar) progressTo(bar, v, m);
    });
    LoadStockInHand();
}

// Recomputes the batches without reloading the grid, which keeps the figures it read earlier until
// the next load.
void frmStockInHand::cmdUpdate_Click() {
    MsgBox(msg::reUpdate, vbInformation, kAppTitle);
    cmdUpdate->setStyleSheet(kMagenta);
    // The destructor clears the button's colour on every way out of the method, also when the
    // recompute throws.
    struct Restore {
        QPushButton* b;
        ~Restore() { b->setStyleSheet(QString()); }
    } restore{cmdUpdate};
    QPointer<QProgressBar> bar(PB1);
    refreshAllStock(AccLib::gConn, [bar](int v, int m) {
        if (bar) progressTo(bar, v, m);
    });
}

void frmStockInHand::StockInHand() {
    // Needed here as well as in cmdPrint_Click, since this method is public and can be called by
    // itself; an unfinished grid would give a report with rows missing.
    msgrid->finishFilling();
    int margin = AccLib::gLeftMargin;
    writeTextReport(stockInHandText(), reports::gridTexts(*msgrid), margin,
                    companyHead(QStringList{QStringLiteral("As On Date ") + AccLib::DisplayDate(shownDate())}));
}

void frmStockInHand::cmdPrint_Click() {
    msgrid->finishFilling();
    // The text report is passed on as a callback, and the return keeps the page report from being
    // staged too.
    if (!chkRPT->isChecked()) return admin::ShowTextReport([this] { StockInHand(); });
    TempRepInput input;
    input.grid = reports::gridTexts(*msgrid);
    printStaged(tempRepMember(kName), input, shownDate());
}

}  // namespace reports::stock
