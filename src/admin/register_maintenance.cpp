/*
 * Makes the maintenance and print windows known to the form registry and ties them to what opens
 * them: a menu button, a super user binding or a link from another form. registerMenuForms calls
 * registerMaintenanceForms itself, while registerPrintForms is a separate call that also installs
 * the viewer for text prints.
 */
#include "admin/FrmCompactAndRepairDatabase.h"
#include "admin/frmAutoBackup.h"
#include "admin/frmBackup.h"
#include "admin/frmDeleteUtility.h"
#include "admin/frmFYClosing.h"
#include "admin/frmPrinters.h"
#include "admin/frmReIndexing.h"
#include "admin/frmRpt.h"
#include "admin/frmVerifyRecords.h"
#include "admin/frmqueryAnalyzer.h"
#include "admin/frmtransfer.h"
#include "admin/menuforms.h"
#include "admin/register.h"
#include "printing/textviewer.h"

namespace admin {

void registerMaintenanceForms() {
    platform::registerForm<frmBackup>();
    platform::registerForm<frmAutoBackup>();
    platform::registerForm<FrmCompactAndRepairDatabase>();
    platform::registerForm<frmFYClosing>();
    platform::registerForm<frmqueryAnalyzer>();
    platform::registerForm<frmDeleteUtility>();
    platform::registerForm<frmVerifyRecords>();
    platform::registerForm<frmReIndexing>();
    // Neither re-indexing form is bound here; registerMenuForms binds both to the one button
    // cmdDataBaseIndex.
    platform::registerForm<frmReIndexingSql>();
    platform::registerForm<frmtransfer>();
    bindMenuForm<frmBackup>("cmdDataBackup");
    bindMenuForm<FrmCompactAndRepairDatabase>("cmdDatabaseRepair");
    bindMenuForm<frmFYClosing>("Command20");
    bindMenuForm<frmqueryAnalyzer>("cmdQuery");
    // Two buttons open the same form, so both bindings pass takeMode as well.
    bindMenuForm<frmDeleteUtility>("cmdDelete", &frmDeleteUtility::takeMode);
    bindMenuForm<frmDeleteUtility>("Command9", &frmDeleteUtility::takeMode);
    // The record verification rewrites sale lines: the super user's, like the windows above.
    bindSuperUserForm<frmVerifyRecords>();
    bindLinkedForm<frmAutoBackup>(LinkedForm::AutoBackup);
}

void registerPrintForms() {
    platform::registerForm<frmRpt>();
    platform::registerForm<frmPrinters>();
    bindLinkedForm<frmPrinters>(LinkedForm::PrinterSettings);
    // The printing module gets a callback taking a path, so the form type is named only on this
    // side.
    printing::setTextViewer([](const QString& path) { frmRpt::ShowFile(path); });
}

}  // namespace admin
