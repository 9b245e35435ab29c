#include "admin/frmLoging.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/auditlog.h"
#include "admin/formguard.h"
#include "admin/frmMain.h"
#include "admin/frmUserID.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/program.h"

using namespace AccLib;

namespace {
const QString kDeniedText = QStringLiteral("One or more error occured. Invalid User ID or Master Password.");
const QString kDeniedTitle = QStringLiteral("Access Denied");
const QString kSuperUserPrompt = QStringLiteral("A super user's User ID is needed to create a new User ID.\nUser ID:");
const QString kSuperPasswordPrompt = QStringLiteral("Master Password:");
}  // namespace

frmLoging::frmLoging() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Login"));
    setTwipsSize(6000, 3900);
    lblWelcome = new QLabel(QStringLiteral("Welcome to QEL Vantrel"), this);
    lblPlease = new QLabel(QStringLiteral("Please enter your User ID and your Master Password."), this);
    lblUserId = new QLabel(QStringLiteral("User ID:"), this);
    lstUserId = new QComboBox(this);
    admin::makeEditableCombo(lstUserId);
    lblPassword = new QLabel(QStringLiteral("Master Password:"), this);
    txtMasterPassword = new QLineEdit(this);
    txtMasterPassword->setEchoMode(QLineEdit::Password);
    lblForgot = new QLabel(QStringLiteral("Forgot your Master Password?"), this);
    cmdSubmit = new QPushButton(QStringLiteral("&Login"), this);
    CMDexit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdCreate = new QPushButton(QStringLiteral("&Create new User ID"), this);
    platform::applyPlaces({
        {lblWelcome, 240, 120, 5400, 360},
        {lblPlease, 240, 480, 5400, 300},
        {lblUserId, 240, 960, 1800, 300},
        {lstUserId, 2100, 920, 3500, 330},
        {lblPassword, 240, 1440, 1800, 300},
        {txtMasterPassword, 2100, 1400, 3500, 330},
        {lblForgot, 2100, 1800, 3500, 300},
        {cmdSubmit, 240, 2400, 1700, 450},
        {CMDexit, 2040, 2400, 1700, 450},
        {cmdCreate, 3840, 2400, 1900, 450},
    });
    connect(cmdSubmit, &QPushButton::clicked, this, &frmLoging::cmdSubmit_Click);
    connect(CMDexit, &QPushButton::clicked, this, &frmLoging::CMDexit_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmLoging::cmdCreate_Click);
    platform::EnterToNext(lstUserId, txtMasterPassword);
    platform::onKeyDown(txtMasterPassword, [this](int key, int) {
        if (key == platform::vbKeyReturn) cmdSubmit_Click();
    });
}

void frmLoging::Form_Load() {
    auto& forms = platform::FormRegistry::instance();
    try {
        // A change of login closes the main menu; its unloading opens the backup window, which
        // goes again at once.
        if (platform::Form* m = forms.find(QStringLiteral("frmMain"))) m->Unload();
        if (platform::Form* b = forms.find(QStringLiteral("frmAutoBackup"))) b->Unload();
        gMasterConn.ensureOpen();
        lstUserId->clear();
        lstUserId->addItems(admin::userNames(gMasterConn));
        lstUserId->setCurrentIndex(-1);
        lstUserId->setEditText(QString());
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmLoging::Form_Unload() { admin::enableMainMenu(); }

void frmLoging::cmdSubmit_Click() {
    try {
        // The program's own short-date format; the system's settings are left alone.
        gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        gMasterConn.ensureOpen();
        const QString name = lstUserId->currentText();
        const admin::LoginResult r = admin::verifyLogin(gMasterConn, name, txtMasterPassword->text());
        if (r != admin::LoginResult::Ok) {
            platform::MsgBox(kDeniedText, platform::vbCritical, kDeniedTitle);
            if (r == admin::LoginResult::UnknownUser) {
                lstUserId->setFocus();
                if (lstUserId->lineEdit()) lstUserId->lineEdit()->selectAll();
            } else {
                txtMasterPassword->setFocus();
                txtMasterPassword->selectAll();
            }
            return;
        }
        gUserName = name;
        gLoginTime = admin::generalDateTime(QDateTime::currentDateTime());
        auto* menu = static_cast<frmMain*>(platform::FormRegistry::instance().get(QStringLiteral("frmMain")));
        if (menu) {
            menu->URights();
            menu->Show();
            menu->setEnabled(true);
        }
        Unload();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmLoging::cmdCreate_Click() {
    try {
        gMasterConn.ensureOpen();
        // A new user needs a super user's word once users exist.
        const bool anyUser = admin::userCount(gMasterConn) > 0;
        if (anyUser) {
            const QString id = platform::InputBox(kSuperUserPrompt, QStringLiteral("Login"));
            if (id.isEmpty()) return;
            const QString pw = platform::InputBox(kSuperPasswordPrompt, QStringLiteral("Login"), QString(), true);
            if (admin::verifyLogin(gMasterConn, id, pw) != admin::LoginResult::Ok || !admin::isSuperUser(gMasterConn, id)) {
                platform::MsgBox(kDeniedText, platform::vbCritical, kDeniedTitle);
                return;
            }
        }
        frmUserID::openForLogin(anyUser);
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmLoging::CMDexit_Click() { platform::endProgram(0); }
