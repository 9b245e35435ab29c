/*
 * Shows the VAT return for the period in the two date boxes. Show first fills the line taxes of
 * the four books, then LoadFinalVATReport computes the return, lays it out as grid rows and
 * colours them by the look given for each row. The progress bar is set only after the work, so it
 * reports a finished run.
 */
#include "reports/tax/frmVATfinalReport.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/tax/vatreturn.h"

using namespace platform;

namespace reports::tax {

namespace {
namespace msg {
const QString caption = QStringLiteral("Final VAT Report");
}

// Maps a row's look to its cell style; Plain leaves the switch and gets a default style with no
// settings of its own.
CellStyle lookOf(ReturnRowLook l) {
    switch (l) {
    case ReturnRowLook::SectionHeading: return {rgb(100, 255, 255), true, std::nullopt, 10};
    case ReturnRowLook::ClosingHeading: return {rgb(255, 255, 100), true, std::nullopt, 9};
    case ReturnRowLook::Total: return {rgb(255, 100, 255), true, std::nullopt, 0};
    case ReturnRowLook::Plain: break;
    }
    return {};
}
}  // namespace

frmVATfinalReport::frmVATfinalReport()
    : PeriodForm(kName, msg::caption, QStringLiteral("From :"), QStringLiteral("Upto :"), PeriodBoxes::InGroupBox) {
    setTwipsSize(12660, 9000);
    Frame1 = periodBox;
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame1);
    PB1 = new QProgressBar(Frame1);
    PB1->setTextVisible(false);
    PB1->setValue(0);
    MSGrid = new FlexGrid(this);
    // Columns 0 to 4; the colouring of totals covers 1 to 4 and leaves column 0 alone.
    MSGrid->setCols(5);
    MSGrid->setFixedCols(0);
    MSGrid->setRows(2);
    applyPlaces({{Frame1, 120, 0, 12375, 735},
                 {MSGrid, 120, 840, 12375, 7935}});
    applyPlaces({{Label1, 120, 300, 615, 255},
                 {txtFrom, 780, 255, 1215, 315},
                 {Label2, 2160, 300, 615, 255},
                 {txtUpto, 2820, 255, 1215, 315},
                 {cmdShow, 4200, 210, 1215, 405},
                 {PB1, 5580, 255, 6615, 315}});
    EnterToNext({{txtFrom, txtUpto}, {txtUpto, cmdShow}});
    onClick(cmdShow, [this] { cmdShow_Click(); });
}

void frmVATfinalReport::Form_Load() {
    PeriodForm::Form_Load();
}

void frmVATfinalReport::Form_Resize() {
    const QRect g = MSGrid->geometry();
    // Twice the left offset gives the grid equal margins on both sides, and 120 twips stay free
    // below it.
    MSGrid->resize(std::max(0, width() - 2 * g.left()), std::max(0, height() - (g.top() + twips(120))));
}

void frmVATfinalReport::cmdShow_Click() {
    // The fill has to come before the load, which does not fill by itself: a direct call of
    // LoadFinalVATReport works on the line figures as they stand.
    fillLineTaxes(AccLib::gConn, {Book::Purchase, Book::PurchaseReturn, Book::Sale, Book::SaleReturn});
    LoadFinalVATReport();
}

void frmVATfinalReport::LoadFinalVATReport() {
    // The period is read once, so the figures and the grid's texts are made for the same dates.
    const Period p = period();
    const VatReturn r = vatReturn(AccLib::gConn, p);
    const ReturnGrid grid = returnGrid(r, p);
    MSGrid->showReport(gridReport(grid.fill, true));
    // The looks count from 0 but the grid's row 0 holds the headings, so looks[0] styles grid row
    // 1. Styling follows showReport because the rows must be there first.
    for (int i = 0; i < int(grid.looks.size()); ++i) {
        const ReturnRowLook look = grid.looks[size_t(i)];
        // The headings colour their text's cell; a section's total its whole row.
        if (look == ReturnRowLook::SectionHeading || look == ReturnRowLook::ClosingHeading)
            MSGrid->setCellStyle(i + 1, 2, lookOf(look));
        else if (look != ReturnRowLook::Plain)
            for (int c = 1; c <= 4; ++c) MSGrid->setCellStyle(i + 1, c, lookOf(look));
    }
    // The bar counts the lines summed and ends full.
    PB1->setMaximum(int(std::max<long long>(1, r.linesRead)));
    PB1->setValue(PB1->maximum());
}

}  // namespace reports::tax
