#pragma once
// The system parameter form: edits the PMETER record and the SMS settings on seven tabs and
// replaces both rows as a whole on Apply.
#include <QString>
#include <map>
#include <vector>

#include "platform/fieldmap.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class frmParameter : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmParameter";
    frmParameter();

    QTabWidget* tab1;
    QPushButton *cmdOk, *cmdCancel, *cmdApply;

    // System
    QCheckBox *chkBarcode, *ChkNegative, *chkRateChangeSale, *chkRateChangePurchase, *ChkFocusQty, *chkModify;
    QCheckBox *ChkRoundf, *chkViewLog, *ChkExtra, *chkAutoPurchase;
    QComboBox *txtBillingRate, *txtStockRate;
    QLineEdit *txtAddCharge, *txtSRate, *txtCreditLimit, *txtbillmessage;
    QListWidget* cmbBarCode;
    QLineEdit *A0, *A1, *A2, *A3, *A4, *A5, *A6, *A7, *A8, *A9;
    // Print
    QLineEdit *txtLeftMargin, *txtTopMargin, *txtNoofCopy, *txtBarCodeColumn, *txtport, *txtBarLebal;
    // The label settings: the manufacturer block and the customer-care telephone.
    QLineEdit *txtMfgAdd1, *txtMfgAdd2, *txtMfgPhone, *txtMfgEmail, *txtCareTel;
    QComboBox *txtSaleFormat, *txtPurchaseFormat, *txtSaleReturn, *txtPurchaseReturn, *txtPerForma, *txtBarCodeFormat;
    QLineEdit *txtRPTBill, *txtRPTPur, *txtRPTSalR, *txtRPTPurR, *txtRPTPerforma, *txtRPTBarCode;
    QPushButton *Command1, *Command2, *cmdPrinters;
    // Posting A/c
    QLineEdit *txtSDiscAcno, *txtSOtherAcNo, *txtSRoffACno, *txtSRetAcno, *txtTaxAcNo;
    QComboBox *txtSDiscAcName, *txtSOtherAcname, *txtSROffAcname, *txtSRetAcName, *txttaxAcName;
    QLineEdit *txtPDiscAcno, *txtPOtherAcNo, *txtPRoffACno, *txtPRetAcno;
    QComboBox *txtPDiscAcName, *txtPOtherAcname, *txtPROffAcname, *txtPRetAcName;
    // Others
    QLineEdit *txtSSize, *txtColour, *txtBatch, *txtSMAN, *txtBackupPath, *txtPrefix, *txtProductLenth, *txtWeightLenth;
    QCheckBox *chkweighingscale, *chkdefaultcash;
    // SMS
    QComboBox *txtBarcode, *txtAPI;
    QCheckBox *chkStored, *chkSMS;
    QLineEdit *txtDimID, *txtSMSUserID, *txtSMSPass;
    QPlainTextEdit *txtSale, *txtOutStanding, *txtReceipt, *txtVenderSMS;
    // Quopn
    QLineEdit *txtAPI1, *txtAPI2, *txtAPI3, *txtAPI4, *txtAPITimeout;
    // The sender as the packing slips' courier manifest names it.
    QGroupBox* fraManifest;
    QLineEdit *txtManifestSenderStore, *txtManifestContents, *txtManifestVendorCode, *txtManifestShipperName,
        *txtManifestReturnAddress1, *txtManifestReturnAddress2, *txtManifestReturnAddress3, *txtManifestReturnPin,
        *txtManifestCustomerCode;
    // E-Mail
    QLineEdit *txtYourName, *txtEmailId, *txtIncomingMailServer, *txtOutgoingMailServer, *txtUserName, *txtUserPassword;
    QLineEdit *txtPOP, *txtSMTP, *txtIncomingEmail;
    QComboBox* txtAccountType;
    QCheckBox* chkSentAllEmail;
    QPushButton* Command3;

    // The control behind a PMETER or SMS column (names as the writer spells them, any case).
    QWidget* controlOf(const QString& column) const;

    // Replaces both stored rows from the controls, in one transaction. Throws on failure.
    void WriteParaMeter();
    // Fills the controls from the stored rows.
    void ReadParaMeter();
    void FillAccountNameLists();
    void FillSaleFormats();
    void FillPurchaseFormats();
    void FillSaleReturnFormats();
    void FillPurchaseReturnFormats();
    void FillBarcodeFormats();

public slots:
    void cmdApply_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void txtAccountType_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    platform::FieldMap pmeter_, sms_;
    bool refused_ = false;
};
