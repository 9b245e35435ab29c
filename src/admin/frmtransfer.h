#pragma once
// "Transfer ": posts the sale and purchase bills of a date range into the ledger once more.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/forms.h"
#include "platform/widgets.h"

class frmtransfer : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmtransfer";
    frmtransfer();

    platform::MaskedBox* aFrom;
    platform::MaskedBox* aUpto;
    QLabel* Label1;
    QLabel* Label2;
    QCheckBox* chkSale;
    QCheckBox* chkPurchase;
    QCheckBox* chkSaleReturn;
    QCheckBox* chkPurchaseReturn;
    QCheckBox* chkPaymentRecive;
    QCheckBox* ChkPayment;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QProgressBar* PBar1;
    QLabel* txtC;
    QLabel* txtMAx;
    QLabel* T1;

    void cmdOk_Click();
    void SaleTrn();
    void PurchaseTrn();

protected:
    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* event) override;

private:
    bool readRange();
    QDate from_, upto_;
};
