#pragma once
// The company record form: shows the one MCOMP row and replaces it as a whole, then opens the
// main menu. Its "Reg." button sends the partner service's test request over a socket.
#include <QAbstractSocket>
#include <QString>

#include "platform/fieldmap.h"
#include "platform/forms.h"
#include "platform/widgets.h"

class QComboBox;
class QLocale;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTcpSocket;

// The "Date Format" a new company is offered: "DD/MM/YYYY" where the locale's short date puts
// the day before the month, else "MM/DD/YYYY" (the order the date boxes are read in).
QString localeDateFormat(const QLocale& locale);

class frmCompanyCreation : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCompanyCreation";
    frmCompanyCreation();

    QFrame* Frame6 = nullptr;
    QGroupBox* f1 = nullptr;
    QGroupBox* FResponce = nullptr;
    QFrame *fraSettings = nullptr, *picPanel = nullptr, *fraButtons = nullptr;
    QLineEdit *acompany = nullptr, *aadd1 = nullptr, *aadd2 = nullptr, *acity = nullptr, *acountry = nullptr, *aphno = nullptr, *aphno2 = nullptr, *aFAX = nullptr, *amno = nullptr, *aEmail = nullptr;
    QLineEdit *avat = nullptr, *acst = nullptr, *atin = nullptr, *aDlNo = nullptr, *RegName = nullptr, *txtBranchID = nullptr, *txtSTOREID = nullptr, *txtDeviceID = nullptr, *txtDir = nullptr;
    platform::MaskedBox *FromDate = nullptr, *UpToDate = nullptr;  // mask "##/##/####"
    QComboBox *txtOrg = nullptr, *txtDateFormat = nullptr;
    QPlainTextEdit* txtResponse = nullptr;
    QPushButton *cmdCRVNReg = nullptr, *Command1 = nullptr, *cmdLater = nullptr, *cmdCancel = nullptr;
    QTcpSocket* Winsock = nullptr;

    // The partner request goes here; the translation service unless told otherwise.
    QString partnerEndpoint;
    bool mConnected = false;
    // What arrived from the partner, as appended (txtResponse shows it).
    QString responseText() const { return response_; }

public slots:
    void cmdLater_Click();
    void cmdCancel_Click();
    void cmdCRVNReg_Click();
    void Command1_Click();
    void aEmail_LostFocus();
    void Winsock_Connect();
    void Winsock_DataArrival();
    void Winsock_Error(QAbstractSocket::SocketError error);
    void Winsock_Close();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void appendResponse(const QByteArray& bytes);
    platform::FieldMap fields_;
    bool waiting_ = false;
    QString response_;
};
