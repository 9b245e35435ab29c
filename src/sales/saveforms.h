#pragma once
// The save and the new-bill reset as frmSale2 runs them: the bill read from the form into the
// one domain save, the refusal's message and focus, and what the form does after a save.
class frmSale1;
class frmSale2;

namespace sales {

// Panel 5 of the main menu keeps the running total of the bills (and sale returns) saved.
void addToRunningTotal(double amount);

// frmSale2.cmdNew_Click: saves the bill of the current slot; mPrintBillNo names it afterwards
// (empty when nothing was saved).
void saveSale2(frmSale2& f);
// frmSale2.cmdRefresh_Click: the new-bill reset.
void refreshSale2(frmSale2& f);

// frmSale1.cmdNew_Click: the counter form's save of its grids; mPrintBillNo as above.
void saveSale1(frmSale1& f);
// frmSale1.cmdRefresh_Click: the counter form's new-bill reset.
void refreshSale1(frmSale1& f);

}  // namespace sales
