/*
 * Shows the stock grid as on a date, per item or per batch, and leads from a row to its item's
 * ledger. Both loaders store the date in asOn_ before they hand the grid its report; the
 * drill-down passes that stored date on, so a ledger opens on the same day as the figures it was
 * reached from.
 */
#include "reports/stock/frmItemWiseStocks.h"

#include <QLabel>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/layouts.h"
#include "reports/reportwindow.h"
#include "reports/stock/frmItemLedger.h"
#include "reports/stock/stockasof.h"

using namespace platform;

namespace reports::stock {

namespace {
namespace msg {
const QString caption = QStringLiteral("Item Wise Stocks");
}
}  // namespace

frmItemWiseStocks::frmItemWiseStocks()
    : StockGridWindow(kName, {.caption = msg::caption, .width = 15360, .height = 9300,
                              .gridFont = namedFont(QStringLiteral("Arial"), 9.75, true), .popupOnWindow = false,
                              .exitCaption = QStringLiteral("&Exit"), .layout = [](const QString& t) { return itemWiseStockLayout(t); },
                              .exportCopy = {ExportCopy::EveryCell}}) {
    applyPlaces({{MSGRID, 120, 120, 15015, 8895}});
    DrillDownFromGrid(MSGRID, [this](const QString& code, int row) { MSGRID_DblClick(code, row); });
}

void frmItemWiseStocks::LoadItemWiseStock(const QDate& asOn, const QString& category, const QString&,
                                          const QString& showValue) {
    asOn_ = asOn;
    // The stock:: prefix is needed, as the member of the same name would otherwise hide the free
    // function. Only an exact Y asks for values; a blank or N does not.
    MSGRID->showReport(gridReport(stock::LoadItemWiseStock(AccLib::gConn, asOn, category, showValue == QLatin1String("Y"))));
}

void frmItemWiseStocks::LoadBatchWiseStock(const QDate& asOn, const QString& category, const QString&,
                                           const QString& showValue) {
    asOn_ = asOn;
    MSGRID->showReport(gridReport(stock::LoadBatchWiseStock(AccLib::gConn, asOn, category, showValue == QLatin1String("Y"))));
}

void frmItemWiseStocks::MSGRID_DblClick(const QString& code, int row) {
    // The grid may still be filling, so the fill is completed before the row's text is read.
    MSGRID->finishFilling();
    frmItemLedger& ledger = formInstance<frmItemLedger>();
    ledger.LoadItemWiseStock(code, asOn_);
    ledger.txtItemName->setText(MSGRID->TextMatrix(row, 2));
    ledger.Show();
    ledger.raise();
}

}  // namespace reports::stock
