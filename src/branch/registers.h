#pragma once
// The daily transfer registers: the stored lines of one transfer kind dated in a period, by date
// and entry number, optionally only those whose item name or store code begins with a text.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "branch/transfers.h"
#include "platform/db.h"
#include "platform/listrows.h"

namespace branch {

// The register's 22 column captions, and the widths (twips) its loader gives columns 3 to 5.
const QStringList& registerCaptions();
inline constexpr int kRegisterWidths[3] = {1400, 1200, 5000};

// The lines of the twin's kind dated `from` to `upto`, both included (none when From is after
// Upto); with a filter, those whose IName or GODOWN begins with it, taken literally. Each row the
// 22 cells of the register.
std::vector<QStringList> registerLines(platform::Connection& c, const TransferTwin& t, const QDate& from, const QDate& upto,
                                       const QString& filter);
// The same lines as the register's list draws them: as fetched, each cell written when shown.
platform::ListRows registerRows(platform::Connection& c, const TransferTwin& t, const QDate& from, const QDate& upto,
                                const QString& filter);

}  // namespace branch
