#include "platform/listfill.h"

#include <QTreeWidgetItem>

#include "platform/forms.h"
#include "platform/widgets.h"

namespace platform {

void fillListView(ListView* list, const QStringList& headings, const std::vector<int>& twipsWidths,
                  const std::vector<QStringList>& rows) {
    list->clear();
    list->setColumns(headings);
    for (int i = 0; i < int(twipsWidths.size()); ++i)
        if (twipsWidths[size_t(i)] >= 0) list->setColumnWidth(i, twips(twipsWidths[size_t(i)]));
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const QStringList& r : rows) items << new QTreeWidgetItem(r);
    list->insertTopLevelItems(0, items);
    if (!items.isEmpty()) list->setCurrentItem(items.front());
}

}  // namespace platform
