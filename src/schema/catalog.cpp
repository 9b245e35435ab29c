#include <QHash>

#include "schema/builder.h"

namespace schema {

void installColumnCatalog() {
    // Table -> column -> what the writer checks; names compare without regard to letter case.
    // A table declared in more than one database has the same columns in each.
    using Columns = QHash<QString, platform::ColumnInfo>;
    static const QHash<QString, Columns> tables = [] {
        QHash<QString, Columns> t;
        for (const TableDef* def : allTables()) {
            Columns& cols = t[QString::fromUtf8(def->name.data(), qsizetype(def->name.size())).toUpper()];
            for (const ColumnDef& c : def->columns)
                cols.insert(QString::fromUtf8(c.name.data(), qsizetype(c.name.size())).toUpper(), columnInfo(c));
        }
        return t;
    }();
    platform::setColumnCatalog([](const QString& table, const QString& column) -> std::optional<platform::ColumnInfo> {
        const auto t = tables.constFind(table.toUpper());
        if (t == tables.constEnd()) return platform::ColumnInfo{};
        const auto c = t->constFind(column.toUpper());
        if (c == t->constEnd()) return std::nullopt;
        return *c;
    });
}

}  // namespace schema
