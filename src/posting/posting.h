#pragma once
// The bill posters: each replaces the ledger rows of one bill (its own source code only) by the
// rows derived from the bill's header and the posting accounts of the parameters, in one
// transaction. Every posting balances: an amount whose account is not set stays on the bill's
// main account (sales or purchases) and the unset account is reported. No row is booked to an
// account without a head: such a posting throws posting::AccountRefused and writes nothing (the
// sale posting adds its voucher account "VID" itself).
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db.h"
#include "posting/ledger.h"

namespace QelLib {

// Messages for a charge whose account the parameters leave unset.
inline const QString kDiscAcMissing = QStringLiteral("Discount A/c not Define ");
inline const QString kRoffAcMissing = QStringLiteral("Round off A/c not Define ");
inline const QString kOtherAcMissing = QStringLiteral("Other  A/c not Define ");
inline const QString kTaxAcMissing = QStringLiteral("Tax  A/c not Define ");
inline const QString kSRetAcMissing = QStringLiteral("S.Ret Adj. A/c not Define ");
inline const QString kPRetAcMissing = QStringLiteral("P.Ret Adj. A/c not Define ");

// Source codes of the posters' rows.
inline const QString kStsSale = QStringLiteral("S");
inline const QString kStsSaleReturn = QStringLiteral("X");
inline const QString kStsPurchase = QStringLiteral("P");
inline const QString kStsPurchaseReturn = QStringLiteral("U");

// `billDate` is accepted for the callers' sake: the rows take the header's own date. The rows
// are written on `c`; the posting accounts are read from the parameters of `master`. Unset
// accounts are collected in `missing` for the caller to report once the posting stands.
void PostSale(const QString& billNo, const QDate& billDate, platform::Connection& c, platform::Connection& master,
              posting::MissingAccounts& missing);
void PostSaleReturn(const QString& billNo, const QDate& billDate, platform::Connection& c, platform::Connection& master,
                    posting::MissingAccounts& missing);
void PostPurchase(const QString& billNo, const QDate& billDate, platform::Connection& c, platform::Connection& master,
                  posting::MissingAccounts& missing);
void PostPurchaseReturn(const QString& billNo, const QDate& billDate, platform::Connection& c,
                        platform::Connection& master, posting::MissingAccounts& missing);

}  // namespace QelLib

namespace posting {

using Poster = void (*)(const QString& billNo, const QDate& billDate, platform::Connection& c,
                        platform::Connection& master, MissingAccounts& missing);
// One bill of a re-posting run: a bill whose posting is refused (an account without a head)
// keeps the rows it had, and the refusal joins what the run reports, with the bill.
void repostBill(Poster poster, const QString& billNo, const QDate& billDate, platform::Connection& c,
                platform::Connection& master, MissingAccounts& missing);

// A bill header as the re-posting run walks them.
struct BillDate {
    QString billNo;
    QDate date;
};
// The number and date of every row of a bill header table ("SALE", "PUR"), in bill-number order;
// the company connection is opened again first when it was closed.
std::vector<BillDate> billsInNumberOrder(platform::Connection& c, const QString& table);

}  // namespace posting
