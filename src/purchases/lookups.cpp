/*
 * Reads single rows about items, tax codes and stored documents for the purchase windows. Most
 * look-ups pass through one helper that returns the first matching row or nothing, so a missing
 * row is an ordinary result the caller has to test. The existence checks count rows instead.
 */
#include "purchases/lookups.h"

#include "core/accvalues.h"
#include "platform/rows.h"

namespace purchases {

using platform::Connection;

namespace {
// Which row comes first is decided by the statement's own ORDER BY, if it has one.
std::optional<QSqlRecord> firstRecord(Connection& c, const QString& sql, const platform::Params& params) {
    c.ensureOpen();
    auto rows = platform::select(c, sql, params);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}
}  // namespace

std::optional<QSqlRecord> itemOfCode(Connection& c, const QString& iCode) {
    return firstRecord(c, QStringLiteral("SELECT IName, PTax, STax, SRate, LotNo FROM PRODUCT WHERE Icode = ? ORDER BY Icode"), {iCode});
}

std::optional<QSqlRecord> itemOfName(Connection& c, const QString& iName) {
    // The connection is opened here as well, because its dialect is asked for the comparison
    // before firstRecord runs.
    c.ensureOpen();
    const platform::Condition same = c.dialect().sameText(QStringLiteral("IName"), iName);
    return firstRecord(
        c, QStringLiteral("SELECT Icode, STax, SRate, Company, LotNo, PTax, PRate FROM PRODUCT WHERE %1 ORDER BY IName").arg(same.sql),
        same.params);
}

// The left join keeps a barcode whose product no longer exists: the result is then a record with
// NULL columns, not an empty optional.
std::optional<QSqlRecord> itemOfBarcode(Connection& c, const QString& lotNo) {
    return firstRecord(c,
                       QStringLiteral("SELECT p.IName, p.Icode, p.PTax, p.Company, p.STax, p.SRate FROM PRODUCT_BR b LEFT JOIN PRODUCT p "
                                      "ON p.Icode = b.ICODE WHERE b.LOTNO = ?"),
                       {lotNo});
}

// A code with OnInclusive 1 and STax 5 gives 5; the same code with OnInclusive 0, or an unknown
// code, gives 0.
double inclusiveSaleTax(Connection& c, const QString& taxCode) {
    const auto tax = firstRecord(c, QStringLiteral("SELECT OnInclusive, STax FROM TAX WHERE TaxCode = ?"), {taxCode});
    if (!tax || AccLib::NullToNum(tax->value(QStringLiteral("OnInclusive"))) != 1) return 0;
    return AccLib::NullToNum(tax->value(QStringLiteral("STax")));
}

namespace {
// A table name cannot be bound as a parameter, so it goes into the text and must be a fixed name
// from the code; the number is bound.
bool numberIn(Connection& c, const QString& table, const QString& number) {
    c.ensureOpen();
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Billno = ?").arg(table), {number}).toInt() > 0;
}
}  // namespace

bool purchaseNumberStored(Connection& c, const QString& billNo) { return numberIn(c, QStringLiteral("PUR"), billNo); }
bool orderNumberStored(Connection& c, const QString& orderNo) { return numberIn(c, QStringLiteral("PORD"), orderNo); }

std::optional<QSqlRecord> storedPurchase(Connection& c, const QString& billNo, const QString& series) {
    return firstRecord(c, QStringLiteral("SELECT * FROM PUR WHERE Billno = ? AND Sr = ?"), {billNo, series});
}

}  // namespace purchases
