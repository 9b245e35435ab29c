#include "printing/labels/formats.h"

#include <QSqlRecord>

#include "core/accvalues.h"

namespace printing::labels {

LabelFormat loadLabelFormat(platform::Connection& master, const QString& name) {
    LabelFormat f;
    const auto rows = platform::select(
        master, QStringLiteral("SELECT CNN, PortName, LineName, FieldsName FROM BARCODEFORMAT WHERE FileName = ? "
                               "ORDER BY CASE WHEN LINENO IS NULL THEN 1 ELSE 0 END, LINENO"),
        {name});
    for (const QSqlRecord& r : rows) {
        f.found = true;
        f.cnn = AccLib::NullToStr(r.value(0));
        f.port = AccLib::NullToStr(r.value(1));
        f.lines.emplace_back(AccLib::NullToStr(r.value(2)), AccLib::NullToStr(r.value(3)));
    }
    return f;
}

void saveLabelFormat(platform::Connection& master, const QString& name, const LabelFormat& format) {
    platform::Transaction tx(master);
    platform::execute(master, QStringLiteral("DELETE FROM BARCODEFORMAT WHERE FileName = ?"), {name});
    int n = 0;
    for (const auto& [line, fields] : format.lines)
        platform::execute(master,
                          QStringLiteral("INSERT INTO BARCODEFORMAT (CNN, FileName, PortName, LineName, FieldsName, LINENO) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {format.cnn, name, format.port, line, fields, ++n});
    tx.commit();
}

}  // namespace printing::labels
