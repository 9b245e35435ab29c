#include "picker/register.h"

#include "picker/frmViewer.h"
#include "platform/forms.h"

namespace picker {

void registerForms() {
    platform::registerForm<frmViewer>();
}

}  // namespace picker
