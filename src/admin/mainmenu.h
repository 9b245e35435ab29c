#pragma once
// The main menu's commands (each button's place, caption, colour and mode word), the user's
// rights over them and the check every form opening goes through. The forms the buttons open
// are named in menuforms.h. No widgets here: the menu window applies what these answer.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace platform {
class Connection;
}

namespace admin {

// Where a button stands: the four columns of Frame1, the account panel and the report panel.
enum class MenuColumn { Company, Master, Inventory, Report, Account, SubReport };

// What pressing the button does beyond opening its form.
enum class MenuAction {
    Open,              // open the button's form
    CallerMode,        // set gCallerMode to `word`, then open the form in that mode
    BookMode,          // set gBookMode to `word`, then open the form in that mode
    SaleEntry,         // the alternative form for the organisation "Lan Ver", else the form
    DatabaseIndex,     // the alternative form while "Sql.txt" is present, else the form
    ShowAccountPanel,
    ShowReportPanel,
    BackFromAccount,
    BackFromReport,
};

struct MenuCommand {
    const char* button;
    const char* caption;   // as stored: "&&" shows one "&", "&x" marks the access key
    MenuColumn column;
    MenuAction action = MenuAction::Open;
    const char* word = nullptr;         // the mode word the form is opened with
    const char* formCaption = nullptr;  // the caption the menu gives the form it opens
    int colour = -1;       // 0xRRGGBB, -1 the plain button face
    bool tall = false;     // "Purchase Entry" and "Sale Entry"
    bool startsDisabled = false;
    bool typeGoverned = false;  // one of the six buttons the user type locks
    bool superOnly = false;     // opens an administrative window: super users only
    bool openToAll = false;     // opens for anyone, logged in or not (the login window)
    bool disablesMenu = false;  // the menu stays disabled while its form is open
    const char* group = nullptr;  // USERRIGHT.MENUNAME governing the button
    int index = -1;               // USERRIGHT.MENUINDEX governing the button
};

// Every button of the main menu, column by column, each from the top down.
const std::vector<MenuCommand>& menuCommands();
const MenuCommand* findCommand(const QString& button);
// Whether the button opens a form (the panel flips do not).
bool opensForm(const MenuCommand& c);
// The forms bound to the button (two for "Sale Entry" and "Database Index"; none while unbound).
QStringList formsOf(const MenuCommand& c);
// The form the button opens now, from the organisation value and the program folder; empty
// while no form is bound to it.
QString targetForm(const MenuCommand& c, const QString& orgName, bool sqlTxtPresent);
// "Sql.txt" present in the program folder as an ordinary (not hidden) file.
bool sqlTxtPresent();

// Forms that the main menu keeps disabled while they are open.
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
// rights row sets its one button both ways. Ordinary users also lose the buttons that open
// administrative windows (superOnly).
void applyRights(ButtonStates& states, int& isAdmin, const UserAccess& a);

// Rights that could not be read grant nothing: every governed button is disabled.
void denyGovernedButtons(ButtonStates& states);

// Administrative forms that only a super user opens (or anyone while no user exists yet): those
// on the administrative buttons and those bound by bindSuperUserForm.
bool superUserOnly(const QString& form);
// Whether `form` may open for this access: the login window always; nothing else while a
// login is due; super-user-only forms for super users; a form on menu buttons when one of its
// buttons is enabled by the rights; any other form.
bool mayOpen(const QString& form, const UserAccess& a);
// The same for `userName` as `master` knows him. A failing read answers as for a login due.
bool mayOpen(platform::Connection& master, const QString& userName, const QString& form);

// The sale and repair SMS templates of the SMS row (Null reads as ""); nothing without a row.
struct SmsTemplates {
    QString sale, repair;
};
std::optional<SmsTemplates> readSmsTemplates(platform::Connection& master);

// Message of a refused opening.
inline const QString kNoRightText = QStringLiteral("You have no right to open this window.");
inline const QString kNoRightTitle = QStringLiteral("Access Denied");

}  // namespace admin
