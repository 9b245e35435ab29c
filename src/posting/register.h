#pragma once
namespace posting {
// The ledger re-posting form.
void registerForms();
}  // namespace posting
