#pragma once
// Turns the table declarations into statements of one engine and applies them: creates the
// missing tables, adds the missing columns, and lays down the indexes and unique keys.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"
#include "schema/tabledefs.h"

namespace schema {

// A column type in an engine; empty when the declaration gives the engine nothing usable.
struct EngineType {
    QString sql;          // full column definition after the name
    bool identity = false;
};
EngineType engineType(const ColumnDef& c, const platform::Dialect& d);
// What is wrong with a column's declared types: none given, or a type word the builder does not
// know (which it would lay down as a 255-character text); empty when both are sound.
QString columnTypeProblem(const ColumnDef& c);
// The problems of every declared column, as "TABLE.column ...".
QStringList columnTypeProblems();

// What the row writer checks of a column: whether it is a text of limited width, and the width.
platform::ColumnInfo columnInfo(const ColumnDef& c);
// Installs the declarations as the row writer's column catalog.
void installColumnCatalog();

QString createStatement(const TableDef& t, const platform::Dialect& d);
QString addColumnStatement(const TableDef& t, const ColumnDef& c, const platform::Dialect& d);

// An index on a table; a unique one backs a rule that makes a value unique.
// A plain or unique index over columns, or a text-search index over one text column: "contains"
// answers LIKE '%text%', "prefix" answers LIKE 'text%' (both without regard to letter case).
enum class TextSearch { None, Contains, Prefix };
struct IndexDef {
    std::string_view name;
    std::string_view table;
    Db db;
    std::vector<std::string_view> columns;
    bool unique = false;
    TextSearch search = TextSearch::None;
    bool serverOnly = false;  // the embedded engine answers it from another index
    std::string_view where{};   // a partial key: only the rows this condition holds for
    std::string_view replaces{};  // older indexes this one takes the place of, by comma (dropped first)
    // A unique key over names that people type (one text column): two names that are one name
    // to the server in any letters are refused, not only in A to Z (see Dialect::hasLetterKey).
    bool allLetters = false;
};
const std::vector<IndexDef>& indexDefs();

// Planner statistics a server keeps on an expression of a table's columns, so that it can weigh
// a condition on the expression by what the rows hold (PostgreSQL 14 on; the embedded engine
// keeps none).
struct StatisticsDef {
    std::string_view name;
    std::string_view table;
    Db db;
    QString expression;
};
const std::vector<StatisticsDef>& statisticsDefs();

// The failure of one statement: the database is left as it was before that statement.
class SchemaError : public std::runtime_error {
public:
    SchemaError(QString table, QString column, QString engineText);
    QString table, column, engineText;
};

struct Targets {
    platform::Connection* company = nullptr;
    platform::Connection* master = nullptr;
    platform::Connection* staging = nullptr;
    platform::Connection* of(Db db) const;
};

struct RunReport {
    int statements = 0;
    QStringList skippedKeys;  // unique keys not added because stored rows break them
};

// Progress: stage (1 after the lists, 2 after the tables, 3 at the end) and tables upgraded.
using Progress = std::function<void(int stage, int tablesDone)>;

// The schema run on the databases given; throws SchemaError on the first failed statement.
RunReport runSchema(const Targets& targets, const Progress& progress = {});
// Only the tables of one database (a fresh master or staging file, a server being prepared).
RunReport buildDatabase(platform::Connection& c, Db db);

// The tables of a database in the order a run takes them.
std::vector<const TableDef*> runOrder(Db db);

}  // namespace schema
