#pragma once
// "Dump Item": the items not sold in the last days with their stock and its value, for every
// item or one maker's; "Nill Stock Product" lists the unsold items without stock too; with
// "Print Detail Of Product" each item's batches.
#include "reports/stock/moversdialog.h"

namespace reports::stock {

class frmDumpItem : public MoversDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDumpItem";
    frmDumpItem();
    QCheckBox *chkNillStock, *chkPrintValue;
    QLineEdit*& txtCompany = filterBox;
    QListWidget*& ListofCompany = filterList;

protected:
    MoversRequest request() const override;
};

}  // namespace reports::stock
