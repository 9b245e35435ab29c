#include "reports/stock/frmItemWiseStocks.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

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

frmItemWiseStocks::frmItemWiseStocks() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(15360, 9300);
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(kStockGridCols);
    MSGRID->setFixedCols(0);
    MSGRID->setBackColor(stockGridColour());
    MSGRID->setGridFont(namedFont(QStringLiteral("Arial"), 9.75, true));
    applyPlaces({{MSGRID, 120, 120, 15015, 8895}});
    const ReportPopup p = reportPopup(this, {MSGRID}, QStringLiteral("&Exit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { cmdPrint_Click(); });
    onTriggered(cmdExport, [this] { cmdExport_Click(); });
    DrillDownFromGrid(MSGRID, [this](const QString& code, int row) { MSGRID_DblClick(code, row); });
}

void frmItemWiseStocks::LoadItemWiseStock(const QDate& asOn, const QString& category, const QString&,
                                          const QString& showValue) {
    asOn_ = asOn;
    MSGRID->showReport(gridReport(stock::LoadItemWiseStock(AccLib::gConn, asOn, category, showValue == QLatin1String("Y"))));
}

void frmItemWiseStocks::LoadBatchWiseStock(const QDate& asOn, const QString& category, const QString&,
                                           const QString& showValue) {
    asOn_ = asOn;
    MSGRID->showReport(gridReport(stock::LoadBatchWiseStock(AccLib::gConn, asOn, category, showValue == QLatin1String("Y"))));
}

void frmItemWiseStocks::PrintItemWiseStock() {
    const GridTexts texts = gridTexts(*MSGRID);
    writeTextReport(itemWiseStockLayout(windowTitle()), texts, AccLib::gLeftMargin);
}

void frmItemWiseStocks::cmdPrint_Click() { printGrid(*MSGRID, itemWiseStockLayout(windowTitle())); }

void frmItemWiseStocks::cmdExport_Click() { exportReportGrid(*MSGRID, {ExportCopy::EveryCell}, windowTitle()); }

void frmItemWiseStocks::MSGRID_DblClick(const QString& code, int row) {
    MSGRID->finishFilling();
    frmItemLedger& ledger = formInstance<frmItemLedger>();
    ledger.LoadItemWiseStock(code, asOn_);
    ledger.txtItemName->setText(MSGRID->TextMatrix(row, 2));
    ledger.Show();
    ledger.raise();
}

}  // namespace reports::stock
