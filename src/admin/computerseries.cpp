#include "admin/computerseries.h"

#include <QSqlRecord>

namespace admin {

using platform::Connection;

std::vector<ComputerSeries> computerSeriesList(Connection& company) {
    std::vector<ComputerSeries> out;
    for (const QSqlRecord& r :
         platform::select(company, QStringLiteral("SELECT ComputerName, SR FROM COMPUTERSR ORDER BY ComputerName"))) {
        out.push_back({r.value(0).isNull() ? QString() : r.value(0).toString(),
                       r.value(1).isNull() ? QString() : r.value(1).toString()});
    }
    return out;
}

void saveComputerSeries(Connection& company, const QString& computerName, const QString& series) {
    platform::Transaction tx(company);
    const bool exists =
        platform::scalar(company, QStringLiteral("SELECT 1 FROM COMPUTERSR WHERE ComputerName = ?"), {computerName}).isValid();
    if (exists)
        platform::execute(company, QStringLiteral("UPDATE COMPUTERSR SET Sr = ? WHERE ComputerName = ?"), {series, computerName});
    else
        platform::execute(company, QStringLiteral("INSERT INTO COMPUTERSR (ComputerName, SR) VALUES (?, ?)"),
                          {computerName, series});
    tx.commit();
}

void deleteComputerSeries(Connection& company, const QString& computerName) {
    platform::Transaction tx(company);
    platform::execute(company, QStringLiteral("DELETE FROM COMPUTERSR WHERE ComputerName = ?"), {computerName});
    tx.commit();
}

std::optional<QString> seriesOfComputer(Connection& company, const QString& computerName) {
    const auto rows =
        platform::select(company, QStringLiteral("SELECT SR FROM COMPUTERSR WHERE ComputerName = ?"), {computerName});
    if (rows.empty()) return std::nullopt;
    return rows.front().value(0).isNull() ? QString() : rows.front().value(0).toString();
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
