#include "support/workbook.h"

#include <QLocale>

#include "platform/workbook.h"

namespace vt {

std::map<QString, QString> sheetCells(const QString& path, int sheet) {
    std::map<QString, QString> cells;
    std::vector<platform::WorkbookSheet> sheets;
    try {
        sheets = platform::readWorkbook(path);
    } catch (const platform::WorkbookError&) {
        return cells;
    }
    if (sheet < 0 || size_t(sheet) >= sheets.size()) return cells;
    for (const auto& [at, value] : sheets[size_t(sheet)].cells) {
        const QString name = platform::cellName(at.first, at.second);
        cells[name] = value.typeId() == QMetaType::Double
                          ? QLatin1Char('#') + QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                          : value.toString();
    }
    return cells;
}

}  // namespace vt
