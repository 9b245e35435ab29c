#pragma once
// Manufacturing companies (COMPANY): the makers that products name by CompName.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace makers {

inline const QString kMakerTable = QStringLiteral("COMPANY");

// A maker as the list shows it.
struct Maker {
    QString code, name, add1, add2, phone, email, fax, state, margin, acNo, acName, shortName;
};

std::vector<Maker> allMakers(platform::Connection& c);  // by CompName
// The COMPANY row of the code (the first by CompName), every column by name.
std::optional<platform::Row> findMaker(platform::Connection& c, const QString& code);

// A maker is a row of COMPANY by column name: CompCode, CompName, Add1, Add2, Phone, EMail, Fax,
// State, Margen, AcNo, AcName, SName. The save needs a name that is not blank.
enum class MakerCheck { Ok, NoName };
MakerCheck checkMaker(const platform::Row& maker);

// Inserts the maker when no row has its code; otherwise updates the rows of the code (the margin
// as its number) and renames the maker in every product that carried the stored name. One
// transaction; a text longer than its column is refused (platform::TextTooLong) before anything
// is written. Returns true when it inserted.
bool writeMaker(platform::Connection& c, const platform::Row& maker);

// Products that carry the maker's name.
int productsOfMaker(platform::Connection& c, const QString& name);
int removeMaker(platform::Connection& c, const QString& code);

// Supplier accounts (AcType "S") in table order.
struct Account { QString acNo, acName; };
std::vector<Account> supplierAccounts(platform::Connection& c);
// AcNo of the HEAD row of that name (any type); nothing when none.
std::optional<QString> accountNoByName(platform::Connection& c, const QString& acName);

}  // namespace makers
