#pragma once
// Stock sent to a branch or store: a lot scanned per line into this counter's entry, saved
// whole under the next Y number.
#include "branch/transferwindow.h"

class frmstockoutwordtoBranch : public branch::TransferWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmstockoutwordtoBranch";
    frmstockoutwordtoBranch();
};
