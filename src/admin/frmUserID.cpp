#include "admin/frmUserID.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "admin/mainmenu.h"
#include "admin/parameters.h"
#include "admin/users.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

using namespace AccLib;
using platform::MsgBox;

namespace {
const QString kCaption = QStringLiteral("User ID settings");
const QString kChooseId = QStringLiteral("Please choose a User ID.");
const QString kInvalidIdTitle = QStringLiteral("Invalid User ID");
const QString kIdExists = QStringLiteral("The User ID you've chossen already exists in our database. Please choose another.");
const QString kChoosePassword = QStringLiteral("Please choose a Master Password to protect your data.");
const QString kConfirm = QStringLiteral("Please make sure that you've confirmed your Master Password correctly!");
const QString kConfirmTitle = QStringLiteral("Master Password NOT confirmed");
const QString kTooShort = QStringLiteral("Master Password should consist of 6 characters at least.");
const QString kTooShortTitle = QStringLiteral("Invalid Master Password");
const QString kIncomplete = QStringLiteral("Incomplete information.");
const QString kDeleteAsk1 = QStringLiteral("Warning: You are about to Delete the User ID ");
const QString kDeleteAsk2 = QStringLiteral("Deleting the User ID will remove all the user's data.");
const QString kDeleteAsk3 = QStringLiteral("Do you wish to delete this User ID?");
constexpr int kMinPasswordLength = 6;

bool gNextOpenAddsOnly = false;
bool gNextOpenSuperChecked = false;

int flagValue(const QVariant& v) { return v.isNull() ? 0 : static_cast<int>(admin::leadingNumber(v.toString())); }
}  // namespace

