#pragma once
namespace sales {
// Sale entry and its frames, returns, proformas, orders, packing slips and the multi-bill print.
void registerForms();
}  // namespace sales
