#include "admin/computerseries.h"

#include <QSqlRecord>

#include "platform/rows.h"

namespace admin {

using platform::Connection;
using platform::Row;

namespace {
const QString kSeriesTable = QStringLiteral("COMPUTERSR");
}  // namespace

std::vector<ComputerSeries> computerSeriesList(Connection& company) {
    std::vector<ComputerSeries> out;
    const auto rows = platform::select(company, QStringLiteral("SELECT ComputerName, SR FROM COMPUTERSR ORDER BY ComputerName"));
    const auto [name, sr] = platform::columnPositions(rows, "ComputerName", "SR");
    for (const QSqlRecord& r : rows)
        out.push_back({r.value(name).isNull() ? QString() : r.value(name).toString(), r.value(sr).isNull() ? QString() : r.value(sr).toString()});
    return out;
}

SeriesCheck checkComputerSeries(const QString& computerName, const QString& series) {
    if (computerName.trimmed().isEmpty()) return SeriesCheck::NoComputer;
    if (series.trimmed().isEmpty()) return SeriesCheck::NoSeries;
    return SeriesCheck::Ok;
}

void saveComputerSeries(Connection& company, const QString& computerName, const QString& series) {
    const Row key{{"ComputerName", computerName}};
    const Row row{{"SR", series}};
    platform::checkRow(kSeriesTable, row);
    platform::checkRow(kSeriesTable, key);
    platform::Transaction tx(company);
    if (platform::selectRow(company, kSeriesTable, key)) platform::updateRows(company, kSeriesTable, row, key);
    else platform::insertRow(company, kSeriesTable, {{"ComputerName", computerName}, {"SR", series}});
    tx.commit();
}

void deleteComputerSeries(Connection& company, const QString& computerName) {
    platform::Transaction tx(company);
    platform::deleteRows(company, kSeriesTable, {{"ComputerName", computerName}});
    tx.commit();
}

std::optional<QString> seriesOfComputer(Connection& company, const QString& computerName) {
    const auto rows =
        platform::select(company, QStringLiteral("SELECT SR FROM COMPUTERSR WHERE ComputerName = ?"), {computerName});
    if (rows.empty()) return std::nullopt;
    const QVariant sr = rows.front().value(QStringLiteral("SR"));
    return sr.isNull() ? QString() : sr.toString();
}

QString documentSeries(SeriesDocument doc, const std::optional<QString>& sr) {
    switch (doc) {
    case SeriesDocument::Sale: return sr ? *sr : QStringLiteral("S");
    case SeriesDocument::SaleReturn: return sr ? *sr : QStringLiteral("L");
    case SeriesDocument::SaleOrder: return sr ? *sr + QStringLiteral("O") : QStringLiteral("SO");
    case SeriesDocument::Purchase: return !sr || *sr == QLatin1String("S") ? QStringLiteral("P") : *sr;
    }
    return {};
}

}  // namespace admin
