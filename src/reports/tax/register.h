#pragma once
namespace reports::tax {
// The VAT report windows, and the main menu's "VAT Report".
void registerForms();
}  // namespace reports::tax
