/*
 * Turns a chosen path into list rows for the import, from a company database or from a workbook.
 * For a database, sourceSettings judges the path, openSource opens it read-only, missingColumns
 * can confirm the table, and SourceListPages then reads it page by page, resuming after the last
 * key it gave out. One table of SourceMember entries drives the checked columns, the SQL and the
 * cell formats, so these stay in step. For a workbook, readSheetList reads all rows at once.
 * Problems with a path, table or workbook come back as a SourceRefusal text.
 */
#include "import/importsource.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "core/accvalues.h"
#include "core/listwriters.h"
#include "core/numberformat.h"
#include "core/session.h"
#include "platform/dbcheck.h"
#include "platform/workbook.h"

namespace dataimport {

using platform::Connection;
using platform::ConnectionSettings;
using platform::Engine;

bool fromSheet(Kind k) { return k == Kind::SheetAccounts || k == Kind::SheetProducts || k == Kind::SheetStock; }

namespace {

SourceRefusal refusal(const QString& text) { return SourceRefusal{text}; }

// Where the source is, for the operator: its file, or its server database.
QString placeOf(const Connection& c) { return c.dialect().dataSource(c.settings()); }

}  // namespace

std::optional<SourceRefusal> sourceSettings(const QString& path, const Connection& company, ConnectionSettings& s) {
    if (path.trimmed().isEmpty()) return refusal(QStringLiteral("No source database file is named."));
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile()) return refusal(QStringLiteral("The file %1 is not there.").arg(path));
    // Starting from blank settings keeps values of an earlier source from mixing in. After a later
    // refusal they may be partly filled, so the caller should use them only when nothing is
    // returned.
    s = ConnectionSettings{};
    // The file name alone, in any case, decides the route: Sql.txt is read as server settings, and
    // any other name is taken as an SQLite file.
    if (file.fileName().compare(QLatin1String("Sql.txt"), Qt::CaseInsensitive) == 0) {
        std::array<QString, 7> lines;
        try {
            AccLib::ReadConfigFile(path, lines);
        } catch (const std::exception& e) {
            return refusal(QString::fromUtf8(e.what()));
        }
        if (lines[1].isEmpty() || lines[2].isEmpty())
            return refusal(QStringLiteral("%1 names no server and company database.").arg(path));
        s = AccLib::ServerAt(lines[1]);
        s.database = lines[2];
        // The match is exact, case included. With any other text on this line the login lines are
        // ignored and the operating system login is used.
        if (lines[5] == QLatin1String("Server")) {
            s.user = lines[3];
            s.password = lines[4];
        } else {
            s.osLogin = true;
        }
    } else {
        if (const platform::DbProblem p = platform::checkDatabaseFile(path); !p.ok()) return refusal(p.what);
        s.engine = Engine::SQLite;
        s.file = path;
    }
    // Set after both branches, so a server source and a file source are both opened read-only.
    s.readOnly = true;
    // Settings are compared rather than paths, so the open company is also recognised when it is
    // reached through a Sql.txt. With no company configured there is nothing to compare.
    if (company.configured() && platform::sameDatabase(s, company.settings()))
        return refusal(QStringLiteral("%1 is the open company itself: choose another company's database.").arg(path));
    return std::nullopt;
}

std::optional<SourceRefusal> openSource(Connection& source, const QString& path, const Connection& company) {
    // Closed before the path is checked, so even a refused path ends the earlier source. Pages
    // still reading through this connection must not be used afterwards.
    source.close();
    ConnectionSettings s;
    if (auto r = sourceSettings(path, company, s)) return r;
    source.setSettings(s);
    try {
        source.open();
        // A file that opens but is no database fails its first read.
        source.dialect().tables(source);
    } catch (const platform::DbError& e) {
        source.close();
        return refusal(QStringLiteral("%1 cannot be read: %2").arg(path, e.engineText().isEmpty() ? QString::fromUtf8(e.what()) : e.engineText()));
    }
    return std::nullopt;
}

std::optional<SourceRefusal> missingColumns(Connection& source, const QString& table, const QStringList& columns) {
    if (!platform::tableExists(source, table))
        return refusal(QStringLiteral("The source database %1 has no table %2.").arg(placeOf(source), table));
    // Names are compared without regard to case, because the lists here spell columns their own
    // way, such as AcName and ACNAME for one column.
    const QStringList present = source.dialect().columns(source, table);
    for (const QString& column : columns)
        if (!present.contains(column, Qt::CaseInsensitive))
            return refusal(QStringLiteral("The table %1 of the source database %2 has no column %3.").arg(table, placeOf(source), column));
    return std::nullopt;
}

