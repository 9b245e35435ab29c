/*
 * Checks, writes and clears the SCHEME rows that belong to an item and batch. A save comes in
 * through saveForItem, which refuses an unknown item and then goes to saveOnAllBatches or
 * saveOnBatch; both check column lengths first and write inside one transaction. Neither calls
 * checkScheme, so the period and quantities have to be checked before saving. Clearing works by
 * row ID, or by item and batch for expired periods.
 */
#include "masters/schemes.h"

#include "core/accvalues.h"

using platform::Connection;
using platform::Params;
using platform::Row;

namespace schemes {

namespace {
const QString kSchemeTable = QStringLiteral("SCHEME");

// The scheme's own columns as stored.
Row schemeValues(const Values& v) {
    // Leaves out Icode and BhNo, so the same row serves the length check and the update; insertRow
    // adds the two keys.
    return {{"IName", v.iname}, {"SFrom", AccLib::DbDate(v.from)}, {"SUpto", AccLib::DbDate(v.upto)},
            {"OnQty", v.onQty}, {"SQty", v.sQty}, {"OnQty1", v.onQty1}, {"Disc", v.disc}};
}
}  // namespace

// A period of a single day passes, since only an end before the start is refused. One of the two
// quantities is enough: 0 and 5 pass, 0 and 0 do not.
SchemeCheck checkScheme(const Values& v) {
    if (v.upto < v.from) return SchemeCheck::BadPeriod;
    if (!(v.onQty + v.onQty1 > 0)) return SchemeCheck::NoQuantity;
    return SchemeCheck::Ok;
}

std::vector<QSqlRecord> allSchemes(Connection& c) {
    return platform::select(c, QStringLiteral("SELECT Icode, IName, SFrom, SUpto, OnQty, SQty, OnQty1, Disc, BhNo, ID "
                                              "FROM SCHEME ORDER BY IName, ID"));
}

int updateScheme(Connection& c, const QString& icode, const QString& bhno, const Values& v) {
    return platform::updateRows(c, kSchemeTable, schemeValues(v), Row{{"Icode", icode}, {"BhNo", bhno}});
}

namespace {
void insertRow(Connection& c, const QString& icode, const QString& bhno, const Values& v) {
    Row row = schemeValues(v);
    row.set(QStringLiteral("Icode"), icode).set(QStringLiteral("BhNo"), bhno);
    platform::insertRow(c, kSchemeTable, row);
}
}  // namespace

int saveOnAllBatches(Connection& c, const QString& icode, const Values& v) {
    // One transaction: a bill priced meanwhile sees either the old rows or the new ones.
    platform::checkRow(kSchemeTable, schemeValues(v));
    platform::Transaction tx(c);
    // The old rows go first, whatever their batch, so rows of batches that no longer exist
    // disappear too. An item without batches ends with no rows and a result of 0.
    platform::deleteRows(c, kSchemeTable, {{"Icode", icode}});
    int n = 0;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT BHNO FROM BATCH WHERE ICODE = ? ORDER BY ID"), {icode})) {
        insertRow(c, icode, r.value(0).isNull() ? QString() : r.value(0).toString(), v);
        ++n;
    }
    tx.commit();
    return n;
}

OneBatch saveOnBatch(Connection& c, const QString& icode, const QString& bhno, const Values& v) {
    platform::checkRow(kSchemeTable, schemeValues(v));
    platform::Transaction tx(c);
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE ICODE = ? AND BHNO = ?"), {icode, bhno}).toInt() == 0)
        return OneBatch::NoSuchBatch;
    // The update's row count decides: rows already there are all rewritten and keep their IDs, and
    // only a count of 0 leads to an insert.
    if (updateScheme(c, icode, bhno, v) == 0) insertRow(c, icode, bhno, v);
    tx.commit();
    return OneBatch::Saved;
}

bool productExists(Connection& c, const QString& icode) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE ICODE = ?"), {icode}).toInt() > 0;
}

ItemSave saveForItem(Connection& c, const QString& icode, const QString& bhno, bool allBatches, const Values& v) {
    if (!productExists(c, icode)) return ItemSave::NoProduct;
    if (allBatches) {
        saveOnAllBatches(c, icode, v);
        return ItemSave::Saved;
    }
    return saveOnBatch(c, icode, bhno, v) == OneBatch::NoSuchBatch ? ItemSave::NoSuchBatch : ItemSave::Saved;
}

int deleteSchemeRows(Connection& c, const std::vector<int>& ids) {
    platform::Transaction tx(c);
    int n = 0;
    for (int id : ids) n += platform::deleteRows(c, kSchemeTable, {{"ID", id}});
    tx.commit();
    return n;
}

int deleteExpired(Connection& c, const std::vector<std::pair<QString, QString>>& itemBatches, const QDate& today) {
    platform::Transaction tx(c);
    int n = 0;
    for (const auto& [icode, bhno] : itemBatches) {
        for (const auto& r : platform::select(c, QStringLiteral("SELECT ID, SUpto FROM SCHEME WHERE Icode = ? AND BhNo = ?"),
                                              {icode, bhno})) {
            const QDate upto = storedDate(r.value(QStringLiteral("SUpto")));
            // The last day still belongs to the period: a scheme up to 31 March is kept on 31
            // March and deleted from 1 April. A row whose date cannot be read is kept.
            if (upto.isValid() && today > upto)
                n += platform::deleteRows(c, kSchemeTable, {{"ID", r.value(QStringLiteral("ID"))}});
        }
    }
    tx.commit();
    return n;
}

QDate storedDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // The first ten characters drop a time that follows an ISO date. Day first is tried before
    // month first, so 03/04/2024 is 3 April, while 12/25/2024 fails as day first and becomes 25
    // December. Text that fits no form returns an invalid date.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    return d;
}

}  // namespace schemes
