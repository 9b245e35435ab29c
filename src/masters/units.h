#pragma once
// Units (UNIT): the packings in which items are counted; products carry the unit's name in
// PRODUCT.Packing.
#include <QString>
#include <utility>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace units {

struct Unit { QString code, name; };

std::vector<Unit> allUnits(platform::Connection& c);  // as stored
// Units whose name begins with the text (typed wildcards match literally), by name.
std::vector<Unit> searchUnits(platform::Connection& c, const QString& prefix);
std::vector<Unit> unitsByCode(platform::Connection& c, const QString& code);
// What an addition or an update needs: a name and a code (UName, UCode).
enum class UnitCheck { Ok, Incomplete };
UnitCheck checkUnit(const platform::Row& unit);
// The code proposal for a name.
QString proposeCode(platform::Connection& c, const QString& name);
// Inserts the unit; when its code was taken meanwhile by another counter, the next free code is
// used instead. Returns the code stored. A name longer than its column is refused
// (platform::TextTooLong) before anything is written, as in renameUnit.
QString insertUnit(platform::Connection& c, const QString& name, const QString& code);
// Renames the unit (stored in upper case) and the products that carried its old name.
void renameUnit(platform::Connection& c, const QString& code, const QString& newName, const QString& oldName);
int productsOfUnit(platform::Connection& c, const QString& name);
int deleteUnit(platform::Connection& c, const QString& code);

}  // namespace units
