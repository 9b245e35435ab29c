#pragma once
// Cash Received: cash taken in, the party credited against the cash book.
#include "accounts/voucherscreen.h"

class frmCashReceived : public accounts::VoucherScreen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCashReceived";
    frmCashReceived();
    static const accounts::VoucherScreenSpec& spec();
};
