#pragma once
// What a picker list hands to the spreadsheet export: its first columns' headers, a blank row,
// then each row's texts, once the list has read all its rows.
#include "core/export.h"
#include "platform/widgets.h"

namespace picker {

inline void ExportListToExcel(platform::ListView* list, int columns, const QString& name) {
    list->finishFilling();
    AccLib::GridTexts grid;
    QStringList heads;
    for (int c = 0; c < columns; ++c) heads << list->columnHeader(c);
    grid.push_back(heads);
    grid.push_back(QStringList());
    for (int r = 0; r < list->count(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) row << list->itemText(r, c);
        grid.push_back(row);
    }
    AccLib::ExportGridToExcelDirect(grid, name);
}

}  // namespace picker
