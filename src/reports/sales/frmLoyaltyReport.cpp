/*
 * Lists the loyalty vouchers of the period and filter when CMDSHOW1 is clicked, and exports or
 * closes from its own buttons. The inherited show button leads to an empty cmdShow_Click, so
 * LoadLoyaltyVouchers is the way rows reach the grid.
 */
#include "reports/sales/frmLoyaltyReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/sales/loyalty.h"

using namespace platform;

namespace reports::sales {

frmLoyaltyReport::frmLoyaltyReport() : PeriodWindow(kName, QStringLiteral("Loyalty Report")) {
    setTwipsSize(15360, 8655);
    Label3 = new QLabel(QStringLiteral("Filter"), this);
    txtFilter = new QLineEdit(this);
    CMDSHOW1 = new QPushButton(QStringLiteral("&Show"), this);
    // The design's own Show and Print buttons, which do nothing.
    cmdPrint1 = new QPushButton(QStringLiteral("&Print"), this);
    cmdExport = new QPushButton(QStringLiteral("Export"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // This count is read back through Cols() at each load and sets the width of the listing.
    MSGRID->setCols(12);
    applyPlaces({{Label1, 120, 120, 1215, 255},   {txtFrom, 120, 420, 1215, 375},    {Label2, 1440, 120, 1215, 255},
                 {txtUpto, 1440, 420, 1215, 375}, {Label3, 2760, 120, 2535, 255},    {txtFilter, 2760, 420, 2535, 375},
                 {CMDSHOW1, 5400, 300, 1095, 495}, {cmdShow, 6600, 300, 1095, 495}, {cmdPrint1, 7800, 300, 1095, 495},
                 {cmdExport, 9000, 300, 1095, 495}, {cmdClose, 10200, 300, 1095, 495}, {MSGRID, 120, 960, 15120, 7575}});
    onClick(CMDSHOW1, [this] { LoadLoyaltyVouchers(); });
    // Copies every cell, not a range of columns, and ignores export errors where the salesman
    // window shows them.
    onClick(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::EveryCell}, windowTitle(), ExportErrors::Ignore); });
    CloseForm(cmdClose, this);
}

// Period and filter are read from the boxes at each call; the print description holds nothing
// beyond the period.
void frmLoyaltyReport::LoadLoyaltyVouchers() {
    // The grid keeps its columns; it ends at its totals row.
    showView(loyaltyVouchers(AccLib::gConn, period(), txtFilter->text(), MSGRID->Cols()), withPeriod({}));
}

}  // namespace reports::sales
