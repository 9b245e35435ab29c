/*
 * Shows one item's movement by month and lets the operator pick that item from a product list tied
 * to the item box. Typing fills the list through gConn5; a pick from the box or the list ends in
 * ChooseItem, which loads the grid over gConn through LoadItemWiseStock and then names the item in
 * the label above. Size, font, layout and export choice go to the base StockGridWindow.
 */
#include "reports/stock/frmMonthlyStock.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

#include "core/globals.h"
#include "masters/picklists.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/kit/periods.h"
#include "reports/reportwindow.h"
#include "reports/stock/stockasof.h"

using namespace platform;

namespace reports::stock {

namespace {
namespace msg {
const QString caption = QStringLiteral("Monthly Stock");
}
}  // namespace

frmMonthlyStock::frmMonthlyStock()
    : StockGridWindow(kName, {.caption = msg::caption, .width = 12375, .height = 9495,
                              .gridFont = namedFont(QStringLiteral("MS Sans Serif"), 12), .popupOnWindow = true,
                              .exitCaption = QStringLiteral("E&xit"), .layout = monthlyStockLayout,
                              .exportCopy = {ExportCopy::OwnColumns, 7}}) {
    txtItemName = new QLabel(QStringLiteral("Label2"), this);
    QFont big = namedFont(QStringLiteral("MS Sans Serif"), 13.5);
    big.setUnderline(true);
    txtItemName->setFont(big);
    Label3 = new QLabel(QStringLiteral("Item"), this);
    txtItem = new QLineEdit(this);
    Label1 = new QLabel(QStringLiteral("Op Qty. :"), this);
    OpQty = new QLabel(QStringLiteral("Op Qty."), this);
    QFont small = namedFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    small.setItalic(true);
    for (QLabel* l : {Label1, OpQty}) l->setFont(small);
    ListofItem = new ListView(this);
    // The list covers part of the grid (its top is 1020 and its height 5895, the grid starts at
    // 1080), so it stays hidden until typing brings it up.
    ListofItem->hide();
    applyPlaces({{txtItemName, 120, 240, 12135, 375},
                 {Label3, 120, 720, 615, 255},
                 {txtItem, 720, 690, 4935, 315},
                 {Label1, 9960, 720, 1095, 255},
                 {OpQty, 11040, 720, 1095, 255},
                 {MSGRID, 120, 1080, 12015, 8295},
                 {ListofItem, 720, 1020, 11295, 5895}});
    // The item box comes before the grid made with the window.
    setTabOrder(txtItem, MSGRID);

    // The item arrives through the product list: typing shows it, Down enters it, Enter or a
    // double click loads the chosen item, Esc hides it.
    onChange(txtItem, [this] {
        quietly([this] {
            AccLib::gConn5.ensureOpen();
            masters::FillItemList(AccLib::gConn5, ListofItem, txtItem->text(), masters::ItemMatch::NameCodeLotBegin,
                                  masters::kEntryItemWidths);
            // An emptied box still refills the list but does not bring it up.
            if (!txtItem->text().isEmpty()) showList(ListofItem);
        });
    });
    DownKeys keys;
    keys.pick = [this] { ChooseItem(); };
    ListOnDownKey(txtItem, ListofItem, Next(), keys);
    ListKeys listKeys;
    listKeys.esc = ListKeys::Esc::HideAndFocusField;
    listKeys.pick = [this] { ChooseItem(); };
    ListKeyDown(ListofItem, txtItem, listKeys);
    onDblClick(ListofItem, [this] { ChooseItem(); });
}

void frmMonthlyStock::Form_Load() {
    // As the menu opens it: two blank rows, no headings.
    MSGRID->setRows(2);
}

void frmMonthlyStock::ChooseItem() {
    // A pick does nothing while the list is hidden or has no row selected, so the grid keeps the
    // item it shows.
    if (!isShown(ListofItem) || !ListofItem->selectedItem()) return;
    // Both texts are copied out before the list is hidden and the load runs; column 0 gives the
    // code, column 1 the name.
    const QString code = ListofItem->selectedItem()->text(0), name = ListofItem->selectedItem()->text(1);
    hideList(ListofItem);
    LoadItemWiseStock(code);
    txtItemName->setText(name);
    MSGRID->setFocus();
}

void frmMonthlyStock::LoadItemWiseStock(const QString& code) {
    // The months start from the financial year that gFromDate leads to, not from today. The
    // stock:: prefix keeps the call away from the member LoadMonthlyStock, which writes the text
    // report instead.
    const MonthlyStock m = stock::LoadMonthlyStock(AccLib::gConn, code, financialYearStart(AccLib::gFromDate));
    MSGRID->showReport(gridReport(m.fill, true));
    OpQty->setText(m.openingText);
    // Rows count from 0, so Rows() - 1 is the last one: with 14 rows the current cell lands on row
    // 13, column 4.
    MSGRID->setCurrentCellInPlace(MSGRID->Rows() - 1, 4);
}

}  // namespace reports::stock
