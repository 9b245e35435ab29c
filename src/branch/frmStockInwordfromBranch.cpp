/*
 * Opens the shared transfer window for entering stock on the inward side.
 */
#include "branch/frmStockInwordfromBranch.h"

frmStockInwordfromBranch::frmStockInwordfromBranch() : TransferWindow(branch::inward()) {}
