/*
 * Shows the sale and purchase figures of a short period per product, category or company in one
 * grid, then prints or exports what that grid holds. Show checks the period's length first and
 * sends the chosen view to a method that runs the query of the same name and hands its result to
 * showValues. Form_Load must have filled the view list before Show can choose from it.
 */
#include "reports/stock/frmGroupCateegorywiseSaleCompany.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "reports/reportwindow.h"
#include "reports/kit/staging.h"
#include "reports/stock/grids.h"
#include "reports/stock/valuesummary.h"

using namespace platform;

namespace reports::stock {

namespace {
namespace msg {
const QString tooLong = QStringLiteral("Please Select maximum 31 day period");
}  // namespace msg
// Serves as the progress bar's full length and as the cap on the value set after a grouped view.
constexpr int kDaysMaximum = 33;
}  // namespace

frmGroupCateegorywiseSaleCompany::frmGroupCateegorywiseSaleCompany()
    : PeriodForm(kName, QStringLiteral("Company & Category Wise Sale Purchase"), QStringLiteral("From :"), QStringLiteral("Upto :")) {
    // Wide enough for every control (the progress bar ends at 18135), so that the window fits a
    // screen of 1280 pixels.
    setTwipsSize(18300, 8475);
    Label4 = new QLabel(QStringLiteral("Category:"), this);
    txtCategory = new QComboBox(this);
    Label3 = new QLabel(QStringLiteral("Filter:"), this);
    txtFilter = new QLineEdit(this);
    txtRate = new QComboBox(this);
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
        {Label1, 120, 120, 735, 375},       {txtFrom, 120, 480, 1215, 375},     {Label2, 1440, 120, 615, 375},
        {txtUpto, 1440, 480, 1215, 375},    {Label4, 2760, 120, 1935, 375},     {txtCategory, 2760, 480, 1935, 315},
        {Label3, 4800, 120, 735, 375},      {txtFilter, 4800, 480, 3855, 375},  {txtRate, 8760, 480, 1575, 330},
        {cmdShow, 10440, 240, 1200, 575},   {cmdPrint, 11760, 240, 1200, 575},  {cmdExport, 13080, 240, 1200, 575},
        {cmdClose, 14400, 240, 1200, 575},  {pb1, 15840, 360, 2295, 375},       {MSGRID, 120, 960, 16935, 6375},
    });

    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdExport, [this] {
        // Exports the grid's present contents and runs no query, so the period and filter boxes
        // have no say in it.
        reports::exportReportGrid(*MSGRID, {reports::ExportCopy::EveryCellDirect}, windowTitle(), ExportErrors::Ignore);
    });
    CloseForm(cmdClose, this);
}

// The list is cleared before filling, so loading again does not double its entries. Their order
// matters: cmdShow_Click chooses the view by index, 0 for products, 1 for categories and 2 for
// companies, so a new entry belongs at the end with a case of its own.
void frmGroupCateegorywiseSaleCompany::Form_Load() {
    txtCategory->clear();
    txtCategory->addItems({QStringLiteral("Product wise"), QStringLiteral("Category wise"), QStringLiteral("Company wise")});
    txtRate->setCurrentIndex(0);
    txtCategory->setCurrentIndex(0);
    PeriodForm::Form_Load();
}

void frmGroupCateegorywiseSaleCompany::Form_Resize() {
    const QRect g = MSGRID->geometry();
    // The floor of 0 keeps a window smaller than the margin or the grid's top offset from
    // producing a negative size.
    MSGRID->resize(std::max(0, width() - twips(100)), std::max(0, height() - (g.top() + twips(100))));
}

void frmGroupCateegorywiseSaleCompany::cmdShow_Click() {
    const Period p = period();
    // Checked before any view is chosen, so a period that is too long runs no query and leaves the
    // grid as it was.
    if (periodTooLong(p.from, p.upto)) {
        MsgBox(msg::tooLong, vbCritical, versionCompany());
        return;
    }
    switch (txtCategory->currentIndex()) {
    case 0: return Stock_Detail_Level1();
    case 1: return Stock_Detail_Category();
    case 2: return Stock_Detail_Company();
    // A combo box with nothing selected has index -1, which lands here and changes nothing.
    default: return;
    }
}

void frmGroupCateegorywiseSaleCompany::Stock_Detail_Level1() {
    const Period p = period();
    // The qualified name is needed: inside the class the plain name finds this member, which takes
    // no arguments and hides the free function. This view leaves the progress bar as the last
    // grouped view set it.
    showValues(*MSGRID, reports::stock::Stock_Detail_Level1(AccLib::gConn, {p.from, p.upto, txtFilter->text()}), false);
}

void frmGroupCateegorywiseSaleCompany::Stock_Detail_Category() {
    const Period p = period();
    // The bar is reset before the query and moves once afterwards, so it shows how many days were
    // listed, not how far the query has come.
    pb1->setMinimum(0);
    pb1->setValue(0);
    showValues(*MSGRID, reports::stock::Stock_Detail_Category(AccLib::gConn, {p.from, p.upto, txtFilter->text()}), true);
    // The maximum is set before the value because QProgressBar ignores a value outside its range.
    // A grid of 10 rows gives 10 - 3 = 7, one of 40 rows is capped at 33, and one of fewer than 3
    // rows gives a negative value, which leaves the bar at 0.
    pb1->setMaximum(kDaysMaximum);
    // The days: the rows between the group captions and the totals row.
    pb1->setValue(std::min(MSGRID->Rows() - 3, kDaysMaximum));
}

// Follows the same steps as the category view and differs only in the query, so a change to the
// bar or to the row count of one belongs in the other too.
void frmGroupCateegorywiseSaleCompany::Stock_Detail_Company() {
    const Period p = period();
    pb1->setMinimum(0);
    pb1->setValue(0);
    showValues(*MSGRID, reports::stock::Stock_Detail_Company(AccLib::gConn, {p.from, p.upto, txtFilter->text()}), true);
    pb1->setMaximum(kDaysMaximum);
    // The days: the rows between the group captions and the totals row.
    pb1->setValue(std::min(MSGRID->Rows() - 3, kDaysMaximum));
}

// Stages the grid's cell texts as they stand, whichever of the three views filled it, with the
// period taken from the boxes at the moment of printing. The staging member is found by the form's
// name alone, so the three views share one layout.
void frmGroupCateegorywiseSaleCompany::cmdPrint_Click() {
    TempRepInput input;
    input.grid = reports::gridTexts(*MSGRID);
    input.from = txtFrom->Text();
    input.upto = txtUpto->Text();
    printStaged(tempRepMember(kName), input);
}

}  // namespace reports::stock
