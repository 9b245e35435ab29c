#pragma once

namespace reports::stock {
// Registers the stock report windows and binds their main-menu buttons.
void registerForms();
}  // namespace reports::stock
