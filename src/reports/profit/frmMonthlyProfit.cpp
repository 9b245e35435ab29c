/*
 * Computes the twelve months' figures at Show and opens the day window for a month picked in the
 * grid. monthLabels and monthlyProfit both follow financialMonthOrder, so label i belongs to
 * figure i when showFigures pairs them. The pick travels as the month's name and is turned back
 * into a number for the day window.
 */
#include "reports/profit/frmMonthlyProfit.h"

#include <QProgressBar>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/profit/frmDateWiseProfit.h"

using namespace platform;

namespace reports::profit {

frmMonthlyProfit::frmMonthlyProfit() : ProfitWindow(QString::fromLatin1(kName), QStringLiteral("Month"), 13, false) {
    setCaption(kMonthlyCaption);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    pb1 = new QProgressBar(this);
    pb1->setTextVisible(false);
    pb1->setRange(0, 12);
    pb1->setValue(0);
    applyPlaces({{cmdShow, 120, 120, 1215, 495}, {pb1, 1440, 180, 6000, 375}});
    onClick(cmdShow, [this] { cmdShow_Click(); });
    DrillDownFromGrid(MSGRID, [this](const QString& key, int) { drillDown(key); });
}

QDate frmMonthlyProfit::yearStart() const { return financialYearStart(AccLib::gFromDate); }

void frmMonthlyProfit::cmdShow_Click() { LoadMonthlyProfit(); }

void frmMonthlyProfit::LoadMonthlyProfit() {
    pb1->setRange(0, 12);
    pb1->setValue(0);
    showFigures(monthLabels(), monthlyProfit(AccLib::gConn, yearStart()));
    pb1->setValue(0);
}

void frmMonthlyProfit::drillDown(const QString& month) {
    // "Total :" is month 0, which lists no day's sales.
    frmDateWiseProfit& days = formInstance<frmDateWiseProfit>();
    // The year start goes with the month because the month number alone does not tell which year's
    // days to sum.
    days.LoadMonthlyDateWise(AccLib::MonthNumber(month), yearStart());
    days.Show();
}

}  // namespace reports::profit
