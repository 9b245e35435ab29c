#pragma once
// The purchase booked from a sale: when the system books purchases from sale bills, saving a
// sale bill with a vendor writes one purchase (PUR, series "P") of the goods just sold, one
// purchase line per sale line, a batch for a line whose item and batch have none, and its
// posting. Runs inside the sale save's transaction, after the sale lines are in SLD.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db.h"
#include "posting/ledger.h"
#include "posting/stock.h"

namespace sales {

// The purchase bill totals of the booking (whole units for the bill amount, halves to even).
struct PurchaseTotals {
    double sAmt = 0, discAmt = 0, taxAmt = 0, incDiscount = 0, bAmt = 0;
};
// CalcPurchaseTotal over the purchase lines stored under `purchaseNo` (every series), with the
// sale's bill discount percentage lowering the tax base. One statement.
PurchaseTotals purchaseTotals(platform::Connection& c, const QString& purchaseNo, double billDiscRate);

struct PurchaseBookingInput {
    QString saleNo, series;   // the saved sale bill
    QString vendorAcNo, vendorName;
    QDate date;               // the bill date
    QString dateText;         // as typed in aVdate
    double billDiscRate = 0;  // txtDiscRate
    QString userName;
};

struct PurchaseBooking {
    QString purchaseNo;
    bool created = false;
    double bAmt = 0;
    std::vector<modTime::BatchKey> batches;  // the batches its lines name
};

// Books (or rebooks, under the same number) the purchase of the sale bill's "S" lines. Must run
// inside the caller's write transaction on `c`. The audit row is the caller's, after the commit.
PurchaseBooking bookPurchaseFromSale(platform::Connection& c, platform::Connection& master,
                                     const PurchaseBookingInput& in, posting::MissingAccounts& missing);

}  // namespace sales
