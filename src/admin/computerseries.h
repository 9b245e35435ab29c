#pragma once
// Bill series per computer (COMPUTERSR of the company database): one row per computer name
// with the one-character series the document-numbering forms of that computer use.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db.h"

namespace admin {

struct ComputerSeries {
    QString computerName;
    QString series;  // "" when the stored series is Null
};

// All rows ordered by ComputerName.
std::vector<ComputerSeries> computerSeriesList(platform::Connection& company);
// What an add needs: a computer name and a series, neither blank.
enum class SeriesCheck { Ok, NoComputer, NoSeries };
SeriesCheck checkComputerSeries(const QString& computerName, const QString& series);
// Adds the computer (name as typed) or changes the series of every row of that name.
void saveComputerSeries(platform::Connection& company, const QString& computerName, const QString& series);
void deleteComputerSeries(platform::Connection& company, const QString& computerName);
// The series of one computer, nothing when it has no row.
std::optional<QString> seriesOfComputer(platform::Connection& company, const QString& computerName);

// The series a numbering form starts with, from this computer's row (nothing: no row).
enum class SeriesDocument { Sale, SaleReturn, SaleOrder, Purchase };
QString documentSeries(SeriesDocument doc, const std::optional<QString>& computerSr);

}  // namespace admin
