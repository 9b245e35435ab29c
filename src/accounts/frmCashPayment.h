#pragma once
// Cash Payment: cash paid out, the party debited against the cash book.
#include "accounts/voucherscreen.h"

class frmCashPayment : public accounts::VoucherScreen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCashPayment";
    frmCashPayment();
    static const accounts::VoucherScreenSpec& spec();
};
