/*
 * Sets up the controls and turns the chosen button into one of two listings, sale lines or whole
 * bills, of the period and the salesman in the box. Each load gives showView the grid's fill
 * together with the print description that printOf makes for the same view, so sheet and grid are
 * chosen by one flag. The salesman list is read after the base window has loaded, and the box's
 * text is read afresh at each listing.
 */
#include "reports/sales/frmItemsmanwiseSale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "admin/formguard.h"
#include "core/globals.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/sales/billlists.h"
#include "reports/sales/periodsales.h"

using namespace platform;

namespace reports::sales {

frmItemsmanwiseSale::frmItemsmanwiseSale() : PeriodWindow(kName, QStringLiteral("Sales Men Wise Sale")) {
    setTwipsSize(12780, 8655);
    Label3 = new QLabel(QStringLiteral("Sman:"), this);
    txtSMan = new QComboBox(this);
    admin::makeEditableCombo(txtSMan);
    OpItem = new QRadioButton(QStringLiteral("Item Wise"), this);
    OpBill = new QRadioButton(QStringLiteral("Bill Wise"), this);
    // The two buttons share a parent, so Qt keeps them exclusive; with one checked from the start,
    // testing a single button is enough in cmdShow_Click and chosenPrint.
    OpItem->setChecked(true);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), this);
    chkRPT->setChecked(true);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    MSGRID->setCols(10);
    applyPlaces({{Label1, 120, 120, 1215, 255},   {txtFrom, 120, 420, 1215, 375},   {Label2, 1440, 120, 1215, 255},
                 {txtUpto, 1440, 420, 1215, 375}, {Label3, 2760, 120, 1800, 255},   {txtSMan, 2760, 420, 1800, 375},
                 {OpItem, 4680, 180, 1335, 255},  {OpBill, 4680, 480, 1335, 255},   {cmdShow, 6120, 300, 1215, 495},
                 {cmdPrint, 7440, 300, 1215, 495}, {chkRPT, 8760, 390, 800, 315},   {cmdExport, 9660, 300, 1215, 495},
                 {MSGRID, 120, 960, 12540, 7575}});
    EnterToNext(txtUpto, cmdShow);
    // The box is read at the click, so ticking it later still counts.
    onClick(cmdPrint, [this] { print(chkRPT->isChecked()); });
    // The window's own copy: columns 1 to 7, so that the bill view's "Amount" reaches the sheet.
    onClick(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle(), ExportErrors::Show); });
}

void frmItemsmanwiseSale::Form_Load() {
    PeriodWindow::Form_Load();
    FillSalesmen();
}

void frmItemsmanwiseSale::FillSalesmen() {
    platform::fillList(txtSMan, [] { return lists::salesmanCodes(AccLib::gConn); }, {.selectFirst = true});
}

void frmItemsmanwiseSale::cmdShow_Click() {
    if (OpItem->isChecked()) LoadDateWiseDateSale();
    else LoadDateWiseSale();
}

// The flag picks the routine and the report file as a pair; change them together. A title is set
// for the line view alone, the bill view keeping ViewPrint's default, and withPeriod completes the
// description last.
ViewPrint frmItemsmanwiseSale::printOf(bool lines) const {
    ViewPrint p;
    p.routine = lines ? "FillTempRepItemWise" : "FillTempRepBillWise";
    p.reportFile = lines ? "ITemBillwiseSale.rpt" : "BillWiseSale.rpt";
    if (lines) p.title = QStringLiteral("Item SMan wise Sale");
    p.account = txtSMan->currentText();
    p.text = billWiseLayout(kName, "PrintBillWiseSale");
    return withPeriod(p);
}

// Follows the buttons as they stand now, whichever view was listed last.
ViewPrint frmItemsmanwiseSale::chosenPrint() const { return printOf(!OpBill->isChecked()); }

void frmItemsmanwiseSale::LoadDateWiseDateSale() {
    // The columns the grid has stay (10 as made, 8 after the bill view).
    showView(salesmanLines(AccLib::gConn, {period(), txtSMan->currentText()}, MSGRID->Cols()), printOf(true));
}

void frmItemsmanwiseSale::LoadDateWiseSale() {
    showView(salesmanBills(AccLib::gConn, {period(), txtSMan->currentText()}), printOf(false));
}

}  // namespace reports::sales
