#pragma once
// The main menu's commands (which button opens which form, with which mode word), the user's
// rights over them and the check every form opening goes through. No widgets here: the menu
// window applies what these functions answer.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace platform {
class Connection;
}

namespace admin {

// Where a button stands: the four columns of Frame1, the account panel and the report panel.
enum class MenuColumn { Company, Master, Inventory, Report, Account, SubReport };

// What pressing the button does beyond opening its form.
enum class MenuAction {
    Open,               // open `form`
    CallerMode,         // set gCallerMode to `word`, then open `form`
    BookMode,           // set gBookMode to `word`, then open `form`
    SaleEntry,          // `altForm` ("frmSale1") for the organisation "Lan Ver", else `form`
    DatabaseIndex,      // `altForm` (server schema run) while "Sql.txt" is present, else `form`
    TrialBalance,       // gCallerMode "TRIALBAL", caption "Trial Balance"
    GroupTrialBalance,  // gCallerMode "GROUPTRIAL", caption, options frame disabled
    ShowAccountPanel,
    ShowReportPanel,
    BackFromAccount,
    BackFromReport,
};

struct MenuCommand {
    const char* button;
    const char* caption;   // as stored: "&&" shows one "&", "&x" marks the access key
    MenuColumn column;
    const char* form;      // nullptr for the panel flips
    MenuAction action = MenuAction::Open;
    const char* word = nullptr;
    const char* altForm = nullptr;
    int colour = -1;       // 0xRRGGBB, -1 the plain button face
    bool tall = false;     // "Purchase Entry" and "Sale Entry"
    bool startsDisabled = false;
    bool typeGoverned = false;  // one of the six buttons the user type locks
    const char* group = nullptr;  // USERRIGHT.MENUNAME governing the button
    int index = -1;               // USERRIGHT.MENUINDEX governing the button
};

// Every button of the main menu, column by column, each from the top down.
const std::vector<MenuCommand>& menuCommands();
const MenuCommand* findCommand(const QString& button);
// The forms a button can open (two for "Sale Entry" and "Database Index").
QStringList formsOf(const MenuCommand& c);
// The form the button opens now, from the organisation value and the program folder.
QString targetForm(const MenuCommand& c, const QString& orgName, bool sqlTxtPresent);
// "Sql.txt" present in the program folder as an ordinary (not hidden) file.
bool sqlTxtPresent();

// Forms that open the main menu's menu disables while they are open.
bool disablesMainMenu(const QString& form);

// Caption of the main menu: "QEL-Roveza " and the version as plain numbers.
QString menuCaption(int major, int minor, int revision);

// One USERRIGHT row as stored.
struct RightRow {
    QString group;
    QVariant index;
    QVariant status;
};

// What the database says about the person at the keyboard.
struct UserAccess {
    bool anyUser = false;     // USERMASTER holds at least one user: a login is required
    bool found = false;       // the logged-in name has a USERMASTER row
    QVariant userType;        // its USERTYPE
    std::vector<RightRow> rows;  // its rows, group by group in menu order, each by MENUINDEX
};

enum class UserKind { NoUsers, NotLoggedIn, Ordinary, Super };
UserKind kindOf(const UserAccess& a);
// A USERTYPE that reads as a number other than 0 is a super user; 0, empty or text is not.
bool isSuperUserType(const QVariant& userType);

// Reads the access of `userName` (the name is a bound value). Throws platform::DbError.
UserAccess readAccess(platform::Connection& c, const QString& userName);
bool anyUserExists(platform::Connection& c);

using ButtonStates = std::map<QString, bool>;
// Enabled state of every button as the window is designed.
ButtonStates designStates();
// The rights step over `states`: the user type first (the six buttons and isAdmin), then each
// rights row sets its one button both ways. Ordinary users also lose the buttons of the
// super-user-only forms.
void applyRights(ButtonStates& states, int& isAdmin, const UserAccess& a);

// Administrative forms that only a super user opens (or anyone while no user exists yet).
bool superUserOnly(const QString& form);
// Whether `form` may open for this access: the login form always; nothing else while a login
// is due; super-user-only forms for super users; a form on menu buttons when one of its
// buttons is enabled by the rights.
bool mayOpen(const QString& form, const UserAccess& a);
// The same for the logged-in user (gUserName on gMasterConn). A failing read answers false.
bool mayOpen(const QString& form);

// After the company record is saved or a login is needed: the main menu, or the login form
// while users exist and nobody has logged in.
void showHome();

// Message of a refused opening.
inline const QString kNoRightText = QStringLiteral("You have no right to open this window.");
inline const QString kNoRightTitle = QStringLiteral("Access Denied");

}  // namespace admin
