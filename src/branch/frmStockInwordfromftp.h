#pragma once
// Stock Inword from FTP: a branch takes over a stock transfer its head office sent it. The form
// connects to the head office ("sqlftp.txt"), lists one of its documents for this branch with the
// lines already taken over marked, counts the goods by scanning when asked, and imports the
// listed document whole.
#include "branch/hotransfer.h"
#include "platform/db.h"
#include "platform/forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
class ListView;
}  // namespace platform

class frmStockInwordfromftp : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStockInwordfromftp";
    frmStockInwordfromftp();
    ~frmStockInwordfromftp() override;

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    QLabel *Label1, *Label2, *Label3, *txtStatus, *txtVerfyRecords, *txtVerifyQty;
    QLineEdit *txtentryno, *txtBarcode;
    QCheckBox* Check1;
    QProgressBar* pb1;
    platform::ListView* lv1;
    platform::FlexGrid* MSGRID;

    // The form's own connection to the head office; the company connection never moves.
    platform::Connection mHoConn;
    QString mConnStr;   // where it points, as shown: never the password
    QString mBranchId;
    int mScanRow = 1;   // the grid row the next new barcode fills
    QString mImportToken;  // the listed document's import save token, kept through its retries

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Check1_Click();
    void txtBarcode_LostFocus();
    // The listed document, as "Get details" loaded it.
    const branch::HoDocument& listed() const { return mDocument; }
    const branch::Verification& verification() const { return mVerify; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_KeyDown(QKeyEvent* e) override;

private:
    void LoadHODocument();
    void clearVerification();
    void showCountedRow(int row);
    void showTotals(const std::vector<int>& recoloured);
    branch::HoDocument mDocument;
    branch::Verification mVerify;
};
