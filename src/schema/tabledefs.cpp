/*
 * Flattens the table groups into one list, built on the first call, and searches it by name and
 * database.
 */
#include "schema/tabledefs.h"

#include <QString>

namespace schema {

const std::vector<const TableDef*>& allTables() {
    static const std::vector<const TableDef*> all = [] {
        std::vector<const TableDef*> out;
        // The list points into the groups' own vectors, so these must not grow or move afterwards.
        for (const auto* group : {&masterTables(), &stagingTables(), &itemTables(), &accountTables(),
                                  &documentTables(), &lineTables()})
            for (const TableDef& t : *group) out.push_back(&t);
        return out;
    }();
    return all;
}

// Letter case is ignored, and the database tells tables of the same name apart. Answers null when
// nothing matches.
const TableDef* findTable(std::string_view name, Db db) {
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const TableDef* t : allTables()) {
        if (t->db != db) continue;
        if (QString::fromUtf8(t->name.data(), static_cast<qsizetype>(t->name.size())).compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

}  // namespace schema
