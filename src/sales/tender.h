#pragma once
// The tender of a sale bill: the cash box following the bill amount less the other tender boxes,
// the change figure, whether the tender adds up, and the account lists of the tender rows.
#include <QString>
#include <QStringList>

#include "documents/totals.h"
#include "platform/db.h"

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
bool writesChange(documents::SaleForm form, const QString& received);
// How the bill amount and the tender boxes show their amounts: two decimals, groups of three.
inline const QString kMoneyFormat = QStringLiteral("#,##0.00");
// The tender adds up when its sum, shown as the bill amount is shown (kMoneyFormat), reads as the
// bill amount does: a bill of 572.565 shows 572.57 and takes a tender of 572.57, as it takes
// 300 by card and the 272.565 the cash box follows with.
// `shownAs` is how the bill amount is compared (the touch counter: to four decimals, "0.0000").
bool tenderAddsUp(const Tender& t, const QString& shownAs = kMoneyFormat);

// The tender as it is received and posted, in whole paise: the bill amount as it shows, each
// box but the cash to the paisa, and the cash box (when it holds anything) what the shown bill
// amount leaves after the others. A bill of 1,453.725 with 453.73 by card takes 1,000.00 in cash;
// the half paisa the bill amount gives up is its round-off in the posting. For a tender that adds
// up (tenderAddsUp).
Tender inWholePaise(const Tender& t);

// The account combos: names of the HEAD accounts of a group ("CASH IN HAND", "BANK"), by name.
QStringList accountsOfGroup(platform::Connection& c, const QString& group);

// frmSale2's payment options: the account number each one writes ("" empties both boxes).
enum class PaymentOption { Cash, Credit, CreditCard };
QString paymentAccount(PaymentOption o);

}  // namespace sales
