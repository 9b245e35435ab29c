#include "purchases/register.h"

namespace purchases {

void registerForms() {}

}  // namespace purchases