// ---- The lists ------------------------------------------------------------------------------

namespace {

ListColumn col(const char* caption, int width = -1, bool right = false) {
    return ListColumn{caption ? QString::fromLatin1(caption) : QString(), width, right};
}

// How a source list reads its table: the key, the order, the date of a bill list, and the cells
// (column and number format, empty for a value as stored).
struct SourceMember {
    Kind kind;
    const char* table;
    // Rows where this column is NULL never reach the list, as read() filters them out.
    const char* key;
    const char* order;
    const char* date;  // "" for every row
    // Empty for a table without a series; read() then selects an empty text in its place.
    const char* series;
    // The order must follow listColumns after its first column, since cells are placed by
    // position: six cells here for the seven captions of a bill list.
    std::vector<std::pair<const char*, const char*>> cells;
};

const std::vector<SourceMember>& sourceMembers() {
    static const std::vector<SourceMember> members = [] {
        const std::vector<std::pair<const char*, const char*>> billCells = {
            {"Vdate", "date"}, {"AcNo", ""}, {"ACNAME", ""}, {"Samt", "##,#0.00"}, {"TaxAmt", "#0.00"}, {"BAMT", "#0.00"}};
        return std::vector<SourceMember>{
            {Kind::SaleBills, "SALE", "Billno", "Billno", "Vdate", "Sr", billCells},
            {Kind::PurchaseBills, "PUR", "Billno", "Billno", "Vdate", "Sr", billCells},
            {Kind::Accounts, "HEAD", "AcNo", "AcName", "", "",
             {{"ACNAME", ""}, {"add1", ""}, {"add2", ""}, {"Phno", ""}, {"MNo", ""}, {"Email", ""}}},
            {Kind::Products, "PRODUCT", "ICODE", "IName", "", "",
             {{"IName", ""}, {"IGROUP", ""}, {"Company", ""}, {"Stax", ""}, {"PTAX", ""}, {"SRate", ""}}},
        };
    }();
    return members;
}

// Only the four company database kinds have an entry. A sheet kind throws, so listTable,
// listSourceColumns and SourceListPages must not be given one.
const SourceMember& sourceMember(Kind k) {
    for (const SourceMember& m : sourceMembers())
        if (m.kind == k) return m;
    throw std::logic_error("no source list of a spreadsheet kind");
}

QString name(const char* s) { return QString::fromLatin1(s); }

}  // namespace

// The first column is the key. For a sheet kind the number of entries equals sheetColumns, and an
// entry without a caption still holds its place so that positions match the sheet.
const std::vector<ListColumn>& listColumns(Kind k) {
    static const std::vector<ListColumn> bills = {col("Bill No."), col("Date"), col("Code"), col("Name", 5000),
                                                  col("Sub Total", -1, true), col("Tax Amt", -1, true), col("Bill Amt", -1, true)};
    static const std::vector<ListColumn> heads = {col("Code", 1200), col("Name", 3000), col("Add1", 3000), col("Add2", 3000),
                                                  col("Phone", 1500), col("Mobile"), col("Email")};
    static const std::vector<ListColumn> products = {col("Code", 1200), col("Name", 3000), col("Category", 3000),
                                                     col("Company", 3000), col("STax", 1500), col("PTax"), col("Rate")};
    static const std::vector<ListColumn> sheetHeads = {col("Code", 1200), col("Name", 3000), col("Add1", 3000),
                                                       col("Add2", 3000), col("Add3", 3000), col("Phone"),
                                                       col("Mobile"), col("Email"), col(nullptr)};
    static const std::vector<ListColumn> sheetProducts = {
        col("Code", 1200), col("Name", 3000), col("Category", 3000), col("Company", 3000), col("Unit"), col("STax", 1500),
        col("PTax"), col("Sale Rate"), col("Pur Rate"), col("BARCODE"), col("WEIGHT")};
    static const std::vector<ListColumn> sheetStock = {
        col("Code", 1200), col("Name", 3000), col("BHNO", 1000), col("OP Qty", 1000), col("MRP"), col("SRATE", 1100),
        col("PRATE"), col("NRate"), col("MFG"), col("EXP"), col(nullptr)};
    switch (k) {
    case Kind::SaleBills:
    case Kind::PurchaseBills: return bills;
    case Kind::Accounts: return heads;
    case Kind::Products: return products;
    case Kind::SheetAccounts: return sheetHeads;
    case Kind::SheetProducts: return sheetProducts;
    case Kind::SheetStock: return sheetStock;
    }
    return bills;
}

