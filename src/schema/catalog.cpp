#include <QHash>
#include <algorithm>

#include "schema/builder.h"

namespace schema {

void installColumnCatalog() {
    // Table -> column -> what the writer checks; names compare without regard to letter case.
    // A table declared in more than one database (LOCALSALE, LOCALSLD and TEMPREP of the staging
    // database beside their shorter copies in the company database) is checked against the
    // widest declaration of each column, so that no declaration's width refuses another's text
    // (nor its number type another's number).
    using Columns = QHash<QString, platform::ColumnInfo>;
    static const QHash<QString, Columns> tables = [] {
        QHash<QString, Columns> t;
        for (const TableDef* def : allTables()) {
            Columns& cols = t[QString::fromUtf8(def->name.data(), qsizetype(def->name.size())).toUpper()];
            for (const ColumnDef& c : def->columns) {
                const QString name = QString::fromUtf8(c.name.data(), qsizetype(c.name.size())).toUpper();
                platform::ColumnInfo info = columnInfo(c);
                if (const auto known = cols.constFind(name); known != cols.constEnd()) {
                    const bool limited = known->text && info.text && known->width > 0 && info.width > 0;
                    info.text = limited;
                    info.width = limited ? std::max(known->width, info.width) : 0;
                    info.notText = known->notText && info.notText;
                    info.below = known->below > 0 && info.below > 0 ? std::max(known->below, info.below) : 0;
                }
                cols.insert(name, info);
            }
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
