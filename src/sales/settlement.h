#pragma once
// The settlement side of the sale screens: the totals and the bill-level boxes, the tender, the
// credit note, the bill account with its credit figures, the walk-in customer frame and its
// history. The forms call these from their routines and bind the handlers once.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "sales/salescreen.h"

class QLabel;
class QLineEdit;
class QWidget;
class frmSale1;
class frmSale2;

namespace sales {

// What the two sale screens' settlement boxes do differently, as each screen gives it.
struct SettlementFace {
    QLabel* refund = nullptr;                   // txtRefund: the change to hand back
    std::function<void()> changeShown;          // the change figure was written
    const platform::MaskedBox* cheque = nullptr;  // the tender's cheque box, where the screen has one
    // The tender boxes the cash box follows, as they change and as they are left.
    std::vector<QLineEdit*> cashOnChange, cashOnLeave;
    // The line discounts of the last totals, which the discount in money leaves out (frmSale1).
    const double* lineDiscTotal = nullptr;
    bool returnAmtTotals = false;  // leaving the return amount totals the bill again
    SaleScreen::AccountFace account;
    // The walk-in customer's search boxes, each with the box Enter moves on to.
    std::vector<std::pair<QLineEdit*, QWidget*>> searchBoxes;
};
// Connects the handlers of the settlement controls (once, from the form's binding): the bill's
// discount and added charge, the tender, the credit note box, the bill account and the customer
// search.
void bindSettlement(SaleScreen& f, const SettlementFace& face);
SettlementFace settlementFace(frmSale1& f);
SettlementFace settlementFace(frmSale2& f);

// frmSale2's routines.
void CalcBillTotal(frmSale2& f);
// True when the return totals nothing: the credit note is applied then, and the bill totalled with it.
// `slotHoldsReturns` false: the caller has just read the slot and found no line taken back.
bool CalcReturnTotal(frmSale2& f, bool slotHoldsReturns = true);
void Scheme(frmSale2& f);
// Applies the credit note named in txtByCreditNoteno, then totals the bill.
void txtByCreditNoteno_LostFocus(frmSale2& f);
void ShowCreditInfo(frmSale2& f);
void LoadCustomerHistory(frmSale2& f);
// The look-up of the walk-in customer by the mobile box (leaving the box; a recalled bill).
void txtMobile_LostFocus(frmSale2& f);
// Every account name into the pick list (load, and each time the form becomes active, so that an
// account made meanwhile in the account master is there).
void FillAccountPickList(frmSale2& f);
// What only frmSale2 has: the payment options, the credit note's caption and the walk-in
// customer frame.
void bindCustomerFrame(frmSale2& f);
// What the form's load does for these controls: the pick lists and the customer list.
void loadSettlement(frmSale2& f);

// frmSale1's routines: the totals of its grids (ending with the loyalty offers), the return grid,
// the scheme of the entry row, the tender frame (F5), and the handlers of its settlement controls.
void CalcBillTotal(frmSale1& f);
void CalcReturnTotal(frmSale1& f);
void Scheme(frmSale1& f);
void txtByCreditNoteno_LostFocus(frmSale1& f);
void ShowLoyaltyOffers(frmSale1& f);
void ShowCreditInfo(frmSale1& f);
void LoadCustomerHistory(frmSale1& f);
// The account pick list: the accounts whose name, mobile or first address line begins with the
// name box (every account for an empty box), by name.
void FillAccountList(frmSale1& f);
void Command1_Click(frmSale1& f);
// What only frmSale1 has: the offers, the tender frame and its credit note tick, the customer
// tab's search, the paper vouchers, the loyalty choices and the coupon wallet.
void bindCounterTender(frmSale1& f);
void loadSettlement(frmSale1& f);

}  // namespace sales
