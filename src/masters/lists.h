#pragma once
// The pick lists that windows of every subsystem fill from the masters: tax codes of a type,
// account names, categories, units, makers (COMPANY), stores (GND), products and salesmen. Each
// list is the one column's texts (NULL as empty text) in the order stated; a window puts them in
// its box through platform::fillList. Reads only.
#include <QString>
#include <QStringList>

#include "platform/db.h"

namespace lists {

// The order a list comes back in: by its texts, or as the engine hands the rows over (the
// windows that always listed them so keep that order).
enum class Order { ByText, AsStored };

inline const QString kSaleTax = QStringLiteral("Sale");
inline const QString kPurchaseTax = QStringLiteral("Purchase");
inline const QString kSuppliers = QStringLiteral("S");
inline const QString kCustomers = QStringLiteral("C");

QStringList taxCodes(platform::Connection& c, const QString& taxType, Order order = Order::ByText);  // TAX.TaxCode
QStringList accountNames(platform::Connection& c);                   // every HEAD.AcName, by name
QStringList namedAccounts(platform::Connection& c);                  // the names that are not blank, by name
QStringList accountNamesOfType(platform::Connection& c, const QString& acType, Order order = Order::ByText);
QStringList categoryNames(platform::Connection& c);                  // IGROUP.GName, by name
QStringList unitNames(platform::Connection& c);                      // UNIT.UName, by name
QStringList unitCodes(platform::Connection& c);                      // UNIT.UCode that are not NULL, by code
QStringList companyNames(platform::Connection& c);                   // COMPANY.CompName, by name
// GND.CODE by code; `withNull` keeps the rows without a code (as empty text).
QStringList storeCodes(platform::Connection& c, bool withNull);
QStringList productNames(platform::Connection& c);                   // PRODUCT.IName, by name
QStringList salesmanCodes(platform::Connection& c);                  // SMAN.SCode, by code

}  // namespace lists
