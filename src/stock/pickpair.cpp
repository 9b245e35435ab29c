/*
 * Connects a name field and a batch field to the lists under them. Typing a name fills the product
 * list, a pick there writes code and name, and entering the batch field fills the batch list from
 * the code field. The code field is thus the link between the two halves: whatever sets it decides
 * which batches are offered. The bound handlers hold their own copy of the PickPair, so the struct
 * may go away after binding, but its widgets must outlive the handlers. The fills read through
 * AccLib::gConn, while takeBarcode uses the connection it is given.
 */
#include "stock/pickpair.h"

#include <QLineEdit>
#include <optional>
#include <stdexcept>

#include "core/globals.h"
#include "documents/lookups.h"
#include "platform/behaviours.h"
#include "platform/gridlayout.h"
#include "platform/listfill.h"
#include "platform/widgets.h"

namespace stock {

namespace {

using platform::GridColumn;
constexpr int kRight = platform::flex::RightCenter;  // the figures' columns
// Three untitled columns follow the seven that every fill titles.
const std::vector<GridColumn> kProductColumns = {{"Code", 900},     {"Name", 5000},     {"Unit", 900},
                                                 {"Rate", 1100, kRight}, {"STax ", 800}, {"Category ", 2200},
                                                 {"Company ", 2200}, {"", 1440},        {"", 1440},
                                                 {"", 1440}};
// The transfer entries' five titled columns, then five untitled ones.
const std::vector<GridColumn> kTransferProductColumns = {{"Code", 1000}, {"Name", 5000},         {"Unit", 1000},
                                                         {"Rate", 1200, kRight}, {"STax ", 1200}, {"", 1440},
                                                         {"", 1440},     {"", 1440},             {"", 1440},
                                                         {"", 1440}};
// The first column's heading is the member's.
const std::vector<GridColumn> kBatchColumns = {{"", 1200},           {"CQty", 1000, kRight}, {"MRP", 1000, kRight},
                                               {"SRate", 1000, kRight}, {"LOTNO", 1500, kRight}, {"PRate", 1000},
                                               {"NRate", 1000},      {"PCode", 1440}};

// `firstCaption` replaces the first heading only, as `captions` is empty just for that column.
// Alignment is set for each column after the fill; one not marked kRight gets the default.
void fill(platform::ListView* list, const std::vector<GridColumn>& columns, const std::optional<QString>& firstCaption,
          platform::ListRows rows) {
    QStringList captions;
    std::vector<int> widths;
    for (const GridColumn& c : columns) {
        captions << (firstCaption && captions.isEmpty() ? *firstCaption : c.heading);
        widths.push_back(c.width);
    }
    platform::fillListView(list, captions, widths, std::move(rows));
    for (size_t c = 0; c < columns.size(); ++c)
        list->setColumnAlignment(int(c), columns[c].alignment == kRight ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
}

// The row width comes from the column table, so the cells of `rows` must stand in that table's
// order: batchPickRows delivers eight for the eight of kBatchColumns.
void fill(platform::ListView* list, const std::vector<GridColumn>& columns, const std::optional<QString>& firstCaption,
          const std::vector<QStringList>& rows) {
    platform::ListRows texts(int(columns.size()));
    for (const QStringList& r : rows) texts.addRow(r);
    fill(list, columns, firstCaption, std::move(texts));
}

// Where a pick from the product list leaves the focus.
QWidget* pickFocus(const PickPair& p) { return p.afterPick ? p.afterPick : static_cast<QWidget*>(p.name); }

}  // namespace

// At most kProductPickLimit products are listed, as no other limit is passed; a longer name
// narrows the list.
void fillProducts(const PickPair& p) {
    const QString text = p.name->text();
    if (!text.trimmed().isEmpty()) p.products->show();
    platform::ListRows rows = productPickRows(AccLib::gConn, text);
    if (p.member.categoryColumns) return fill(p.products, kProductColumns, std::nullopt, std::move(rows));
    // Cuts the seven fetched columns to Icode, IName, Packing, SRate and STax, so category and
    // company do not appear under the untitled columns.
    rows.setColumnCount(5);
    fill(p.products, kTransferProductColumns, std::nullopt, std::move(rows));
}

void fillBatches(const PickPair& p) {
    fill(p.batches, kBatchColumns, p.batchCaption, batchPickRows(AccLib::gConn, p.code->text(), p.member.batches));
}

bool pickBatch(const PickPair& p) {
    if (p.batches->count() == 0 || !p.batches->isVisible()) return false;
    return platform::pickFromList(p.batches, p.batch);
}

// Cells 0 and 1 are code and name in both product layouts, so one mapping serves all members. Only
// a shown list is tested for a selected row; a hidden one goes straight on to pickFromList.
bool pickProduct(const PickPair& p) {
    // A shown list without a row to take is a failure the operator is told of; the fields stay.
    if (platform::isShown(p.products) && !p.products->selectedItem()) {
        if (!p.member.pickNeedsRow) return false;
        throw std::runtime_error("The list has no row to select.");
    }
    return platform::pickFromList(p.products, {{0, p.code}, {1, p.name}}, pickFocus(p));
}

// The lookup is finished before the first field is written, so an unknown barcode cannot leave the
// three fields half changed.
bool takeBarcode(const PickPair& p, platform::Connection& c, const QString& barcode) {
    const std::optional<documents::BatchRow> b = documents::batchOfBarcode(c, barcode);
    if (!b) return false;
    p.name->setText(b->iName);
    p.code->setText(b->iCode);
    p.batch->setText(b->bhNo);
    return true;
}

void bindPickPair(const PickPair& p, std::function<void(bool)> keyPreview, std::function<void()> onF10) {
    using namespace platform;
    p.products->hide();
    p.batches->hide();

    // Type-ahead: a name that is not yet a product's lists the products it begins.
    onChange(p.name, [p] {
        AccLib::gConn.ensureOpen();
        const QString text = p.name->text();
        // Only a truly empty name stops here. A single blank goes on to fillProducts, which treats
        // it as no filter but does not show the list itself.
        if (text.isEmpty()) {
            if (p.member.emptiedNameRefillsShownList && isShown(p.products)) fillProducts(p);
            return;
        }
        // A complete product name leaves the list as it is, so the name written by a pick or a
        // barcode does not bring it up again.
        if (rowExists(AccLib::gConn, QStringLiteral("PRODUCT"), QStringLiteral("IName"), text)) return;
        // This matters for a name of blanks only: kConsumedItem then shows the list with all
        // products up to the limit, while kPackedItem fills it without showing it.
        if (p.member.showBeforeFill) p.products->show();
        fillProducts(p);
    });
    onDblClick(p.products, [p] { pickProduct(p); });
    onDblClick(p.batches, [p] { pickBatch(p); });
    // Esc returns the focus to the same widget as a pick does, p.afterPick or else the name field.
    ListKeyDown(p.products, pickFocus(p), ListKeys{ListKeys::Esc::HideAndFocusField, {}, [p] { pickProduct(p); }});
    ListKeyDown(p.batches, p.batch, ListKeys{ListKeys::Esc::HideAndFocusField, {}, [p] { pickBatch(p); }});
    // `onF10` is moved into the name field's keys; the batch field gets an empty handler in its
    // place.
    DownKeys nameKeys{[p] { pickProduct(p); }, {}, std::move(onF10), true, false, true};
    ListOnDownKey(p.name, p.products, p.afterName, nameKeys);
    ListOnDownKey(p.batch, p.batches, p.afterBatch, DownKeys{[p] { pickBatch(p); }, {}, {}, true, false, true});
    // The fields and lists that take Enter themselves switch the form's Enter-to-Tab off.
    for (QWidget* w : {static_cast<QWidget*>(p.name), static_cast<QWidget*>(p.batch), static_cast<QWidget*>(p.products),
                       static_cast<QWidget*>(p.batches)})
        onGotFocus(w, [keyPreview] { keyPreview(false); });
    // The hidden batch list always follows the code field.
    onGotFocus(p.batch, [p] { fillBatches(p); });
    if (p.member.sortable) ColumnClickSort(p.products);
}

}  // namespace stock
