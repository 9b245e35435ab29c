#pragma once
namespace picker {
// Document picker, stock search, product query and product list.
void registerForms();
}  // namespace picker
