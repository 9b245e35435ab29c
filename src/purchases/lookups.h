#pragma once
// What the purchase windows read while a bill or an order is typed: the item of a code, a name
// or a barcode, the inclusive tax of a code and whether a number is stored (a batch and the
// item's batches in stock through documents/lookups.h). Each row as stored,
// its columns by name with their NULLs (a box keeps its text where the row holds none); typed
// text is bound.
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace purchases {

// IName, PTax, STax, SRate, LotNo of the item of that code.
std::optional<QSqlRecord> itemOfCode(platform::Connection& c, const QString& iCode);
// Icode, STax, SRate, Company, LotNo, PTax, PRate of the first item (by name) of that name, as
// the database compares names.
std::optional<QSqlRecord> itemOfName(platform::Connection& c, const QString& iName);
// IName, Icode, PTax, Company, STax, SRate of the item that carries the barcode (PRODUCT_BR).
std::optional<QSqlRecord> itemOfBarcode(platform::Connection& c, const QString& lotNo);
// The tax a line under the code carries in its rate: the code's STax when it is inclusive
// (OnInclusive 1), else 0.
double inclusiveSaleTax(platform::Connection& c, const QString& taxCode);

// Whether a purchase bill (any series) or a purchase order holds the number.
bool purchaseNumberStored(platform::Connection& c, const QString& billNo);
bool orderNumberStored(platform::Connection& c, const QString& orderNo);
// Every column of the stored purchase bill's header.
std::optional<QSqlRecord> storedPurchase(platform::Connection& c, const QString& billNo, const QString& series);

}  // namespace purchases
