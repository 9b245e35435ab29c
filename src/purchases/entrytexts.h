#pragma once
// What Purchase Entry says both over its purchase row (frmPurchase.cpp) and over its in-bill
// return panel (inbillreturnpanel.cpp).
#include <QString>

#include "platform/dialogs.h"

namespace purchases::entrytexts {
inline const QString& title = platform::kAppTitle;
inline const QString invalidBillNo = QStringLiteral("Invalid Bill No. !!");
inline const QString invalidItem = QStringLiteral("Invalid Item Code !!");
inline const QString invalidMrp = QStringLiteral("Invalid MRP !!");
inline const QString invalidQty = QStringLiteral("Invalid Qty !!");
inline const QString invalidRate = QStringLiteral("Invalid Rate !!");
inline const QString askRemove = QStringLiteral("Are you sure to delete this entry ?");
}  // namespace purchases::entrytexts
