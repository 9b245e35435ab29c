/*
 * Shows VAT by tax rate for the period in the two date boxes, as a grid that can be exported. Show
 * reads the mode word and the "Date Wise" tick, and one of four thin loaders asks vatbyrate for a
 * finished RateReport. The private show then puts that result into the grid, the progress bar and
 * the label. Nothing is queried until Show is pressed.
 */
#include "reports/tax/frmTaxReportNew.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/reportwindow.h"
#include "reports/tax/vatbyrate.h"

using namespace platform;

namespace reports::tax {

namespace {
namespace msg {
const QString caption = QStringLiteral("Tax Report");
const QString done = QStringLiteral("Process done");
}  // namespace msg
// Case-sensitive, so "SALE" counts as purchase here. The word is global and is read afresh on each
// call.
bool saleMode() { return AccLib::gCallerMode == QLatin1String("Sale"); }
}  // namespace

frmTaxReportNew::frmTaxReportNew()
    : PeriodForm(kName, msg::caption, QStringLiteral("From"), QStringLiteral("Upto"), PeriodBoxes::InGroupBox) {
    setTwipsSize(15960, 9300);
    // Frame1 is the period box made by the base class, so the controls created below share it with
    // the date boxes.
    Frame1 = periodBox;
    for (MaskedBox* b : {txtFrom, txtUpto}) b->setMaxLength(10);
    txtSr = new QLineEdit(QStringLiteral("P"), Frame1);
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("Exp&ort"), Frame1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Frame1);
    pb1 = new QProgressBar(Frame1);
    pb1->setTextVisible(false);
    pb1->setValue(0);
    L3 = new QLabel(QStringLiteral("p"), Frame1);
    ChkDateWise = new QCheckBox(QStringLiteral("Date Wise"), Frame1);
    MSGRID = new FlexGrid(this);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    applyPlaces({{Frame1, 50, 0, 15855, 975}, {MSGRID, 45, 1080, 14655, 7815}});
    applyPlaces({{Label1, 240, 240, 975, 375},  {txtFrom, 840, 240, 1150, 375},  {Label2, 2160, 240, 615, 375},
                 {txtUpto, 2880, 240, 1150, 375}, {txtSr, 4200, 240, 495, 375},   {cmdShow, 4920, 240, 1100, 550},
                 {cmdExport, 6120, 240, 1100, 550}, {cmdClose, 7320, 240, 1100, 550}, {pb1, 8520, 240, 5535, 495},
                 {L3, 14160, 240, 1575, 495},   {ChkDateWise, 840, 675, 1935, 210}});
    EnterToNext({{txtFrom, txtUpto}, {txtUpto, cmdShow}});
    onClick(cmdShow, [this] { cmdShow_Click(); });
    // The message follows a written workbook; a failure shows "Error :" instead.
    ExportButton(
        cmdExport, MSGRID,
        [this](const FlexGrid&) { exportGrid({ExportCopy::EveryCellDirect, 7}, gridTexts(*MSGRID), windowTitle()); },
        ExportErrors::Show, msg::done);
    CloseForm(cmdClose, this);
}

void frmTaxReportNew::Form_Load() {
    move(twips(10), twips(10));
    PeriodForm::Form_Load();
    // Decided once per load, while cmdShow_Click reads the mode word again at each press.
    txtSr->setVisible(!saleMode());
    ChkDateWise->setChecked(false);
}

void frmTaxReportNew::Form_Resize() {
    // The frame goes first because the grid copies its width. The lower bound of 0 keeps a very
    // small window from giving a negative size.
    Frame1->resize(std::max(0, width() - twips(150)), Frame1->height());
    MSGRID->resize(Frame1->width(), std::max(0, height() - MSGRID->y() - twips(150)));
}

void frmTaxReportNew::cmdShow_Click() {
    // Read once, so a single press works with one mode throughout.
    const bool sale = saleMode();
    if (ChkDateWise->isChecked())
        sale ? LoadDateWiseSaleVAT() : LoadDateWisePurVAT();
    else
        sale ? LoadBillWiseSaleVAT() : LoadBillWisePurVAT();
}

void frmTaxReportNew::LoadBillWiseSaleVAT() {
    show(LoadBillWiseVAT(AccLib::gConn, Kind::Sale, period()));
}
void frmTaxReportNew::LoadBillWisePurVAT() {
    show(LoadBillWiseVAT(AccLib::gConn, Kind::Purchase, period()));
}
void frmTaxReportNew::LoadDateWiseSaleVAT() {
    show(LoadDateWiseVAT(AccLib::gConn, Kind::Sale, period()));
}
void frmTaxReportNew::LoadDateWisePurVAT() {
    show(LoadDateWiseVAT(AccLib::gConn, Kind::Purchase, period()));
}

// Inside this class the name hides QWidget's show(), so showing the window itself from here needs
// a qualified call.
void frmTaxReportNew::show(const RateReport& r) {
    MSGRID->showReport(gridReport(r.fill, true));
    // The maximum comes before the value because QProgressBar ignores a value outside its range:
    // 500 of 501 would be dropped while the maximum was still 100.
    pb1->setMaximum(r.progressMax);
    pb1->setValue(r.progressValue);
    // The date-wise report sets no text, so the label then keeps what it had.
    if (!r.progressText.isEmpty()) L3->setText(r.progressText);
}

}  // namespace reports::tax
