#pragma once
namespace sales {
// Sale entry and its frames.
void registerForms();
}  // namespace sales
