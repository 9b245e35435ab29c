/*
 * Shows a period's trading account and prints, stages or exports what the grid holds. Show reads
 * the two boxes, has tradingAccount compute the account, and puts tradingFill's rows with
 * tradingLooks' styles into the grid. The outputs then take their cells from the grid and not from
 * a new calculation, and the staging adds the period remembered at Show. Editing the boxes after a
 * Show therefore leaves the staged period as it was until the next one.
 */
#include "reports/profit/frmPurchaseSaleReport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/kit/staging.h"
#include "reports/profit/trading.h"
#include "reports/reportwindow.h"

using namespace platform;

namespace reports::profit {

namespace {
// Looked up by the form's name, so cmdPrint_Click and FillTempRep stage under the same member.
const TempRepMember& tradingMember() { return tempRepMember(frmPurchaseSaleReport::kName); }
}  // namespace

frmPurchaseSaleReport::frmPurchaseSaleReport()
    : PeriodForm(kName, kTradingCaption, QStringLiteral("From "), QStringLiteral("Upto"), PeriodBoxes::InGroupBox) {
    setTwipsSize(11760, 6720);
    Frame1 = periodBox;
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame1);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame1);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("&Export"), Frame1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Frame1);
    pb1 = new QProgressBar(this);
    PB2 = new QProgressBar(this);
    for (QProgressBar* b : {pb1, PB2}) {
        b->setTextVisible(false);
        b->setValue(0);
    }
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(2);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    applyPlaces({{Frame1, 120, 0, 11520, 855},
                 {pb1, 120, 960, 11520, 255},
                 {PB2, 120, 1275, 11520, 255},
                 {MSGRID, 120, 1620, 11520, 4935}});
    applyPlaces({{Label1, 120, 240, 600, 375},    {txtFrom, 720, 240, 1215, 375},  {Label2, 2040, 240, 600, 375},
                 {txtUpto, 2640, 240, 1215, 375}, {cmdShow, 4000, 180, 1000, 495},  {cmdPrint, 5100, 180, 1000, 495},
                 {chkRPT, 6200, 240, 800, 375},   {cmdExport, 7100, 180, 1000, 495}, {cmdClose, 8200, 180, 1000, 495}});
    onClick(cmdShow, [this] { LoadPurchaseSale(); });
    // Print words its failure "Error : " with a blank.
    QObject::connect(cmdPrint, &QPushButton::clicked, this, [this] {
        guardedAs([this] { cmdPrint_Click(); },
                  [](const QString& d) { MsgBox(QStringLiteral("Error : ") + d, vbOKOnly, kAppTitle); });
    });
    ExportButton(
        cmdExport, MSGRID, [this](const FlexGrid&) { exportGrid({ExportCopy::EveryCell}, gridTexts(*MSGRID), windowTitle()); },
        ExportErrors::Ignore);
    CloseForm(cmdClose, this);
}

void frmPurchaseSaleReport::Form_Load() {
    PeriodForm::Form_Load();
    chkRPT->setChecked(false);
}

void frmPurchaseSaleReport::LoadPurchaseSale() {
    // The texts are read once, so the period computed and the period remembered below come from
    // the same input.
    const QString from = txtFrom->Text(), upto = txtUpto->Text();
    const Period p = boxPeriod(from, upto);
    pb1->setRange(0, 7);
    pb1->setValue(0);
    PB2->setValue(0);
    // The valuations' phases on the inner bar; the outer bar steps after both valuations, then
    // after the books.
    const TradingAccount a = tradingAccount(AccLib::gConn, p, [this](int step, int steps) {
        // The inner range is set on each call because the number of steps comes with the call;
        // step equal to steps ends a round and moves the outer bar by 2.
        PB2->setRange(0, steps);
        PB2->setValue(step);
        if (step == steps) pb1->setValue(pb1->value() + 2);
    });
    pb1->setValue(pb1->value() + 4);
    mOpeningValue = a.opening;
    mClosingValue = a.closing;
    MSGRID->showReport(gridReport(tradingFill(a), true));
    const std::vector<CellStyle> looks = tradingLooks();
    // looks[0] styles grid row 1 and looks[3] row 4, as row 0 lies above the account's rows;
    // column 0 is left as it is.
    for (int r = 0; r < int(looks.size()); ++r)
        for (int c = 1; c <= 5; ++c) MSGRID->setCellStyle(r + 1, c, looks[size_t(r)]);
    pb1->setValue(0);
    PB2->setValue(0);
    // Set after the grid is filled: if the calculation throws, the old account stays in the grid
    // with the period it was computed for.
    shown_ = true;
    from_ = from;
    upto_ = upto;
}

// After a Show from 1 April, typing 1 May in the box still gives 1 April here, in step with the
// grid.
QString frmPurchaseSaleReport::shownFrom() const { return shown_ ? from_ : txtFrom->Text(); }
QString frmPurchaseSaleReport::shownUpto() const { return shown_ ? upto_ : txtUpto->Text(); }

void frmPurchaseSaleReport::cmdPrint_Click() {
    if (!chkRPT->isChecked()) return printGrid(*MSGRID, tradingLayout());
    printStaged(tradingMember(), stagingInput());
}

TempRepInput frmPurchaseSaleReport::stagingInput() {
    // The cells are the grid's texts, so the staged figures carry the rounding seen on screen.
    TempRepInput in;
    in.grid = gridTexts(*MSGRID);
    in.extra = {QStringLiteral("Purchase & Sale Report")};
    in.from = shownFrom();
    in.upto = shownUpto();
    return in;
}

void frmPurchaseSaleReport::FillTempRep() {
    reports::FillTempRep(AccLib::gConn, AccLib::counterName(), tradingMember(), stagingInput(), companyLines(), QDate::currentDate());
}

void frmPurchaseSaleReport::PrintPurchaseSale() {
    writeTextReport(tradingLayout(), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::profit
