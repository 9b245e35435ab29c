#include "masters/register.h"

namespace masters {
void registerAccountForms() {}
}  // namespace masters
