/*
 * Lists a period's sale bills, of one customer or of all, or totals one customer's sale per item.
 * cmdShow_Click chooses the view by the Item Wise Sale box and lets the item view through only
 * with a customer named. Both loaders query with the grid's own column count and pass the result
 * to showView with the print description that printOf builds for that view.
 */
#include "reports/sales/frmCustomerWiseSale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "admin/formguard.h"
#include "core/globals.h"
#include "masters/lists.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/sales/periodsales.h"

using namespace platform;

namespace reports::sales {

frmCustomerWiseSale::frmCustomerWiseSale() : PeriodWindow(kName, QStringLiteral("Customer Wise Sale")) {
    setTwipsSize(12780, 8655);
    Label1->setText(QStringLiteral("From :"));
    Label2->setText(QStringLiteral("Upto :"));
    Label3 = new QLabel(QStringLiteral("Customer:"), this);
    txtCustomer = new QComboBox(this);
    admin::makeEditableCombo(txtCustomer);
    ChkItemWiseSale = new QCheckBox(QStringLiteral("Item Wise Sale "), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Both queries receive this count through MSGRID->Cols(), so changing it changes what they are
    // asked for, not just the grid.
    MSGRID->setCols(10);
    applyPlaces({{Label1, 120, 120, 1215, 255},      {txtFrom, 120, 420, 1215, 375},   {Label2, 1440, 120, 1215, 255},
                 {txtUpto, 1440, 420, 1215, 375},    {Label3, 2760, 120, 3015, 255},   {txtCustomer, 2760, 420, 3015, 375},
                 {ChkItemWiseSale, 5880, 450, 1700, 315}, {cmdShow, 7680, 300, 1095, 495}, {cmdPrint, 8880, 300, 1095, 495},
                 {cmdExport, 10080, 300, 1095, 495}, {cmdClose, 11280, 300, 1095, 495}, {MSGRID, 120, 960, 12540, 7575}});
    // No "RPT" box: the print always goes through the page layout.
    onClick(cmdPrint, [this] { print(true); });
    onClick(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::EveryCellDirect}, windowTitle(), ExportErrors::Ignore); });
    CloseForm(cmdClose, this);
}

void frmCustomerWiseSale::Form_Load() {
    PeriodWindow::Form_Load();
    FillCustomers();
}

void frmCustomerWiseSale::FillCustomers() {
    platform::fillList(txtCustomer, [] { return lists::accountNamesOfType(AccLib::gConn, lists::kCustomers); });
}

void frmCustomerWiseSale::cmdShow_Click() {
    if (!ChkItemWiseSale->isChecked()) return LoadDateWise();
    // Only the item view insists on a customer, and a name of blanks counts as none, since the
    // text is trimmed for this test.
    if (txtCustomer->currentText().trimmed().isEmpty()) {
        MsgBox(kSelectCustomer, vbCritical, kSelectCustomerTitle);
        return;
    }
    LoadDateWiseDateTotalSale();
}

void frmCustomerWiseSale::LoadDateWise() {
    showView(customerBills(AccLib::gConn, period(), txtCustomer->currentText(), MSGRID->Cols()), printOf(false));
}

// Makes no check of its own for an empty customer; that stands in cmdShow_Click, so another caller
// has to make it first.
void frmCustomerWiseSale::LoadDateWiseDateTotalSale() {
    showView(customerItems(AccLib::gConn, period(), txtCustomer->currentText(), MSGRID->Cols()), printOf(true));
}

// Only the item view sets a title, and neither view sets a text layout, as the Print button asks
// for the page layout alone.
ViewPrint frmCustomerWiseSale::printOf(bool items) const {
    ViewPrint p;
    p.routine = items ? "FillTempRepItemWise" : "FillTempRepBillWise";
    p.reportFile = items ? "ITemwiseSale.rpt" : "CustBillwiseSale.rpt";
    if (items) p.title = QStringLiteral("Item wise Sale");
    p.account = txtCustomer->currentText();
    return withPeriod(p);
}

ViewPrint frmCustomerWiseSale::chosenPrint() const { return printOf(ChkItemWiseSale->isChecked()); }

}  // namespace reports::sales
