#pragma once
// Fills a list view in one step from rows of texts, or from rows as a statement fetched them: the
// headings, the widths that are given (in twips; -1 keeps the list's own), then the rows, the
// first row current. A list with check boxes shows one on every row.
#include <QStringList>
#include <vector>

#include "platform/listrows.h"

namespace platform {

class ListView;

void fillListView(ListView* list, const QStringList& headings, const std::vector<int>& twipsWidths, ListRows rows);
void fillListView(ListView* list, const QStringList& headings, const std::vector<int>& twipsWidths,
                  const std::vector<QStringList>& rows = {});

}  // namespace platform
