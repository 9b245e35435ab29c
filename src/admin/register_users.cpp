#include "admin/register.h"

namespace admin {
void registerUserForms() {}
}  // namespace admin
