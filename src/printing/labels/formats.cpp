/*
 * Loads and stores a named label format as a set of BARCODEFORMAT rows, one per command line, with
 * the connection text and port repeated on each row.
 */
#include "printing/labels/formats.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "platform/rows.h"

namespace printing::labels {

LabelFormat loadLabelFormat(platform::Connection& master, const QString& name) {
    LabelFormat f;
    const auto rows = platform::select(
        master, QStringLiteral("SELECT CNN, PortName, LineName, FieldsName FROM BARCODEFORMAT WHERE FileName = ? "
                               "ORDER BY CASE WHEN LINENO IS NULL THEN 1 ELSE 0 END, LINENO"),
        {name});
    const auto [cnn, port, lineName, fieldsName] = platform::columnPositions(rows, "CNN", "PortName", "LineName", "FieldsName");
    // The connection text and port are overwritten on each pass, so the last row decides if they
    // differ. No rows leaves `found` false.
    for (const QSqlRecord& r : rows) {
        f.found = true;
        f.cnn = AccLib::NullToStr(r.value(cnn));
        f.port = AccLib::NullToStr(r.value(port));
        f.lines.emplace_back(AccLib::NullToStr(r.value(lineName)), AccLib::NullToStr(r.value(fieldsName)));
    }
    return f;
}

// A format without lines is deleted and nothing is inserted, so its connection text and port are
// lost and a later load reports it as not found.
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
