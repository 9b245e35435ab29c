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
#include "admin/menuforms.h"

namespace masters {

void registerStockMasterForms() {
    auto& r = platform::FormRegistry::instance();
    r.add(QStringLiteral("frmTexMaster"), [] { return new frmTexMaster; });
    r.add(QStringLiteral("frmgcompany"), [] { return new frmgcompany; });
    r.add(QStringLiteral("frmBatch"), [] { return new frmBatch; });
    r.add(QStringLiteral("frmScheme"), [] { return new frmScheme; });
    r.add(QStringLiteral("frmUnitMaster"), [] { return new frmUnitMaster; });
    r.add(QStringLiteral("frmSSize"), [] { return new frmSSize; });
    r.add(QStringLiteral("frmImgViewer"), [] { return new frmImgViewer; });
    r.add(QStringLiteral("frmMargeBatch"), [] { return new frmMargeBatch; });
    r.add(QStringLiteral("frmBatchList"), [] { return new frmBatchList; });
    admin::bindMenuForm<frmgcompany>("cmdCompany");
    admin::bindMenuForm<frmUnitMaster>("cmdBarCodeFormat");
    admin::bindMenuForm<frmTexMaster>("cmdTaxTypeEntry");
    admin::bindMenuForm<frmScheme>("cmdScheme");
    admin::bindMenuForm<frmBatch>("cmdBatchList");
}

}  // namespace masters
