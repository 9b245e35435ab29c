#include "core/export.h"

#include <QSqlRecord>
#include <exception>
#include <memory>

#include "core/globals.h"
#include "platform/xlsx.h"

namespace AccLib {

namespace {

void fill(platform::XlsxWorkbook& book, const GridTexts& grid, bool ignoreFailures) {
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const QStringList& row = grid[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            try {
                book.setCell(static_cast<int>(r) + 1, static_cast<int>(c) + 1, row[c]);
            } catch (const std::exception&) {
                if (!ignoreFailures) throw;
            }
        }
    }
}

// Fills and opens a new workbook; on a failure the part written so far is still shown.
void exportTable(const GridTexts& grid) {
    platform::XlsxWorkbook book;
    try {
        fill(book, grid, false);
    } catch (...) {
        try {
            book.show();
        } catch (...) {
        }
        throw;
    }
    book.show();
}

}  // namespace

void ExportGridToExcel(const GridTexts& grid) {
    try {
        std::unique_ptr<platform::XlsxWorkbook> book = std::make_unique<platform::XlsxWorkbook>();
        fill(*book, grid, true);
        book->show();
    } catch (...) {
        // Report screens export on a best-effort basis.
    }
}

void ExportGridToExcelDirect(const GridTexts& grid) { exportTable(grid); }

QStringList BindGridToSql(const QString& statement, const QString& fieldName, const platform::Params& params) {
    gConn.ensureOpen();
    platform::Query q(gConn, statement, params);
    q.raw().setForwardOnly(true);
    q.exec();
    const int col = q.record().indexOf(fieldName);
    if (col < 0)
        throw platform::DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name: %1")
                                    .arg(fieldName),
                                statement, QString());
    QStringList values;
    while (q.next()) values << q.value(col).toString();
    return values;
}

}  // namespace AccLib

namespace QelLib {

void ExportListViewToExcel(const QStringList& headers, const std::vector<QStringList>& items) {
    AccLib::GridTexts table;
    table.reserve(items.size() + 1);
    table.push_back(headers);
    for (const QStringList& item : items) {
        QStringList row;
        for (qsizetype i = 0; i < headers.size(); ++i) row << (i < item.size() ? item[i] : QString());
        table.push_back(row);
    }
    AccLib::exportTable(table);
}

}  // namespace QelLib
