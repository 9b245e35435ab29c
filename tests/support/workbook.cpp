#include "support/workbook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>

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

QString writeXls(const QString& path, const QString& sheetName, const SheetRows& rows) {
    QJsonArray table;
    for (const auto& r : rows) {
        QJsonArray cells;
        for (const QVariant& v : r) cells.append(v.isValid() ? QJsonValue::fromVariant(v) : QJsonValue());
        table.append(cells);
    }
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import sys, json, xlwt\n"
                                                   "book = xlwt.Workbook(); sheet = book.add_sheet(sys.argv[2])\n"
                                                   "for r, row in enumerate(json.load(sys.stdin)):\n"
                                                   "    for c, v in enumerate(row):\n"
                                                   "        if v is not None: sheet.write(r, c, v)\n"
                                                   "book.save(sys.argv[1])\n"),
              path, sheetName});
    if (!py.waitForStarted()) return QStringLiteral("python3 did not start");
    py.write(QJsonDocument(table).toJson());
    py.closeWriteChannel();
    if (!py.waitForFinished()) return QStringLiteral("python3 did not finish");
    if (py.exitCode() != 0) return QString::fromUtf8(py.readAllStandardError());
    return {};
}

}  // namespace vt
