/*
 * Drives a window of two grids, sales in the upper and purchases in the lower. Show reads the
 * option buttons and either fills both grids with item lines, or fills the upper one with sale
 * bills and leaves the lower one blank or holding the period's purchase bills. While the upper
 * grid holds bills, choosing a row refills the lower grid for that bill. Two flags join these
 * paths: one is set while Show fills the grids, the other tells whether the upper grid's rows are
 * bills.
 */
#include "reports/registers/frmReportforAutoPurchaseSheet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/literals.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/registers/salepurchasesheet.h"
#include "reports/reportwindow.h"

using namespace platform;

namespace reports::registers {

namespace {
using platform::literals::s;
}  // namespace

frmReportforAutoPurchaseSheet::frmReportforAutoPurchaseSheet()
    : PeriodForm(kName, kDetailsCaption, s("From"), s("Upto"), PeriodBoxes::InGroupBox) {
    setTwipsSize(15240, 9780);
    Frame1 = periodBox;
    Option1 = new QRadioButton(s("Item wise Sale && Purchase"), Frame1);
    Option2 = new QRadioButton(s("Group Sale && Purchase (Item wise)"), Frame1);
    Option3 = new QRadioButton(s("Bill wise"), Frame1);
    cmdShow = new QPushButton(s("&Show"), Frame1);
    cmdExport = new QPushButton(s("&Export"), Frame1);
    Command1 = new QPushButton(s("&Close"), Frame1);
    Label3 = new QLabel(s("Sale Invoice Details"), this);
    Label4 = new QLabel(s("Filter"), this);
    txtFilterS = new QLineEdit(this);
    MSGRID = new FlexGrid(this);
    Label5 = new QLabel(s("Purchase Invoice Details"), this);
    Label6 = new QLabel(s("Filter"), this);
    txtFilterP = new QLineEdit(this);
    MSGridPur = new FlexGrid(this);
    // The loaders that pass Cols() on get lines of that many cells, and the purchase fills write
    // up to column 9, so at least 10 columns are needed.
    for (FlexGrid* g : {MSGRID, MSGridPur}) {
        g->setCols(12);
        g->setFixedCols(0);
        g->setRows(2);
    }
    applyPlaces({{Frame1, 120, 0, 15000, 735},        {Label3, 120, 840, 3000, 285},    {Label4, 11640, 840, 615, 285},
                 {txtFilterS, 12360, 795, 2760, 375}, {MSGRID, 120, 1200, 15000, 4095}, {Label5, 120, 5400, 3000, 285},
                 {Label6, 11640, 5400, 615, 285},     {txtFilterP, 12360, 5355, 2760, 375}, {MSGridPur, 120, 5760, 15000, 3900}});
    applyPlaces({{Label1, 120, 255, 495, 285},   {txtFrom, 660, 210, 1335, 375},   {Label2, 2160, 255, 495, 285},
                 {txtUpto, 2700, 210, 1335, 375}, {Option1, 4200, 90, 3135, 285},   {Option2, 4200, 390, 3495, 285},
                 {Option3, 7800, 240, 1335, 285}, {cmdShow, 9600, 150, 1095, 435},   {cmdExport, 10800, 150, 1095, 435},
                 {Command1, 12000, 150, 1095, 435}});
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdExport, [this] { cmdExport_Click(); });
    CloseForm(Command1, this);
    // A click on the sale grid, and the current cell entering another row by mouse or keys.
    QObject::connect(MSGRID, &QTableWidget::cellClicked, this, guard([this] { MSGRID_Click(); }));
    // A move along the same row is dropped, since the bill stays the same; a click on the row
    // already current still reloads through cellClicked.
    QObject::connect(MSGRID, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) guarded([this] { MSGRID_Click(); });
    });
}

void frmReportforAutoPurchaseSheet::Form_Load() {
    PeriodForm::Form_Load();
    Option3->setChecked(true);
}

void frmReportforAutoPurchaseSheet::cmdShow_Click() {
    // The fills' own moves of the current cell select nothing.
    loading_ = true;
    // Clears the flag on the early return below and also when a load throws; otherwise row choices
    // would stay ignored until a later Show cleared it.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};
    if (Option1->isChecked()) {
        LoadDateWiseItemPurchase();
        LoadDateWiseItemSale();
        return;
    }
    LoadSaleBills();
    if (Option2->isChecked()) {
        // Blank, captions and all, until a bill is chosen.
        MSGridPur->finishFilling();
        MSGridPur->Clear();
    } else {
        // With no bill number the purchases are narrowed by the purchase filter instead; once a
        // sale bill is given, billRegister leaves that filter out.
        LoadPurchaseBills({});
    }
}

// The flag is set only after the grid is filled, so a query that throws leaves it describing the
// earlier contents.
void frmReportforAutoPurchaseSheet::LoadSaleBills() {
    const Period p = period();
    MSGRID->setGridFont(namedFont(s("MS Sans Serif"), 8));
    MSGRID->showReport(gridReport(billRegister(AccLib::gConn, Book::Sale, p, txtFilterS->text())));
    registerShown_ = true;
}

void frmReportforAutoPurchaseSheet::LoadPurchaseBills(const QString& saleBillNo) {
    const Period p = period();
    MSGridPur->setGridFont(namedFont(s("MS Sans Serif"), 8));
    MSGridPur->showReport(
        gridReport(billRegister(AccLib::gConn, Book::Purchase, p, txtFilterP->text(), saleBillNo, MSGridPur->Cols())));
}

void frmReportforAutoPurchaseSheet::LoadDateWiseItemSale() {
    const Period p = period();
    MSGRID->showReport(gridReport(periodLines(AccLib::gConn, Book::Sale, p, MSGRID->Cols())));
    registerShown_ = false;
}

void frmReportforAutoPurchaseSheet::LoadDateWiseItemPurchase() {
    const Period p = period();
    MSGridPur->showReport(gridReport(periodLines(AccLib::gConn, Book::Purchase, p, MSGridPur->Cols())));
}

// The period plays no part here: the bill number and series alone pick the sale lines, and a
// purchase counts as booked from the bill when its party bill number equals billNo.
void frmReportforAutoPurchaseSheet::LoadDateWiseItemSaleandPurchase(const QString& billNo, const QString& sr) {
    MSGridPur->showReport(gridReport(billAgainstPurchase(AccLib::gConn, billNo, sr, MSGridPur->Cols()), true));
}

// The options are read when the row is chosen, not when the grid was filled, so switching between
// Option2 and Option3 changes what the next row loads without another Show.
void frmReportforAutoPurchaseSheet::MSGRID_Click() {
    // Only the sale register names bills: a line of the item-wise list names none.
    if (loading_ || !registerShown_ || Option1->isChecked()) return;
    // Row 0 is the heading. In the sale register column 1 holds the series and column 2 the bill
    // number, so a change to that column order must be followed here.
    const int r = MSGRID->RowSel();
    if (r < 1 || r >= MSGRID->Rows()) return;
    const QString billNo = MSGRID->TextMatrix(r, 2);
    if (Option2->isChecked())
        LoadDateWiseItemSaleandPurchase(billNo, MSGRID->TextMatrix(r, 1));
    else
        LoadPurchaseBills(billNo);
}

void frmReportforAutoPurchaseSheet::cmdExport_Click() {
    // Two workbooks, the sale grid's first; the first failure is told.
    exportGrid({ExportCopy::EveryCellDirect}, gridTexts(*MSGRID), s("Sale Invoice Details"));
    exportGrid({ExportCopy::EveryCellDirect}, gridTexts(*MSGridPur), s("Purchase Invoice Details"));
}

}  // namespace reports::registers
