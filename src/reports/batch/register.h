#pragma once

namespace reports::batch {
// The batch and expiry window and the style, size and colour window, on the main menu.
void registerForms();
}
