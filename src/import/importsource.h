#pragma once
// Where an import takes its rows from: another company of this program (its company file, or the
// server database its "Sql.txt" names), opened read-only, or a workbook read through the
// platform's reader; and the lists of the import list window, filled from either.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/listrows.h"

namespace dataimport {

// The seven imports: four from a company database, three from a spreadsheet.
enum class Kind { SaleBills, PurchaseBills, Accounts, Products, SheetAccounts, SheetProducts, SheetStock };
bool fromSheet(Kind k);

// What a source or a sheet could not give: the text for the operator ("Error :" and this), which
// names the file, the sheet, the table or the column.
struct SourceRefusal {
    QString text;
};

// ---- A company database as source ----------------------------------------------------------

// Where the path points: a "Sql.txt" (read line by line as start-up reads its own: line 1 the
// server as "host" or "host:port", 2 the company database, 3 and 4 the login, 5 "Server" for a
// password login) or, any other file, a company file of the embedded engine. The file is checked
// before anything opens it. Never the open company itself.
std::optional<SourceRefusal> sourceSettings(const QString& path, const platform::Connection& company,
                                            platform::ConnectionSettings& settings);
// Opens `source` read-only on the path (sourceSettings, then the open); the connection held
// before is closed first. A refusal leaves `source` closed.
std::optional<SourceRefusal> openSource(platform::Connection& source, const QString& path,
                                        const platform::Connection& company);
// The first of the columns that `table` of the source lacks (the table itself when it is missing),
// said for the operator; nothing when all are there.
std::optional<SourceRefusal> missingColumns(platform::Connection& source, const QString& table,
                                            const QStringList& columns);

// ---- The list rows --------------------------------------------------------------------------

// One row of the import list: its text (the key the import takes: bill number, code, first sheet
// cell) and its further cells; a bill's series; a sheet row's number and the cells (counted from
// 1, the key being 1) that held an error.
struct ListRow {
    QString key;
    QStringList cells;
    QString series;
    int sheetRow = 0;
    QList<int> errorCells;
};

// How a list's columns look: for each column from the first, its caption, its width in twips
// (-1: as it stands) and whether it is right-aligned.
struct ListColumn {
    QString caption;
    int width = -1;
    bool right = false;
};
const std::vector<ListColumn>& listColumns(Kind k);

// A company database's list, read a page at a time so that a long one shows at once: the bills
// of the period (both days included) in bill-number order, the heads by name, the products by
// item name (rows without a name first), each by its key after that.
class SourceListPages {
public:
    SourceListPages(platform::Connection& source, Kind kind, const QDate& from = {}, const QDate& upto = {});
    // The next rows, about `n` of them (the rows of one key are never split); none once every row
    // has been read. They stay as fetched, each cell written as the list shows it when it is
    // shown or read: column 0 the key, then the cells, and past the list's columns the series.
    platform::ListRows nextRows(int n);
    // The same rows as texts.
    std::vector<ListRow> next(int n);
    bool done() const { return phase_ == Phase::Done; }
    // The rows are made for a list this many columns wide (the series stands after them).
    void setListWidth(int columns) { listWidth_ = columns; }
    // A row of the pages' rows as the import takes it, from the texts of its columns.
    ListRow rowOf(const std::function<QString(int column)>& text) const;

private:
    enum class Phase { Unnamed, Named, Done };
    int seriesColumn() const;
    platform::ListRows read(const QString& where, const platform::Params& params, int n);
    platform::Connection& c_;
    Kind kind_;
    QDate from_, upto_;
    Phase phase_ = Phase::Unnamed;
    bool started_ = false;
    QString lastOrder_, lastKey_;
    int listWidth_ = 0;
    std::shared_ptr<const platform::ListRows::Writers> writers_;
};
// The columns the list of `kind` reads from the source, for missingColumns; its table.
QString listTable(Kind k);
QStringList listSourceColumns(Kind k);

// ---- A workbook as source -------------------------------------------------------------------

// The sheet rows of a spreadsheet import: customers and products from the sheet "Sheet1",
// opening stock from the first sheet; row 1 is the heading. Throws nothing: a workbook that
// cannot be read, or lacks "Sheet1", is refused.
struct SheetList {
    std::vector<ListRow> rows;
    std::optional<SourceRefusal> refusal;
};
SheetList readSheetList(const QString& path, Kind kind);
// How many sheet columns the list of `kind` takes (9, 11 and 11).
int sheetColumns(Kind kind);
// A cell's value as the list shows it: a text as it stands, a number in its plain form, a date
// as a short date, an error by its code (with `error` set).
QString cellText(const QVariant& value, bool* error = nullptr);

}  // namespace dataimport
