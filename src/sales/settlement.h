#pragma once
// The settlement side of the sale screens: the totals and the bill-level boxes, the tender, the
// credit note, the bill account with its credit figures, the walk-in customer frame and its
// history. The forms call these from their routines and bind the handlers once.
class frmSale2;

namespace sales {

// frmSale2's routines.
void CalcBillTotal(frmSale2& f);
void CalcReturnTotal(frmSale2& f);
void Scheme(frmSale2& f);
// Applies the credit note named in txtByCreditNoteno, then totals the bill.
void txtByCreditNoteno_LostFocus(frmSale2& f);
void ShowCreditInfo(frmSale2& f);
void LoadCustomerHistory(frmSale2& f);
// Connects the handlers of the settlement controls (once, from the form's binding).
void bindSettlement(frmSale2& f);
// What the form's load does for these controls: the pick lists and the customer list.
void loadSettlement(frmSale2& f);

}  // namespace sales
