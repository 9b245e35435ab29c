#pragma once
// The figures of the purchase screen: the line's total, net rate and margin while it is entered,
// and the open amount of a credit purchase return that a bill may deduct (the debit note). The
// bill totals over its lines and a line's tax are the documents' (documents/purchasetotals.h).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "purchases/entry.h"

namespace purchases {

// ---- The line being entered ----
struct MarginInput {
    double qty = 0, free = 0, rate = 0, disc = 0, srate = 0;
    double markup = 0;  // the mark-up setting in percent (0 or less: none)
    double lineMrp = 0; // the MRP typed for the line (taxes on MRP while its batch is new)
    QString taxCode, icode, bhno;
};
struct LineMargin {
    bool computed = false;          // quantity and free quantity add up to more than 0
    double total = 0;               // quantity x rate
    std::optional<double> srate;    // the marked-up sale rate, when a mark-up is set
    double nrate = 0;               // net purchase rate per unit
    QString marginText;             // "Margin :" and the margin in money
    std::optional<QString> percentText;  // "Margin % :" and the percent, when the sale rate is above 0
};
// The tax code applies whether the line's batch is stored or not; tax on MRP takes the stored
// batch's MRP, or the line's own while its batch is new.
LineMargin computeLineMargin(platform::Connection& c, const MarginInput& in);

// ---- Debit note ----
// Whose deductions count against a note: the purchase bills' (PUR) or the purchase orders' (PORD).
enum class DebitNoteAgainst { Purchases, Orders };
// The credit returns of the supplier with an amount still open, leaving out what the document
// being edited (`editing`, empty for a new one) deducts itself.
QStringList debitNotes(platform::Connection& c, const QString& acNo, const BillRef& editing,
                       DebitNoteAgainst against = DebitNoteAgainst::Purchases);
// The open amount of one credit return of the supplier; nothing when it is no such return.
std::optional<double> debitNoteOpen(platform::Connection& c, const QString& acNo, const QString& noteNo,
                                    const BillRef& editing, DebitNoteAgainst against = DebitNoteAgainst::Purchases);

// A number as the screen's boxes take it: plain decimal text of the unrounded value.
QString plainNumber(double v);

}  // namespace purchases
