#pragma once
// Bank Payment: money withdrawn from a bank, the party debited against the bank.
#include "accounts/voucherscreen.h"

class frmBankPayment : public accounts::VoucherScreen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBankPayment";
    frmBankPayment();
    static const accounts::VoucherScreenSpec& spec();
};