QString listTable(Kind k) { return name(sourceMember(k).table); }

QStringList listSourceColumns(Kind k) {
    const SourceMember& m = sourceMember(k);
    // The date and order columns are not added separately because each is also among the key or
    // the cells, apart from case. A new entry whose order or date column is not shown would need
    // it added here, or missingColumns would not check it.
    QStringList out{name(m.key)};
    if (*m.series) out << name(m.series);
    for (const auto& [column, format] : m.cells) out << name(column);
    return out;
}

SourceListPages::SourceListPages(Connection& source, Kind kind, const QDate& from, const QDate& upto)
    : c_(source), kind_(kind), from_(from), upto_(upto) {
    const SourceMember& m = sourceMember(kind);
    // A list ordered by its key has no rows without an order value, since read() demands a key, so
    // the phase for unnamed rows is skipped.
    if (m.order == QLatin1String(m.key)) phase_ = Phase::Named;
    // How each cell is written when shown: a date, a number in its pattern, or the value as it stands.
    auto writers = std::make_shared<platform::ListRows::Writers>(m.cells.size() + 1);
    // Writers are shifted by one because column 0 is the key, which is written as it stands. For
    // bills, the date writer is at 1 and the writers for the three amounts are at 4 to 6.
    for (std::size_t i = 0; i < m.cells.size(); ++i) {
        const QLatin1String f(m.cells[i].second);
        if (f == QLatin1String("date")) (*writers)[i + 1] = AccLib::ListDate();
        else if (!f.isEmpty()) (*writers)[i + 1] = AccLib::ListNumber(QString(f));
    }
    writers_ = std::move(writers);
}

// The key and the cells, then (from here) the series and the order column's value.
int SourceListPages::seriesColumn() const { return std::max(listWidth_, int(sourceMember(kind_).cells.size()) + 1); }

ListRow SourceListPages::rowOf(const std::function<QString(int column)>& text) const {
    ListRow r;
    r.key = text(0);
    const int cells = int(sourceMember(kind_).cells.size());
    r.cells.reserve(cells);
    for (int i = 1; i <= cells; ++i) r.cells << text(i);
    // The series stands after the wider of the list and the cells. Six cells and a list width of 9
    // put it in column 9; with no width set it is column 7. The texts must come from rows read
    // with the same list width.
    r.series = text(seriesColumn());
    return r;
}

platform::ListRows SourceListPages::read(const QString& where, const platform::Params& params, int n) {
    const SourceMember& m = sourceMember(kind_);
    const bool byKey = name(m.order).compare(name(m.key), Qt::CaseInsensitive) == 0;
    // The result positions are fixed: 0 the key, 1 the order value, 2 the series and the cells
    // from 3. The copying loop below relies on them.
    QStringList select{name(m.key), byKey ? name(m.key) : name(m.order)};
    select << (*m.series ? name(m.series) : QStringLiteral("''"));
    for (const auto& [column, format] : m.cells) select << name(column);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NOT NULL").arg(select.join(QStringLiteral(", ")), name(m.table), name(m.key));
    platform::Params p;
    if (*m.date) {
        // The upper bound is the day after the last one, exclusive, so bills with a time of day on
        // the last day are included: up to 31 March reads everything before 1 April.
        sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(name(m.date));
        p.push_back(AccLib::DbDate(from_));
        p.push_back(AccLib::DbDate(upto_.addDays(1)));
    }
    sql += QStringLiteral(" AND ") + where;
    // The caller's values follow the dates because their placeholders stand later in the SQL.
    p.insert(p.end(), params.begin(), params.end());
    // The sort must agree with the resume condition built in nextRows, or pages would skip or
    // repeat rows. The key breaks ties between equal names.
    const QString order = phase_ == Phase::Unnamed ? name(m.key) : (byKey ? name(m.key) : name(m.order) + QStringLiteral(", ") + name(m.key));
    sql += QStringLiteral(" ORDER BY ") + order + (*m.series ? QStringLiteral(", ") + name(m.series) : QString());
    // Zero means no limit, which nextRows uses to fetch all rows of one key.
    if (n > 0) sql += c_.dialect().limit(n);
    const int cells = int(m.cells.size()), series = seriesColumn();
    platform::ListRows rows(series + 2);
    rows.setWriters(writers_);
    if (n > 0) rows.reserve(n);
    platform::Query q(c_, sql, p);
    q.exec();
    while (q.next()) {
        rows.add(q, 0);
        for (int i = 0; i < cells; ++i) rows.add(q, i + 3);
        // Empty columns fill the gap up to the list's width, so the series and the order value
        // stay beyond what the list shows.
        for (int i = cells + 1; i < series; ++i) rows.addNull();
        rows.add(q, 2);
        rows.add(q, 1);
    }
    // The order column's text, for the next page.
    if (!rows.empty()) lastOrder_ = rows.text(rows.rowCount() - 1, series + 1);
    return rows;
}

