#include "admin/register.h"

namespace admin {
void registerMenuForms() {}
}  // namespace admin
