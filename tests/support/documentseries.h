#pragma once
// The series a test saves a document of a row of the documents' table under: the row's fixed
// series where it has one (its header and, where they carry a series, its lines take it), else a
// series its screens offer; a row of neither still gets one, so that its lines and its header
// agree.
#include <QString>

#include "documents/kinds.h"

namespace vt {

inline QString documentSeries(const documents::Kind& k) {
    if (!k.fixedSeries.isEmpty()) return k.fixedSeries;
    if (&k == &documents::saleBill()) return QStringLiteral("S");
    if (&k == &documents::saleReturn()) return QStringLiteral("L");
    if (&k == &documents::purchase()) return QStringLiteral("P");
    if (&k == &documents::purchaseReturn()) return QStringLiteral("R");
    if (&k == &documents::purchaseOrder()) return QStringLiteral("P");
    if (&k == &documents::voucher()) return QStringLiteral("Payment");
    if (&k == &documents::saleOrder()) return QStringLiteral("SO");
    return QStringLiteral("T");
}

}  // namespace vt
