#pragma once
// Fills a list view in one step from rows of texts: the headings, the widths that are given (in
// twips; -1 keeps the list's own), then the rows, the first row current.
#include <QStringList>
#include <vector>

namespace platform {

class ListView;

void fillListView(ListView* list, const QStringList& headings, const std::vector<int>& twipsWidths,
                  const std::vector<QStringList>& rows);

}  // namespace platform
