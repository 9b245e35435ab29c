#include "admin/frmLoging.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "admin/frmMain.h"
#include "admin/frmUserID.h"
#include "admin/menuforms.h"
#include "admin/users.h"
#include "core/globals.h"
#include "documents/auditlog.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace AccLib;
using namespace platform;
using admin::LoginResult;

namespace {
namespace msg {
const QString caption = QStringLiteral("Login");
const QString denied = QStringLiteral("One or more error occured. Invalid User ID or Master Password.");
const QString deniedTitle = QStringLiteral("Access Denied");
const QString superUserPrompt = QStringLiteral("A super user's User ID is needed to create a new User ID.\nUser ID:");
const QString superPasswordPrompt = QStringLiteral("Master Password:");
}  // namespace msg
}  // namespace

frmLoging::frmLoging() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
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
    applyPlaces({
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
    // The id box takes what USERMASTER.UserName1 holds.
    fields_ = FieldMap(QStringLiteral("USERMASTER"), {{lstUserId, QStringLiteral("UserName1")}});
    onClick(cmdSubmit, [this] { cmdSubmit_Click(); });
    onClick(CMDexit, [this] { CMDexit_Click(); });
    onClick(cmdCreate, [this] { cmdCreate_Click(); });
    EnterToNext(lstUserId, txtMasterPassword);
    onKeyDown(txtMasterPassword, [this](int key, int) {
        if (key == vbKeyReturn) cmdSubmit_Click();
    });
}

void frmLoging::Form_Load() {
    // A change of login closes the main menu; its unloading opens the backup window, which
    // goes again at once.
    if (frmMain* m = findForm<frmMain>()) m->Unload();
    if (Form* b = FormRegistry::instance().find(admin::linkedForm(admin::LinkedForm::AutoBackup))) b->Unload();
    guarded([this] {
        gMasterConn.ensureOpen();
        lstUserId->clear();
        lstUserId->addItems(admin::userNames(gMasterConn));
        lstUserId->setCurrentIndex(-1);
        lstUserId->setEditText(QString());
    });
}

void frmLoging::Form_Unload() { admin::enableMainMenu(); }

void frmLoging::cmdSubmit_Click() {
    // The program's own short-date format; the system's settings are left alone.
    gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    // Both refusals say the same, so the box does not tell which of the two was wrong.
    const Refusals<LoginResult> refusals{
        {LoginResult::UnknownUser, msg::denied, vbCritical, lstUserId, msg::deniedTitle},
        {LoginResult::WrongPassword, msg::denied, vbCritical, txtMasterPassword, msg::deniedTitle},
    };
    gMasterConn.ensureOpen();
    const QString name = lstUserId->currentText();
    const LoginResult r = admin::verifyLogin(gMasterConn, name, txtMasterPassword->text());
    if (refusals.show(r)) {
        selectAllText(r == LoginResult::UnknownUser ? static_cast<QWidget*>(lstUserId) : txtMasterPassword);
        return;
    }
    gUserName = name;
    gLoginTime = documents::generalDateTime(QDateTime::currentDateTime());
    frmMain& menu = formInstance<frmMain>();
    menu.URights();
    menu.Show();
    menu.setEnabled(true);
    Unload();
}

void frmLoging::cmdCreate_Click() {
    gMasterConn.ensureOpen();
    // A new user needs a super user's word once users exist.
    const bool anyUser = admin::userCount(gMasterConn) > 0;
    if (anyUser) {
        const QString id = InputBox(msg::superUserPrompt, msg::caption);
        if (id.isEmpty()) return;
        const QString pw = InputBox(msg::superPasswordPrompt, msg::caption, QString(), true);
        if (!admin::isSuperUserLogin(gMasterConn, id, pw)) {
            MsgBox(msg::denied, vbCritical, msg::deniedTitle);
            return;
        }
    }
    frmUserID::openForLogin(anyUser);
}

void frmLoging::CMDexit_Click() { endProgram(0); }
