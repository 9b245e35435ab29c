/*
 * Makes the accounts screens known to the platform and ties menu commands to the forms they open.
 * frmLedSchreen is registered without a command, because frmLedger1 opens it with an account and a
 * period.
 */
#include "accounts/register.h"

#include "accounts/frmBankPayment.h"
#include "accounts/frmBankRecive.h"
#include "accounts/frmCashPayment.h"
#include "accounts/frmCashReceived.h"
#include "accounts/frmLedSchreen.h"
#include "accounts/frmLedger1.h"
#include "accounts/frmgrouptrial.h"
#include "admin/menuforms.h"
#include "platform/forms.h"

namespace accounts {

void registerForms() {
    platform::registerForm<frmCashPayment>();
    platform::registerForm<frmCashReceived>();
    platform::registerForm<frmBankPayment>();
    platform::registerForm<frmBankRecive>();
    admin::bindMenuForm<frmCashPayment>("cmdCashPayment");
    admin::bindMenuForm<frmCashReceived>("cmdCashReceipt");
    admin::bindMenuForm<frmBankPayment>("cmdWithdrawal");
    admin::bindMenuForm<frmBankRecive>("cmdBankDeposit");
    platform::registerForm<frmLedger1>();
    platform::registerForm<frmLedSchreen>();
    admin::bindMenuForm<frmLedger1>("cmdLeger");
    platform::registerForm<frmgrouptrial>();
    // Two commands share one form class; takeMode is handed over with each so that the form can
    // adapt to the mode word.
    admin::bindMenuForm<frmgrouptrial>("cmdTrialBalance", &frmgrouptrial::takeMode);
    admin::bindMenuForm<frmgrouptrial>("cmdGroupTrialBalance", &frmgrouptrial::takeMode);
}

}  // namespace accounts
