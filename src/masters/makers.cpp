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

std::optional<platform::Row> findMaker(Connection& c, const QString& code) {
    auto rows = platform::selectRows(c, kMakerTable, {{"CompCode", code}}, QStringLiteral("CompName"));
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

MakerCheck checkMaker(const platform::Row& maker) {
    return maker.text(QStringLiteral("CompName")).trimmed().isEmpty() ? MakerCheck::NoName : MakerCheck::Ok;
}

bool writeMaker(Connection& c, const platform::Row& maker) {
    platform::checkRow(kMakerTable, maker);
    const QString code = maker.text(QStringLiteral("CompCode"));
    platform::Transaction tx(c);
    masters::lockCodes(c, masters::kCompanyCodes);
    const auto stored = findMaker(c, code);
    if (!stored) {
        platform::insertRow(c, kMakerTable, maker);
        tx.commit();
        return true;
    }
    // The code stays; the margin is kept as the number it begins with.
    platform::Row changes = maker;
    changes.remove(QStringLiteral("CompCode"));
    changes.set(QStringLiteral("Margen"), taxes::fullDecimal(taxes::leadingNumber(maker.text(QStringLiteral("Margen")))));
    platform::updateRows(c, kMakerTable, changes, platform::Row{{"CompCode", code}});
    const QVariant oldName = stored->value(QStringLiteral("CompName"));
    if (!oldName.isNull())  // a maker stored without a name named no product
        platform::updateRows(c, QStringLiteral("PRODUCT"), platform::Row{{"Company", maker.text(QStringLiteral("CompName"))}},
                             platform::Row{{"Company", oldName}});
    tx.commit();
    return false;
}

int productsOfMaker(Connection& c, const QString& name) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("Company"), name);
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE ") + same.sql, same.params).toInt();
}

int removeMaker(Connection& c, const QString& code) { return platform::deleteRows(c, kMakerTable, {{"CompCode", code}}); }

std::vector<Account> supplierAccounts(Connection& c) {
    std::vector<Account> out;
    const auto rows = platform::select(c, QStringLiteral("SELECT AcNo, AcName FROM HEAD WHERE AcType = ?"), {QStringLiteral("S")});
    const auto [acNo, acName] = platform::columnPositions(rows, "AcNo", "AcName");
    for (const auto& r : rows) out.push_back({r.value(acNo).toString(), r.value(acName).toString()});
    return out;
}

std::optional<QString> accountNoByName(Connection& c, const QString& acName) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("AcName"), acName);
    const QVariant v = platform::scalar(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE ") + same.sql, same.params);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

}  // namespace makers
