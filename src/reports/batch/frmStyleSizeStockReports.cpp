/*
 * Shows sale lines, purchase lines or stock in the inherited grid and remembers the view for
 * Print. Show turns the option buttons into a view, picks the loader for it and passes the Fill to
 * the grid; a change of the filter takes the same path.
 */
#include "reports/batch/frmStyleSizeStockReports.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/batch/batchprint.h"
#include "reports/kit/periods.h"

using namespace platform;

namespace reports::batch {

frmStyleSizeStockReports::frmStyleSizeStockReports()
    : ItemWiseWindow(kName, QStringLiteral("Style / Size / Colour Wise Reports")) {
    OpSale = new QRadioButton(QStringLiteral("Sale"), Frame1);
    OpPurchase = new QRadioButton(QStringLiteral("Purchase"), Frame1);
    OpStock = new QRadioButton(QStringLiteral("Stock"), Frame1);
    applyPlaces({
        {Frame1, 5400, 120, 3735, 675},    {OpSale, 120, 210, 1000, 255},     {OpPurchase, 1160, 210, 1300, 255},
        {OpStock, 2560, 210, 1000, 255},   {cmdShow, 9240, 180, 1215, 495},   {cmdPrint, 10560, 180, 1215, 495},
        {chkRPT, 11880, 270, 800, 315},    {cmdExport, 12780, 180, 1215, 495},
    });
    // Each call puts its second widget straight after its first, so the chain has to be built in
    // this sequence, front to back.
    setTabOrder(txtFilter, OpSale);
    setTabOrder(OpSale, OpPurchase);
    setTabOrder(OpPurchase, OpStock);
    setTabOrder(OpStock, cmdShow);
    setTabOrder(cmdShow, cmdPrint);
    setTabOrder(cmdPrint, chkRPT);
    setTabOrder(chkRPT, cmdExport);
    // Each change shows the view again: the newer fill replaces the one still filling.
    onChange(txtFilter, [this] { cmdShow_Click(); });
}

void frmStyleSizeStockReports::Form_Load() {
    ItemWiseWindow::Form_Load();
    OpPurchase->setChecked(true);
}

StyleView frmStyleSizeStockReports::chosen() const {
    if (OpSale->isChecked()) return StyleView::Sale;
    if (OpStock->isChecked()) return StyleView::Stock;
    // Also the answer when no button is checked.
    return StyleView::Purchase;
}

void frmStyleSizeStockReports::cmdShow_Click() {
    const StyleView view = chosen();
    std::shared_ptr<Fill> fill;
    if (view == StyleView::Stock) {
        // The stock has no period and takes no filter, so neither the dates nor the filter text is
        // read on this branch.
        fill = LoadStyleStock(AccLib::gConn);
    } else {
        const Period p = period();
        const StyleLines q{p.from, p.upto, txtFilter->text()};
        fill = view == StyleView::Sale ? LoadDateWiseDateSale(AccLib::gConn, q) : LoadDateWiseDatePur(AccLib::gConn, q);
    }
    MSGRID->showReport(gridReport(fill));
    // Set after the grid has taken the report, so a load that throws leaves the former view in
    // place.
    shown_ = view;
}

void frmStyleSizeStockReports::cmdPrint_Click() {
    const StyleView view = shown_.value_or(chosen());
    // One staging member serves the three views; it is the title that tells them apart.
    printItemWise(*MSGRID, chkRPT->isChecked(),
                  {&styleStockMember(), styleTitle(view), txtFrom->Text(), txtUpto->Text(), txtFilter->text()});
}

}  // namespace reports::batch
