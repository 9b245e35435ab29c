#pragma once
// The batch and expiry report: every batch in stock with its stock and value (Batch Stock, its
// lines by item and batch number, so that the figure is the batch's CurQty), or the batches in
// stock whose expiry month lies between two months (Expiry Report, its lines also by colour and
// size). One statement per view; the rows fill the grid a page at a time.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/staging.h"

namespace reports::batch {

enum class ExpiryView { Expiry, BatchStock };

Definition expiryDefinition(ExpiryView view);

// Batches whose item code, name, barcode or batch number begins with the filter as typed (any
// character filters, a blank too).
std::shared_ptr<Fill> LoadBatchStock(platform::Connection& c, const QString& filter);
// Batches whose expiry month (Exp read in the program's short-date form, dd/MM/yyyy; a text that
// is no date is never listed) is not before the month of `from` nor after that of `upto`; a
// filter that is not blank narrows them to names or batch numbers beginning with it as typed.
std::shared_ptr<Fill> LoadExpiry(platform::Connection& c, const QDate& from, const QDate& upto, const QString& filter);

// The print of the view shown: its title in Col11 and its staging member (report file).
QString expiryTitle(ExpiryView shown);
const TempRepMember& expiryMember(ExpiryView shown);

}  // namespace reports::batch
