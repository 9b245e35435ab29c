#include "masters/makers.h"

#include <QSqlRecord>

#include "masters/codegen.h"
#include "masters/taxes.h"

using platform::Connection;

namespace makers {

namespace {
const QString kColumns = QStringLiteral(
    "CompCode, CompName, Add1, Add2, Phone, EMail, Fax, State, Margen, AcNo, AcName, SName");

Maker fromRecord(const QSqlRecord& r) {
    auto t = [&](const char* col) { return r.value(QLatin1String(col)).toString(); };
    return {t("CompCode"), t("CompName"), t("Add1"), t("Add2"), t("Phone"), t("EMail"),
            t("Fax"), t("State"), t("Margen"), t("AcNo"), t("AcName"), t("SName")};
}
}  // namespace

std::vector<Maker> allMakers(Connection& c) {
    std::vector<Maker> out;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT %1 FROM COMPANY ORDER BY CompName").arg(kColumns)))
        out.push_back(fromRecord(r));
    return out;
}

std::optional<Maker> findMaker(Connection& c, const QString& code) {
    const auto rows =
        platform::select(c, QStringLiteral("SELECT %1 FROM COMPANY WHERE CompCode = ? ORDER BY CompName").arg(kColumns), {code});
    if (rows.empty()) return std::nullopt;
    return fromRecord(rows.front());
}

bool writeMaker(Connection& c, const Maker& m) {
    platform::Transaction tx(c);
    masters::lockCodes(c, masters::kCompanyCodes);
    const auto stored = findMaker(c, m.code);
    if (!stored) {
        platform::execute(c,
                          QStringLiteral("INSERT INTO COMPANY (CompName, CompCode, Add1, Add2, Phone, EMail, Fax, State, "
                                         "Margen, AcNo, AcName, SName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {m.name, m.code, m.add1, m.add2, m.phone, m.email, m.fax, m.state, m.margin, m.acNo,
                           m.acName, m.shortName});
        tx.commit();
        return true;
    }
    platform::execute(c,
                      QStringLiteral("UPDATE COMPANY SET CompName = ?, Add1 = ?, Add2 = ?, Phone = ?, EMail = ?, Fax = ?, "
                                     "State = ?, Margen = ?, AcNo = ?, AcName = ?, SName = ? WHERE CompCode = ?"),
                      {m.name, m.add1, m.add2, m.phone, m.email, m.fax, m.state,
                       taxes::fullDecimal(taxes::leadingNumber(m.margin)), m.acNo, m.acName, m.shortName, m.code});
    platform::execute(c, QStringLiteral("UPDATE PRODUCT SET Company = ? WHERE Company = ?"), {m.name, stored->name});
    tx.commit();
    return false;
}

int productsOfMaker(Connection& c, const QString& name) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE Company = ?"), {name}).toInt();
}

int removeMaker(Connection& c, const QString& code) {
    return platform::execute(c, QStringLiteral("DELETE FROM COMPANY WHERE CompCode = ?"), {code});
}

std::vector<Account> supplierAccounts(Connection& c) {
    std::vector<Account> out;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT AcNo, AcName FROM HEAD WHERE AcType = ?"), {QStringLiteral("S")}))
        out.push_back({r.value(0).toString(), r.value(1).toString()});
    return out;
}

std::optional<QString> accountNoByName(Connection& c, const QString& acName) {
    const QVariant v = platform::scalar(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE AcName = ?"), {acName});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

}  // namespace makers
