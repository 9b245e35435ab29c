#include "posting/register.h"

namespace posting {
void registerForms() {}
}  // namespace posting