frmUserID::frmUserID() : Form(QString::fromLatin1(kName)) {
    addOnly_ = gNextOpenAddsOnly;
    superUserChecked_ = gNextOpenSuperChecked;
    gNextOpenAddsOnly = gNextOpenSuperChecked = false;
    setCaption(kCaption);
    setTwipsSize(9600, 6200);
    lv1 = new platform::ListView(this);
    lv1->setColumns({QStringLiteral("User Name")});
    lv1->setToolTip(QStringLiteral("Dbl Click For Edit"));
    fraLogin = new QGroupBox(QStringLiteral("Login Information"), this);
    lblCase = new QLabel(QStringLiteral("Except the User ID, all the values below are Case Sensitive."), fraLogin);
    lblUserID = new QLabel(QStringLiteral("User ID:"), fraLogin);
    txtUserID = new QLineEdit(fraLogin);
    txtUserID->setMaxLength(50);
    lblPassword1 = new QLabel(QStringLiteral("Master Password:"), fraLogin);
    txtMasterPassword1 = new QLineEdit(fraLogin);
    txtMasterPassword1->setEchoMode(QLineEdit::Password);
    lblPassword2 = new QLabel(QStringLiteral("Confirm Master Password:"), fraLogin);
    txtMasterPassword2 = new QLineEdit(fraLogin);
    txtMasterPassword2->setEchoMode(QLineEdit::Password);
    lblHint = new QLabel(QStringLiteral("In case you forgot your Master Password, type the question you'd like to display and your answer."), fraLogin);
    lblHint->setWordWrap(true);
    lblQuestion = new QLabel(QStringLiteral("Hint Question:"), fraLogin);
    txtQuestion = new QLineEdit(fraLogin);
    lblAnswer = new QLabel(QStringLiteral("Your answer :"), fraLogin);
    txtAnswer = new QLineEdit(fraLogin);
    txtAnswer->setMaxLength(50);
    lblOptions = new QLabel(QStringLiteral("Options:"), fraLogin);
    chkDisplay = new QCheckBox(QStringLiteral("Display User ID in login ComboList"), fraLogin);
    chkSupperUser = new QCheckBox(QStringLiteral("User Id Work as Supper User "), fraLogin);
    fraDelete = new QGroupBox(QStringLiteral("Delete User ID"), this);
    lblDelete = new QLabel(QStringLiteral("The selected User ID may be deleted with this button."), fraDelete);
    cmdDeleteUserID = new QPushButton(QStringLiteral("&Delete User ID"), fraDelete);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    platform::applyPlaces({
        {lv1, 120, 120, 2800, 5300},
        {fraLogin, 3060, 60, 6400, 4200},
        {lblCase, 120, 260, 6100, 260},
        {lblUserID, 120, 600, 2400, 300},
        {txtUserID, 2600, 570, 3600, 330},
        {lblPassword1, 120, 1000, 2400, 300},
        {txtMasterPassword1, 2600, 970, 3600, 330},
        {lblPassword2, 120, 1400, 2400, 300},
        {txtMasterPassword2, 2600, 1370, 3600, 330},
        {lblHint, 120, 1780, 6100, 480},
        {lblQuestion, 120, 2320, 2400, 300},
        {txtQuestion, 2600, 2290, 3600, 330},
        {lblAnswer, 120, 2720, 2400, 300},
        {txtAnswer, 2600, 2690, 3600, 330},
        {lblOptions, 120, 3160, 2400, 300},
        {chkDisplay, 2600, 3130, 3600, 300},
        {chkSupperUser, 2600, 3500, 3600, 300},
        {fraDelete, 3060, 4320, 6400, 900},
        {lblDelete, 120, 360, 3900, 300},
        {cmdDeleteUserID, 4200, 300, 2000, 420},
        {cmdOk, 5700, 5400, 1700, 450},
        {cmdCancel, 7620, 5400, 1700, 450},
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmUserID::cmdOk_Click);
    connect(cmdDeleteUserID, &QPushButton::clicked, this, &frmUserID::cmdDeleteUserID_Click);
    platform::CloseForm(cmdCancel, this);
    platform::onDblClick(lv1, [this] { lv1_DblClick(); });
    const auto esc = platform::EscAction::focus(cmdCancel);
    platform::EnterToNext({
        {txtUserID, txtMasterPassword1, esc},
        {txtMasterPassword1, txtMasterPassword2, esc},
        {txtMasterPassword2, txtQuestion, esc},
        {txtQuestion, txtAnswer, esc},
    });
}

frmUserID* frmUserID::openForLogin(bool superUserChecked) {
    auto& forms = platform::FormRegistry::instance();
    if (platform::Form* open = forms.find(QString::fromLatin1(kName))) open->Unload();
    gNextOpenAddsOnly = true;
    gNextOpenSuperChecked = superUserChecked;
    auto* f = static_cast<frmUserID*>(forms.show(QString::fromLatin1(kName)));
    gNextOpenAddsOnly = gNextOpenSuperChecked = false;
    return f;
}

bool frmUserID::maySave() {
    // Without a login, only the first user is made freely; after that a super user decides.
    const bool ok = addOnly_ ? (superUserChecked_ || admin::userCount(gMasterConn) == 0)
                             : admin::mayAdminister(QString::fromLatin1(kName));
    if (!ok) MsgBox(admin::kNoRightText, platform::vbCritical, admin::kNoRightTitle);
    return ok;
}

void frmUserID::Form_Load() {
    try {
        // From the login window the form only adds (the login has asked for a super user when
        // users exist); from anywhere else it is a super user's window.
        if (!addOnly_ && !admin::mayAdminister(QString::fromLatin1(kName))) {
            refused_ = true;
            admin::refuseForm(this);
            return;
        }
        if (addOnly_) fraDelete->setEnabled(false);
        else admin::disableMainMenuWhileOpen(this);
        LoadUserList();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmUserID::Form_Unload() {
    if (!addOnly_) admin::enableMainMenu();
}

void frmUserID::LoadUserList() {
    lv1->clear();
    gMasterConn.ensureOpen();
    for (const QString& n : admin::userNames(gMasterConn)) lv1->addItem(n);
    if (lv1->count() > 0) lv1->setSelectedRow(0);
}

void frmUserID::ClearUserFields() {
    txtUserID->clear();
    txtMasterPassword1->clear();
    txtMasterPassword2->clear();
    txtQuestion->clear();
    txtAnswer->clear();
    chkSupperUser->setChecked(false);
}

void frmUserID::ShowSelectedUser() {
    if (lv1->count() == 0) return;
    QTreeWidgetItem* item = lv1->selectedItem();
    if (!item) return;
    gMasterConn.ensureOpen();
    const auto u = admin::findUser(gMasterConn, item->text(0));
    if (!u) return;
    txtUserID->setText(u->userName);
    txtMasterPassword1->clear();
    txtMasterPassword2->clear();
    if (!u->hintQuestion.isNull()) txtQuestion->setText(u->hintQuestion.toString());
    if (!u->hintAnswer.isNull()) txtAnswer->setText(u->hintAnswer.toString());
    chkSupperUser->setChecked(flagValue(u->userType) == 1);
    chkDisplay->setChecked(flagValue(u->comboList) == 1);
}

void frmUserID::lv1_DblClick() {
    if (refused_ || addOnly_) return;  // a user is never changed without a login
    try {
        ShowSelectedUser();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmUserID::cmdOk_Click() {
    if (refused_) return;
    try {
        const QString id = txtUserID->text().trimmed();
        if (id.isEmpty()) {
            MsgBox(kChooseId, platform::vbExclamation, kInvalidIdTitle);
            txtUserID->setFocus();
            return;
        }
        gMasterConn.ensureOpen();
        if (!maySave()) return;
        const bool exists = admin::IsValidUserID(gMasterConn, id);
        if (exists && addOnly_) {
            MsgBox(kIdExists, platform::vbExclamation, kInvalidIdTitle);
            txtUserID->setFocus();
            txtUserID->selectAll();
            return;
        }
        const bool keepPassword = exists && txtMasterPassword1->text().isEmpty() && txtMasterPassword2->text().isEmpty();
        const QString pw1 = txtMasterPassword1->text().trimmed();
        const QString pw2 = txtMasterPassword2->text().trimmed();
        if (!keepPassword) {
            if (pw1.isEmpty()) {
                MsgBox(kChoosePassword, platform::vbExclamation, QString());
                txtMasterPassword1->setFocus();
                txtMasterPassword1->selectAll();
                return;
            }
            if (pw2 != pw1) {
                MsgBox(kConfirm, platform::vbExclamation, kConfirmTitle);
                txtMasterPassword2->setFocus();
                txtMasterPassword2->selectAll();
                return;
            }
            if (pw1.size() < kMinPasswordLength) {
                MsgBox(kTooShort, platform::vbExclamation, kTooShortTitle);
                txtMasterPassword1->setFocus();
                txtMasterPassword1->selectAll();
                return;
            }
        }
        const QString question = txtQuestion->text().trimmed();
        if (question.isEmpty()) {
            MsgBox(kIncomplete, platform::vbExclamation, kCaption);
            txtQuestion->setFocus();
            return;
        }
        const QString answer = txtAnswer->text().trimmed();
        if (answer.isEmpty()) {
            MsgBox(kIncomplete, platform::vbExclamation, kCaption);
            txtAnswer->setFocus();
            return;
        }
        txtUserID->setText(id);
        txtQuestion->setText(question);
        txtAnswer->setText(answer);
        txtMasterPassword1->setText(pw1);
        txtMasterPassword2->setText(pw1);
        admin::UserEntry e;
        e.userName = id;
        e.password = keepPassword ? QString() : pw1;
        e.superUser = chkSupperUser->isChecked();
        e.hintQuestion = question;
        e.hintAnswer = answer;
        e.comboList = chkDisplay->isChecked();
        admin::saveUser(gMasterConn, e, exists);
        LoadUserList();
        ClearUserFields();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmUserID::cmdDeleteUserID_Click() {
    if (refused_ || addOnly_) return;
    try {
        ShowSelectedUser();
        const QString id = txtUserID->text();
        if (id.isEmpty()) return;
        const QString ask = kDeleteAsk1 + id + QStringLiteral(". ") + QLatin1Char('\n') + kDeleteAsk2 + QLatin1Char('\n') + kDeleteAsk3;
        if (MsgBox(ask, platform::vbYesNo | platform::vbQuestion, platform::kAppTitle) != platform::vbYes) return;
        if (!maySave()) return;
        admin::deleteUser(gMasterConn, id);
        ClearUserFields();
        LoadUserList();
    } catch (const std::exception& e) {
        platform::ShowError(QString::fromStdString(e.what()));
    }
}

void frmUserID::cmdCancel_Click() { Unload(); }
