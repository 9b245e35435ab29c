#pragma once
// The register of stock sent to branches and stores, a period's lines by date and entry.
#include "branch/registerwindow.h"

class frmDailystockoutwordlist : public branch::RegisterWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDailystockoutwordlist";
    frmDailystockoutwordlist();
};
