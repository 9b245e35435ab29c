#pragma once
// Bank Deposit: money paid into a bank, the party credited against the bank.
#include "accounts/voucherscreen.h"

class frmBankRecive : public accounts::VoucherScreen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBankRecive";
    frmBankRecive();
    static const accounts::VoucherScreenSpec& spec();
};
