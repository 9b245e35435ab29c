#pragma once
// Stock received from a branch or store: a lot scanned per line into this counter's entry,
// saved whole under the next X number.
#include "branch/transferwindow.h"

class frmStockInwordfromBranch : public branch::TransferWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStockInwordfromBranch";
    frmStockInwordfromBranch();
};
