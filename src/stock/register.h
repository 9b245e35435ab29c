#pragma once
namespace stock {
// Opening stock and the stock documents.
void registerForms();
}  // namespace stock
