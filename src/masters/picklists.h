#pragma once
// The item and batch pick lists that entry forms put under an item-name or batch field: the
// item list view filled from PRODUCT for a typed text, the batch list of one item, and the keys
// of the fields that drive them. Typed text reaches every statement as a bound value, and LIKE
// wildcards typed into it match literally.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db.h"

class QWidget;
class QCheckBox;
namespace platform {
class ListView;
class PickList;
}  // namespace platform

namespace masters {

// Which products an item list shows for a text that is not blank.
enum class ItemMatch {
    NameContainsGroupCompanyBegin,  // the scheme form's filter
    NameCodeLotBegin,               // the product query
    NameCodeGroupCompanyBegin,      // the first sale form: the names that begin with the text first
    NameContains,                   // the second sale form, the sale order
};

struct ItemListRow {
    QString code, name, group, company, tax, rate;  // rate as "0.00", "" when missing
};

// Every product when `text` is blank after trimming, else those that match the text as typed;
// ordered by name.
std::vector<ItemListRow> itemListRows(platform::Connection& c, const QString& text, ItemMatch match);

// Widths in twips of the ICode, IName, Category and Company columns.
struct ItemListWidths {
    int code, name, group, company;
};
inline constexpr ItemListWidths kSchemeItemWidths{1500, 5000, 2500, 2500};
inline constexpr ItemListWidths kEntryItemWidths{1200, 4000, 2000, 2000};

// FillItemList: empties the list, titles its ten columns ("ICode", "IName", "Category",
// "Company", "Tax", "Rate" right-aligned, four untitled), and adds one unticked row per product.
// A failing read leaves the list empty, without a message.
void FillItemList(platform::Connection& c, platform::ListView* list, const QString& text, ItemMatch match,
                  ItemListWidths widths);

// "Select all": ticks or unticks every row of the list.
void tickAll(platform::ListView* list, bool on);

// The code of the first product (by name) whose name equals `name`.
std::optional<QString> itemCodeForName(platform::Connection& c, const QString& name);

// The batch numbers of an item in table order, a number that repeats the one just before it
// listed once; a blank first number is left out.
QStringList batchNumbers(platform::Connection& c, const QString& itemCode);
// LoadBatchList: refills the pick list; its visibility stays.
void LoadBatchList(platform::Connection& c, platform::PickList* list, const QString& itemCode);

// The keys of a field that drives an item list view (the scheme form's filter box): Enter on a
// blank text shows the list; Esc hides it and keeps the focus in the field; Down moves into a
// shown list; F4 shows it; F10 opens the product form so that a missing item can be added.
// Esc in the list hides it.
void bindItemFilterKeys(QWidget* field, platform::ListView* list,
                        std::function<void()> onF10 = {});

// The keys and type-ahead of a batch field with its pick list (the scheme form's batch box):
// a text that is not a batch of the item (`itemCode` read when the text changes) shows the list
// at the first batch that begins with it; Enter on a non-blank text takes the list's selection,
// except that a typed number the item really has is kept as typed, and moves to `next`; Enter on
// a blank text shows the list; Esc hides it; Down moves into it. The list picks on double click
// and Enter and hides on Esc.
void bindBatchField(platform::Connection& c, QWidget* field, platform::PickList* list, QWidget* next,
                    std::function<QString()> itemCode);

}  // namespace masters
