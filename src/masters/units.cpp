#include "masters/units.h"

#include "masters/codegen.h"

using platform::Connection;

namespace units {

namespace {
std::vector<Unit> read(Connection& c, const QString& sql, const platform::Params& p = {}) {
    std::vector<Unit> out;
    for (const auto& r : platform::select(c, sql, p)) out.push_back({r.value(0).toString(), r.value(1).toString()});
    return out;
}
}  // namespace

std::vector<Unit> allUnits(Connection& c) { return read(c, QStringLiteral("SELECT UCODE, UNAME FROM UNIT")); }

std::vector<Unit> searchUnits(Connection& c, const QString& prefix) {
    return read(c,
                QStringLiteral("SELECT UCODE, UNAME FROM UNIT WHERE %1 ORDER BY UNAME").arg(c.dialect().likeEscaped(QStringLiteral("UNAME"))),
                {platform::likeLiteral(prefix) + QLatin1Char('%')});
}

std::vector<Unit> unitsByCode(Connection& c, const QString& code) {
    return read(c, QStringLiteral("SELECT UCODE, UNAME FROM UNIT WHERE UCODE = ?"), {code});
}

QString proposeCode(Connection& c, const QString& name) { return masters::CODEGEN(c, masters::kUnitCodes, name); }

QString insertUnit(Connection& c, const QString& name, const QString& code) {
    platform::Transaction tx(c);
    masters::lockCodes(c, masters::kUnitCodes);
    QString stored = code;
    if (masters::codeTaken(c, masters::kUnitCodes, stored)) stored = proposeCode(c, name);
    platform::execute(c, QStringLiteral("INSERT INTO UNIT (UNAME, UCODE) VALUES (?, ?)"), {name, stored});
    tx.commit();
    return stored;
}

void renameUnit(Connection& c, const QString& code, const QString& newName, const QString& oldName) {
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("UPDATE UNIT SET UCODE = ?, UNAME = ? WHERE UCODE = ?"), {code, newName.toUpper(), code});
    if (!oldName.isEmpty())
        platform::execute(c, QStringLiteral("UPDATE PRODUCT SET Packing = ? WHERE Packing = ?"), {newName.toUpper(), oldName});
    tx.commit();
}

int productsOfUnit(Connection& c, const QString& name) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE Packing = ?"), {name}).toInt();
}

int deleteUnit(Connection& c, const QString& code) {
    return platform::execute(c, QStringLiteral("DELETE FROM UNIT WHERE UCODE = ?"), {code});
}

}  // namespace units
