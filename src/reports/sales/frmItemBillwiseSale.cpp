/*
 * Shows a period's trade by product as sale lines, purchase lines, totals per item or sale per
 * customer. chosen turns the buttons and boxes into a View, load runs the query belonging to it,
 * and printOf describes its printing. cmdShow_Click goes through chosen, while the other public
 * loaders pass a fixed View. Form_Load fills the product list after the base class has done its
 * own loading.
 */
#include "reports/sales/frmItemBillwiseSale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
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

using namespace platform;

namespace reports::sales {

// The window has no caption of its own, and a title bar left empty shows the program's name:
// it carries the name of the main menu's command that opens it.
frmItemBillwiseSale::frmItemBillwiseSale() : PeriodWindow(kName, QStringLiteral("Product Date Wise Sale & Purchase")) {
    setTwipsSize(15240, 8790);
    Frame1 = new QFrame(this);
    moveIntoFrame(Frame1);
    Label3 = new QLabel(QStringLiteral("Product:"), Frame1);
    txtIName = new QComboBox(Frame1);
    admin::makeEditableCombo(txtIName);
    OpPurchase = new QRadioButton(QStringLiteral("Purchase"), Frame1);
    OpSale = new QRadioButton(QStringLiteral("Sale"), Frame1);
    // Both radio buttons have Frame1 as parent, so Qt keeps them exclusive and chosen need test
    // only this one.
    OpSale->setChecked(true);
    CHKItemwisetotal = new QCheckBox(QStringLiteral("Item Wise Total"), Frame1);
    CHKCUSTOMERWISETOTAL = new QCheckBox(QStringLiteral("Customer Wise Total"), Frame1);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("&Export"), Frame1);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), this);
    chkRPT->setChecked(true);
    MSGRID->setCols(15);
    // chkRPT belongs to the window, not the frame: it starts at 14340, just right of the frame's
    // edge at 60 + 14220 = 14280. Controls parented to Frame1 count from the frame's own corner.
    applyPlaces({{Frame1, 60, 0, 14220, 975},           {Label1, 120, 120, 1215, 255},        {txtFrom, 120, 420, 1215, 375},
                 {Label2, 1440, 120, 1215, 255},        {txtUpto, 1440, 420, 1215, 375},      {Label3, 2760, 120, 3495, 255},
                 {txtIName, 2760, 420, 3495, 375},      {OpPurchase, 6360, 180, 1200, 255},   {OpSale, 6360, 540, 1200, 255},
                 {CHKItemwisetotal, 7680, 180, 2100, 315}, {CHKCUSTOMERWISETOTAL, 7680, 540, 2100, 315},
                 {cmdShow, 9900, 300, 1215, 495},       {cmdPrint, 11220, 300, 1215, 495},    {cmdExport, 12540, 300, 1215, 495},
                 {chkRPT, 14340, 390, 800, 315},        {MSGRID, 60, 1035, 15060, 7635}});
    EnterToNext(txtUpto, cmdShow);
    onClick(cmdPrint, [this] { print(chkRPT->isChecked()); });
    onClick(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::EveryCellDirect}, QStringLiteral("Product Wise Sale"), ExportErrors::Show); });
}

void frmItemBillwiseSale::Form_Load() {
    PeriodWindow::Form_Load();
    LoadProductList();
}

void frmItemBillwiseSale::LoadProductList() {
    platform::fillList(txtIName, [] { return lists::productNames(AccLib::gConn); });
}

frmItemBillwiseSale::View frmItemBillwiseSale::chosen() const {
    // For a sale the customer box is tested first, so with both boxes ticked the view is
    // Customers. For a purchase it is not looked at: both ticked gives PurchaseTotals.
    if (OpSale->isChecked()) {
        if (CHKCUSTOMERWISETOTAL->isChecked()) return View::Customers;
        return CHKItemwisetotal->isChecked() ? View::SaleTotals : View::SaleLines;
    }
    return CHKItemwisetotal->isChecked() ? View::PurchaseTotals : View::PurchaseLines;
}

void frmItemBillwiseSale::cmdShow_Click() { load(chosen()); }
// From here down each loader shows a fixed view whatever the buttons say; the period and product
// still come from the window.
void frmItemBillwiseSale::LoadDateWiseDateSale() { load(View::SaleLines); }
void frmItemBillwiseSale::LoadDateWiseDatePur() { load(View::PurchaseLines); }
void frmItemBillwiseSale::LoadDateWiseDateTotalSale() { load(View::SaleTotals); }
void frmItemBillwiseSale::LoadDateWiseDateTotalPur() { load(View::PurchaseTotals); }
void frmItemBillwiseSale::ItemcustomerWiseSale() { load(View::Customers); }

void frmItemBillwiseSale::load(View v) {
    platform::Connection& c = AccLib::gConn;
    const QString product = txtIName->currentText();
    // Starts null and is set by one case for each View; a new View needs its own case here, or
    // showView gets a null fill.
    std::shared_ptr<Fill> fill;
    switch (v) {
    case View::Customers: fill = productCustomers(c, period(), product); break;
    case View::SaleTotals: fill = productItemTotals(c, Book::Sale, period(), product); break;
    case View::SaleLines: fill = productSaleLines(c, period(), product); break;
    case View::PurchaseTotals: fill = productItemTotals(c, Book::Purchase, period(), product); break;
    case View::PurchaseLines: fill = productPurchaseLines(c, period(), product); break;
    }
    showView(fill, printOf(v));
}

ViewPrint frmItemBillwiseSale::printOf(View v) const {
    // Two flags cover the five views: PurchaseTotals has both false and gets ItemWiseSale.rpt,
    // "Item wise Purchase" and the item totals layout; SaleLines has both true and gets
    // ItemBillWiseSale.rpt, "Bill Item wise Sale" and the bill-wise layout.
    const bool sale = v == View::Customers || v == View::SaleTotals || v == View::SaleLines;
    const bool lines = v == View::SaleLines || v == View::PurchaseLines;
    ViewPrint p;
    // The customer view has no layout of its own: it prints as the item totals do, its missing
    // cells empty.
    p.routine = lines ? "FillTempRepBillWise" : "FillTempRepItemWise";
    p.reportFile = lines ? "ItemBillWiseSale.rpt" : "ItemWiseSale.rpt";
    p.title = lines ? (sale ? QStringLiteral("Bill Item wise Sale") : QStringLiteral("Bill Item wise Purchase"))
                    : (sale ? QStringLiteral("Item wise Sale") : QStringLiteral("Item wise Purchase"));
    p.account = txtIName->currentText();
    p.text = lines ? billWiseLayout(kName, "PrintBillWiseSale") : itemTotalsLayout();
    return withPeriod(p);
}

// Reads the controls at the time of the call, so it follows a box changed since the last load.
ViewPrint frmItemBillwiseSale::chosenPrint() const { return printOf(chosen()); }

}  // namespace reports::sales
