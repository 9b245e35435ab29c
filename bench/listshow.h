#pragma once
// What a window does with a list's rows once its statement fetched them: its list view takes them
// and makes the texts of the rows on its screen, as its painting makes them (the texts of the
// rows further down are made when they are scrolled to). A list case times this with its read.
#include <QStringList>
#include <algorithm>

#include "platform/listrows.h"
#include "platform/widgets.h"
#include "support/fixture.h"

namespace vt {

inline constexpr int kScreenOfRows = 25;

// The number of characters shown, for the benchmark to keep.
inline qsizetype showInList(platform::ListRows rows) {
    static platform::ListView* list = [] {
        ensureApp();
        return new platform::ListView;
    }();
    if (list->columnCount() != rows.columnCount()) list->setColumns(QStringList(rows.columnCount(), QString()));
    list->setRows(std::move(rows));
    qsizetype shown = 0;
    for (int r = 0; r < std::min(kScreenOfRows, list->count()); ++r)
        for (int c = 0; c < list->columnCount(); ++c) shown += list->itemText(r, c).size();
    return shown;
}

}  // namespace vt
