#include "printing/register.h"

namespace printing {

void registerForms() {}

}  // namespace printing
