/*
 * Fills an upper grid with either the bills or the items of the period, as the check box says when
 * Show is clicked. `view_` and `bills_` record what that grid holds, and a selection in it uses
 * them to find the bill whose lines go into the lower grid. The chosen bill passes through
 * `mSelectedBillNo` and `mSelectedSr`, which must be set before `LoadBillItemProfit` runs.
 */
#include "reports/profit/frmBillWiseProfit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/reportwindow.h"

using namespace platform;

namespace reports::profit {

frmBillWiseProfit::frmBillWiseProfit()
    : PeriodForm(kName, kBillWiseCaption, QStringLiteral("From "), QStringLiteral("Upto"), PeriodBoxes::InGroupBox) {
    setTwipsSize(13485, 8670);
    // Set because the base was asked for InGroupBox; the buttons below need it as their parent.
    Frame1 = periodBox;
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame1);
    CHKItemwisetotal = new QCheckBox(QStringLiteral("ITem Wise Total"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("&Export"), Frame1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Frame1);
    MSGRID = new FlexGrid(this);
    MsGrid2 = new FlexGrid(this);
    for (FlexGrid* g : {MSGRID, MsGrid2}) {
        g->setFixedCols(0);
        g->setRows(2);
    }
    applyPlaces({{Frame1, 120, 0, 13335, 855}, {MSGRID, 120, 960, 13335, 4935}, {MsGrid2, 120, 6000, 13335, 2415}});
    applyPlaces({{Label1, 120, 240, 735, 375},    {txtFrom, 720, 240, 1095, 375},   {Label2, 1920, 240, 735, 375},
                 {txtUpto, 2400, 240, 1095, 375}, {cmdShow, 3720, 240, 855, 495},    {CHKItemwisetotal, 4800, 360, 2415, 255},
                 {cmdExport, 11160, 240, 1095, 495}, {cmdClose, 12360, 240, 855, 495}});
    onClick(cmdShow, [this] { cmdShow_Click(); });
    // The upper grid only, whichever view it holds; nothing is said of a failure.
    ExportButton(
        cmdExport, MSGRID, [this](const FlexGrid&) { exportGrid({ExportCopy::EveryCell}, gridTexts(*MSGRID), windowTitle()); },
        ExportErrors::Ignore);
    CloseForm(cmdClose, this);
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) { MSGRID_SelChange(row); },
                      {DrillDown::On::SelectionChange, 1, true, false});
}

void frmBillWiseProfit::Form_Load() {
    // The base puts today's date into both boxes, so this call must stay.
    PeriodForm::Form_Load();
    CHKItemwisetotal->setChecked(true);
}

void frmBillWiseProfit::cmdShow_Click() {
    if (CHKItemwisetotal->isChecked())
        LoadDateWiseDateTotalSalePROFIT();
    else
        LoadBillWiseProfit();
}

void frmBillWiseProfit::LoadBillWiseProfit() {
    const Period p = period();
    // The fill gets a fresh list, and `bills_` and `view_` change only once the grid has been
    // shown. A period that cannot be read therefore leaves the earlier list and view in force.
    auto bills = std::make_shared<std::vector<BillProfit>>();
    MSGRID->showReport(gridReport(billProfitFill(AccLib::gConn, p, bills)));
    bills_ = bills;
    view_ = View::Bills;
}

void frmBillWiseProfit::LoadDateWiseDateTotalSalePROFIT() {
    const Period p = period();
    MSGRID->showReport(gridReport(itemProfitFill(AccLib::gConn, p), true));
    // `bills_` keeps its old entries here; the view is what stops an item row from being looked up
    // among them.
    view_ = View::Items;
}

void frmBillWiseProfit::LoadBillItemProfit() {
    MsGrid2->showReport(gridReport(billLinesFill(AccLib::gConn, mSelectedBillNo, mSelectedSr), true));
}

void frmBillWiseProfit::MSGRID_SelChange(int row) {
    // An item's row names no bill.
    if (view_ != View::Bills) return;
    // Row 0 holds the headings, so row r is entry r - 1: with three bills, rows 1 to 3 select
    // entries 0 to 2, and row 4 is ignored.
    if (row < 1 || row > int(bills_->size())) return;
    const BillProfit& b = (*bills_)[size_t(row - 1)];
    mSelectedBillNo = b.billNo.trimmed();
    mSelectedSr = b.sr;
    LoadBillItemProfit();
}

}  // namespace reports::profit
