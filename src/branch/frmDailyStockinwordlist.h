#pragma once
// The register of stock received from branches and stores, a period's lines by date and entry.
#include "branch/registerwindow.h"

class frmDailyStockinwordlist : public branch::RegisterWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDailyStockinwordlist";
    frmDailyStockinwordlist();
};
