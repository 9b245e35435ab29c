#pragma once
// Default size lists (SSIZE): up to 40 sizes per category key, in the operator's order.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace sizes {

constexpr int kMaxSizes = 40;

// The sizes of a key in SRNO order.
QStringList sizesOf(platform::Connection& c, const QString& key);
// What a save needs: a key that is not blank.
enum class SizeCheck { Ok, NoKey };
SizeCheck checkSizes(const QString& key);
// Replaces the key's list by the given (position, size) pairs; empty sizes are skipped. One
// transaction; a key or size longer than its column is refused (platform::TextTooLong) before
// anything is written.
int saveSizes(platform::Connection& c, const QString& key, const std::vector<std::pair<int, QString>>& rows);
// Every distinct key.
QStringList sizeKeys(platform::Connection& c);

}  // namespace sizes
