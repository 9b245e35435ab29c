#include "accounts/register.h"

namespace accounts {

void registerForms() {}

}  // namespace accounts
