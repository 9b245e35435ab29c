/*
 * Shows one of two item-quantity reports in a grid, chosen by the text of an editable box and
 * bounded by two date boxes. The Filter button compares that text with the two report names and
 * hands on to a loader, which reads the date boxes again, builds the report on the shared
 * connection and gives it to the grid. Export takes the texts the grid holds at that moment.
 */
#include "reports/registers/frmCustomizeReports.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/registers/onedaystock.h"
#include "reports/reportwindow.h"

using namespace platform;

namespace reports::registers {

namespace msg {
const QString oneDay = QStringLiteral("only one day period !!");
}  // namespace msg

frmCustomizeReports::frmCustomizeReports() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Customize Rrports"));
    setTwipsSize(12120, 8400);
    Label1 = new QLabel(QStringLiteral("Report Name:"), this);
    txtReport = new QComboBox(this);
    txtReport->setEditable(true);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Label2 = new QLabel(QStringLiteral("From:"), Frame1);
    txtFrom = new MaskedBox(Frame1);
    Label3 = new QLabel(QStringLiteral("Upto:"), Frame1);
    txtUpto = new MaskedBox(Frame1);
    for (MaskedBox* b : {txtFrom, txtUpto}) b->setMask(QStringLiteral("##/##/####"));
    Label4 = new QLabel(QStringLiteral("Filter:"), Frame1);
    txtFilter = new QLineEdit(Frame1);
    cmdFilter = new QPushButton(QStringLiteral("Filter"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("Export"), Frame1);
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(7);
    MSGRID->setFixedCols(0);
    MSGRID->setRows(2);
    applyPlaces({{Label1, 120, 165, 1215, 315}, {txtReport, 1440, 120, 4815, 375}, {Frame1, 120, 600, 11880, 615},
                 {MSGRID, 120, 1320, 11880, 6960}});
    // These places count from the corner of Frame1, the parent of these widgets, so they move with
    // the frame. The last button ends at 10680 + 1095 = 11775, within the frame's width of 11880.
    applyPlaces({{Label2, 120, 165, 555, 315},    {txtFrom, 720, 120, 1335, 375},   {Label3, 2280, 165, 555, 315},
                 {txtUpto, 2880, 120, 1335, 375}, {Label4, 4440, 165, 615, 315},    {txtFilter, 5100, 120, 2535, 375},
                 {cmdFilter, 7800, 90, 1095, 435}, {cmdExport, 10680, 90, 1095, 435}});
    SelectAllOnFocus({txtFrom, txtUpto});
    onClick(cmdFilter, [this] { cmdFilter_Click(); });
    ExportButton(
        cmdExport, MSGRID, [this](const FlexGrid&) { exportGrid({ExportCopy::EveryCell}, gridTexts(*MSGRID), windowTitle()); },
        ExportErrors::Ignore);
}

void frmCustomizeReports::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    txtFrom->setText(today);
    txtUpto->setText(today);
    txtReport->addItems({kPurchaseStockReport, kSaleStockReport});
    // Filling an empty combo box selects its first entry, so the selection is cleared again; until
    // a name is picked or typed, Filter matches neither report.
    txtReport->setCurrentIndex(-1);
}

void frmCustomizeReports::cmdFilter_Click() {
    const QString name = txtReport->currentText();
    // The box takes typed text, so a name must match exactly, case included; other text leaves the
    // grid as it is.
    if (name == kPurchaseStockReport) return LoadDailyPurchaseStock();
    if (name != kSaleStockReport) return;
    const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
    if (p.from != p.upto) {
        MsgBox(msg::oneDay, vbOKOnly, kAppTitle);
        return;
    }
    LoadDailySaleStock();
}

void frmCustomizeReports::LoadDailyPurchaseStock() {
    MSGRID->showReport(gridReport(dailyPurchaseStock(AccLib::gConn, boxPeriod(txtFrom->Text(), txtUpto->Text())), true));
}

void frmCustomizeReports::LoadDailySaleStock() {
    // The From date alone is enough because cmdFilter_Click has already found both dates equal; a
    // direct call skips that check.
    MSGRID->showReport(gridReport(dailySaleStock(AccLib::gConn, boxDate(txtFrom->Text(), QStringLiteral("From"))), true));
}

}  // namespace reports::registers
