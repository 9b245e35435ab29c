/*
 * Reads and replaces the size list stored under a key in SSIZE, with SRNO holding the order;
 * saveSizes builds and checks all its rows before it opens the transaction that swaps the lists.
 */
#include "masters/sizes.h"

using platform::Connection;

namespace sizes {

namespace {
const QString kSizeTable = QStringLiteral("SSIZE");
}  // namespace

QStringList sizesOf(Connection& c, const QString& key) {
    QStringList out;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT SSize FROM SSIZE WHERE CCode = ? ORDER BY SRNO"), {key}))
        out << r.value(0).toString();
    return out;
}

SizeCheck checkSizes(const QString& key) { return key.trimmed().isEmpty() ? SizeCheck::NoKey : SizeCheck::Ok; }

int saveSizes(Connection& c, const QString& key, const std::vector<std::pair<int, QString>>& rows) {
    std::vector<platform::Row> sizes;
    for (const auto& [srno, size] : rows) {
        // Positions are kept as given, so skipping an empty second entry leaves 1 and 3. If
        // nothing remains, the save just clears the key's list.
        if (size.isEmpty()) continue;
        sizes.push_back({{"SRNO", srno}, {"SSize", size}, {"CCode", key}});
        platform::checkRow(kSizeTable, sizes.back());
    }
    platform::Transaction tx(c);
    platform::deleteRows(c, kSizeTable, {{"CCode", key}});
    for (const platform::Row& r : sizes) platform::insertRow(c, kSizeTable, r);
    tx.commit();
    return int(sizes.size());
}

QStringList sizeKeys(Connection& c) {
    QStringList out;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT CCode FROM SSIZE GROUP BY CCode ORDER BY CCode")))
        out << r.value(0).toString();
    return out;
}

}  // namespace sizes
