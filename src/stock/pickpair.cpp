#include "stock/pickpair.h"

#include <QLineEdit>
#include <QTreeWidgetItem>
#include <stdexcept>

#include "core/globals.h"
#include "documents/lookups.h"
#include "platform/behaviours.h"
#include "platform/listfill.h"
#include "platform/widgets.h"

namespace stock {

namespace {

struct Column {
    const char* caption;
    int width;  // twips; -1: the fill leaves it
    bool right;
};
// Three untitled columns follow the seven that every fill titles.
constexpr Column kProductColumns[] = {{"Code", 900, false},      {"Name", 5000, false},      {"Unit", 900, false},
                                      {"Rate", 1100, true},      {"STax ", 800, false},      {"Category ", 2200, false},
                                      {"Company ", 2200, false}, {"", 1440, false},          {"", 1440, false},
                                      {"", 1440, false}};
// The transfer entries' five titled columns, then five untitled ones.
constexpr Column kTransferProductColumns[] = {{"Code", 1000, false}, {"Name", 5000, false}, {"Unit", 1000, false},
                                              {"Rate", 1200, true},  {"STax ", 1200, false}, {"", 1440, false},
                                              {"", 1440, false},     {"", 1440, false},      {"", 1440, false},
                                              {"", 1440, false}};
constexpr Column kBatchColumns[] = {{nullptr, 1200, false}, {"CQty", 1000, true},  {"MRP", 1000, true},
                                    {"SRate", 1000, true},  {"LOTNO", 1500, true}, {"PRate", 1000, false},
                                    {"NRate", 1000, false}, {"PCode", 1440, false}};

template <size_t N>
void fill(platform::ListView* list, const Column (&columns)[N], const QString& firstCaption,
          const std::vector<QStringList>& rows) {
    QStringList captions;
    std::vector<int> widths;
    for (const Column& c : columns) {
        captions << (c.caption ? QString::fromLatin1(c.caption) : firstCaption);
        widths.push_back(c.width);
    }
    platform::fillListView(list, captions, widths, rows);
    for (int r = 0; r < list->count(); ++r)
        for (size_t c = 0; c < N; ++c)
            if (columns[c].right) list->item(r)->setTextAlignment(int(c), Qt::AlignRight | Qt::AlignVCenter);
}

// Where a pick from the product list leaves the focus.
QWidget* pickFocus(const PickPair& p) { return p.afterPick ? p.afterPick : static_cast<QWidget*>(p.name); }

}  // namespace

void fillProducts(const PickPair& p) {
    const QString text = p.name->text();
    if (!text.trimmed().isEmpty()) p.products->show();
    std::vector<QStringList> rows = productPickRows(AccLib::gConn, text);
    if (p.member.categoryColumns) return fill(p.products, kProductColumns, {}, rows);
    for (QStringList& r : rows) r = r.mid(0, 5);
    fill(p.products, kTransferProductColumns, {}, rows);
}

void fillBatches(const PickPair& p) {
    fill(p.batches, kBatchColumns, p.batchCaption, batchPickRows(AccLib::gConn, p.code->text(), p.member.batches));
}

bool pickBatch(const PickPair& p) {
    if (p.batches->count() == 0 || !p.batches->isVisible()) return false;
    return platform::pickFromList(p.batches, p.batch);
}

bool pickProduct(const PickPair& p) {
    // A shown list without a row to take is a failure the operator is told of; the fields stay.
    if (platform::isShown(p.products) && !p.products->selectedItem()) {
        if (!p.member.pickNeedsRow) return false;
        throw std::runtime_error("The list has no row to select.");
    }
    return platform::pickFromList(p.products, {{0, p.code}, {1, p.name}}, pickFocus(p));
}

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
        if (text.isEmpty()) {
            if (p.member.emptiedNameRefillsShownList && isShown(p.products)) fillProducts(p);
            return;
        }
        if (rowExists(AccLib::gConn, QStringLiteral("PRODUCT"), QStringLiteral("IName"), text)) return;
        if (p.member.showBeforeFill) p.products->show();
        fillProducts(p);
    });
    onDblClick(p.products, [p] { pickProduct(p); });
    onDblClick(p.batches, [p] { pickBatch(p); });
    ListKeyDown(p.products, pickFocus(p), ListKeys{ListKeys::Esc::HideAndFocusField, {}, [p] { pickProduct(p); }});
    ListKeyDown(p.batches, p.batch, ListKeys{ListKeys::Esc::HideAndFocusField, {}, [p] { pickBatch(p); }});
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
