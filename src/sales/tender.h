#pragma once
// The tender of a sale bill: the cash box following the bill amount less the other tender boxes,
// the change figure, whether the tender adds up, and the account lists of the tender rows.
#include <QString>
#include <QStringList>

#include "platform/db.h"
#include "sales/totals.h"

namespace sales {

// The boxes of the tender, as their texts (frmSale2 has no cheque box: leave it empty).
struct Tender {
    QString bAmt, cash, card, cheque, credit, voucher;
};
// The cash box: the bill amount less card, voucher, cheque and credit.
QString cashFollowing(const Tender& t);
// The change figure: the bill amount less the amount received (negative: change to give).
QString changeFigure(const QString& bAmt, const QString& received);
// frmSale1 writes the figure only for an amount received above 0.
bool writesChange(SaleForm form, const QString& received);
// The tender adds up when it equals the bill amount to four decimals, the precision of the posting.
bool tenderAddsUp(const Tender& t);

// The account combos: names of the HEAD accounts of a group ("CASH IN HAND", "BANK"), by name.
QStringList accountsOfGroup(platform::Connection& c, const QString& group);

// frmSale2's payment options: the account number each one writes ("" empties both boxes).
enum class PaymentOption { Cash, Credit, CreditCard };
QString paymentAccount(PaymentOption o);

}  // namespace sales
