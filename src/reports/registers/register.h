#pragma once
namespace reports::registers {
// The daily register windows, and their main-menu buttons.
void registerForms();
}  // namespace reports::registers
