#pragma once
// Manufacturing companies (COMPANY): the makers that products name by CompName.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace makers {

struct Maker {
    QString code, name, add1, add2, phone, email, fax, state, margin, acNo, acName, shortName;
};

std::vector<Maker> allMakers(platform::Connection& c);  // by CompName
std::optional<Maker> findMaker(platform::Connection& c, const QString& code);

// Inserts the maker when no row has its code; otherwise updates the rows of the code (the margin
// as its number) and renames the maker in every product that carried the stored name. One
// transaction. Returns true when it inserted.
bool writeMaker(platform::Connection& c, const Maker& m);

// Products that carry the maker's name.
int productsOfMaker(platform::Connection& c, const QString& name);
int removeMaker(platform::Connection& c, const QString& code);

// Supplier accounts (AcType "S") in table order.
struct Account { QString acNo, acName; };
std::vector<Account> supplierAccounts(platform::Connection& c);
// AcNo of the HEAD row of that name (any type); nothing when none.
std::optional<QString> accountNoByName(platform::Connection& c, const QString& acName);

}  // namespace makers
