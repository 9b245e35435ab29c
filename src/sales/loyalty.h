#pragma once
// Loyalty points of walk-in customers: the balance from the bills of a mobile, the points a bill
// credits and debits at its save, the programmes offered for a bill amount.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "documents/totals.h"
#include "platform/db.h"

namespace sales {

// The points the bills of a mobile credited less those they debited (an empty column counts 0).
double billPointsOfMobile(platform::Connection& c, const QString& mobile);
// The balance shown beside the customer: the bills' points plus the opening points of the
// customer's own row (0 for a mobile not on file).
double pointsBalance(platform::Connection& c, const QString& mobile);

// What the save stores with the bill.
struct BillPoints {
    int loyaltyId = 0;  // LoyaltyID
    int pointCr = 0;    // POINTCR
    int pointDr = 0;    // POINTDR
};
// bAmt, loyaltyId and voucher are the texts of txtBamt, txtLoyaltyID and txtVoucher;
// myQuopns says whether frmSale1's voucher option "My Quopns" is chosen (frmSale2: ignored).
BillPoints billPoints(platform::Connection& c, documents::SaleForm form, const QString& bAmt, const QString& loyaltyId,
                      const QString& voucher, bool myQuopns = false);

// One programme as the grids show it: ID, name, offer, sale amount, points (cells as text).
struct ProgrammeRow {
    QString id, name, offer, onSale, points;
};
// frmSale1's choice grid: for a bill above 10, the active programmes whose sale amount is at most
// the bill amount, and the default programme whatever its amount and state.
std::vector<ProgrammeRow> loyaltyChoices(platform::Connection& c, const QString& bAmt);
// The offers beside the bill: for a bill above 200, the active programmes whose sale amount is
// above 200 and at most the bill amount plus 1000.
std::vector<ProgrammeRow> loyaltyOffers(platform::Connection& c, const QString& bAmt);

// Taking a programme from the choice grid (frmSale1): the new voucher text and programme number,
// or nothing when the bill has no customer.
struct ProgrammeChoice {
    QString loyaltyId;
    QString voucher;
};
std::optional<ProgrammeChoice> chooseProgramme(platform::Connection& c, const QString& mobile, const ProgrammeRow& row);

}  // namespace sales
