/*
 * Registers the printing forms with the platform, ties two of them to admin entry points and
 * installs the text viewer.
 */
#include "printing/register.h"

#include "admin/menuforms.h"
#include "platform/forms.h"
#include "printing/bills/dispatch.h"
#include "printing/bills/frmMultiBillPrinting.h"
#include "printing/frmPrinters.h"
#include "printing/labels/frmUtilityBarCodePrint.h"
#include "printing/viewer/frmRpt.h"

namespace printing {

void registerForms() {
    platform::registerForm<frmRpt>();
    platform::registerForm<frmMultiBillPrinting>();
    platform::registerForm<frmPrinters>();
    platform::registerForm<frmUtilityBarCodePrint>();
    admin::bindLinkedForm<frmPrinters>(admin::LinkedForm::PrinterSettings);
    admin::bindMenuForm<frmMultiBillPrinting>("cmdPrintBills");
    // Users of the hook pass only a path, so they need not depend on frmRpt.
    setTextViewer([](const QString& path) { frmRpt::ShowFile(path); });
}

}  // namespace printing
