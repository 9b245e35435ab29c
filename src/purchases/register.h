#pragma once
namespace purchases {
// Purchase entry and its frames.
void registerForms();
}  // namespace purchases
