#pragma once
namespace dataimport {
// The import source window (the main menu's "&Import Data") and the import list window.
void registerForms();
}  // namespace dataimport
