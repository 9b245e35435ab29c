/*
 * Registers nine stock-side forms and ties five of them to menu commands; frmSSize, frmImgViewer,
 * frmMargeBatch and frmBatchList are registered without a command here.
 */
#include "admin/menuforms.h"
#include "masters/frmBatch.h"
#include "masters/frmBatchList.h"
#include "masters/frmImgViewer.h"
#include "masters/frmMargeBatch.h"
#include "masters/frmSSize.h"
#include "masters/frmScheme.h"
#include "masters/frmTexMaster.h"
#include "masters/frmUnitMaster.h"
#include "masters/frmgcompany.h"
#include "masters/register.h"

namespace masters {

void registerStockMasterForms() {
    platform::registerForm<frmTexMaster>();
    platform::registerForm<frmgcompany>();
    platform::registerForm<frmBatch>();
    platform::registerForm<frmScheme>();
    platform::registerForm<frmUnitMaster>();
    platform::registerForm<frmSSize>();
    platform::registerForm<frmImgViewer>();
    platform::registerForm<frmMargeBatch>();
    platform::registerForm<frmBatchList>();
    // Command names do not always follow the form: cmdBatchList is tied to frmBatch rather than
    // frmBatchList, and cmdBarCodeFormat to frmUnitMaster.
    admin::bindMenuForm<frmgcompany>("cmdCompany");
    admin::bindMenuForm<frmUnitMaster>("cmdBarCodeFormat");
    admin::bindMenuForm<frmTexMaster>("cmdTaxTypeEntry");
    admin::bindMenuForm<frmScheme>("cmdScheme");
    admin::bindMenuForm<frmBatch>("cmdBatchList");
}

}  // namespace masters
