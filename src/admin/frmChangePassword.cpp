#include "admin/frmChangePassword.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "admin/mainmenu.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"

using namespace AccLib;
using platform::MsgBox;

namespace {
const QString kCaption = QStringLiteral("Change Password");
const QString kInvalidUser = QStringLiteral("Selected User name is invalid Please select other one");
const QString kInvalidPassword = QStringLiteral("Invalid password Please  enter other one");
const QString kNoMatch = QStringLiteral("Config Password not Match");
const QString kTooShort = QStringLiteral("Master Password should consist of 6 characters at least.");
const QString kChanged = QStringLiteral("your password Change Successfully");
// The user form's rule, so that a change cannot weaken a password below it.
constexpr int kMinPasswordLength = 6;
}  // namespace

frmChangePassword::frmChangePassword() : Form(QString::fromLatin1(kName)) {
    setCaption(kCaption);
    Frame1 = new QGroupBox(this);
    lblUser = new QLabel(QStringLiteral("User Name"), Frame1);
    lstUserId = new QComboBox(Frame1);
    admin::makeEditableCombo(lstUserId);
    lblOld = new QLabel(QStringLiteral("Old PassWord"), Frame1);
    txtOldPassWord = new QLineEdit(Frame1);
    Frame2 = new QGroupBox(this);
    lblNew = new QLabel(QStringLiteral("New Password"), Frame2);
    txtNewPassword = new QLineEdit(Frame2);
    lblConfig = new QLabel(QStringLiteral("Config Password"), Frame2);
    txtConfigPassword = new QLineEdit(Frame2);
    for (QLineEdit* e : {txtOldPassWord, txtNewPassword, txtConfigPassword}) e->setEchoMode(QLineEdit::Password);
    cmdChange = new QPushButton(QStringLiteral("&Change"), this);
    cmdCancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    platform::applyPlaces({
        {Frame1, 120, 60, 5900, 1100},
        {lblUser, 120, 240, 1800, 300},
        {lstUserId, 2000, 200, 3700, 330},
        {lblOld, 120, 640, 1800, 300},
        {txtOldPassWord, 2000, 600, 3700, 330},
        {Frame2, 120, 1200, 5900, 1100},
        {lblNew, 120, 240, 1800, 300},
        {txtNewPassword, 2000, 200, 3700, 330},
        {lblConfig, 120, 640, 1800, 300},
        {txtConfigPassword, 2000, 600, 3700, 330},
        {cmdChange, 2500, 2400, 1600, 420},
        {cmdCancel, 4300, 2400, 1600, 420},
    });
    connect(cmdChange, &QPushButton::clicked, this, &frmChangePassword::cmdChange_Click);
    platform::CloseForm(cmdCancel, this);
    setKeyPreview(true);
}

void frmChangePassword::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    setTwipsSize(6275, 3275);
    try {
        gMasterConn.ensureOpen();
        const admin::UserKind kind = admin::kindOf(admin::readAccess(gMasterConn, gUserName));
        if (kind == admin::UserKind::NotLoggedIn) {
            refused_ = true;
            admin::refuseForm(this);
            return;
        }
        // An ordinary user sees, and changes, only his own id.
        if (kind == admin::UserKind::Ordinary) lstUserId->addItem(gUserName);
        else lstUserId->addItems(admin::userNames(gMasterConn));
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmChangePassword::Form_Unload() { admin::enableMainMenu(); }

bool frmChangePassword::Form_KeyDown(QKeyEvent* e) { return platform::EnterSendsTab(e); }

void frmChangePassword::cmdChange_Click() {
    if (refused_) return;
    auto refuse = [this](const QString& text, QLineEdit* box) {
        MsgBox(text, platform::vbCritical, kCaption);
        box->setFocus();
        box->selectAll();
    };
    try {
        gMasterConn.ensureOpen();
        const QString name = lstUserId->currentText();
        const auto user = admin::findUser(gMasterConn, name);
        if (!user || !admin::mayChangePasswordOf(gMasterConn, name)) {
            refuse(kInvalidUser, lstUserId->lineEdit());
            return;
        }
        if (!admin::CheckPassword(txtOldPassWord->text(), user->password).match) {
            refuse(kInvalidPassword, txtOldPassWord);
            return;
        }
        if (txtNewPassword->text() != txtConfigPassword->text()) {
            refuse(kNoMatch, txtConfigPassword);
            return;
        }
        if (txtNewPassword->text().trimmed().size() < kMinPasswordLength) {
            refuse(kTooShort, txtNewPassword);
            return;
        }
        admin::setPassword(gMasterConn, user->userName, txtNewPassword->text());
        MsgBox(kChanged, platform::vbInformation, kCaption);
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmChangePassword::cmdCancel_Click() { Unload(); }
