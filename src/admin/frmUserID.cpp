/*
 * Builds the window that adds, changes and deletes users, and lets the way it was opened decide
 * what it allows. The opening travels through a file-level variable, because the form registry
 * constructs the instance without arguments; loading then either refuses the window or fills the
 * user list. A double click copies a stored record into the boxes, while Ok checks the boxes,
 * saves, reloads the list and empties them. Saving and deleting both pass the same permission
 * check at the moment they happen. The first user made from an empty start also becomes the user
 * of the running session.
 */
#include "admin/frmUserID.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "admin/frmMain.h"
#include "admin/mainmenu.h"
#include "admin/users.h"
#include "core/globals.h"
#include "documents/auditlog.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using namespace AccLib;
using namespace platform;
using admin::UserCheck;

namespace {
namespace msg {
const QString caption = QStringLiteral("User ID settings");
const QString chooseId = QStringLiteral("Please choose a User ID.");
const QString invalidIdTitle = QStringLiteral("Invalid User ID");
const QString idExists = QStringLiteral("The User ID you've chossen already exists in our database. Please choose another.");
const QString choosePassword = QStringLiteral("Please choose a Master Password to protect your data.");
const QString confirm = QStringLiteral("Please make sure that you've confirmed your Master Password correctly!");
const QString confirmTitle = QStringLiteral("Master Password NOT confirmed");
const QString tooShort = QStringLiteral("Master Password should consist of 6 characters at least.");
const QString tooShortTitle = QStringLiteral("Invalid Master Password");
const QString incomplete = QStringLiteral("Incomplete information.");
const QString deleteAsk1 = QStringLiteral("Warning: You are about to Delete the User ID ");
const QString deleteAsk2 = QStringLiteral("Deleting the User ID will remove all the user's data.");
const QString deleteAsk3 = QStringLiteral("Do you wish to delete this User ID?");
}  // namespace msg

// How the next instance the registry makes is opened (see frmUserID::open).
frmUserID::Opening gNextOpening = frmUserID::Opening::Manage;
}  // namespace

// Serves as the constructor's default argument, so an instance made without arguments gets the
// opening that open() has just left in gNextOpening, or Manage at other times.
frmUserID::Opening frmUserID::pendingOpening() { return gNextOpening; }

