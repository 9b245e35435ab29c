#pragma once
namespace accounts {
// Cash and bank vouchers, party ledger, trial balances.
void registerForms();
}  // namespace accounts