platform::ListRows SourceListPages::nextRows(int n) {
    const SourceMember& m = sourceMember(kind_);
    const bool byKey = name(m.order).compare(name(m.key), Qt::CaseInsensitive) == 0;
    platform::ListRows out;
    // A phase may yield no rows, for example when every product has a name. The loop then goes on
    // to the next phase, so an empty result means that the list is finished.
    while (out.empty() && phase_ != Phase::Done) {
        QString where;
        platform::Params p;
        if (phase_ == Phase::Unnamed) {
            where = name(m.order) + QStringLiteral(" IS NULL");
            if (started_) {
                where += QStringLiteral(" AND %1 > ?").arg(name(m.key));
                p.push_back(lastKey_);
            }
        } else if (byKey) {
            where = started_ ? name(m.key) + QStringLiteral(" > ?") : QStringLiteral("1 = 1");
            if (started_) p.push_back(lastKey_);
        } else {
            where = name(m.order) + QStringLiteral(" IS NOT NULL");
            // Resumes after the last row given out. After name Pen with key P7, the next page
            // takes Pen with a key above P7, then later names; comparing the name alone would lose
            // the remaining rows named Pen.
            if (started_) {
                where += QStringLiteral(" AND (%1 > ? OR (%1 = ? AND %2 > ?))").arg(name(m.order), name(m.key));
                p.push_back(lastOrder_);
                p.push_back(lastOrder_);
                p.push_back(lastKey_);
            }
        }
        platform::ListRows rows = read(where, p, n);
        // Fewer rows than asked for means the phase has run out. If exactly n rows were left, the
        // page counts as full and the next read comes back empty and ends the phase.
        const bool full = rows.rowCount() >= n;
        if (!rows.empty() && full) {
            // The rows of the last key (bills of one number in several series, heads of one code)
            // come whole: the page ends after all of them.
            const QString key = rows.text(rows.rowCount() - 1, 0), order = lastOrder_;
            // With n = 3 and keys 10, 11, 11, the rows of 11 are dropped and all rows of 11 are
            // read again without a limit. If there are three of them the page has four rows;
            // otherwise the next page, starting above 11, would miss the third.
            int kept = rows.rowCount();
            while (kept > 0 && rows.text(kept - 1, 0).compare(key, Qt::CaseInsensitive) == 0) --kept;
            rows.truncate(kept);
            QString same = phase_ == Phase::Unnamed || byKey ? QString() : name(m.order) + QStringLiteral(" = ? AND ");
            platform::Params sp;
            if (!same.isEmpty()) sp.push_back(order);
            if (phase_ == Phase::Unnamed) same = name(m.order) + QStringLiteral(" IS NULL AND ");
            sp.push_back(key);
            rows.append(read(same + name(m.key) + QStringLiteral(" = ?"), sp, 0));
            // The second read has overwritten lastOrder_, so the value the page ended on is put
            // back for the next resume condition.
            lastOrder_ = order;
        }
        if (!rows.empty()) {
            lastKey_ = rows.text(rows.rowCount() - 1, 0);
            started_ = true;
        }
        // Clearing started_ makes the next phase begin without a resume condition, so the last key
        // of the unnamed rows does not cut off named rows with lower keys.
        if (!full) {
            // The named rows start afresh after the unnamed ones.
            phase_ = phase_ == Phase::Unnamed ? Phase::Named : Phase::Done;
            started_ = false;
        }
        out = std::move(rows);
    }
    return out;
}

