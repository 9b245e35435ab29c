/*
 * Shows one month's profit day by day; the caption starts with month 0 until `LoadMonthlyDateWise`
 * is given a month, which replaces caption and figures together.
 */
#include "reports/profit/frmDateWiseProfit.h"

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/widgets.h"

using namespace platform;

namespace reports::profit {

frmDateWiseProfit::frmDateWiseProfit() : ProfitWindow(QString::fromLatin1(kName), QStringLiteral("Date"), 10, true) {
    setCaption(dailyCaption(0));
    // A double click and Enter drill nowhere; Esc closes the window.
    onKeyDown(MSGRID, [this](int key, int) {
        if (key == vbKeyEscape) Unload();
    });
}

void frmDateWiseProfit::LoadMonthlyDateWise(int month, const QDate& yearStart) {
    ensureLoaded();
    month_ = month;
    setCaption(dailyCaption(month));
    // An invalid `yearStart`, such as a default QDate, selects the financial year start derived
    // from gFromDate.
    const QDate year = yearStart.isValid() ? yearStart : financialYearStart(AccLib::gFromDate);
    showFigures(dayLabels(), dailyProfit(AccLib::gConn, year, month));
}

}  // namespace reports::profit
