#pragma once
// Quantity schemes (SCHEME): free goods for every so many units bought, and a discount percent
// from a line quantity on, for an item and batch over a period.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <utility>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace schemes {

struct Values {
    QString iname;
    QDate from, upto;
    double onQty = 0, sQty = 0, onQty1 = 0, disc = 0;
};

// What a save needs: a period that does not end before it begins, and a quantity for free goods
// or for the discount.
enum class SchemeCheck { Ok, BadPeriod, NoQuantity };
SchemeCheck checkScheme(const Values& v);

// Every scheme row, by item name.
std::vector<QSqlRecord> allSchemes(platform::Connection& c);
// Rewrites the rows of the item and batch; returns the rows changed.
int updateScheme(platform::Connection& c, const QString& icode, const QString& bhno, const Values& v);
// Replaces every row of the item by one row per batch of the item. Returns the rows written.
int saveOnAllBatches(platform::Connection& c, const QString& icode, const Values& v);
enum class OneBatch { Saved, NoSuchBatch };
// Updates the rows of the item and batch, or inserts one when there is none.
OneBatch saveOnBatch(platform::Connection& c, const QString& icode, const QString& bhno, const Values& v);
bool productExists(platform::Connection& c, const QString& icode);
// The save of one item: on every batch of the item or on the one batch named.
enum class ItemSave { Saved, NoProduct, NoSuchBatch };
ItemSave saveForItem(platform::Connection& c, const QString& icode, const QString& bhno, bool allBatches,
                     const Values& v);
// Deletes the rows of these IDs (one transaction).
int deleteSchemeRows(platform::Connection& c, const std::vector<int>& ids);
// For each (item, batch): deletes its rows whose period ended before `today` (one transaction).
int deleteExpired(platform::Connection& c, const std::vector<std::pair<QString, QString>>& itemBatches,
                  const QDate& today);

// A stored date as a date: a date value, ISO text, or day/month/year text.
QDate storedDate(const QVariant& v);

}  // namespace schemes
