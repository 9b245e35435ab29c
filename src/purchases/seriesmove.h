#pragma once
// Moving a stored purchase bill to another series under a new number: its header, its purchase
// and return lines, its ledger rows and the batches it made follow it, in one transaction, with
// an audit row. Super users only.
#include <QString>
#include <optional>

#include "platform/db.h"

namespace purchases {

// The next number of a series: one above the highest stored number of the series (text order),
// the series and "00001" for none; `current` stays when the next number would pass five digits.
QString nextSeriesBillNo(platform::Connection& c, const QString& series, const QString& current);

struct BillSummary {
    QString billNo, pBillNo, party, amount;
    int items = 0;  // the bill's own lines
};
std::optional<BillSummary> billSummary(platform::Connection& c, const QString& billNo);

enum class SeriesMove {
    Moved,         // "RECORD CHANGE "
    NoRecord,      // "NO RECORD "
    NotSuperUser,
    Busy,          // another counter is saving a purchase
    EmptyTarget,
    WrongLetter,   // the new number does not begin with the new series
    TargetInUse,   // the new number belongs to a purchase bill
};
QString seriesMoveMessage(SeriesMove m);

SeriesMove moveBillSeries(platform::Connection& c, platform::Connection& master, const QString& oldNo,
                          const QString& newSeries, const QString& newNo, const QString& userName);

}  // namespace purchases
