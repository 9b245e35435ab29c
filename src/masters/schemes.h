#pragma once
// Quantity schemes (SCHEME): free goods for every so many units bought, and a discount percent
// from a line quantity on, for an item and batch over a period.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <utility>
#include <vector>

#include "platform/db.h"

namespace schemes {

struct Values {
    QString iname;
    QDate from, upto;
    double onQty = 0, sQty = 0, onQty1 = 0, disc = 0;
};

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
// Deletes the rows of these IDs (one transaction).
int deleteSchemeRows(platform::Connection& c, const std::vector<int>& ids);
// For each (item, batch): deletes its rows whose period ended before `today` (one transaction).
int deleteExpired(platform::Connection& c, const std::vector<std::pair<QString, QString>>& itemBatches,
                  const QDate& today);

// A stored date as a date: a date value, ISO text, or day/month/year text.
QDate storedDate(const QVariant& v);

// Items whose name contains the filter (every item when empty), by name; and the batches of an item.
std::vector<QSqlRecord> itemList(platform::Connection& c, const QString& filter);
QStringList batchesOf(platform::Connection& c, const QString& icode);
// ICode of the product of that name; empty when none.
QString itemCodeByName(platform::Connection& c, const QString& iname);

}  // namespace schemes
