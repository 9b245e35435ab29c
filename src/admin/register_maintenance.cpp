#include "admin/FrmCompactAndRepairDatabase.h"
#include "admin/frmAutoBackup.h"
#include "admin/frmBackup.h"
#include "admin/frmDeleteUtility.h"
#include "admin/frmFYClosing.h"
#include "admin/frmVerifyRecords.h"
#include "admin/frmqueryAnalyzer.h"
#include "admin/menuforms.h"
#include "admin/register.h"

namespace admin {

void registerMaintenanceForms() {
    platform::registerForm<frmBackup>();
    platform::registerForm<frmAutoBackup>();
    platform::registerForm<FrmCompactAndRepairDatabase>();
    platform::registerForm<frmFYClosing>();
    platform::registerForm<frmqueryAnalyzer>();
    platform::registerForm<frmDeleteUtility>();
    platform::registerForm<frmVerifyRecords>();
    bindMenuForm<frmBackup>("cmdDataBackup");
    bindMenuForm<FrmCompactAndRepairDatabase>("cmdDatabaseRepair");
    bindMenuForm<frmFYClosing>("Command20");
    bindMenuForm<frmqueryAnalyzer>("cmdQuery");
    bindMenuForm<frmDeleteUtility>("cmdDelete", &frmDeleteUtility::takeMode);
    bindMenuForm<frmDeleteUtility>("Command9", &frmDeleteUtility::takeMode);
    // The record verification rewrites sale lines: the super user's, like the windows above.
    bindSuperUserForm<frmVerifyRecords>();
    bindLinkedForm<frmAutoBackup>(LinkedForm::AutoBackup);
}

}  // namespace admin
