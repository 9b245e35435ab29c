#pragma once
namespace admin {
// Main menu and company record forms.
void registerMenuForms();
// Login, users, rights, parameters, computer series and audit log forms.
void registerUserForms();
// Backups, compact, year closing, query window, delete and change utilities, verification.
void registerMaintenanceForms();
}  // namespace admin
