#pragma once
namespace admin {
// Main menu and company record forms.
void registerMenuForms();
// Login, users, rights, parameters, computer series and audit log forms.
void registerUserForms();
// Backups, compact, year closing, query window, delete and change utilities, verification, the
// schema run and the ledger's re-posting.
void registerMaintenanceForms();
// The text viewer every text print shows "DEV.txt" in, and this counter's printers.
void registerPrintForms();
}  // namespace admin
