#include "sales/register.h"

namespace sales {

void registerForms() {}

}  // namespace sales
