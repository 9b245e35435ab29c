#pragma once

namespace reports::sales {

// The sale and purchase report windows, and the main menu's buttons that open them.
void registerForms();

}  // namespace reports::sales
