/*
 * Builds the window for one item's ledger and fills it from a single call to the ledger loader.
 * The constructor hands size, font, layout and export choice to the base StockGridWindow, then
 * places the labels around the grid that the base supplies. A caller runs LoadItemWiseStock first,
 * which fills the grid and the opening label, and then names the item and shows the form.
 */
#include "reports/stock/frmItemLedger.h"

#include <QLabel>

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

frmItemLedger::frmItemLedger()
    : StockGridWindow(kName, {.caption = msg::caption, .width = 12240, .height = 9300,
                              .gridFont = namedFont(QStringLiteral("MS Sans Serif"), 9.75), .popupOnWindow = true,
                              .exitCaption = QStringLiteral("E&xit"), .layout = [](const QString& t) { return ledgerLayout(t); },
                              .exportCopy = {ExportCopy::OwnColumns, 7}}) {
    txtItemName = new QLabel(QStringLiteral("Label2"), this);
    txtItemName->setFont(namedFont(QStringLiteral("MS Sans Serif"), 13.5));
    Label1 = new QLabel(QStringLiteral("Op Qty. :"), this);
    OpQty = new QLabel(QStringLiteral("Op Qty."), this);
    for (QLabel* l : {Label1, OpQty}) l->setFont(namedFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    applyPlaces({{txtItemName, 120, 120, 12015, 375},
                 {Label1, 9960, 480, 1095, 255},
                 {OpQty, 10920, 480, 1095, 255},
                 {MSGRID, 0, 840, 12135, 8415}});
    onKeyDown(MSGRID, [this](int key, int) {
        if (key == vbKeyEscape) Unload();
    });
}

void frmItemLedger::LoadItemWiseStock(const QString& code, const QDate& asOn) {
    // One result carries both the grid fill and the opening text, so the label and the lines
    // answer to the same item and date.
    const ItemLedger ledger = LoadItemLedger(AccLib::gConn, code, asOn);
    MSGRID->showReport(gridReport(ledger.fill, true));
    OpQty->setText(ledger.openingText);
}

}  // namespace reports::stock
