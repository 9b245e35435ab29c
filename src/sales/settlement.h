#pragma once
// The settlement side of the sale screens: the totals and the bill-level boxes, the tender, the
// credit note, the bill account with its credit figures, the walk-in customer frame and its
// history. The forms call these from their routines and bind the handlers once.
class frmSale1;
class frmSale2;

namespace sales {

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
// Connects the handlers of the settlement controls (once, from the form's binding).
void bindSettlement(frmSale2& f);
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
void bindSettlement(frmSale1& f);
void loadSettlement(frmSale1& f);

}  // namespace sales