std::vector<ListRow> SourceListPages::next(int n) {
    const platform::ListRows rows = nextRows(n);
    std::vector<ListRow> out;
    out.reserve(std::size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) out.push_back(rowOf([&](int column) { return rows.text(r, column); }));
    return out;
}

// ---- Sheets ---------------------------------------------------------------------------------

int sheetColumns(Kind kind) { return kind == Kind::SheetAccounts ? 9 : 11; }

QString cellText(const QVariant& value, bool* error) {
    if (error) *error = false;
    // An empty cell gives an empty text and is not an error.
    if (!value.isValid() || value.isNull()) return {};
    if (value.canConvert<platform::CellError>() && value.metaType() == QMetaType::fromType<platform::CellError>()) {
        if (error) *error = true;
        // The code is returned as the cell's text, so the list shows it and checkErrorCells can
        // quote it in its refusal.
        return value.value<platform::CellError>().code;
    }
    switch (value.typeId()) {
    case QMetaType::Double: return AccLib::PlainNumber(value.toDouble());
    case QMetaType::QDate: return AccLib::DisplayDate(value.toDate());
    default: return AccLib::NullToStr(value);
    }
}

namespace {

// The last row of the opening-stock block: the end-down movement of the sheet from the first cell
// of the lot-number column. A column holding its heading alone, or nothing, ends at the last row
// that holds any value.
int stockBlockEnd(const platform::WorkbookSheet& sheet) {
    constexpr int kLot = 11;
    auto filled = [&](int row) { return sheet.cell(row, kLot).isValid(); };
    int last = -1;
    // With the heading and row 2 filled, the block runs to the last cell before the first gap:
    // rows 1 to 40 filled and 41 empty give 40, even if later rows hold values.
    if (filled(1) && filled(2)) {
        int r = 2;
        while (filled(r + 1)) ++r;
        return r;
    }
    // Otherwise the lowest filled row below the heading ends the block: with row 2 empty and rows
    // 7 and 9 filled, the result is 7.
    for (const auto& [at, value] : sheet.cells)
        if (at.second == kLot && at.first > 1 && (last < 0 || at.first < last)) last = at.first;
    return last > 0 ? last : sheet.lastRow();
}

}  // namespace

SheetList readSheetList(const QString& path, Kind kind) {
    SheetList out;
    std::vector<platform::WorkbookSheet> sheets;
    try {
        sheets = platform::readWorkbook(path);
    } catch (const platform::WorkbookError& e) {
        out.refusal = refusal(QString::fromUtf8(e.what()));
        return out;
    }
    const platform::WorkbookSheet* sheet = nullptr;
    if (kind == Kind::SheetStock) {
        if (!sheets.empty()) sheet = &sheets.front();
    } else {
        for (const platform::WorkbookSheet& s : sheets)
            if (s.name.compare(QLatin1String("Sheet1"), Qt::CaseInsensitive) == 0) sheet = &s;
    }
    if (!sheet) {
        out.refusal = refusal(kind == Kind::SheetStock ? QStringLiteral("The workbook %1 has no sheet.").arg(path)
                                                       : QStringLiteral("The workbook %1 has no sheet \"Sheet1\".").arg(path));
        return out;
    }
    const int columns = sheetColumns(kind);
    const int last = kind == Kind::SheetStock ? stockBlockEnd(*sheet) : sheet->lastRow();
    for (int row = 2; row <= last; ++row) {
        // A stock row is kept even with an empty first cell, since its block was measured by the
        // lot-number column. For the other kinds such a row is a gap, and reading goes on below
        // it.
        if (kind != Kind::SheetStock && !sheet->cell(row, 1).isValid()) continue;
        ListRow r;
        r.sheetRow = row;
        for (int c = 1; c <= columns; ++c) {
            bool error = false;
            const QString text = cellText(sheet->cell(row, c), &error);
            if (error) r.errorCells << c;
            if (c == 1) r.key = text;
            else r.cells << text;
        }
        // A customer or product row whose first cell is an empty text is skipped as an empty one.
        if (kind != Kind::SheetStock && r.key.isEmpty() && r.errorCells.isEmpty()) continue;
        // A row with an empty key that holds an error cell is still listed, so the error can be
        // refused by name instead of the row vanishing unnoticed.
        out.rows.push_back(std::move(r));
    }
    return out;
}

}  // namespace dataimport
