#pragma once
// The layout of every table the system keeps, declared once. The create statements and the
// upgrade lists of both engines are generated from these declarations (see builder.h).
#include <string_view>
#include <vector>

namespace schema {

enum class Db { Company, Master, Staging };

// One column. `jet` and `sql` hold the type exactly as the two historical dialects write it
// ("TEXT(50)", "Double", "VARCHAR(12)", "MONEY", "INT NOT NULL DEFAULT 0",
// "INT IDENTITY(1,1) NOT NULL", ...). "-" means that dialect never had the column; "supplied"
// means the column came with a ready-made database file and no statement made it.
// The SQLite type is derived from `jet` (falling back to `sql`), the PostgreSQL type from `sql`
// (falling back to `jet`), except that a Jet date makes a real date column in PostgreSQL too.
//
// `holds` says what a number column holds where the type texts do not: a rate, a share or a
// percentage (a tax rate and its inclusive share, a discount per cent) keeps every digit it is
// given in both engines, as a double; an amount of money keeps its declared type (four
// decimals on the server).
enum class Holds { AsDeclared, Rate };
inline constexpr Holds kRate = Holds::Rate;

struct ColumnDef {
    std::string_view name;
    std::string_view jet;
    std::string_view sql;
    Holds holds = Holds::AsDeclared;
};

// A key of a table declared beside its columns (a header's unique key over its series and number,
// which backs the number its numbering member draws). The schema run lays it down with the
// indexes of indexes.cpp, which lists the keys and look-ups that serve other purposes.
struct KeyDef {
    std::string_view name;
    std::vector<std::string_view> columns;
    bool unique = true;
};

struct TableDef {
    std::string_view name;   // spelled as the create statement spells it
    Db db;
    std::vector<ColumnDef> columns;  // create-statement columns first, then upgrade columns in list order
    std::vector<KeyDef> keys{};
    // Its rows' figures are rewritten in place by every save (a batch's stock): its pages keep room
    // for the new versions where the engine has such room.
    bool updatedInPlace = false;
};

// Declarations, one function per group of tables.
const std::vector<TableDef>& masterTables();    // master database, plus SYNCTBL (company)
const std::vector<TableDef>& stagingTables();   // print staging and report staging
const std::vector<TableDef>& itemTables();      // items and stock
const std::vector<TableDef>& accountTables();   // accounts, parties, payments
const std::vector<TableDef>& documentTables();  // document headers
const std::vector<TableDef>& lineTables();      // document lines

// Every declared table; the same name may occur once per database.
const std::vector<const TableDef*>& allTables();
const TableDef* findTable(std::string_view name, Db db);

}  // namespace schema
