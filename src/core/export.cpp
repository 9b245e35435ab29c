/*
 * Turns grids and list views into .xlsx workbooks: a file is reserved on disk, filled cell by cell
 * and then shown. The throwing exports all end in exportTable, those of a list view after their
 * headers and items are joined into one grid. ExportGridToExcel takes the same steps but swallows
 * failures and tells the outcome in its result. BindGridToSql stands apart and reads one column of
 * a query on gConn into strings.
 */
#include "core/export.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QStandardPaths>
#include <exception>
#include <memory>

#include "core/globals.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"

namespace AccLib {

namespace {

const QString kNotOpened = QStringLiteral("No spreadsheet program could open the workbook. It is saved as:\n%1");

// A file name from a caption: characters no file system takes are dropped.
QString fileNamePart(const QString& name) {
    QString out;
    for (QChar ch : name) {
        if (ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch)) continue;
        out += ch;
    }
    // A dropped character can leave a double space: "A / B" becomes "A  B" and then "A B" here. A
    // caption made up of dropped characters ends empty and takes the fallback.
    out = out.simplified();
    return out.isEmpty() ? QStringLiteral("Export") : out;
}

// A new file in the export folder under the caption and the time; an export made in the same
// second gets " (2)", " (3)" ... The file is reserved at once, so no second export takes it.
QString reserveWorkbookFile(const QString& name) {
    const QDir folder(exportFolder());
    // Fixed once before the loop, so that the tries differ in their number alone. The time is
    // written with dots because a colon is one of the characters a file name may not hold.
    const QString base =
        fileNamePart(name) + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    for (int n = 1;; ++n) {
        const QString path = folder.filePath(base + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + QStringLiteral(".xlsx"));
        QFile f(path);
        // NewOnly makes the open fail on an existing file, so testing the name and taking it are
        // one step. The file is left behind empty when f closes it.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        // An existing file means the name is taken and the next number is tried. A failure with no
        // file there, as in a folder that cannot be written, would recur for every number and so
        // throws at once; taken names end the search at the 1000th try.
        if (!f.exists() || n > 999)
            throw platform::XlsxError(QStringLiteral("Cannot create the workbook %1: %2").arg(path, f.errorString()).toStdString());
    }
}

void fill(platform::XlsxWorkbook& book, const GridTexts& grid, bool ignoreFailures) {
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const QStringList& row = grid[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            try {
                book.setCell(static_cast<int>(r) + 1, static_cast<int>(c) + 1, row[c]);
            } catch (const std::exception&) {
                // When failures are ignored, a bad cell is skipped and the loop goes on with the
                // next one.
                if (!ignoreFailures) throw;
            }
        }
    }
}

// Makes the workbook; a workbook that cannot be made leaves no file behind.
std::unique_ptr<platform::XlsxWorkbook> newWorkbook(const QString& name) {
    const QString path = reserveWorkbookFile(name);
    try {
        return std::make_unique<platform::XlsxWorkbook>(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void openOrSayWhere(platform::XlsxWorkbook& book) {
    if (!book.show()) throw platform::WorkbookNotOpened(book.path(), notOpenedNotice(book.path()).text);
}

// Fills and opens a new workbook; on a failure the part written so far is still shown.
QString exportTable(const GridTexts& grid, const QString& name) {
    const auto book = newWorkbook(name);
    try {
        fill(*book, grid, false);
    } catch (...) {
        // A second failure while showing the part written is dropped, so that the caller receives
        // the exception that stopped the filling.
        try {
            book->show();
        } catch (...) {
        }
        throw;
    }
    // Kept outside the try block: a workbook that no program opens must not be shown a second time
    // by the handler.
    openOrSayWhere(*book);
    return book->path();
}

}  // namespace

QString exportFolder() {
    const QString folder = gProgramFolder.isEmpty()
                               ? QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Export"))
                               : programFile(QStringLiteral("Export"));
    // Makes missing parent folders too. The result is not tested here; a folder that could not be
    // made surfaces as the open failure in reserveWorkbookFile.
    QDir().mkpath(folder);
    return folder;
}

platform::Notice notOpenedNotice(const QString& path) {
    return {kNotOpened.arg(QDir::toNativeSeparators(path)), platform::vbOKOnly | platform::vbExclamation, platform::kAppTitle};
}

ExportedWorkbook ExportGridToExcel(const GridTexts& grid, const QString& name) {
    // Report screens export on a best-effort basis: no failure stops the caller.
    ExportedWorkbook out;
    try {
        const auto book = newWorkbook(name);
        // Stored before the filling, so the caller still learns the path if show throws; notOpened
        // stays empty in that case.
        out.path = book->path();
        fill(*book, grid, true);
        if (!book->show()) out.notOpened = notOpenedNotice(out.path);
    } catch (...) {
    }
    return out;
}

QString ExportGridToExcelDirect(const GridTexts& grid, const QString& name) { return exportTable(grid, name); }

QStringList BindGridToSql(const QString& statement, const QString& fieldName, const platform::Params& params) {
    gConn.ensureOpen();
    platform::Query q(gConn, statement, params);
    q.exec();
    // Looked up before a row is read, so an unknown field throws even when the result is empty.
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

QString ExportListViewToExcel(const QStringList& headers, const std::vector<QStringList>& items, const QString& name) {
    AccLib::GridTexts table;
    table.reserve(items.size() + 1);
    table.push_back(headers);
    for (const QStringList& item : items) {
        QStringList row;
        // Fits each item to the headers: with three headers, an item of two texts gains an empty
        // third and an item of five loses its last two.
        for (qsizetype i = 0; i < headers.size(); ++i) row << (i < item.size() ? item[i] : QString());
        table.push_back(row);
    }
    return AccLib::exportTable(table, name);
}

QString ExportListViewToExcel(const platform::ListView& list, const QString& name) {
    QStringList headers;
    for (int c = 0; c < list.columnCount(); ++c) headers << list.columnHeader(c);
    std::vector<QStringList> items;
    items.reserve(size_t(list.count()));
    for (int r = 0; r < list.count(); ++r) {
        QStringList row;
        for (int c = 0; c < list.columnCount(); ++c) row << list.itemText(r, c);
        items.push_back(std::move(row));
    }
    return ExportListViewToExcel(headers, items, name);
}

}  // namespace QelLib
