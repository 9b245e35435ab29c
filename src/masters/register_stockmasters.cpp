#include "masters/register.h"

namespace masters {
void registerStockMasterForms() {}
}  // namespace masters
