/*
 * Shows the sale total of each day of a period and prints it by page or text layout. One call of
 * dateWiseSale returns the rows and the two progress figures; LoadDateWise puts the figures in the
 * bar, then hands the rows to showView. The Print Nill date box is an argument of that query, so a
 * changed tick takes effect at the next load.
 */
#include "reports/sales/frmDateWiseSale.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/sales/periodsales.h"

using namespace platform;

namespace reports::sales {

frmDateWiseSale::frmDateWiseSale() : PeriodWindow(kName, QStringLiteral("Date wise sale")) {
    setTwipsSize(11955, 8655);
    chkPrintNillDate = new QCheckBox(QStringLiteral("Print Nill date"), this);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdExport = new QPushButton(QStringLiteral("Exp&ort"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    pb1 = new QProgressBar(this);
    pb1->setTextVisible(false);
    MSGRID->setCols(2);
    applyPlaces({{Label1, 120, 120, 1215, 255},       {txtFrom, 120, 420, 1215, 375},  {Label2, 1440, 120, 1215, 255},
                 {txtUpto, 1440, 420, 1215, 375},     {chkPrintNillDate, 2760, 450, 1700, 315}, {cmdShow, 4560, 300, 1095, 495},
                 {chkRPT, 5760, 390, 720, 315},       {cmdPrint, 6540, 300, 1095, 495}, {cmdExport, 7740, 300, 1095, 495},
                 {cmdClose, 8940, 300, 1095, 495},    {pb1, 120, 900, 11715, 195},     {MSGRID, 120, 1200, 11715, 7335}});
    onClick(cmdPrint, [this] { print(chkRPT->isChecked()); });
    onClick(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::EveryCell}, windowTitle(), ExportErrors::Ignore); });
    CloseForm(cmdClose, this);
}

void frmDateWiseSale::cmdShow_Click() { LoadDateWise(); }

void frmDateWiseSale::LoadDateWise() {
    const DateWise d = dateWiseSale(AccLib::gConn, period(), chkPrintNillDate->isChecked());
    // The range is set before the value because QProgressBar ignores a value outside its range:
    // with the default maximum of 100 still in place, 200 days would be dropped. The bar is set
    // only here, after the query has returned.
    pb1->setMinimum(0);
    pb1->setMaximum(d.progressMax);
    pb1->setValue(d.days);
    showView(d.fill, chosenPrint());
}

// The description is the same whatever the boxes hold; the flag given to print decides between its
// page layout and its text layout.
ViewPrint frmDateWiseSale::chosenPrint() const {
    ViewPrint p;
    p.routine = "FillTempRep";
    p.reportFile = "DateWiseSale.rpt";
    p.text = dateWiseLayout();
    p.periodLine = true;
    return withPeriod(p);
}

}  // namespace reports::sales
