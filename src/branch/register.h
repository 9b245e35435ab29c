#pragma once
namespace branch {
// The transfer entries and their daily registers.
void registerForms();
}  // namespace branch
