#include "stock/register.h"

namespace stock {

void registerForms() {}

}  // namespace stock
