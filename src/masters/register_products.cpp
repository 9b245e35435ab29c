#include "masters/register.h"

namespace masters {
void registerProductForms() {}
}  // namespace masters
