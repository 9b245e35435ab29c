/*
 * Loads every product's movement over a period into a grid and sends that grid to print or export.
 * Stock_Detail takes the period from the base PeriodForm, adds the filter and the rate choice,
 * shows the result and sets the bar from the row count. Print and Export work on the grid as it
 * stands and run no new query, so Show has to come first for them to have figures.
 */
#include "reports/stock/frmStoctReportDetail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "reports/reportwindow.h"
#include "reports/kit/staging.h"
#include "reports/stock/grids.h"
#include "reports/stock/movement.h"

using namespace platform;

namespace reports::stock {

frmStoctReportDetail::frmStoctReportDetail()
    : PeriodForm(kName, QStringLiteral("Stock Report"), QStringLiteral("From :"), QStringLiteral("Upto :")) {
    setTwipsSize(18120, 8400);
    Label3 = new QLabel(QStringLiteral("Filter:"), this);
    txtFilter = new QLineEdit(this);
    txtRate = new QComboBox(this);
    txtRate->setEditable(true);
    // The order matters: Stock_Detail takes entry 1 as the purchase rate and anything else as the
    // average.
    txtRate->addItems({QStringLiteral("Avg Rate"), QStringLiteral("Pur Rate")});
    cmdShow = new QPushButton(QStringLiteral("Show"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdExport = new QPushButton(QStringLiteral("Ex&port"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    pb1 = new QProgressBar(this);
    pb1->setTextVisible(false);
    pb1->setValue(0);
    MSGRID = new FlexGrid(this);
    MSGRID->setRows(2);
    MSGRID->setCols(2);

    applyPlaces({
        {Label1, 120, 240, 735, 375},     {txtFrom, 840, 240, 1215, 375},   {Label2, 2160, 240, 735, 375},
        {txtUpto, 3000, 240, 1215, 375},  {Label3, 4440, 240, 735, 375},    {txtFilter, 5160, 240, 3135, 375},
        {txtRate, 8640, 240, 1575, 330},  {cmdShow, 10320, 120, 1215, 575}, {cmdPrint, 11640, 120, 1215, 575},
        {cmdExport, 12960, 120, 1215, 575}, {cmdClose, 14280, 120, 1215, 575}, {pb1, 15600, 240, 2295, 375},
        {MSGRID, 120, 840, 12495, 7095},
    });

    onClick(cmdShow, [this] { Stock_Detail(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdExport, [this] {
        reports::exportReportGrid(*MSGRID, {reports::ExportCopy::EveryCell}, windowTitle(), ExportErrors::Ignore);
    });
    CloseForm(cmdClose, this);
}

void frmStoctReportDetail::Form_Load() {
    // Entry 0, the average rate, is the starting choice; the base then does its own loading.
    txtRate->setCurrentIndex(0);
    PeriodForm::Form_Load();
}

void frmStoctReportDetail::Form_Resize() {
    const QRect g = MSGRID->geometry();
    // The grid follows the window and leaves a margin of 100 twips below it. In a very small
    // window the differences turn negative, and std::max holds them at 0.
    MSGRID->resize(std::max(0, width() - twips(100)), std::max(0, height() - (g.top() + twips(100))));
}

void frmStoctReportDetail::Stock_Detail() {
    const Period p = period();
    // A rate typed over the list is no choice: the average rates then.
    const bool purchase = txtRate->currentIndex() == 1 && txtRate->currentText() == txtRate->itemText(1);
    // The full qualification reaches the free function; the bare name would find this member,
    // which takes no arguments.
    const MovementReport report = reports::stock::Stock_Detail(
        AccLib::gConn, {p.from, p.upto, txtFilter->text(), purchase ? MovementRate::Purchase : MovementRate::Average});
    showMovement(*MSGRID, report.fill);
    // Two of the grid's rows are left out of the count: 12 rows give 10 listed. With nothing
    // listed the bar keeps its earlier state.
    const int listed = MSGRID->Rows() - 2;
    if (listed > 0) {
        pb1->setMinimum(0);
        // At least 1, because Qt shows a bar with both ends at 0 as a busy indicator. The value is
        // capped in turn, so 10 listed against 8 products shows 8.
        pb1->setMaximum(std::max(report.products, 1));
        pb1->setValue(std::min(listed, pb1->maximum()));
    }
}

void frmStoctReportDetail::cmdPrint_Click() {
    TempRepInput input;
    // The report is staged from the grid's texts, with the period as the text the two date boxes
    // hold when Print is pressed.
    input.grid = reports::gridTexts(*MSGRID);
    input.from = txtFrom->Text();
    input.upto = txtUpto->Text();
    printStaged(tempRepMember(kName), input);
}

}  // namespace reports::stock
