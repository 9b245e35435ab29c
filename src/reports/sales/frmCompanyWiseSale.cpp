/*
 * Shows a period's sale lines of a company or category, or their totals per item, and describes
 * how each view prints. The two radio buttons choose both the list in txtIName and the grouping;
 * the Item Wise Total box chooses between lines and totals. Show and the four LoadDateWise methods
 * end in load, which sends the query's result to showView together with its matching ViewPrint.
 */
#include "reports/sales/frmCompanyWiseSale.h"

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

frmCompanyWiseSale::frmCompanyWiseSale() : PeriodWindow(kName, QStringLiteral("Company Wise Sale")) {
    setTwipsSize(13500, 8790);
    Frame1 = new QFrame(this);
    OpCompany = new QRadioButton(QStringLiteral("Company"), Frame1);
    OpCategory = new QRadioButton(QStringLiteral("Category"), Frame1);
    // Has to agree with Form_Load, which fills the box with company names: a different default
    // here needs a different list there.
    OpCompany->setChecked(true);
    moveIntoFrame(Frame1);
    Label3 = new QLabel(QStringLiteral("Product:"), Frame1);
    txtIName = new QComboBox(Frame1);
    admin::makeEditableCombo(txtIName);
    CHKItemwisetotal = new QCheckBox(QStringLiteral("Item Wise Total"), Frame1);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), Frame1);
    chkRPT->setChecked(true);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame1);
    cmdExport = new QPushButton(QStringLiteral("&Export"), Frame1);
    MSGRID->setCols(9);
    applyPlaces({{Frame1, 60, 0, 13380, 975},          {OpCompany, 120, 180, 1200, 255},  {OpCategory, 120, 540, 1200, 255},
                 {Label1, 1440, 120, 1215, 255},       {txtFrom, 1440, 420, 1215, 375},   {Label2, 2760, 120, 1215, 255},
                 {txtUpto, 2760, 420, 1215, 375},      {Label3, 4080, 120, 3015, 255},    {txtIName, 4080, 420, 3015, 375},
                 {CHKItemwisetotal, 7200, 450, 1700, 315}, {cmdShow, 9000, 300, 1095, 495}, {cmdPrint, 10200, 300, 1095, 495},
                 {chkRPT, 11400, 390, 720, 315},       {cmdExport, 12180, 300, 1095, 495}, {MSGRID, 60, 1035, 13380, 7635}});
    EnterToNext(txtUpto, cmdShow);
    onClick(OpCompany, [this] {
        Label3->setText(QStringLiteral("Company"));
        FillCompanyList();
    });
    onClick(OpCategory, [this] {
        Label3->setText(QStringLiteral("Category"));
        FillCategoryList();
    });
    // The box is read at each click: ticked prints through the page layout, unticked through the
    // text layout.
    onClick(cmdPrint, [this] { print(chkRPT->isChecked()); });
    // The window's own copy: columns 1 to 7.
    onClick(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle(), ExportErrors::Show); });
}

void frmCompanyWiseSale::Form_Load() {
    PeriodWindow::Form_Load();
    FillCompanyList();
}

void frmCompanyWiseSale::FillCompanyList() {
    platform::fillList(txtIName, [] { return lists::companyNames(AccLib::gConn); });
}

void frmCompanyWiseSale::FillCategoryList() {
    platform::fillList(txtIName, [] { return lists::categoryNames(AccLib::gConn); });
}

void frmCompanyWiseSale::cmdShow_Click() {
    load(OpCategory->isChecked() ? Grouping::Category : Grouping::Company, CHKItemwisetotal->isChecked());
}

// These four fix the grouping and the totals choice whatever the buttons say, but still take the
// period and the name from the window. chosenPrint reads the controls instead, so it matches such
// a load only when they are set alike.
void frmCompanyWiseSale::LoadDateWiseDateSaleCompany() { load(Grouping::Company, false); }
void frmCompanyWiseSale::LoadDateWiseDateTotalSaleCompany() { load(Grouping::Company, true); }
void frmCompanyWiseSale::LoadDateWiseDateSaleCategory() { load(Grouping::Category, false); }
void frmCompanyWiseSale::LoadDateWiseDateTotalSaleCategory() { load(Grouping::Category, true); }

void frmCompanyWiseSale::load(Grouping g, bool totals) {
    // currentText also returns a name typed into the editable box, so the query may get one that
    // is not in the list.
    const QString pick = txtIName->currentText();
    showView(totals ? groupItemTotals(AccLib::gConn, g, period(), pick) : groupLines(AccLib::gConn, g, period(), pick), printOf(g, totals));
}

// The totals flag picks the routine and the report file, the grouping only the title: Category
// with totals gives FillTempRepItemWise, ItemWiseSale.rpt and "Category wise Sale". The text
// layout is the bill-wise one in both cases.
ViewPrint frmCompanyWiseSale::printOf(Grouping g, bool totals) const {
    ViewPrint p;
    p.routine = totals ? "FillTempRepItemWise" : "FillTempRepBillWise";
    p.reportFile = totals ? "ItemWiseSale.rpt" : "ItemBillWiseSale.rpt";
    p.title = g == Grouping::Category ? QStringLiteral("Category wise Sale") : QStringLiteral("Company wise Sale");
    p.account = txtIName->currentText();
    p.text = billWiseLayout(kName, "PrintBillWiseSale");
    return withPeriod(p);
}

ViewPrint frmCompanyWiseSale::chosenPrint() const {
    return printOf(OpCategory->isChecked() ? Grouping::Category : Grouping::Company, CHKItemwisetotal->isChecked());
}

}  // namespace reports::sales