frmUserID::frmUserID(Opening opening) : Form(QString::fromLatin1(kName)), opening_(opening) {
    setCaption(msg::caption);
    setTwipsSize(9600, 6200);
    lv1 = new ListView(this);
    lv1->setColumns({QStringLiteral("User Name")});
    lv1->setToolTip(QStringLiteral("Dbl Click For Edit"));
    fraLogin = new QGroupBox(QStringLiteral("Login Information"), this);
    lblCase = new QLabel(QStringLiteral("Except the User ID, all the values below are Case Sensitive."), fraLogin);
    lblUserID = new QLabel(QStringLiteral("User ID:"), fraLogin);
    txtUserID = new QLineEdit(fraLogin);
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
    lblOptions = new QLabel(QStringLiteral("Options:"), fraLogin);
    chkDisplay = new QCheckBox(QStringLiteral("Display User ID in login ComboList"), fraLogin);
    chkSupperUser = new QCheckBox(QStringLiteral("User Id Work as Supper User "), fraLogin);
    fraDelete = new QGroupBox(QStringLiteral("Delete User ID"), this);
    lblDelete = new QLabel(QStringLiteral("The selected User ID may be deleted with this button."), fraDelete);
    cmdDeleteUserID = new QPushButton(QStringLiteral("&Delete User ID"), fraDelete);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    applyPlaces({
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

    // The user's record; the display box keeps its tick for the next user. The password boxes
    // are not in it: the stored password is never shown, and what is stored is its hash.
    fields_ = FieldMap(QStringLiteral("USERMASTER"), {
        {txtUserID, QStringLiteral("UserName1"), FieldKind::Trimmed},
        {txtQuestion, QStringLiteral("HintQuestion"), FieldKind::Trimmed},
        {txtAnswer, QStringLiteral("HintAnswer"), FieldKind::Trimmed},
        {chkSupperUser, QStringLiteral("UserType"), FieldKind::Check},
        {chkDisplay, QStringLiteral("ComboList"), FieldKind::Check, {}, -1, true},
    });

    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdDeleteUserID, [this] { cmdDeleteUserID_Click(); });
    CloseForm(cmdCancel, this);
    onDblClick(lv1, [this] { lv1_DblClick(); });
    const auto esc = EscAction::focus(cmdCancel);
    EnterToNext({
        {txtUserID, txtMasterPassword1, esc},
        {txtMasterPassword1, txtMasterPassword2, esc},
        {txtMasterPassword2, txtQuestion, esc},
        {txtQuestion, txtAnswer, esc},
    });
}

// Reuses an open instance only when its opening matches, since opening_ is set at construction and
// decides what the form permits. With a Manage window open and AddOnly asked for, the old one is
// unloaded and a new one made.
frmUserID* frmUserID::open(Opening opening) {
    if (frmUserID* f = findForm<frmUserID>()) {
        if (f->opening_ == opening) {
            f->Show();
            return f;
        }
        f->Unload();
    }
    // The registry makes the instance; its constructor takes the opening from here.
    gNextOpening = opening;
    frmUserID* f = showForm<frmUserID>();
    // Put back at once, so that an instance created by other means than open() gets Manage, the
    // opening that demands a right, and not a leftover add-only one.
    gNextOpening = Opening::Manage;
    return f;
}

frmUserID* frmUserID::openForLogin(bool superUserChecked) {
    return open(superUserChecked ? Opening::AddOnlyForSuperUser : Opening::AddOnly);
}

// Asked anew before each save or delete, because the answer can change while the window stays
// open. Opened as AddOnly with no users, the first Ok finds a count of 0 and goes on; once that
// user is stored the count is 1 and the next Ok is refused. Manage asks about the user named in
// gUserName at that moment.
bool frmUserID::maySave() {
    // Without a login, only the first user is made freely; after that a super user decides.
    bool ok = false;
    switch (opening_) {
    case Opening::AddOnlyForSuperUser: ok = true; break;
    case Opening::AddOnly: ok = admin::userCount(gMasterConn) == 0; break;
    case Opening::Manage: ok = admin::mayOpen(gMasterConn, gUserName, QString::fromLatin1(kName)); break;
    }
    if (!ok) MsgBox(admin::kNoRightText, vbCritical, admin::kNoRightTitle);
    return ok;
}

void frmUserID::Form_Load() {
    // From the login window the form only adds (the login has asked for a super user when
    // users exist); from anywhere else it is a super user's window.
    if (!addOnly() && admin::refuseUnlessAllowed(this)) {
        // The flag outlives this method: Ok, Delete and the double click test it and do nothing,
        // since the list and the first-user state below were not set up.
        refused_ = true;
        return;
    }
    if (addOnly()) fraDelete->setEnabled(false);
    else admin::disableMainMenuWhileOpen(this);
    guarded([this] {
        // The list must be loaded first, because firstUser_ is worked out from its row count. If
        // loading throws, firstUser_ keeps its false.
        LoadUserList();
        // The first user made from an empty start is a super user: nobody could administer the
        // system otherwise.
        firstUser_ = !addOnly() && lv1->count() == 0;
        if (firstUser_) {
            // The tick is set and locked, so the first record cannot be saved as an ordinary user;
            // startSessionAs unlocks the box once that user exists.
            chkSupperUser->setChecked(true);
            chkSupperUser->setEnabled(false);
        }
    });
}

void frmUserID::Form_Unload() {
    // Mirrors Form_Load, where only a Manage window disables the main menu; an add-only window
    // must not enable a menu it did not disable.
    if (!addOnly()) admin::enableMainMenu();
}

void frmUserID::LoadUserList() {
    lv1->clear();
    gMasterConn.ensureOpen();
    for (const QString& n : admin::userNames(gMasterConn)) lv1->addItem(n);
    // Selecting a row does not fill the text boxes; ShowSelectedUser does that.
    if (lv1->count() > 0) lv1->setSelectedRow(0);
}

void frmUserID::ClearUserFields() {
    fields_.clear();
    // The password boxes are outside fields_, so they are emptied by hand; otherwise the previous
    // user's password would still be there for the next one saved.
    txtMasterPassword1->clear();
    txtMasterPassword2->clear();
}

void frmUserID::ShowSelectedUser() {
    if (lv1->count() == 0) return;
    platform::ListItem item = lv1->selectedItem();
    if (!item) return;
    const auto user = admin::loadUser(gMasterConn, item->text(0));
    if (!user) return;
    // A Null hint leaves its box as it was.
    Row shown = fields_.read();
    // Stored columns are laid over what the boxes show now, so a column absent from values() keeps
    // its present text: with a question stored but no answer, of the two hint boxes only the
    // question changes.
    for (const auto& [column, value] : user->values()) shown.set(column, value);
    fields_.fill(shown);
    txtMasterPassword1->clear();
    txtMasterPassword2->clear();
}

void frmUserID::lv1_DblClick() {
    if (refused_ || addOnly()) return;  // a user is never changed without a login
    ShowSelectedUser();
}

// The steps run in a fixed order: an empty id ends before the database is opened, then comes the
// right to save, then the record and passwords together. Nothing is written until all of them have
// passed.
void frmUserID::cmdOk_Click() {
    if (refused_) return;
    const Refusals<UserCheck> refusals{
        {UserCheck::NoUserId, msg::chooseId, vbExclamation, txtUserID, msg::invalidIdTitle},
        {UserCheck::IdExists, msg::idExists, vbExclamation, txtUserID, msg::invalidIdTitle},
        {UserCheck::NoPassword, msg::choosePassword, vbExclamation, txtMasterPassword1},
        {UserCheck::NotConfirmed, msg::confirm, vbExclamation, txtMasterPassword2, msg::confirmTitle},
        {UserCheck::TooShort, msg::tooShort, vbExclamation, txtMasterPassword1, msg::tooShortTitle},
        {UserCheck::NoQuestion, msg::incomplete, vbExclamation, txtQuestion, msg::caption},
        {UserCheck::NoAnswer, msg::incomplete, vbExclamation, txtAnswer, msg::caption},
    };
    // Trimmed fields come back without outer blanks, so " ann " is handled as "ann" and an id of
    // blanks alone counts as none. The same row is checked, shown and saved.
    const Row user = fields_.read();
    const QString id = user.text(QStringLiteral("UserName1"));
    if (id.isEmpty()) {
        refusals.show(UserCheck::NoUserId);
        return;
    }
    gMasterConn.ensureOpen();
    if (!maySave()) return;
    const bool exists = admin::IsValidUserID(gMasterConn, id);
    const QString pw1 = txtMasterPassword1->text(), pw2 = txtMasterPassword2->text();
    const UserCheck check = admin::checkUser(user, pw1, pw2, exists, addOnly());
    // An outcome without a row in the table above is not a refusal, and the save goes on. When
    // refused, the text of the box at fault is selected for retyping.
    if (refusals.show(check)) {
        for (const auto& r : refusals.rows())
            if (r.outcome == check && r.focus) selectAllText(r.focus);
        return;
    }
    // The boxes show what is stored: the values without blanks at either end.
    const QString password = admin::chosenPassword(pw1, pw2, exists);
    fields_.fill(user);
    txtMasterPassword1->setText(password.isEmpty() ? pw1 : password);
    txtMasterPassword2->setText(password.isEmpty() ? pw2 : password);
    // If the typed id has come into the table since the form opened, this is a change to that user
    // and no session is started.
    const bool first = firstUser_ && !exists;
    admin::saveUser(gMasterConn, user, password, exists);
    LoadUserList();
    ClearUserFields();
    // Uses the copy in id, since ClearUserFields has already emptied txtUserID.
    if (first) startSessionAs(id);
}

// Dropping firstUser_ makes this happen once: users added later in the same window leave the
// session alone. The globals are set before the main window is told, so the new name and login
// time are already in place; with no main window open the notice is skipped.
void frmUserID::startSessionAs(const QString& userName) {
    firstUser_ = false;
    chkSupperUser->setEnabled(true);
    gUserName = userName;
    gLoginTime = documents::generalDateTime(QDateTime::currentDateTime());
    if (frmMain* menu = findForm<frmMain>()) menu->sessionChanged();
}

void frmUserID::cmdDeleteUserID_Click() {
    if (refused_ || addOnly()) return;
    // Loads the selected record into the boxes, so the operator sees whom the question is about
    // and the id below is the one just shown.
    ShowSelectedUser();
    const QString id = txtUserID->text();
    if (id.isEmpty()) return;
    const QString ask = msg::deleteAsk1 + id + QStringLiteral(". ") + QLatin1Char('\n') + msg::deleteAsk2 + QLatin1Char('\n') +
                        msg::deleteAsk3;
    if (MsgBox(ask, vbYesNo | vbQuestion, kAppTitle) != vbYes) return;
    if (!maySave()) return;
    admin::deleteUser(gMasterConn, id);
    ClearUserFields();
    LoadUserList();
}

void frmUserID::cmdCancel_Click() { Unload(); }
