#pragma once
// Users of the system (USERMASTER), their stored master passwords, the login check, the
// password change and the per-user rights rows (USERRIGHT). Everything runs on the master
// connection handed in; every value reaches the statements as a parameter. User ids compare
// without regard to letter case, as the columns do.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace admin {

// ---- Stored password form ----------------------------------------------------------------
// "$p" + two-digit cost + "$" + base64url(12-byte salt, 20-byte PBKDF2-HMAC-SHA-256 hash), no
// padding: 48 characters, inside the 50 of Password1. The iterations are 2^cost.
inline constexpr int kPasswordCost = 18;
QString MakePasswordHash(const QString& password, int cost = kPasswordCost);

struct PasswordCheck {
    bool match = false;
    bool renew = false;  // a clear value from older data matched: store its hash instead
};
// `stored` is the Password1 value as read; Null never matches.
PasswordCheck CheckPassword(const QString& typed, const QVariant& stored);
bool isPasswordHash(const QString& stored);

// ---- Users -------------------------------------------------------------------------------
struct UserRow {
    QString userName;
    QVariant password;  // as stored
    QVariant userType;
    QVariant hintQuestion;
    QVariant hintAnswer;
    QVariant comboList;
};

std::optional<UserRow> findUser(platform::Connection& c, const QString& userName);
bool IsValidUserID(platform::Connection& c, const QString& userName);
QStringList userNames(platform::Connection& c);
int userCount(platform::Connection& c);

// A super user by the main menu's reading of USERTYPE (admin::isSuperUserType).
bool isSuperUser(platform::Connection& c, const QString& userName);

// What the user form saves. `password` empty keeps the stored one of an existing user.
struct UserEntry {
    QString userName;
    QString password;
    bool superUser = false;
    QString hintQuestion;
    QString hintAnswer;
    bool comboList = false;
};
// Inserts a new user or updates the existing one (one transaction).
void saveUser(platform::Connection& c, const UserEntry& e, bool exists);
// Removes the user and his rights rows together, so that the id created again starts clean.
void deleteUser(platform::Connection& c, const QString& userName);
// Stores the hash of `newPassword` as the user's Password1.
void setPassword(platform::Connection& c, const QString& userName, const QString& newPassword);

enum class LoginResult { Ok, UnknownUser, WrongPassword };
// Looks the user up, checks the typed password as typed and replaces a matching clear value by
// its hash.
LoginResult verifyLogin(platform::Connection& c, const QString& userName, const QString& typed);

// ---- Who may open the administrative windows ---------------------------------------------
// Whether the person at the keyboard may open `form` (the main menu's check: super users only
// for the administrative windows, anyone while no user exists yet).
bool mayAdminister(const QString& form);
// Whether the logged-in user (AccLib::gUserName) may change the password of `userName`: a
// super user (or anyone while no user exists) any, an ordinary user only his own.
bool mayChangePasswordOf(platform::Connection& c, const QString& userName);

// ---- Rights -------------------------------------------------------------------------------
struct RightGroup {
    const char* name;  // MENUNAME
    int count;         // check boxes 0 .. count-1
};
inline constexpr std::array<RightGroup, 5> kRightGroups{{
    {"MASTER", 15}, {"INVERNTORY", 16}, {"REPORT", 12}, {"SUBREPORT", 12}, {"ACCOUNT", 7}}};

struct UserRightRow {
    QString group;
    int index = 0;
    int status = 0;  // 1 denies the button
};
// The user's rows, group by group in kRightGroups order, ascending index.
std::vector<UserRightRow> readRights(platform::Connection& c, const QString& userName);
// Replaces the user's rows by `rows` (one transaction).
void writeRights(platform::Connection& c, const QString& userName, const std::vector<UserRightRow>& rows);

}  // namespace admin
