#include "reports/stock/frmItemLedger.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/layouts.h"
#include "reports/reportwindow.h"
#include "reports/stock/stockasof.h"

using namespace platform;

namespace reports::stock {

namespace {
namespace msg {
const QString caption = QStringLiteral("Item Ledger");
}
}  // namespace

frmItemLedger::frmItemLedger() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(12240, 9300);
    txtItemName = new QLabel(QStringLiteral("Label2"), this);
    txtItemName->setFont(namedFont(QStringLiteral("MS Sans Serif"), 13.5));
    Label1 = new QLabel(QStringLiteral("Op Qty. :"), this);
    OpQty = new QLabel(QStringLiteral("Op Qty."), this);
    for (QLabel* l : {Label1, OpQty}) l->setFont(namedFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    MSGRID = new FlexGrid(this);
    MSGRID->setCols(kStockGridCols);
    MSGRID->setFixedCols(0);
    MSGRID->setBackColor(stockGridColour());
    MSGRID->setGridFont(namedFont(QStringLiteral("MS Sans Serif"), 9.75));
    applyPlaces({{txtItemName, 120, 120, 12015, 375},
                 {Label1, 9960, 480, 1095, 255},
                 {OpQty, 10920, 480, 1095, 255},
                 {MSGRID, 0, 840, 12135, 8415}});
    const ReportPopup p = reportPopup(this, {this, MSGRID}, QStringLiteral("E&xit"));
    Popup = p.menu;
    cmdPrint = p.print;
    cmdExport = p.exportGrid;
    cmdExit = p.exit;
    onTriggered(cmdPrint, [this] { cmdPrint_Click(); });
    onTriggered(cmdExport, [this] { cmdExport_Click(); });
    onKeyDown(MSGRID, [this](int key, int) {
        if (key == vbKeyEscape) Unload();
    });
}

void frmItemLedger::LoadItemWiseStock(const QString& code, const QDate& asOn) {
    const ItemLedger ledger = LoadItemLedger(AccLib::gConn, code, asOn);
    MSGRID->showReport(gridReport(ledger.fill, true));
    OpQty->setText(ledger.openingText);
}

void frmItemLedger::LoadLedger() {
    writeTextReport(ledgerLayout(windowTitle()), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

void frmItemLedger::cmdPrint_Click() { printGrid(*MSGRID, ledgerLayout(windowTitle())); }

void frmItemLedger::cmdExport_Click() {
    exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle());
}

}  // namespace reports::stock
