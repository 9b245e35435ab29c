#pragma once
namespace reports::profit {
// The profit and purchase report windows, and their main-menu buttons.
void registerForms();
}  // namespace reports::profit
