#include "masters/sizes.h"

using platform::Connection;

namespace sizes {

QStringList sizesOf(Connection& c, const QString& key) {
    QStringList out;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT SSize FROM SSIZE WHERE CCode = ? ORDER BY SRNO"), {key}))
        out << r.value(0).toString();
    return out;
}

int saveSizes(Connection& c, const QString& key, const std::vector<std::pair<int, QString>>& rows) {
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("DELETE FROM SSIZE WHERE CCode = ?"), {key});
    int n = 0;
    for (const auto& [srno, size] : rows) {
        if (size.isEmpty()) continue;
        platform::execute(c, QStringLiteral("INSERT INTO SSIZE (SRNO, SSize, CCode) VALUES (?, ?, ?)"), {srno, size, key});
        ++n;
    }
    tx.commit();
    return n;
}

QStringList sizeKeys(Connection& c) {
    QStringList out;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT CCode FROM SSIZE GROUP BY CCode ORDER BY CCode")))
        out << r.value(0).toString();
    return out;
}

}  // namespace sizes
