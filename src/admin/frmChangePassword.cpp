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
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace AccLib;
using namespace platform;
using admin::PasswordChange;

namespace {
namespace msg {
const QString caption = QStringLiteral("Change Password");
const QString invalidUser = QStringLiteral("Selected User name is invalid Please select other one");
const QString invalidPassword = QStringLiteral("Invalid password Please  enter other one");
const QString noMatch = QStringLiteral("Config Password not Match");
const QString tooShort = QStringLiteral("Master Password should consist of 6 characters at least.");
const QString changed = QStringLiteral("your password Change Successfully");
}  // namespace msg
}  // namespace

frmChangePassword::frmChangePassword() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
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
    applyPlaces({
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
    // The user box takes what USERMASTER.UserName1 holds; the passwords are stored hashed.
    fields_ = FieldMap(QStringLiteral("USERMASTER"), {{lstUserId, QStringLiteral("UserName1")}});
    onClick(cmdChange, [this] { cmdChange_Click(); });
    CloseForm(cmdCancel, this);
    setKeyPreview(true);
}

void frmChangePassword::Form_Load() {
    admin::disableMainMenuWhileOpen(this);
    setTwipsSize(6275, 3275);
    guarded([this] {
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
    });
}

void frmChangePassword::Form_Unload() { admin::enableMainMenu(); }

bool frmChangePassword::Form_KeyDown(QKeyEvent* e) { return EnterSendsTab(e); }

void frmChangePassword::cmdChange_Click() {
    if (refused_) return;
    const Refusals<PasswordChange> refusals{
        {PasswordChange::InvalidUser, msg::invalidUser, vbCritical, lstUserId, msg::caption},
        {PasswordChange::WrongOldPassword, msg::invalidPassword, vbCritical, txtOldPassWord, msg::caption},
        {PasswordChange::NotConfirmed, msg::noMatch, vbCritical, txtConfigPassword, msg::caption},
        {PasswordChange::TooShort, msg::tooShort, vbCritical, txtNewPassword, msg::caption},
    };
    gMasterConn.ensureOpen();
    const PasswordChange r = admin::changePassword(gMasterConn, gUserName, lstUserId->currentText(), txtOldPassWord->text(),
                                                   txtNewPassword->text(), txtConfigPassword->text());
    if (refusals.show(r)) {
        for (const auto& row : refusals.rows())
            if (row.outcome == r) selectAllText(row.focus);
        return;
    }
    MsgBox(msg::changed, vbInformation, msg::caption);
}

void frmChangePassword::cmdCancel_Click() { Unload(); }
