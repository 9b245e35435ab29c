/*
 * Fills a ListView from prepared ListRows; the overload for text rows converts them and passes
 * them on.
 */
#include "platform/listfill.h"

#include "platform/forms.h"
#include "platform/widgets.h"

namespace platform {

void fillListView(ListView* list, const QStringList& headings, const std::vector<int>& twipsWidths, ListRows rows) {
    list->clear();
    list->setColumns(headings);
    // Widths can only follow setColumns, which makes the columns they apply to; a negative entry
    // is skipped.
    for (int i = 0; i < int(twipsWidths.size()); ++i)
        if (twipsWidths[size_t(i)] >= 0) list->setColumnWidth(i, twips(twipsWidths[size_t(i)]));
    list->setRows(std::move(rows));
}

void fillListView(ListView* list, const QStringList& headings, const std::vector<int>& twipsWidths,
                  const std::vector<QStringList>& rows) {
    // The heading count gives the column count of the new rows.
    ListRows texts(int(headings.size()));
    texts.reserve(int(rows.size()));
    for (const QStringList& r : rows) texts.addRow(r);
    fillListView(list, headings, twipsWidths, std::move(texts));
}

}  // namespace platform
