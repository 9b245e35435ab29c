/*
 * Lists, searches and writes the UNIT table through the platform's row helpers. The lists share
 * one reader and differ in their SQL alone. Adding and renaming check text lengths first and then
 * work inside a transaction, so a text that is too long stops them before a row is touched.
 * Products refer to a unit by its name, so a rename has to reach PRODUCT as well.
 */
#include "masters/units.h"

#include "masters/codegen.h"

using platform::Connection;

namespace units {

namespace {
const QString kUnitTable = QStringLiteral("UNIT");

std::vector<Unit> read(Connection& c, const QString& sql, const platform::Params& p = {}) {
    std::vector<Unit> out;
    const auto rows = platform::select(c, sql, p);
    const auto [code, name] = platform::columnPositions(rows, "UCODE", "UNAME");
    for (const auto& r : rows) out.push_back({r.value(code).toString(), r.value(name).toString()});
    return out;
}
}  // namespace

std::vector<Unit> allUnits(Connection& c) { return read(c, QStringLiteral("SELECT UCODE, UNAME FROM UNIT")); }

std::vector<Unit> searchUnits(Connection& c, const QString& prefix) {
    // The typed text is escaped first and the % appended afterwards, which leaves that % as the
    // one working wildcard.
    return read(c,
                QStringLiteral("SELECT UCODE, UNAME FROM UNIT WHERE %1 ORDER BY UNAME").arg(c.dialect().likeEscaped(QStringLiteral("UNAME"))),
                {platform::likeLiteral(prefix) + QLatin1Char('%')});
}

std::vector<Unit> unitsByCode(Connection& c, const QString& code) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("UCODE"), code);
    return read(c, QStringLiteral("SELECT UCODE, UNAME FROM UNIT WHERE ") + same.sql, same.params);
}

UnitCheck checkUnit(const platform::Row& unit) {
    if (unit.text(QStringLiteral("UName")).isEmpty() || unit.text(QStringLiteral("UCode")).isEmpty())
        return UnitCheck::Incomplete;
    return UnitCheck::Ok;
}

QString proposeCode(Connection& c, const QString& name) { return masters::CODEGEN(c, masters::kUnitCodes, name); }

QString insertUnit(Connection& c, const QString& name, const QString& code) {
    platform::checkRow(kUnitTable, {{"UNAME", name}, {"UCODE", code}});
    platform::Transaction tx(c);
    // The lock comes before the test of the code: taken later, another counter could store the
    // same code between the test and the insert.
    masters::lockCodes(c, masters::kUnitCodes);
    QString stored = code;
    if (masters::codeTaken(c, masters::kUnitCodes, stored)) stored = proposeCode(c, name);
    platform::insertRow(c, kUnitTable, {{"UNAME", name}, {"UCODE", stored}});
    tx.commit();
    return stored;
}

void renameUnit(Connection& c, const QString& code, const QString& newName, const QString& oldName) {
    const platform::Row unit{{"UCODE", code}, {"UNAME", newName.toUpper()}};
    platform::checkRow(kUnitTable, unit);
    platform::Transaction tx(c);
    platform::updateRows(c, kUnitTable, unit, platform::Row{{"UCODE", code}});
    // An empty old name is skipped, since it would give the new packing to products whose Packing
    // is empty.
    if (!oldName.isEmpty())
        platform::updateRows(c, QStringLiteral("PRODUCT"), platform::Row{{"Packing", newName.toUpper()}},
                             platform::Row{{"Packing", oldName}});
    tx.commit();
}

// Counts by name, not code, because the name is what PRODUCT.Packing holds.
int productsOfUnit(Connection& c, const QString& name) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("Packing"), name);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE ") + same.sql, same.params).toInt();
}

int deleteUnit(Connection& c, const QString& code) { return platform::deleteRows(c, kUnitTable, {{"UCODE", code}}); }

}  // namespace units
