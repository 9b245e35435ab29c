#include "picker/register.h"

namespace picker {

void registerForms() {}

}  // namespace picker
