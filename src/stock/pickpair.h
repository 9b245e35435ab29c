#pragma once
// The item-and-batch pick lists under a name field and a batch field of the conversion and
// adjustment screens: one routine for each fill and each pick, each pair's differences a row.
#include <QString>
#include <functional>

#include "stock/picklists.h"

class QLineEdit;
class QWidget;
namespace platform {
class Connection;
class ListView;
}  // namespace platform

namespace stock {

// How one pair differs from the others.
struct PickMember {
    BatchScope batches;
    bool showBeforeFill;  // the type-ahead shows the product list before it fills it
    bool sortable;        // a click on a product column header sorts the list
    bool categoryColumns = true;  // the product list shows each item's category and company
    // An emptied name refills the product list only while the list shows (a hidden list is not
    // read); otherwise an emptied name changes nothing.
    bool emptiedNameRefillsShownList = false;
    bool pickNeedsRow = true;  // a pick from a shown list without a selected row fails (else it picks nothing)
};
inline constexpr PickMember kConsumedItem{BatchScope::InStock, true, false};
inline constexpr PickMember kPackedItem{BatchScope::InStock, false, false};
inline constexpr PickMember kAdjustedItem{BatchScope::Every, true, true};
// The transfer entries: the name is the barcode capture's, the list comes up under the barcode
// when the name captured is no product's; no batch list is ever shown.
inline constexpr PickMember kTransferItem{BatchScope::Every, true, false, false, true, false};

struct PickPair {
    QLineEdit *name, *code;
    platform::ListView* products;
    QLineEdit* batch;
    platform::ListView* batches;
    QWidget *afterName, *afterBatch;  // where Enter moves on to from each field
    PickMember member;
    QString batchCaption = QStringLiteral("Batch");
    QWidget* afterPick = nullptr;  // where the focus goes after a product pick or Esc in the list (none: the name)
};

// Sizes (twips) of the lists; each form places them under their fields.
inline constexpr int kProductListWidth = 11715, kProductListHeight = 3135;
inline constexpr int kBatchListWidth = 6015, kBatchListHeight = 1695;

// The product fill: a blank name lists every product, the list's visibility unchanged; another
// shows the list with the products whose name begins with it.
void fillProducts(const PickPair& p);
// The batch fill: the batches of the item in the code field; the list's visibility unchanged.
void fillBatches(const PickPair& p);
// Only while the list shows and has rows: its selected batch into the field, the list hidden,
// the focus in the field. Returns whether it ran.
bool pickBatch(const PickPair& p);
// Only while the list shows: the selected code and name into their fields, the focus in the
// name field, the list hidden. Throws when the shown list has no selected row.
bool pickProduct(const PickPair& p);

// A scanned barcode into the pair: the name, code and batch of the batch it names
// (documents::batchOfBarcode); false, the fields as they were, when it names none.
bool takeBarcode(const PickPair& p, platform::Connection& c, const QString& barcode);

// Both lists hidden, and the keys, type-ahead and focus refill of the fields and
// lists bound. `keyPreview` switches the form's Enter-to-Tab; `onF10` opens the product form.
void bindPickPair(const PickPair& p, std::function<void(bool)> keyPreview, std::function<void()> onF10);

}  // namespace stock
